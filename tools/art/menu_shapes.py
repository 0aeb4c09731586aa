"""Drawings of the menu screens: steel button plates with an icon socket and a
sunken field for the caption the game writes, round steel buttons, cell-door
level buttons, world picture buttons, the pictograms on them, the marker, the
cup and the chains the boards hang from.

Each button is drawn twice: frame 1 standing proud of its dark foot, frame 2
pressed down onto the foot with the lightning's warm flash in its field. No
words are drawn: the game writes every caption in the player's language.
Functions return whole SVG documents, or (defs, body) fragments whose ids all
start with `p`.
"""
import math

from artlib import PAL, n, svg, lin, rad, blur, mix, star

INK = PAL["ink"]
MARK = "#fff8e8"           # the warm white of the pictograms
MARK_LO = "#d9cdb4"
GREY_MARK = "#8d9096"      # a pictogram switched off


# ---------------------------------------------------------------- small parts
def rivet(x, y, r=1.9):
    return (f'<circle cx="{n(x)}" cy="{n(y + 0.5)}" r="{n(r)}" fill="#000000" opacity="0.45"/>'
            f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(r)}" fill="{PAL["steel_lo"]}" stroke="{INK}" stroke-width="0.7"/>'
            f'<circle cx="{n(x - r * 0.12)}" cy="{n(y - r * 0.12)}" r="{n(r * 0.6)}" fill="{PAL["steel"]}"/>'
            f'<circle cx="{n(x - r * 0.32)}" cy="{n(y - r * 0.32)}" r="{n(r * 0.3)}" fill="{PAL["warm_hi"]}" opacity="0.9"/>')


def chain(x, y0, y1, p="ch", link=9.0):
    """A hanging chain from y0 down to y1: links seen alternately face-on and
    edge-on."""
    defs = lin(p + "l", [(0, PAL["steel_hi"]), (0.5, PAL["steel"]), (1, PAL["steel_lo"])], x2=1, y2=0)
    parts = []
    y = y0
    k = 0
    while y < y1:
        if k % 2 == 0:
            parts.append(f'<rect x="{n(x - 3.2)}" y="{n(y - 1)}" width="6.4" height="{n(link + 2)}" rx="3.2" '
                         f'fill="none" stroke="{INK}" stroke-width="3.4"/>'
                         f'<rect x="{n(x - 3.2)}" y="{n(y - 1)}" width="6.4" height="{n(link + 2)}" rx="3.2" '
                         f'fill="none" stroke="url(#{p}l)" stroke-width="1.8"/>')
        else:
            parts.append(f'<rect x="{n(x - 1.3)}" y="{n(y - 1.5)}" width="2.6" height="{n(link + 3)}" rx="1.3" '
                         f'fill="url(#{p}l)" stroke="{INK}" stroke-width="1"/>')
        y += link
        k += 1
    return defs, "".join(parts)


def draw_mark(shape, p, dy=0.0, glow=False):
    """A pictogram: a soft shadow, its ink outline, then its face."""
    out = (f'<g transform="translate(0,{n(1.3 + dy)})" opacity="0.55" filter="url(#{p}ms)">'
           f'{shape("#000000", "#000000", 2.4)}</g>')
    if glow:
        out += f'<g transform="translate(0,{n(dy)})" opacity="0.55" filter="url(#{p}mg)">{shape(PAL["warm"], PAL["warm"], 4)}</g>'
    out += f'<g transform="translate(0,{n(dy)})">{shape(MARK, INK, 2.2)}</g>'
    return out


def mark_defs(p):
    return blur(p + "ms", 0.6) + blur(p + "mg", 2.2)


# ---------------------------------------------------------------- pictograms
# Each returns draw(fill, stroke, sw): the sign in `fill`, outlined `sw` wide
# in `stroke`. A sign may keep colours of its own (the cup's gold) when it is
# drawn in the warm white.

def stroked(d, width, cap="round"):
    def draw(fill, stroke, sw):
        return (f'<path d="{d}" fill="none" stroke="{stroke}" stroke-width="{n(width + sw)}" '
                f'stroke-linecap="{cap}" stroke-linejoin="round"/>'
                f'<path d="{d}" fill="none" stroke="{fill}" stroke-width="{n(width)}" '
                f'stroke-linecap="{cap}" stroke-linejoin="round"/>')
    return draw


def filled(d, extra=""):
    def draw(fill, stroke, sw):
        return (f'<path d="{d}" fill="{stroke}" stroke="{stroke}" stroke-width="{n(sw)}" stroke-linejoin="round"/>'
                f'<path d="{d}" fill="{fill}"/>' + (extra if fill == MARK else ""))
    return draw


def joined(*draws):
    def draw(fill, stroke, sw):
        return "".join(d(fill, stroke, sw) for d in draws)
    return draw


def play_mark(cx, cy, s=7.6):
    pts = [(cx - s * 0.5 + 1, cy - s * 0.87), (cx + s + 1, cy), (cx - s * 0.5 + 1, cy + s * 0.87)]
    d = "M" + " L".join(f"{n(x)},{n(y)}" for x, y in pts) + "Z"

    def draw(fill, stroke, sw):
        return (f'<path d="{d}" fill="{stroke}" stroke="{stroke}" stroke-width="{n(sw + 2.4)}" stroke-linejoin="round"/>'
                f'<path d="{d}" fill="{fill}" stroke="{fill}" stroke-width="2.4" stroke-linejoin="round"/>')
    return draw


def next_mark(cx, cy):
    """Fast forward: two triangles."""
    return joined(play_mark(cx - 6.2, cy, 6.0), play_mark(cx + 3.2, cy, 6.0))


def skip_mark(cx, cy):
    """Skip: a triangle against a bar."""
    bar = filled(f"M{n(cx + 5)},{n(cy - 7)} h3.4 v14 h-3.4Z")
    return joined(play_mark(cx - 4.6, cy, 6.6), bar)


def question_mark(cx, cy):
    d = (f"M{n(cx - 4.6)},{n(cy - 3.6)} C{n(cx - 4.6)},{n(cy - 9.6)} {n(cx + 5.4)},{n(cy - 9.8)} {n(cx + 4.8)},{n(cy - 3.4)} "
         f"C{n(cx + 4.4)},{n(cy + 0.2)} {n(cx)},{n(cy - 0.4)} {n(cx)},{n(cy + 3.2)}")
    dot = f"M{n(cx)},{n(cy + 8)} m-2.2,0 a2.2,2.2 0 1 0 4.4,0 a2.2,2.2 0 1 0 -4.4,0Z"
    return joined(stroked(d, 3.4), filled(dot))


def info_mark(cx, cy):
    stem = f"M{n(cx - 2)},{n(cy - 2)} h4 v10 h-4Z"
    dot = f"M{n(cx)},{n(cy - 6.4)} m-2.4,0 a2.4,2.4 0 1 0 4.8,0 a2.4,2.4 0 1 0 -4.8,0Z"
    return joined(filled(stem), filled(dot))


def cog_mark(cx, cy, teeth=8, r_out=9.2, r_in=6.8, hole=2.8):
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4) - 90 + 360 / (teeth * 8))
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append(f"{n(cx + r * math.cos(a))},{n(cy + r * math.sin(a))}")
    d = "M" + " L".join(pts) + "Z"
    d += f" M{n(cx + hole)},{n(cy)} A{n(hole)},{n(hole)} 0 1 0 {n(cx - hole)},{n(cy)} A{n(hole)},{n(hole)} 0 1 0 {n(cx + hole)},{n(cy)}Z"

    def draw(fill, stroke, sw):
        return (f'<path d="{d}" fill="{stroke}" fill-rule="evenodd" stroke="{stroke}" stroke-width="{n(sw)}" stroke-linejoin="round"/>'
                f'<path d="{d}" fill="{fill}" fill-rule="evenodd"/>')
    return draw


def speaker_mark(cx, cy):
    body = f"M{n(cx - 8)},{n(cy - 3)} h3.6 l5,-4.6 v15.2 l-5,-4.6 h-3.6Z"
    waves = (f"M{n(cx + 3.6)},{n(cy - 3.6)} Q{n(cx + 6)},{n(cy)} {n(cx + 3.6)},{n(cy + 3.6)} "
             f"M{n(cx + 6.4)},{n(cy - 6.6)} Q{n(cx + 10.6)},{n(cy)} {n(cx + 6.4)},{n(cy + 6.6)}")
    return joined(filled(body), stroked(waves, 1.8))


def again_mark(cx, cy, r=7.2, ccw=False):
    """A round arrow; ccw turns it the other way (reset)."""
    a0, ae = math.radians(-28), math.radians(200)
    arc = (f"M{n(cx + r * math.cos(a0))},{n(cy + r * math.sin(a0))} "
           f"A{n(r)},{n(r)} 0 1 1 {n(cx + r * math.cos(ae))},{n(cy + r * math.sin(ae))}")
    ah = ae + math.radians(8)
    dx, dy = -math.sin(ah), math.cos(ah)
    px, py = math.cos(ah), math.sin(ah)
    bx, by = cx + r * math.cos(ah), cy + r * math.sin(ah)
    L, W = 5.6, 3.6
    head = f"M{n(bx + dx * L)},{n(by + dy * L)} L{n(bx + px * W)},{n(by + py * W)} L{n(bx - px * W)},{n(by - py * W)}Z"
    flip = f' transform="translate({n(2 * cx)},0) scale(-1,1)"' if ccw else ""

    def draw(fill, stroke, sw):
        return (f'<g{flip}><path d="{arc}" fill="none" stroke="{stroke}" stroke-width="{n(2.6 + sw)}" stroke-linecap="round"/>'
                f'<path d="{head}" fill="{stroke}" stroke="{stroke}" stroke-width="{n(sw + 1)}" stroke-linejoin="round"/>'
                f'<path d="{arc}" fill="none" stroke="{fill}" stroke-width="2.6" stroke-linecap="round"/>'
                f'<path d="{head}" fill="{fill}" stroke="{fill}" stroke-width="1" stroke-linejoin="round"/></g>')
    return draw


def globe_mark(cx, cy, r=8.2):
    ring = f"M{n(cx + r)},{n(cy)} A{n(r)},{n(r)} 0 1 0 {n(cx - r)},{n(cy)} A{n(r)},{n(r)} 0 1 0 {n(cx + r)},{n(cy)}Z"
    lines = (f"M{n(cx)},{n(cy - r)} C{n(cx - 5.6)},{n(cy - 4)} {n(cx - 5.6)},{n(cy + 4)} {n(cx)},{n(cy + r)} "
             f"M{n(cx)},{n(cy - r)} C{n(cx + 5.6)},{n(cy - 4)} {n(cx + 5.6)},{n(cy + 4)} {n(cx)},{n(cy + r)} "
             f"M{n(cx - r)},{n(cy)} H{n(cx + r)} "
             f"M{n(cx - r + 1.6)},{n(cy - 4.2)} H{n(cx + r - 1.6)} M{n(cx - r + 1.6)},{n(cy + 4.2)} H{n(cx + r - 1.6)}")
    return joined(stroked(ring, 2.2), stroked(lines, 1.3))


def link_mark(cx, cy):
    """Two chain links: the way out to the web site."""
    def link(x, y):
        return (f"M{n(x - 6.5)},{n(y - 3.2)} H{n(x + 6.5)} A3.2,3.2 0 0 1 {n(x + 6.5)},{n(y + 3.2)} "
                f"H{n(x - 6.5)} A3.2,3.2 0 0 1 {n(x - 6.5)},{n(y - 3.2)}Z")
    a = stroked(link(cx - 4.4, cy + 4.4), 2.4)
    b = stroked(link(cx + 4.4, cy - 4.4), 2.4)

    def draw(fill, stroke, sw):
        return f'<g transform="rotate(-45 {n(cx)} {n(cy)})">{a(fill, stroke, sw)}{b(fill, stroke, sw)}</g>'
    return draw


def pad_mark(cx, cy):
    """A game pad: signing in to the game service."""
    d = (f"M{n(cx - 6)},{n(cy - 5)} H{n(cx + 6)} C{n(cx + 10)},{n(cy - 5)} {n(cx + 11.5)},{n(cy + 2)} {n(cx + 10.5)},{n(cy + 5)} "
         f"C{n(cx + 9.5)},{n(cy + 8)} {n(cx + 6.5)},{n(cy + 7.5)} {n(cx + 4.5)},{n(cy + 4)} H{n(cx - 4.5)} "
         f"C{n(cx - 6.5)},{n(cy + 7.5)} {n(cx - 9.5)},{n(cy + 8)} {n(cx - 10.5)},{n(cy + 5)} "
         f"C{n(cx - 11.5)},{n(cy + 2)} {n(cx - 10)},{n(cy - 5)} {n(cx - 6)},{n(cy - 5)}Z")
    extra = (f'<path d="M{n(cx - 8)},{n(cy - 0.5)} h4.6 M{n(cx - 5.7)},{n(cy - 2.8)} v4.6" stroke="{INK}" stroke-width="1.4" stroke-linecap="round"/>'
             f'<circle cx="{n(cx + 4.6)}" cy="{n(cy - 1.8)}" r="1.2" fill="{PAL["red"]}" stroke="{INK}" stroke-width="0.5"/>'
             f'<circle cx="{n(cx + 7)}" cy="{n(cy + 0.6)}" r="1.2" fill="{PAL["lime"]}" stroke="{INK}" stroke-width="0.5"/>')
    return filled(d, extra)


def back_mark(cx, cy):
    d = (f"M{n(cx - 8.5)},{n(cy)} L{n(cx - 1)},{n(cy - 7.5)} V{n(cy - 3.2)} H{n(cx + 8)} V{n(cy + 3.2)} "
         f"H{n(cx - 1)} V{n(cy + 7.5)}Z")

    def draw(fill, stroke, sw):
        return (f'<path d="{d}" fill="{stroke}" stroke="{stroke}" stroke-width="{n(sw + 1.6)}" stroke-linejoin="round"/>'
                f'<path d="{d}" fill="{fill}" stroke="{fill}" stroke-width="1.6" stroke-linejoin="round"/>')
    return draw


def cells_mark(cx, cy):
    """Home of a world: its grid of cells."""
    out = []
    for i in range(2):
        for j in range(2):
            x, y = cx - 7.6 + i * 8.4, cy - 7.6 + j * 8.4
            out.append(f"M{n(x)},{n(y)} h6.8 v6.8 h-6.8Z")
    return filled(" ".join(out))


def star_mark(cx, cy, r=9.0):
    d = star(cx, cy + 0.6, r, r * 0.45, 5)
    extra = f'<path d="{star(cx, cy + 0.6, r * 0.55, r * 0.25, 5)}" fill="{PAL["gold_hi"]}" opacity="0.8"/>'

    def draw(fill, stroke, sw):
        f = PAL["gold"] if fill == MARK else fill
        return (f'<path d="{d}" fill="{stroke}" stroke="{stroke}" stroke-width="{n(sw + 0.8)}" stroke-linejoin="round"/>'
                f'<path d="{d}" fill="{f}"/>' + (extra if fill == MARK else ""))
    return draw


def cup_shape(cx, cy, s=1.0, grey=False):
    """A trophy: the gold cup of the achievements (grey while switched off)."""
    def P(x, y):
        return f"{n(cx + x * s)},{n(cy + y * s)}"
    bowl = (f"M{P(-7.4, -8.4)} L{P(7.4, -8.4)} C{P(7.4, -1)} {P(4.6, 2.8)} {P(1.6, 3.6)} L{P(1.6, 6)} "
            f"L{P(4.6, 8.4)} L{P(-4.6, 8.4)} L{P(-1.6, 6)} L{P(-1.6, 3.6)} C{P(-4.6, 2.8)} {P(-7.4, -1)} {P(-7.4, -8.4)}Z")
    handles = (f"M{P(-7, -6)} C{P(-12, -6.5)} {P(-11.5, 0.5)} {P(-5, 0.6)} "
               f"M{P(7, -6)} C{P(12, -6.5)} {P(11.5, 0.5)} {P(5, 0.6)}")
    gold = GREY_MARK if grey else PAL["gold"]
    lo = "#5d6067" if grey else PAL["gold_lo"]
    hi = "#c9cbd0" if grey else PAL["gold_hi"]

    def draw(fill, stroke, sw):
        if fill != MARK:
            return (f'<path d="{handles}" fill="none" stroke="{stroke}" stroke-width="{n((2 + sw) * s)}" stroke-linecap="round"/>'
                    f'<path d="{bowl}" fill="{stroke}" stroke="{stroke}" stroke-width="{n(sw * s)}" stroke-linejoin="round"/>')
        return (f'<path d="{handles}" fill="none" stroke="{stroke}" stroke-width="{n((2 + sw) * s)}" stroke-linecap="round"/>'
                f'<path d="{bowl}" fill="{stroke}" stroke="{stroke}" stroke-width="{n(sw * s)}" stroke-linejoin="round"/>'
                f'<path d="{handles}" fill="none" stroke="{gold}" stroke-width="{n(2 * s)}" stroke-linecap="round"/>'
                f'<path d="{bowl}" fill="{gold}"/>'
                f'<path d="M{P(3.6, -7)} C{P(3.8, -2)} {P(2.6, 0.8)} {P(0.6, 2.2)} L{P(5.6, -7)}Z" fill="{lo}" opacity="0.8"/>'
                f'<path d="M{P(-4.6, -6.6)} C{P(-4.6, -3)} {P(-3.4, -0.6)} {P(-2, 0.6)}" fill="none" stroke="{hi}" '
                f'stroke-width="{n(1.3 * s)}" stroke-linecap="round"/>'
                f'<path d="M{P(-4, 7.2)} H{P(4, 7.2)}" stroke="{lo}" stroke-width="{n(1.2 * s)}"/>')
    return draw


def crown_shape(cx, cy, s=1.0, grey=False):
    def P(x, y):
        return f"{n(cx + x * s)},{n(cy + y * s)}"

    def dot(x, y, r, fill, extra=""):
        return f'<circle cx="{n(cx + x * s)}" cy="{n(cy + y * s)}" r="{n(r * s)}" fill="{fill}"{extra}/>'
    d = (f"M{P(-9, 6)} L{P(-10, -5)} L{P(-4.6, -0.6)} L{P(0, -8)} L{P(4.6, -0.6)} L{P(10, -5)} L{P(9, 6)}Z")
    gold = GREY_MARK if grey else PAL["gold"]
    lo = "#5d6067" if grey else PAL["gold_lo"]
    gem = "#9a9ca2" if grey else PAL["red"]

    def draw(fill, stroke, sw):
        base = (f'<path d="{d}" fill="{stroke}" stroke="{stroke}" stroke-width="{n(sw * s)}" stroke-linejoin="round"/>')
        balls = "".join(dot(x, y, 1.9 + sw / 2, stroke) for x, y in ((-10, -5), (0, -8), (10, -5)))
        if fill != MARK:
            return base + balls
        inner = "".join(dot(x, y, 1.9, gold) for x, y in ((-10, -5), (0, -8), (10, -5)))
        return (base + balls + f'<path d="{d}" fill="{gold}"/>' + inner
                + f'<path d="M{P(-9, 3)} H{P(9, 3)} L{P(9, 6)} H{P(-9, 6)}Z" fill="{lo}"/>'
                + dot(0, 0.8, 1.7, gem, f' stroke="{INK}" stroke-width="{n(0.5 * s)}"'))
    return draw


def podium_mark(cx, cy):
    """Leaderboards: three steps with a star over the highest."""
    d = (f"M{n(cx - 10)},{n(cy + 8)} V{n(cy + 1)} H{n(cx - 3.4)} V{n(cy - 3)} H{n(cx + 3.4)} V{n(cy + 3)} "
         f"H{n(cx + 10)} V{n(cy + 8)}Z")
    return joined(filled(d), star_mark(cx, cy - 8, 4.2))


def hero_mark(cx, cy, scale=0.78):
    """The hero's face: the way to its sequel."""
    import hero_shapes as hs

    def draw(fill, stroke, sw):
        if fill != MARK:
            return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(11.4 * scale + sw / 2)}" fill="{stroke}"/>'
        d, b = hs.hero("hm", cx, cy, scale=scale, lid=0.1, look=(1.2, -0.5))
        return f"<defs>{d}</defs>{b}"
    return draw


# ---------------------------------------------------------------- icon socket
def socket(cx, cy, r, mark, p, pressed=False, cap="steel", grey=False):
    """A round bezel let into a plate with a raised cap bearing a pictogram."""
    caps = {
        "steel": ("#9aa6b3", "#5d6874", "#2b323b"),
        "gold": ("#ffe28a", "#e0a526", "#8a5a08"),
        "red": ("#ff8a7a", "#d8343b", "#6e0f18"),
        "green": ("#c7f27a", "#6cb82a", "#2f5f0c"),
        "blue": ("#9fd6ff", "#3d8ed6", "#173e6e"),
    }
    c0, c1, c2 = caps["steel" if grey else cap]
    defs = lin(p + "bz", [(0, PAL["steel_hi"]), (0.45, PAL["steel"]), (1, PAL["steel_lo"])])
    defs += rad(p + "cp", [(0, c0), (0.5, c1), (1, c2)], cx=0.38, cy=0.3, r=0.85)
    defs += mark_defs(p)
    rc = r - 3.6
    dy = 1.0 if pressed else 0.0
    parts = [
        f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="url(#{p}bz)" stroke="{INK}" stroke-width="1.5"/>',
        f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(rc + 1.2)}" fill="#07080a"/>',
        f'<circle cx="{n(cx)}" cy="{n(cy + 1.2)}" r="{n(rc)}" fill="#1b1f25"/>',
        f'<circle cx="{n(cx)}" cy="{n(cy + dy)}" r="{n(rc)}" fill="url(#{p}cp)" stroke="{INK}" stroke-width="1"/>',
        f'<path d="M{n(cx - rc * 0.7)},{n(cy + dy - rc * 0.35)} Q{n(cx - rc * 0.45)},{n(cy + dy - rc * 0.85)} '
        f'{n(cx + rc * 0.2)},{n(cy + dy - rc * 0.82)}" fill="none" stroke="#ffffff" stroke-width="1.2" '
        f'stroke-linecap="round" opacity="0.5"/>',
    ]
    if mark is not None:
        if grey:
            shape = mark

            def greyed(fill, stroke, sw):
                return shape(GREY_MARK if fill == MARK else fill, stroke, sw)
            parts.append(f'<g opacity="0.85">{draw_mark(greyed, p, dy)}</g>')
        else:
            parts.append(draw_mark(mark, p, dy, glow=pressed))
    return defs, "".join(parts)


# ---------------------------------------------------------------- the plate
def plate(w, h, field, icon=None, icon_x=None, cap="steel", pressed=False, p="pl", right_deco=None,
          socket_only=False):
    """A steel plate w x h (points) with a sunken field from field[0] to
    field[1] (x from the plate's centre) where the game writes the caption,
    and an optional icon socket at icon_x. The document is 8 points taller and
    wider than the plate, the plate's centre in its middle."""
    W, H = w + 8, h + 8
    ox, oy = 4, 4
    drop = 2 if pressed else 0
    cx0 = ox + w / 2           # plate centre x in the document
    rx = min(h * 0.32, 14)
    defs = lin(p + "rm", [(0, "#7e8894"), (0.14, "#5c6570"), (0.55, "#3d444d"), (1, "#262a31")])
    defs += lin(p + "fd", [(0, "#07080a"), (0.5, "#111318"), (1, "#1b1e24")])
    defs += rad(p + "fl", [(0, PAL["warm"], 0.55), (0.6, PAL["orange"], 0.18), (1, PAL["orange"], 0)], cy=0.55, r=0.7)
    defs += blur(p + "sh", 1.4)
    defs += lin(p + "is", [(0, "#000000", 0.6), (1, "#000000", 0)])
    parts = [
        f'<rect x="{n(ox + 1)}" y="{n(oy + 3.5)}" width="{n(w - 2)}" height="{n(h)}" rx="{n(rx)}" fill="#000000" '
        f'opacity="0.55" filter="url(#{p}sh)"/>',
        # the foot it stands on
        f'<rect x="{n(ox + 0.75)}" y="{n(oy + 3)}" width="{n(w - 1.5)}" height="{n(h - 0.5)}" rx="{n(rx)}" '
        f'fill="#121418" stroke="{INK}" stroke-width="1.5"/>',
    ]
    face = []
    face.append(f'<rect x="{n(ox + 1)}" y="{n(oy + 1)}" width="{n(w - 2)}" height="{n(h - 2)}" rx="{n(rx)}" '
                f'fill="url(#{p}rm)" stroke="{INK}" stroke-width="2"/>')
    face.append(f'<path d="M{n(ox + rx)},{n(oy + 3.2)} H{n(ox + w - rx)}" stroke="{PAL["warm_hi"]}" '
                f'stroke-width="1.2" stroke-linecap="round" opacity="{0.35 if pressed else 0.75}"/>')
    face.append(f'<path d="M{n(ox + rx)},{n(oy + h - 3.2)} H{n(ox + w - rx)}" stroke="#000000" '
                f'stroke-width="1" stroke-linecap="round" opacity="0.4"/>')
    fx0, fx1 = cx0 + field[0], cx0 + field[1]
    fy0, fy1 = oy + 7, oy + h - 7
    face.append(f'<rect x="{n(fx0 - 1.4)}" y="{n(fy0 - 1.4)}" width="{n(fx1 - fx0 + 2.8)}" height="{n(fy1 - fy0 + 2.8)}" '
                f'rx="{n(rx * 0.55 + 1.4)}" fill="{PAL["steel_hi"]}" opacity="0.3"/>')
    face.append(f'<rect x="{n(fx0)}" y="{n(fy0)}" width="{n(fx1 - fx0)}" height="{n(fy1 - fy0)}" rx="{n(rx * 0.55)}" '
                f'fill="url(#{p}fd)" stroke="{INK}" stroke-width="1.3"/>')
    face.append(f'<rect x="{n(fx0 + 1)}" y="{n(fy0 + 0.8)}" width="{n(fx1 - fx0 - 2)}" height="3.5" rx="1.5" fill="url(#{p}is)"/>')
    if pressed:
        face.append(f'<rect x="{n(fx0 + 1)}" y="{n(fy0 + 1)}" width="{n(fx1 - fx0 - 2)}" height="{n(fy1 - fy0 - 2)}" '
                    f'rx="{n(rx * 0.5)}" fill="url(#{p}fl)"/>')
    # rivets wherever the field and the socket leave room
    rv = []
    left_room = (icon_x if icon is not None or socket_only else field[0]) - (-w / 2)
    if left_room > 14 and icon is None and not socket_only:
        rv += [(ox + 7.5, oy + h / 2)]
    right_room = w / 2 - field[1]
    if right_room > 12:
        rv += [(cx0 + field[1] + right_room / 2 + 0.5, oy + h / 2 - 8), (cx0 + field[1] + right_room / 2 + 0.5, oy + h / 2 + 8)] \
            if right_room < 30 else [(ox + w - 8, oy + 8), (ox + w - 8, oy + h - 8)]
    for x, y in rv:
        face.append(rivet(x, y, 1.8))
    if icon is not None or socket_only:
        mark = icon(cx0 + icon_x, oy + h / 2) if icon is not None else None
        d, b = socket(cx0 + icon_x, oy + h / 2, h / 2 - 3.5, mark, p + "sk", pressed, cap)
        defs += d
        face.append(b)
    if right_deco is not None:
        face.append(right_deco(cx0, oy + h / 2, pressed))
    parts.append(f'<g transform="translate(0,{drop})">{"".join(face)}</g>')
    if pressed:
        parts.append(f'<rect x="{n(ox + 1)}" y="{n(oy + 1 + drop)}" width="{n(w - 2)}" height="{n(h - 2)}" rx="{n(rx)}" '
                     f'fill="#000000" opacity="0.12"/>')
    return svg(W, H, "".join(parts), defs)


# ---------------------------------------------------------------- round buttons
def round_button(size, mark, pressed=False, p="rb", cap="steel", dim=False):
    """A round riveted steel button on a dark plinth, like the ones in play;
    pressed, its cap has gone down into the bezel."""
    W = H = size
    r = size / 2 - 3.2
    cx, cy = W / 2, H / 2 - 1.2
    depth = 2.8
    c = {"steel": ("#9aa6b3", "#5d6874", "#2b323b"), "gold": ("#ffe28a", "#e0a526", "#8a5a08"),
         "green": ("#c7f27a", "#6cb82a", "#2f5f0c"), "red": ("#ff8a7a", "#d8343b", "#6e0f18")}[cap]
    if dim:
        c = ("#6b7178", "#464b52", "#24272c")
    defs = lin(p + "bz", [(0, PAL["steel_hi"]), (0.45, PAL["steel"]), (1, PAL["steel_lo"])])
    defs += lin(p + "pl", [(0, "#2a3037"), (1, "#15181d")])
    defs += rad(p + "cp", [(0, c[0]), (0.45, c[1]), (1, c[2])], cx=0.38, cy=0.3, r=0.8)
    defs += rad(p + "wl", [(0, "#07080a"), (0.8, "#121418"), (1, "#2a2e36")])
    defs += blur(p + "sh", 1.2)
    defs += mark_defs(p)
    capr = r - 5.4
    dy = 1.6 if pressed else 0
    parts = [
        f'<circle cx="{n(cx)}" cy="{n(cy + depth + 0.8)}" r="{n(r + 0.3)}" fill="#000000" opacity="0.5" filter="url(#{p}sh)"/>',
        f'<circle cx="{n(cx)}" cy="{n(cy + depth)}" r="{n(r)}" fill="url(#{p}pl)" stroke="{INK}" stroke-width="1.5"/>',
        f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="url(#{p}bz)" stroke="{INK}" stroke-width="1.5"/>',
        f'<path d="M{n(cx - (r - 1.6) * 0.8)},{n(cy - (r - 1.6) * 0.6)} A{n(r - 1.6)},{n(r - 1.6)} 0 0 1 '
        f'{n(cx + (r - 1.6) * 0.8)},{n(cy - (r - 1.6) * 0.6)}" fill="none" stroke="{PAL["warm_hi"]}" '
        f'stroke-width="1.1" stroke-linecap="round" opacity="{0.3 if pressed else 0.6}"/>',
    ]
    for i in range(4):
        a = math.radians(45 + i * 90)
        x, y = cx + (r - 2.7) * math.cos(a), cy + (r - 2.7) * math.sin(a)
        parts.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="1.3" fill="{PAL["steel_lo"]}"/>'
                     f'<circle cx="{n(x - 0.3)}" cy="{n(y - 0.3)}" r="0.6" fill="#ffffff" opacity="0.85"/>')
    parts += [
        f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(capr + 1.4)}" fill="url(#{p}wl)"/>',
        f'<circle cx="{n(cx)}" cy="{n(cy + 1.4)}" r="{n(capr)}" fill="#1b1f25" stroke="{INK}" stroke-width="1"/>',
        f'<circle cx="{n(cx)}" cy="{n(cy + dy)}" r="{n(capr)}" fill="url(#{p}cp)" stroke="{INK}" stroke-width="1"/>',
        f'<path d="M{n(cx - capr * 0.72)},{n(cy + dy - capr * 0.35)} Q{n(cx - capr * 0.45)},{n(cy + dy - capr * 0.86)} '
        f'{n(cx + capr * 0.2)},{n(cy + dy - capr * 0.82)}" fill="none" stroke="#ffffff" stroke-width="1.3" '
        f'stroke-linecap="round" opacity="{0.25 if dim else 0.5}"/>',
    ]
    if pressed:
        parts.append(f'<circle cx="{n(cx)}" cy="{n(cy + dy)}" r="{n(capr)}" fill="{PAL["warm"]}" opacity="0.18"/>')
    shape = mark(cx, cy)
    if dim:
        def greyed(fill, stroke, sw):
            return shape(GREY_MARK if fill == MARK else fill, stroke, sw)
        parts.append(f'<g opacity="0.7">{draw_mark(greyed, p, dy)}</g>')
    else:
        parts.append(draw_mark(shape, p, dy, glow=pressed))
    return svg(W, H, "".join(parts), defs)


def icon_disc(size, mark, grey=False, p="ic"):
    """A loose icon in its own small bezel (the achievements and leaderboard
    signs that the game greys while the player is signed out)."""
    d, b = socket(size / 2, size / 2, size / 2 - 1.5, mark(size / 2, size / 2), p, False, "steel", grey)
    return svg(size, size, b, d)


# ---------------------------------------------------------------- cell doors
def cell_door(pressed=False, p="cd", W=56, H=64):
    """A level button: a steel cell door in a stone frame. The sunken plate on
    the door holds the level number (centred 8 points right of and 6 above the
    door's middle) and the best time below it."""
    cx, cy = W / 2, H / 2
    drop = 1.6 if pressed else 0
    defs = lin(p + "fr", [(0, "#6d717d"), (0.5, "#4a4d57"), (1, "#2c2e35")])
    defs += lin(p + "dr", [(0, "#8792a0"), (0.2, "#6a7480"), (0.7, "#48505a"), (1, "#333940")], x2=1, y2=0)
    defs += lin(p + "pl", [(0, "#07080a"), (1, "#1b1e24")])
    defs += rad(p + "gl", [(0, PAL["warm"], 0.65), (0.7, PAL["orange"], 0.2), (1, PAL["orange"], 0)])
    defs += blur(p + "sh", 1.2)
    x0, x1, y0, y1 = 3, W - 3, 3, H - 4
    parts = [
        f'<rect x="{n(x0)}" y="{n(y0 + 2)}" width="{n(x1 - x0)}" height="{n(y1 - y0)}" rx="7" fill="#000000" opacity="0.55" filter="url(#{p}sh)"/>',
        # the stone frame, an arch of blocks
        f'<path d="M{n(x0)},{n(y1)} V{n(y0 + 12)} Q{n(x0)},{n(y0)} {n(x0 + 12)},{n(y0)} H{n(x1 - 12)} Q{n(x1)},{n(y0)} {n(x1)},{n(y0 + 12)} '
        f'V{n(y1)}Z" fill="url(#{p}fr)" stroke="{INK}" stroke-width="1.6"/>',
    ]
    # joints between the frame's stones
    for (ax, ay, bx, by) in ((x0, y0 + 22, x0 + 5, y0 + 22), (x0, y0 + 40, x0 + 5, y0 + 40),
                             (x1, y0 + 22, x1 - 5, y0 + 22), (x1, y0 + 40, x1 - 5, y0 + 40),
                             (cx - 9, y0, cx - 7, y0 + 5), (cx + 9, y0, cx + 7, y0 + 5)):
        parts.append(f'<path d="M{n(ax)},{n(ay)} L{n(bx)},{n(by)}" stroke="{PAL["mortar"]}" stroke-width="1.1"/>')
    parts.append(f'<path d="M{n(x0 + 10)},{n(y0 + 1.8)} H{n(x1 - 10)}" stroke="{PAL["warm_hi"]}" stroke-width="1" '
                 f'stroke-linecap="round" opacity="0.55"/>')
    # the dark doorway and the door in it
    dx0, dx1, dy0, dy1 = x0 + 5, x1 - 5, y0 + 6, y1
    parts.append(f'<path d="M{n(dx0)},{n(dy1)} V{n(dy0 + 8)} Q{n(dx0)},{n(dy0)} {n(dx0 + 8)},{n(dy0)} H{n(dx1 - 8)} '
                 f'Q{n(dx1)},{n(dy0)} {n(dx1)},{n(dy0 + 8)} V{n(dy1)}Z" fill="#07080a"/>')
    door = [f'<path d="M{n(dx0 + 1)},{n(dy1)} V{n(dy0 + 8.5)} Q{n(dx0 + 1)},{n(dy0 + 1)} {n(dx0 + 8.5)},{n(dy0 + 1)} '
            f'H{n(dx1 - 8.5)} Q{n(dx1 - 1)},{n(dy0 + 1)} {n(dx1 - 1)},{n(dy0 + 8.5)} V{n(dy1)}Z" '
            f'fill="url(#{p}dr)" stroke="{INK}" stroke-width="1.3"/>']
    # hinge straps on the left, bolts down the right
    for hy in (dy0 + 10, dy1 - 9):
        door.append(f'<rect x="{n(dx0 + 0.5)}" y="{n(hy - 2)}" width="8" height="4" rx="1" fill="{PAL["steel_lo"]}" '
                    f'stroke="{INK}" stroke-width="0.8"/>')
    # the barred spy hole at the top
    hx, hy = cx + 5, dy0 + 4.2
    door.append(f'<rect x="{n(hx - 7)}" y="{n(hy - 2.4)}" width="14" height="4.8" rx="1.6" fill="#050506" stroke="{INK}" stroke-width="0.8"/>')
    for bx in (-3.5, 0, 3.5):
        door.append(f'<path d="M{n(hx + bx)},{n(hy - 2.2)} V{n(hy + 2.2)}" stroke="{PAL["steel_hi"]}" stroke-width="1"/>')
    # the name plate: number and time
    px0, px1, py0, py1 = cx - 12, cx + 22, cy - 15, cy + 17
    door.append(f'<rect x="{n(px0 - 1)}" y="{n(py0 - 1)}" width="{n(px1 - px0 + 2)}" height="{n(py1 - py0 + 2)}" rx="4.5" '
                f'fill="{PAL["steel_hi"]}" opacity="0.35"/>')
    door.append(f'<rect x="{n(px0)}" y="{n(py0)}" width="{n(px1 - px0)}" height="{n(py1 - py0)}" rx="4" '
                f'fill="url(#{p}pl)" stroke="{INK}" stroke-width="1.1"/>')
    door.append(f'<path d="M{n(px0 + 3)},{n(cy + 3.6)} H{n(px1 - 3)}" stroke="{PAL["steel"]}" stroke-width="0.5" opacity="0.5"/>')
    if pressed:
        door.append(f'<rect x="{n(px0 + 1)}" y="{n(py0 + 1)}" width="{n(px1 - px0 - 2)}" height="{n(py1 - py0 - 2)}" rx="3.5" fill="url(#{p}gl)"/>')
    # One rivet holds the plate, in its top-left corner, left of the number:
    # the time below runs across the whole plate.
    door.append(rivet(px0 + 3, py0 + 4, 1.1))
    door.append(rivet(dx0 + 4, cy - 2, 1.2))
    parts.append(f'<g transform="translate(0,{n(drop)})">{"".join(door)}</g>')
    # the step at the foot
    parts.append(f'<rect x="{n(x0 - 0.5)}" y="{n(y1 - 1)}" width="{n(x1 - x0 + 1)}" height="4" rx="1.5" fill="{PAL["stone_lo"]}" '
                 f'stroke="{INK}" stroke-width="1.2"/>')
    if pressed:
        parts.append(f'<path d="M{n(dx0 + 1)},{n(dy1)} V{n(dy0 + 8.5)} Q{n(dx0 + 1)},{n(dy0 + 1)} {n(dx0 + 8.5)},{n(dy0 + 1)} '
                     f'H{n(dx1 - 8.5)} Q{n(dx1 - 1)},{n(dy0 + 1)} {n(dx1 - 1)},{n(dy0 + 8.5)} V{n(dy1)}Z" fill="#000000" opacity="0.15"/>')
    return svg(W, H, "".join(parts), defs)


# ---------------------------------------------------------------- world buttons
def world_button(picture_href, emblem, pressed=False, p="wb", W=148, H=128, window=(128, 84)):
    """A prison's button: a picture of the prison in a riveted steel frame.
    Its head bar holds the caption (right edge 53 points right of the middle,
    36 above it) beside the prison's emblem; a small dark tag on the picture
    (centred 36 right of the middle and 6 above it) holds the prison's time."""
    cx, cy = W / 2, H / 2
    drop = 2 if pressed else 0
    fw, fh = W - 8, H - 10           # the frame
    fx, fy = 4, 4
    defs = lin(p + "rm", [(0, "#7e8894"), (0.1, "#5c6570"), (0.6, "#3d444d"), (1, "#262a31")])
    defs += lin(p + "hd", [(0, "#07080a"), (1, "#1b1e24")])
    defs += lin(p + "vg", [(0, "#000000", 0.0), (0.6, "#000000", 0.0), (1, "#000000", 0.45)])
    defs += rad(p + "fl", [(0, PAL["warm"], 0.4), (1, PAL["orange"], 0)], r=0.7)
    defs += blur(p + "sh", 1.4)
    ww, wh = window
    wx, wy = cx - ww / 2, fy + fh - 6 - wh
    defs += f'<clipPath id="{p}wc"><rect x="{n(wx)}" y="{n(wy)}" width="{n(ww)}" height="{n(wh)}" rx="5"/></clipPath>'
    parts = [
        f'<rect x="{n(fx + 1)}" y="{n(fy + 4)}" width="{n(fw - 2)}" height="{n(fh)}" rx="12" fill="#000000" opacity="0.55" filter="url(#{p}sh)"/>',
        f'<rect x="{n(fx + 0.75)}" y="{n(fy + 3)}" width="{n(fw - 1.5)}" height="{n(fh - 0.5)}" rx="12" fill="#121418" stroke="{INK}" stroke-width="1.5"/>',
    ]
    face = [f'<rect x="{n(fx + 1)}" y="{n(fy + 1)}" width="{n(fw - 2)}" height="{n(fh - 2)}" rx="12" fill="url(#{p}rm)" '
            f'stroke="{INK}" stroke-width="2"/>',
            f'<path d="M{n(fx + 12)},{n(fy + 3.2)} H{n(fx + fw - 12)}" stroke="{PAL["warm_hi"]}" stroke-width="1.2" '
            f'stroke-linecap="round" opacity="{0.35 if pressed else 0.75}"/>']
    # head bar: sunken caption field from the emblem to the right end
    hy0, hy1 = cy - 36 - 10, cy - 36 + 10
    hx0, hx1 = cx - 40, cx + 62
    face.append(f'<rect x="{n(hx0)}" y="{n(hy0)}" width="{n(hx1 - hx0)}" height="{n(hy1 - hy0)}" rx="6" fill="url(#{p}hd)" '
                f'stroke="{INK}" stroke-width="1.2"/>')
    if pressed:
        face.append(f'<rect x="{n(hx0 + 1)}" y="{n(hy0 + 1)}" width="{n(hx1 - hx0 - 2)}" height="{n(hy1 - hy0 - 2)}" rx="5" fill="url(#{p}fl)"/>')
    # the picture
    face.append(f'<rect x="{n(wx - 1.5)}" y="{n(wy - 1.5)}" width="{n(ww + 3)}" height="{n(wh + 3)}" rx="6" fill="#07080a"/>')
    face.append(f'<g clip-path="url(#{p}wc)"><image x="{n(wx)}" y="{n(wy)}" width="{n(ww)}" height="{n(wh)}" '
                f'preserveAspectRatio="xMidYMid slice" href="{picture_href}"/>'
                f'<rect x="{n(wx)}" y="{n(wy)}" width="{n(ww)}" height="{n(wh)}" fill="url(#{p}vg)"/></g>')
    if pressed:
        face.append(f'<rect x="{n(wx)}" y="{n(wy)}" width="{n(ww)}" height="{n(wh)}" rx="5" fill="{PAL["warm"]}" opacity="0.18"/>')
    # bars across the picture's top corners: a prison window
    face.append(f'<rect x="{n(wx)}" y="{n(wy)}" width="{n(ww)}" height="{n(wh)}" rx="5" fill="none" stroke="{INK}" stroke-width="1.6"/>')
    # the time tag
    tx0, tx1, ty0, ty1 = cx + 14, cx + 60, cy - 13, cy + 1
    face.append(f'<rect x="{n(tx0)}" y="{n(ty0)}" width="{n(tx1 - tx0)}" height="{n(ty1 - ty0)}" rx="4" fill="#0b0c0f" '
                f'fill-opacity="0.88" stroke="{INK}" stroke-width="1.1"/>')
    face.append(f'<path d="M{n(tx0 + 3)},{n(ty0 + 1.2)} H{n(tx1 - 3)}" stroke="{PAL["steel"]}" stroke-width="0.6" opacity="0.6"/>')
    # rivets on the frame
    for x, y in ((fx + 7, fy + 7), (fx + fw - 7, fy + 7), (fx + 7, fy + fh - 7), (fx + fw - 7, fy + fh - 7)):
        face.append(rivet(x, y, 1.6))
    d, b = socket(cx - 53, cy - 36, 11.5, emblem(cx - 53, cy - 36), p + "em", pressed, "steel")
    defs += d
    face.append(b)
    parts.append(f'<g transform="translate(0,{drop})">{"".join(face)}</g>')
    if pressed:
        parts.append(f'<rect x="{n(fx + 1)}" y="{n(fy + 1 + drop)}" width="{n(fw - 2)}" height="{n(fh - 2)}" rx="12" fill="#000000" opacity="0.1"/>')
    return svg(W, H, "".join(parts), defs)


# emblems of the four prisons: a torch, a cog, a snowflake, a flame
def torch_mark(cx, cy):
    stick = filled(f"M{n(cx - 1.6)},{n(cy - 1)} h3.2 l-0.8,8.6 h-1.6Z")
    fl = (f"M{n(cx)},{n(cy - 9)} C{n(cx + 5)},{n(cy - 4)} {n(cx + 4)},{n(cy)} {n(cx)},{n(cy)} "
          f"C{n(cx - 4)},{n(cy)} {n(cx - 4.6)},{n(cy - 4.6)} {n(cx)},{n(cy - 9)}Z")

    def flame(fill, stroke, sw):
        f = PAL["orange"] if fill == MARK else fill
        return (f'<path d="{fl}" fill="{stroke}" stroke="{stroke}" stroke-width="{n(sw)}" stroke-linejoin="round"/>'
                f'<path d="{fl}" fill="{f}"/>' + (f'<path d="M{n(cx)},{n(cy - 5)} C{n(cx + 2)},{n(cy - 2.5)} {n(cx + 1.5)},{n(cy - 0.8)} {n(cx)},{n(cy - 0.8)} '
                                                    f'C{n(cx - 1.5)},{n(cy - 0.8)} {n(cx - 1.8)},{n(cy - 2.6)} {n(cx)},{n(cy - 5)}Z" fill="{PAL["gold_hi"]}"/>'
                                                    if fill == MARK else ""))
    return joined(stick, flame)


def snow_mark(cx, cy, r=8.0):
    d = ""
    for i in range(3):
        a = math.radians(90 + i * 60)
        dx, dy = r * math.cos(a), r * math.sin(a)
        d += f"M{n(cx - dx)},{n(cy - dy)} L{n(cx + dx)},{n(cy + dy)} "
    for i in range(6):
        a = math.radians(90 + i * 60)
        bx, by = cx + r * 0.62 * math.cos(a), cy + r * 0.62 * math.sin(a)
        for s in (-1, 1):
            b = a + s * math.radians(50)
            d += f"M{n(bx)},{n(by)} l{n(2.8 * math.cos(b))},{n(2.8 * math.sin(b))} "
    return stroked(d, 1.7)


def flame_mark(cx, cy):
    fl = (f"M{n(cx)},{n(cy - 9.5)} C{n(cx + 8)},{n(cy - 3)} {n(cx + 7)},{n(cy + 8)} {n(cx)},{n(cy + 8)} "
          f"C{n(cx - 7)},{n(cy + 8)} {n(cx - 7.5)},{n(cy + 1)} {n(cx - 3)},{n(cy - 3.5)} "
          f"C{n(cx - 2.6)},{n(cy - 0.5)} {n(cx - 1)},{n(cy)} {n(cx - 0.4)},{n(cy - 1)} C{n(cx - 1.5)},{n(cy - 4)} {n(cx - 1.2)},{n(cy - 7)} {n(cx)},{n(cy - 9.5)}Z")
    core = (f"M{n(cx + 0.5)},{n(cy - 1.5)} C{n(cx + 4)},{n(cy + 1.5)} {n(cx + 3.4)},{n(cy + 6)} {n(cx)},{n(cy + 6)} "
            f"C{n(cx - 3.4)},{n(cy + 6)} {n(cx - 3.6)},{n(cy + 2)} {n(cx + 0.5)},{n(cy - 1.5)}Z")

    def draw(fill, stroke, sw):
        f = PAL["orange"] if fill == MARK else fill
        return (f'<path d="{fl}" fill="{stroke}" stroke="{stroke}" stroke-width="{n(sw)}" stroke-linejoin="round"/>'
                f'<path d="{fl}" fill="{f}"/>' + (f'<path d="{core}" fill="{PAL["gold_hi"]}"/>' if fill == MARK else ""))
    return draw


# ---------------------------------------------------------------- marker and cup
def marker(size=30, p="mk"):
    """The spinning badge beside the sequel button: a gold sunburst."""
    c = size / 2
    defs = rad(p + "g", [(0, PAL["gold_hi"]), (0.5, PAL["gold"]), (1, PAL["gold_lo"])], cx=0.4, cy=0.35, r=0.7)
    defs += rad(p + "r", [(0, PAL["red_hi"]), (0.6, PAL["red"]), (1, PAL["red_lo"])], cx=0.4, cy=0.35, r=0.7)
    d = star(c, c, c - 1.2, c - 5.4, 12)
    return svg(size, size,
               f'<path d="{d}" fill="url(#{p}g)" stroke="{INK}" stroke-width="1.5" stroke-linejoin="round"/>'
               f'<circle cx="{n(c)}" cy="{n(c)}" r="{n(c - 8.4)}" fill="url(#{p}r)" stroke="{INK}" stroke-width="1.2"/>'
               f'<path d="{star(c, c, c - 10, (c - 10) * 0.32, 4, 0)}" fill="#ffffff"/>'
               f'<circle cx="{n(c + 3.6)}" cy="{n(c - 3.6)}" r="1.1" fill="#ffffff" opacity="0.9"/>', defs)


def big_cup(W=48, H=56, p="bc"):
    """The record cup: a gold trophy on a dark stone plinth with a lamp glint."""
    cx = W / 2
    defs = rad(p + "gl", [(0, PAL["gold_hi"], 0.8), (0.5, PAL["gold"], 0.25), (1, PAL["gold"], 0)])
    defs += lin(p + "g", [(0, PAL["gold_hi"]), (0.35, PAL["gold"]), (1, PAL["gold_lo"])], x2=1, y2=0)
    defs += lin(p + "pl", [(0, "#6d717d"), (1, "#2c2e35")])
    bowl = (f"M{n(cx - 14)},8 H{n(cx + 14)} C{n(cx + 14)},24 {n(cx + 8)},31 {n(cx + 3)},33 V38 "
            f"L{n(cx + 8)},42 H{n(cx - 8)} L{n(cx - 3)},38 V33 C{n(cx - 8)},31 {n(cx - 14)},24 {n(cx - 14)},8Z")
    handles = (f"M{n(cx - 13)},12 C{n(cx - 23)},11 {n(cx - 22)},25 {n(cx - 9)},26 "
               f"M{n(cx + 13)},12 C{n(cx + 23)},11 {n(cx + 22)},25 {n(cx + 9)},26")
    body = (f'<circle cx="{n(cx)}" cy="24" r="24" fill="url(#{p}gl)"/>'
            f'<path d="{handles}" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="{handles}" fill="none" stroke="{PAL["gold"]}" stroke-width="3" stroke-linecap="round"/>'
            f'<path d="{bowl}" fill="url(#{p}g)" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>'
            f'<path d="M{n(cx - 9)},11 C{n(cx - 9)},20 {n(cx - 6)},26 {n(cx - 3)},29" fill="none" stroke="#ffffff" '
            f'stroke-width="2.2" stroke-linecap="round" opacity="0.75"/>'
            f'<path d="{star(cx + 1, 19, 6.5, 2.8, 5)}" fill="{PAL["gold_hi"]}" stroke="{PAL["gold_lo"]}" stroke-width="0.8"/>'
            f'<rect x="{n(cx - 12)}" y="42" width="24" height="9" rx="2" fill="url(#{p}pl)" stroke="{INK}" stroke-width="1.6"/>'
            f'<rect x="{n(cx - 6)}" y="44.6" width="12" height="3.6" rx="1" fill="{PAL["gold_lo"]}"/>'
            f'<path d="{star(cx + 12, 8, 4, 1.1, 4)}" fill="#ffffff"/>')
    return svg(W, H, body, defs)
