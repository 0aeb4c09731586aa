#!/usr/bin/env python3
"""The menu screens' pictures, under art/Images/Menu/ (rasterised by
tools/build-art.sh like every image):

  Logo (304 x 196)            the title: "HALT!" built of riveted prison bars
                              on a stone slab hung from two chains, lamp light
                              behind, the hero peeping round the slab
  Sign_Options, Sign_Worlds,  the small sign hung at the top of a screen,
  Sign_Prison (112 x 76)      with the screen's pictogram (cog, keys, cell)
  Tutorial (300 x 380)        the help page in pictures only: turn the cell,
                              roll to the spiral, halt freezes, keep off the
                              hazards
  CreditsBoard (296 x 344)    the board the game writes the credits on: six
                              dark bands for the white headings, each above
                              a brass label for the black name, and a last
                              dark band
  ResultsBoard (300 x 200)    the results board: a niche for the cup, a dark
                              band for the result text, a ledge for the three
                              buttons; it lies in the top 200 points
  ComicPanel1..3 (296 x 316)  the comic: the hero is thrown into the cell; the
                              guards laugh, the walls wobble; the hero dreams
                              of turning the whole cell

No words are drawn; the game writes every text.
"""
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import PAL, n, svg, lin, rad, blur, mix, jitter, rng, star, write_image_svg  # noqa: E402
import hero_shapes as hs  # noqa: E402
import level_shapes as ls  # noqa: E402
import menu_shapes as ms  # noqa: E402

INK = PAL["ink"]


# ---------------------------------------------------------------- helpers
def embed(doc, x, y, w, h, prefix, extra=""):
    """Another drawing (a whole SVG document) placed in the box (x, y, w, h),
    its ids prefixed so that it can stand beside others."""
    m = re.search(r'<svg[^>]*viewBox="([^"]+)"[^>]*>(.*)</svg>', doc, re.S)
    view, inner = m.group(1), m.group(2)
    inner = re.sub(r'id="([^"]+)"', lambda k: f'id="{prefix}{k.group(1)}"', inner)
    inner = re.sub(r'url\(#([^)]+)\)', lambda k: f'url(#{prefix}{k.group(1)})', inner)
    inner = re.sub(r'href="#([^"]+)"', lambda k: f'href="#{prefix}{k.group(1)}"', inner)
    return (f'<svg x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" viewBox="{view}" overflow="visible"{extra}>'
            f'{inner}</svg>')


def hero(p, cx, cy, scale, rot=0.0, **eye):
    d, b = hs.hero(p, cx, cy, rot=rot, scale=scale, **eye)
    return f"<defs>{d}</defs>{b}"


def steel_panel(x, y, w, h, p, rim=10, rx=12, field=True):
    """A riveted steel board with a sunken dark field inside its rim."""
    defs = lin(p + "rm", [(0, "#717b87"), (0.1, "#535b66"), (0.7, "#373d46"), (1, "#23272d")])
    defs += rad(p + "fd", [(0, "#342c22"), (0.55, "#22231f"), (1, "#15171b")], r=0.75)
    defs += blur(p + "sh", 2.0)
    parts = [f'<rect x="{n(x + 2)}" y="{n(y + 5)}" width="{n(w - 4)}" height="{n(h - 4)}" rx="{n(rx)}" fill="#000000" '
             f'opacity="0.6" filter="url(#{p}sh)"/>',
             f'<rect x="{n(x + 1)}" y="{n(y + 1)}" width="{n(w - 2)}" height="{n(h - 2)}" rx="{n(rx)}" fill="url(#{p}rm)" '
             f'stroke="{INK}" stroke-width="2"/>',
             f'<path d="M{n(x + rx)},{n(y + 3.2)} H{n(x + w - rx)}" stroke="{PAL["warm_hi"]}" stroke-width="1.3" '
             f'stroke-linecap="round" opacity="0.7"/>',
             f'<path d="M{n(x + rx)},{n(y + h - 3.2)} H{n(x + w - rx)}" stroke="#000000" stroke-width="1" opacity="0.4"/>']
    if field:
        parts += [f'<rect x="{n(x + rim - 1.5)}" y="{n(y + rim - 1.5)}" width="{n(w - 2 * rim + 3)}" height="{n(h - 2 * rim + 3)}" '
                  f'rx="{n(rx * 0.5 + 1.5)}" fill="{PAL["steel_hi"]}" opacity="0.3"/>',
                  f'<rect x="{n(x + rim)}" y="{n(y + rim)}" width="{n(w - 2 * rim)}" height="{n(h - 2 * rim)}" '
                  f'rx="{n(rx * 0.5)}" fill="url(#{p}fd)" stroke="{INK}" stroke-width="1.5"/>']
    for cx, cy in ((x + rim / 2 + 1, y + rim / 2 + 1), (x + w - rim / 2 - 1, y + rim / 2 + 1),
                   (x + rim / 2 + 1, y + h - rim / 2 - 1), (x + w - rim / 2 - 1, y + h - rim / 2 - 1)):
        parts.append(ms.rivet(cx, cy, 2.0))
    return defs, "".join(parts)


def stone_slab(x, y, w, h, p, seed=3):
    """A slab of dungeon stones with mortar joints."""
    R = rng(seed)
    defs = f'<clipPath id="{p}c"><rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" rx="8"/></clipPath>'
    defs += lin(p + "sh", [(0, "#ffffff", 0.12), (0.3, "#ffffff", 0), (1, "#000000", 0.35)])
    parts = [f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" rx="8" fill="{PAL["mortar"]}"/>']
    rows = []
    yy = y
    row_h = 22
    k = 0
    while yy < y + h:
        xx = x - R.uniform(0, 30)
        while xx < x + w:
            bw = R.uniform(34, 58)
            col = jitter(R.choice(ls.STONE_TONES), R, 0.08)
            rows.append(f'<rect x="{n(xx + 1)}" y="{n(yy + 1)}" width="{n(bw - 2)}" height="{n(row_h - 2)}" rx="3" fill="{col}"/>'
                        f'<rect x="{n(xx + 2.5)}" y="{n(yy + 2)}" width="{n(bw - 5)}" height="1.2" rx="0.6" fill="{PAL["warm_hi"]}" opacity="0.25"/>')
            xx += bw
        yy += row_h
        k += 1
    parts.append(f'<g clip-path="url(#{p}c)">{"".join(rows)}<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" fill="url(#{p}sh)"/></g>')
    parts.append(f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" rx="8" fill="none" stroke="{INK}" stroke-width="2.2"/>')
    return defs, "".join(parts)


def bar(x1, y1, x2, y2, t, p):
    """A round steel bar from (x1, y1) to (x2, y2), t thick: ink outline, the
    lit cylinder, a warm glint along it."""
    L = math.hypot(x2 - x1, y2 - y1)
    a = math.degrees(math.atan2(y2 - y1, x2 - x1)) - 90
    cx, cy = (x1 + x2) / 2, (y1 + y2) / 2
    tr = f'transform="translate({n(cx)},{n(cy)}) rotate({n(a)})"'
    r = t * 0.3
    return (f'<g {tr}><rect x="{n(-t / 2 - 1.6)}" y="{n(-L / 2 - 1.6)}" width="{n(t + 3.2)}" height="{n(L + 3.2)}" rx="{n(r + 1.6)}" fill="{INK}"/>'
            f'<rect x="{n(-t / 2)}" y="{n(-L / 2)}" width="{n(t)}" height="{n(L)}" rx="{n(r)}" fill="url(#{p})"/>'
            f'<rect x="{n(-t * 0.3)}" y="{n(-L / 2 + 2)}" width="{n(t * 0.14)}" height="{n(L - 4)}" rx="{n(t * 0.07)}" fill="{PAL["warm_hi"]}" opacity="0.8"/>'
            f'<rect x="{n(t * 0.18)}" y="{n(-L / 2 + 2)}" width="{n(t * 0.12)}" height="{n(L - 4)}" rx="{n(t * 0.06)}" fill="#000000" opacity="0.25"/></g>')


def bar_gradient(p):
    return lin(p, [(0, "#4b535d"), (0.18, "#c3ccd6"), (0.42, "#8d98a5"), (0.75, "#4d5660"), (1, "#2a2f36")], x2=1, y2=0)


# ---------------------------------------------------------------- the logo
def logo(W=304, H=196):
    p = "lg"
    defs = bar_gradient(p + "b")
    defs += rad(p + "gw", [(0, PAL["warm"], 0.55), (0.45, PAL["orange"], 0.18), (1, PAL["orange"], 0)], r=0.5)
    parts = [f'<ellipse cx="{W / 2}" cy="92" rx="150" ry="96" fill="url(#{p}gw)"/>']
    # chains up to the top edge
    for x in (70, 234):
        d, b = ms.chain(x, -4, 40, p=f"{p}c{x}")
        defs += d
        parts.append(b)
    d, b = stone_slab(14, 36, 276, 112, p + "s")
    defs += d
    parts.append(b)
    for x in (70, 234):  # the rings the chains hold
        parts.append(f'<circle cx="{x}" cy="40" r="5" fill="none" stroke="{INK}" stroke-width="4"/>'
                     f'<circle cx="{x}" cy="40" r="5" fill="none" stroke="{PAL["steel"]}" stroke-width="2"/>')
    # the letters, of bars 17 thick, 100 tall, from y 42 to 142
    t = 17
    top, bot = 44, 142
    rivets = []
    letters = []

    def b_(x1, y1, x2, y2):
        letters.append(bar(x1, y1, x2, y2, t, p + "b"))

    # H
    x = 26
    b_(x + t / 2, top, x + t / 2, bot)
    b_(x + 52 - t / 2, top, x + 52 - t / 2, bot)
    b_(x + t / 2, 92, x + 52 - t / 2, 92)
    rivets += [(x + t / 2, 92), (x + 52 - t / 2, 92)]
    # A
    x = 84
    b_(x + 8, bot, x + 30, top + 2)
    b_(x + 52, bot, x + 30, top + 2)
    b_(x + 17, 108, x + 43, 108)
    rivets += [(x + 30, top + 6), (x + 18, 108), (x + 42, 108)]
    # L
    x = 144
    b_(x + t / 2, top, x + t / 2, bot)
    b_(x + t / 2, bot - t / 2 + 1, x + 44, bot - t / 2 + 1)
    rivets += [(x + t / 2, bot - t / 2 + 1)]
    # T
    x = 192
    b_(x, top + t / 2, x + 60, top + t / 2)
    b_(x + 30, top, x + 30, bot)
    rivets += [(x + 30, top + t / 2)]
    # !
    x = 256
    b_(x + t / 2, top, x + t / 2, bot - 26)
    letters.append(f'<circle cx="{n(x + t / 2)}" cy="{bot - 8}" r="10" fill="{INK}"/>'
                   f'<circle cx="{n(x + t / 2)}" cy="{bot - 8}" r="8.4" fill="url(#{p}bl)"/>'
                   f'<circle cx="{n(x + t / 2 - 3)}" cy="{bot - 11}" r="2.4" fill="{PAL["warm_hi"]}" opacity="0.9"/>')
    defs += rad(p + "bl", [(0, PAL["steel_hi"]), (0.5, PAL["steel"]), (1, PAL["steel_lo"])], cx=0.35, cy=0.3, r=0.8)
    # a drop shadow of the letters on the slab
    defs += blur(p + "ls", 1.6)
    parts.append(f'<g transform="translate(3,5)" opacity="0.6" filter="url(#{p}ls)">'
                 + re.sub(r'fill="[^"]+"', 'fill="#000000"', "".join(letters)) + '</g>')
    parts += letters
    for x, y in rivets:
        parts.append(ms.rivet(x, y, 3.0))
    # the hero hangs from the slab's lower edge by its hands, looking up
    parts.append(hero(p + "h", 236, 170, 2.0, rot=12, lid=0.0, look=(-1.6, -2.8), mouth="o", brow=0.8))
    for hx in (223, 249):
        parts.append(f'<path d="M{hx - 2},{158} V150" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
                     f'<path d="M{hx - 2},{158} V150" stroke="{PAL["hero"]}" stroke-width="2.6" stroke-linecap="round"/>'
                     f'<ellipse cx="{hx - 2}" cy="147" rx="5.2" ry="4.2" fill="{PAL["hero"]}" stroke="{INK}" stroke-width="1.5"/>')
    # its feet kicking
    parts.append(f'<path d="M214,182 l-8,6 M258,182 l8,6" stroke="#ffffff" stroke-width="2" stroke-linecap="round" opacity="0.7"/>')
    # lamp sparkles
    for sx, sy, s in ((34, 34, 5), (178, 28, 4), (294, 44, 3.5)):
        parts.append(f'<path d="{star(sx, sy, s, s * 0.28)}" fill="#ffffff" opacity="0.9"/>')
    return svg(W, H, "".join(parts), defs)


# ---------------------------------------------------------------- signs
def sign(mark, W=112, H=76, p="sg"):
    defs = ""
    parts = []
    for x in (30, W - 30):
        d, b = ms.chain(x, -4, 30, p=f"{p}c{x}")
        defs += d
        parts.append(b)
    d, b = steel_panel(10, 26, W - 20, 48, p + "pn", rim=7, rx=10)
    defs += d
    parts.append(b)
    for x in (30, W - 30):
        parts.append(ms.rivet(x, 31, 2.4))
    defs += ms.mark_defs(p)
    shape = mark(W / 2, 50)
    parts.append(f'<g transform="translate({n(W / 2)},50) scale(1.45) translate({n(-W / 2)},-50)">{ms.draw_mark(shape, p)}</g>')
    return svg(W, H, "".join(parts), defs)


def keys_mark(cx, cy):
    """A ring of keys: the prisons to choose from."""
    ring = f"M{n(cx + 4.5)},{n(cy - 4)} A4.5,4.5 0 1 0 {n(cx - 4.5)},{n(cy - 4)} A4.5,4.5 0 1 0 {n(cx + 4.5)},{n(cy - 4)}Z"
    k1 = f"M{n(cx - 3)},{n(cy)} L{n(cx - 7)},{n(cy + 9)} M{n(cx - 6)},{n(cy + 6.5)} l-2.6,-1.2 M{n(cx - 7)},{n(cy + 9)} l-2.6,-1.2"
    k2 = f"M{n(cx + 3)},{n(cy)} L{n(cx + 7)},{n(cy + 9)} M{n(cx + 6)},{n(cy + 6.5)} l2.6,-1.2 M{n(cx + 7)},{n(cy + 9)} l2.6,-1.2"
    return ms.joined(ms.stroked(ring, 2.0), ms.stroked(k1, 2.2), ms.stroked(k2, 2.2))


def bars_mark(cx, cy):
    """A barred cell window with an arched top: the levels of a prison."""
    frame = (f"M{n(cx - 8)},{n(cy + 8)} V{n(cy - 2)} A8,8 0 0 1 {n(cx + 8)},{n(cy - 2)} V{n(cy + 8)}Z")
    rods = " ".join(f"M{n(cx + dx)},{n(cy - 9.6 + abs(dx) * 0.35)} V{n(cy + 8)}" for dx in (-4, 0, 4))

    def draw(fill, stroke, sw):
        hole = "#0c1830" if fill == ms.MARK else fill
        return (f'<path d="{frame}" fill="{hole}" stroke="{stroke}" stroke-width="{n(2.4 + sw)}" stroke-linejoin="round"/>'
                + ms.stroked(rods, 1.6)(fill, stroke, sw)
                + f'<path d="{frame}" fill="none" stroke="{fill}" stroke-width="2.4" stroke-linejoin="round"/>')
    return draw


# ---------------------------------------------------------------- boards
def credits_board(W=296, H=344):
    """Line i of the credits stands at y = 68 + 16 i + 7 floor((i - 1) / 2)
    (line 13 two lower); the image's top is the screen's y 0, its left edge
    x 12. Odd lines are white headings, even lines black names."""
    p = "cb"
    defs = ""
    parts = []
    for x in (60, W - 60):
        d, b = ms.chain(x, -4, 62, p=f"{p}c{x}")
        defs += d
        parts.append(b)
    d, b = steel_panel(4, 58, W - 8, H - 62, p + "pn", rim=11, rx=14)
    defs += d
    parts.append(b)
    for x in (60, W - 60):
        parts.append(ms.rivet(x, 64, 2.6))
    defs += lin(p + "br", [(0, "#ffe7b0"), (0.4, "#f2b862"), (1, "#c9822e")])
    defs += lin(p + "dk", [(0, "#07080a"), (1, "#1b1e24")])
    ys = [68 + 16 * i + 7 * ((i - 1) // 2) + (2 if i == 13 else 0) for i in range(1, 14)]
    cx = W / 2
    for i, y in enumerate(ys, start=1):
        if i % 2:
            parts.append(f'<rect x="{n(cx - 120)}" y="{n(y - 10)}" width="240" height="18" rx="5" fill="url(#{p}dk)" '
                         f'stroke="{INK}" stroke-width="1"/>')
        else:
            # a brass name label, screwed on
            parts.append(f'<rect x="{n(cx - 124)}" y="{n(y - 8.5)}" width="248" height="18" rx="4" fill="#5a3510" '
                         f'stroke="{INK}" stroke-width="1.2"/>'
                         f'<rect x="{n(cx - 124)}" y="{n(y - 9.5)}" width="248" height="18" rx="4" fill="url(#{p}br)" '
                         f'stroke="{INK}" stroke-width="1.2"/>'
                         f'<path d="M{n(cx - 118)},{n(y - 7.6)} H{n(cx + 118)}" stroke="#ffffff" stroke-width="0.9" opacity="0.6"/>')
            for sx in (cx - 118, cx + 118):
                parts.append(f'<circle cx="{n(sx)}" cy="{n(y - 0.5)}" r="1.6" fill="#8a5419" stroke="{INK}" stroke-width="0.5"/>')
    return svg(W, H, "".join(parts), defs)


def results_board(W=300, H=200):
    """The image's top is the screen's y 0, its left edge x 10. The cup stands
    at y 57, the result text at y 96, the buttons at y 152. The board itself
    begins at y 30, below the tablet's cut at the top (y 26.7); only its chains
    reach higher."""
    p = "rb"
    defs = ""
    parts = []
    for x in (44, W - 44):
        d, b = ms.chain(x, -4, 34, p=f"{p}c{x}")
        defs += d
        parts.append(b)
    d, b = steel_panel(4, 30, W - 8, H - 34, p + "pn", rim=10, rx=16, field=False)
    defs += d
    parts.append(b)
    for x in (44, W - 44):
        parts.append(ms.rivet(x, 36, 2.6))
    # the cup's niche: an arched alcove of stone, lamp-lit
    defs += rad(p + "ni", [(0, "#4a3a24"), (0.6, "#1e1b18"), (1, "#0b0b0d")], cy=0.75, r=0.8)
    cx = W / 2
    niche = (f"M{n(cx - 30)},80 V52 Q{n(cx - 30)},34 {n(cx)},34 Q{n(cx + 30)},34 {n(cx + 30)},52 V80Z")
    parts.append(f'<path d="{niche}" fill="#6d717d" stroke="{INK}" stroke-width="1.6" transform="translate(0,-2) scale(1)"/>')
    inner = (f"M{n(cx - 24)},80 V54 Q{n(cx - 24)},40 {n(cx)},40 Q{n(cx + 24)},40 {n(cx + 24)},54 V80Z")
    parts.append(f'<path d="{inner}" fill="url(#{p}ni)" stroke="{INK}" stroke-width="1.2"/>')
    parts.append(f'<rect x="{n(cx - 34)}" y="78" width="68" height="5" rx="2" fill="{PAL["stone_hi"]}" stroke="{INK}" stroke-width="1.3"/>')
    # side lamps: two small torches on the board
    for sx in (cx - 96, cx + 96):
        parts.append(f'<rect x="{n(sx - 3)}" y="58" width="6" height="20" rx="2" fill="#5a3a1a" stroke="{INK}" stroke-width="1.2"/>')
        defs += rad(p + f"t{int(sx)}", [(0, PAL["gold_hi"], 0.8), (0.4, PAL["orange"], 0.3), (1, PAL["orange"], 0)])
        parts.append(f'<circle cx="{n(sx)}" cy="52" r="20" fill="url(#{p}t{int(sx)})"/>')
        fl = (f"M{n(sx)},{38} C{n(sx + 7)},46 {n(sx + 6)},58 {n(sx)},58 C{n(sx - 6)},58 {n(sx - 7)},46 {n(sx)},38Z")
        parts.append(f'<path d="{fl}" fill="{PAL["orange"]}" stroke="{INK}" stroke-width="1.3"/>'
                     f'<path d="M{n(sx)},46 C{n(sx + 3.5)},50 {n(sx + 3)},56 {n(sx)},56 C{n(sx - 3)},56 {n(sx - 3.5)},50 {n(sx)},46Z" fill="{PAL["gold_hi"]}"/>')
    # the text band
    defs += lin(p + "dk", [(0, "#07080a"), (1, "#1b1e24")])
    parts.append(f'<rect x="{n(cx - 124)}" y="84" width="248" height="25" rx="7" fill="{PAL["steel_hi"]}" opacity="0.3"/>'
                 f'<rect x="{n(cx - 123)}" y="85" width="246" height="23" rx="6.5" fill="url(#{p}dk)" stroke="{INK}" stroke-width="1.4"/>')
    # the ledge the buttons stand on
    parts.append(f'<rect x="{n(cx - 112)}" y="124" width="224" height="58" rx="14" fill="#000000" opacity="0.28"/>'
                 f'<path d="M{n(cx - 104)},181 H{n(cx + 104)}" stroke="{PAL["steel_hi"]}" stroke-width="0.8" opacity="0.35"/>')
    return svg(W, H, "".join(parts), defs)


# ---------------------------------------------------------------- the help page
def tutorial(W=300, H=380):
    p = "tu"
    defs = ""
    parts = []
    d, b = steel_panel(2, 2, W - 4, H - 4, p + "pn", rim=9, rx=14, field=False)
    defs += d
    parts.append(b)
    defs += lin(p + "fd", [(0, "#07080a"), (1, "#1d2026")])
    defs += ms.mark_defs(p)
    rows = [(12, 96), (100, 184), (188, 272), (276, 368)]
    for i, (y0, y1) in enumerate(rows):
        parts.append(f'<rect x="12" y="{y0}" width="{W - 24}" height="{y1 - y0 - 4}" rx="9" fill="url(#{p}fd)" '
                     f'stroke="{INK}" stroke-width="1.4"/>')
        # the step's number in a small socket
        d, b = ms.socket(30, y0 + 16, 11, None, f"{p}n{i}", False, "gold")
        defs += d
        parts.append(b)
        parts.append(number(30, y0 + 16.5, i + 1))
    arrow = ms.filled("M-9,-4 h10 v-5 l9,9 l-9,9 v-5 h-10Z")

    def arrow_at(x, y, s=1.0):
        def shape(fill, stroke, sw, x=x, y=y):
            return f'<g transform="translate({n(x)},{n(y)}) scale({n(s)})">{arrow(fill, stroke, sw)}</g>'
        return ms.draw_mark(shape, p)

    # 1. a finger turns the cell
    cy = 52
    parts.append(embed(ls.cell_frame(256), 76, cy - 34, 68, 68, "t1a",
                       extra=f' transform="rotate(-14 110 {cy})"'))
    parts.append(f'<g transform="rotate(-14 110 {cy})">' + hero(p + "h1", 110, cy + 14, 0.9, rot=40) + "</g>")
    parts.append(turn_arrow(110, cy, 41, p + "ta"))
    parts.append(finger(226, cy + 4, p + "f1", swipe=True))
    # 2. roll to the spiral
    cy = 140
    parts.append(hero(p + "h2", 74, cy + 6, 1.3, rot=-30))
    parts.append(f'<path d="M92,{cy + 14} Q150,{cy + 34} 200,{cy + 6}" fill="none" stroke="{PAL["warm"]}" stroke-width="2.6" '
                 f'stroke-dasharray="2 7" stroke-linecap="round"/>')
    parts.append(arrow_at(200, cy + 2))
    parts.append(embed(ls.spiral(40), 222, cy - 26, 56, 56, "t2s"))
    # 3. halt freezes the world
    cy = 228
    parts.append(embed(hero_button(), 64, cy - 36, 72, 72, "t3b"))
    parts.append(number(64 + 99 * 72 / 112, cy - 36 + 93 * 72 / 112, 2, 0.55))
    parts.append(arrow_at(160, cy))
    d, b = hs.frost(p + "fz", 226, cy, 11.4)
    parts.append(f'<defs>{d}</defs><g transform="translate(226,{cy}) scale(1.9) translate(-226,-{cy})">{b}</g>')
    for sx, sy in ((196, cy - 22), (256, cy + 20), (258, cy - 18)):
        parts.append(f'<path d="{star(sx, sy, 5, 1.4)}" fill="{PAL["frost_hi"]}"/>')
    # 4. keep off the hazards
    cy = 318
    parts.append(embed(ls.hostile(28), 60, cy - 22, 44, 44, "t4h"))
    d, b = ls.spikes(64, 16, p=p + "sp")
    parts.append(f'<defs>{d}</defs><g transform="translate(118,{cy - 14}) scale(1.1)">{b}</g>')
    parts.append(embed(ls.ghost(32), 206, cy - 26, 44, 44, "t4g"))
    # a big red cross over them
    cross = ms.stroked(f"M90,{cy - 34} L258,{cy + 30} M90,{cy + 30} L258,{cy - 34}", 5)

    def red(fill, stroke, sw):
        return cross(PAL["red"] if fill == ms.MARK else fill, stroke, sw)
    parts.append(f'<g opacity="0.9">{ms.draw_mark(red, p)}</g>')
    # the keys that do the same on a desktop: the arrows turn, the space bar
    # halts, P pauses (the gamepad's stick, A and Start alike)
    parts.append(key_cap(256, 24, 18, "M3,-4 L-3,0 L3,4Z"))
    parts.append(key_cap(278, 24, 18, "M-3,-4 L3,0 L-3,4Z"))
    parts.append(key_cap(258, 200, 44, ""))
    parts.append(key_cap(280, 352, 18, "M-2.5,4.5 V-4.5 H0.8 A2.6,2.6 0 0 1 0.8,0.7 H-2.5"))
    parts.append(f'<path d="M262,348 V356 M267,348 V356" stroke="{PAL["warm"]}" stroke-width="2.6" stroke-linecap="round"/>')
    return svg(W, H, "".join(parts), defs)


def key_cap(cx, cy, w, glyph):
    """A small keyboard key, w points wide and 16 high, with a glyph drawn on it."""
    h = 16
    out = (f'<rect x="{n(cx - w / 2)}" y="{n(cy - h / 2 + 1.5)}" width="{n(w)}" height="{n(h)}" rx="3" fill="#000000" opacity="0.5"/>'
           f'<rect x="{n(cx - w / 2)}" y="{n(cy - h / 2)}" width="{n(w)}" height="{n(h)}" rx="3" fill="#c9ccd3" stroke="{INK}" stroke-width="1.2"/>'
           f'<rect x="{n(cx - w / 2 + 2)}" y="{n(cy - h / 2 + 1.5)}" width="{n(w - 4)}" height="{n(h - 5)}" rx="2" fill="#eef0f4"/>')
    if glyph:
        out += (f'<g transform="translate({n(cx)},{n(cy - 1)})"><path d="{glyph}" fill="{INK}" stroke="{INK}" '
                f'stroke-width="1.4" stroke-linejoin="round"/></g>')
    return out


def number(cx, cy, k, s=1.0):
    """A small digit 1 to 4 drawn as strokes, for the help steps."""
    if s != 1.0:
        return f'<g transform="translate({n(cx)},{n(cy)}) scale({n(s)}) translate({n(-cx)},{n(-cy)})">{number(cx, cy, k)}</g>'
    paths = {1: f"M{n(cx - 2)},{n(cy - 4)} L{n(cx + 0.8)},{n(cy - 6)} V{n(cy + 6)}",
             2: f"M{n(cx - 3.6)},{n(cy - 3)} C{n(cx - 3)},{n(cy - 7.5)} {n(cx + 4.6)},{n(cy - 6.6)} {n(cx + 2.6)},{n(cy - 1.4)} "
                f"L{n(cx - 3.8)},{n(cy + 6)} H{n(cx + 4)}",
             3: f"M{n(cx - 3.6)},{n(cy - 5.4)} C{n(cx)},{n(cy - 7.6)} {n(cx + 5)},{n(cy - 4)} {n(cx - 0.6)},{n(cy - 0.4)} "
                f"C{n(cx + 5.6)},{n(cy + 1)} {n(cx + 2.4)},{n(cy + 8.6)} {n(cx - 3.8)},{n(cy + 4.8)}",
             4: f"M{n(cx + 2.4)},{n(cy + 6)} V{n(cy - 6)} L{n(cx - 4.2)},{n(cy + 2.4)} H{n(cx + 4.6)}"}
    d = paths[k]
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="4.4" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{ms.MARK}" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>')


def turn_arrow(cx, cy, r, p):
    """Two curved arrows round a point: turning."""
    out = []
    for a0, a1 in ((200, 320), (20, 140)):
        x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
        x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
        d = f"M{n(x0)},{n(y0)} A{r},{r} 0 0 1 {n(x1)},{n(y1)}"
        ah = math.radians(a1)
        tx, ty = -math.sin(ah), math.cos(ah)
        px, py = math.cos(ah), math.sin(ah)
        head = (f"M{n(x1 + tx * 8)},{n(y1 + ty * 8)} L{n(x1 + px * 6)},{n(y1 + py * 6)} L{n(x1 - px * 6)},{n(y1 - py * 6)}Z")
        out.append(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="6.4" stroke-linecap="round"/>'
                   f'<path d="{head}" fill="{INK}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
                   f'<path d="{d}" fill="none" stroke="{PAL["warm"]}" stroke-width="3.4" stroke-linecap="round"/>'
                   f'<path d="{head}" fill="{PAL["warm"]}"/>')
    return "".join(out)


def finger(cx, cy, p, swipe=False):
    """A pointing hand (the player's), its fingertip at (cx, cy - 16)."""
    skin, lo = "#ffd8b0", "#d9a06e"
    parts = []
    if swipe:
        parts.append(f'<path d="M{n(cx - 34)},{n(cy - 26)} Q{n(cx - 4)},{n(cy - 40)} {n(cx + 24)},{n(cy - 18)}" fill="none" '
                     f'stroke="#ffffff" stroke-width="2" stroke-dasharray="3 5" stroke-linecap="round" opacity="0.7"/>')
    hand = (f"M{n(cx - 4)},{n(cy - 18)} C{n(cx - 4)},{n(cy - 24)} {n(cx + 4)},{n(cy - 24)} {n(cx + 4)},{n(cy - 18)} "
            f"V{n(cy - 4)} C{n(cx + 8)},{n(cy - 6)} {n(cx + 12)},{n(cy - 4)} {n(cx + 12)},{n(cy)} "
            f"C{n(cx + 16)},{n(cy - 1)} {n(cx + 19)},{n(cy + 2)} {n(cx + 18)},{n(cy + 6)} "
            f"C{n(cx + 19)},{n(cy + 16)} {n(cx + 14)},{n(cy + 24)} {n(cx + 4)},{n(cy + 24)} "
            f"C{n(cx - 6)},{n(cy + 24)} {n(cx - 12)},{n(cy + 14)} {n(cx - 12)},{n(cy + 6)} "
            f"C{n(cx - 12)},{n(cy + 2)} {n(cx - 8)},{n(cy)} {n(cx - 4)},{n(cy + 2)}Z")
    parts.append(f'<path d="{hand}" fill="{skin}" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')
    parts.append(f'<path d="M{n(cx + 4)},{n(cy)} V{n(cy + 6)} M{n(cx + 12)},{n(cy + 1)} V{n(cy + 7)}" stroke="{lo}" stroke-width="1.3" stroke-linecap="round"/>')
    parts.append(f'<ellipse cx="{n(cx - 1.2)}" cy="{n(cy - 19)}" rx="1.4" ry="2.2" fill="#ffffff" opacity="0.6"/>')
    # a sleeve cuff in prison stripes
    parts.append(f'<rect x="{n(cx - 12)}" y="{n(cy + 22)}" width="28" height="10" rx="3" fill="{PAL["hero"]}" stroke="{INK}" stroke-width="1.6"/>'
                 f'<path d="M{n(cx - 11)},{n(cy + 27)} H{n(cx + 15)}" stroke="{PAL["stripe"]}" stroke-width="3"/>')
    return "".join(parts)


def hero_button():
    import make_hero_sheet as mh
    return mh.button_frame(0.0, 0.0)


# ---------------------------------------------------------------- the comic
PW, PH = 296, 316


def panel_frame(p, content, defs, sky="#1a1820"):
    """A comic panel: the picture inside a cream border with a bold ink line."""
    d = f'<clipPath id="{p}cl"><rect x="8" y="8" width="{PW - 16}" height="{PH - 16}" rx="10"/></clipPath>'
    return svg(PW, PH,
               f'<rect x="1.5" y="1.5" width="{PW - 3}" height="{PH - 3}" rx="16" fill="#fbf1dc" stroke="{INK}" stroke-width="3"/>'
               f'<g clip-path="url(#{p}cl)"><rect x="8" y="8" width="{PW - 16}" height="{PH - 16}" fill="{sky}"/>{content}</g>'
               f'<rect x="8" y="8" width="{PW - 16}" height="{PH - 16}" rx="10" fill="none" stroke="{INK}" stroke-width="3"/>',
               defs + d)


def cell_room(p, seed, lit=(148, 120), floor_y=250):
    """The inside of a cell: stone back wall, a floor of flags with straw, the
    lamp light on the wall."""
    R = rng(seed)
    defs = rad(p + "lt", [(0, PAL["warm"], 0.45), (0.5, PAL["orange"], 0.12), (1, PAL["orange"], 0)], r=0.5)
    defs += lin(p + "fl", [(0, "#3a3633"), (1, "#1c1a19")])
    parts = [f'<rect x="0" y="0" width="{PW}" height="{floor_y}" fill="#24242a"/>']
    y = -6
    row = 0
    while y < floor_y:
        x = -R.uniform(0, 30)
        while x < PW:
            w = R.uniform(36, 60)
            col = jitter("#4a4d57", R, 0.1)
            parts.append(f'<rect x="{n(x + 1.2)}" y="{n(y + 1.2)}" width="{n(w - 2.4)}" height="25.6" rx="4" fill="{col}"/>'
                         f'<rect x="{n(x + 3)}" y="{n(y + 2.4)}" width="{n(w - 6)}" height="1.4" rx="0.7" fill="{PAL["warm_hi"]}" opacity="0.18"/>')
            x += w
        y += 28
        row += 1
    parts.append(f'<ellipse cx="{lit[0]}" cy="{lit[1]}" rx="200" ry="160" fill="url(#{p}lt)"/>')
    parts.append(f'<rect x="0" y="{floor_y}" width="{PW}" height="{PH - floor_y}" fill="url(#{p}fl)"/>'
                 f'<path d="M0,{floor_y} H{PW}" stroke="{INK}" stroke-width="2.5"/>')
    for _ in range(26):
        x, yy = R.uniform(10, PW - 10), R.uniform(floor_y + 8, PH - 12)
        a = R.uniform(-40, 40)
        L = R.uniform(8, 16)
        parts.append(f'<path d="M{n(x)},{n(yy)} l{n(L * math.cos(math.radians(a)))},{n(L * math.sin(math.radians(a)))}" '
                     f'stroke="#d9b25f" stroke-width="1.3" stroke-linecap="round" opacity="0.8"/>')
    return defs, "".join(parts)


def window_bars(x, y, w, h, p, moon=True):
    defs = bar_gradient(p + "g")
    parts = [f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" rx="6" fill="#0c1830" stroke="{INK}" stroke-width="2.5"/>']
    if moon:
        parts.append(f'<circle cx="{n(x + w * 0.65)}" cy="{n(y + h * 0.35)}" r="{n(h * 0.2)}" fill="#fff3bf"/>'
                     f'<circle cx="{n(x + w * 0.65 + 4)}" cy="{n(y + h * 0.35 - 3)}" r="{n(h * 0.2)}" fill="#0c1830"/>')
        for sx, sy in ((0.2, 0.3), (0.35, 0.7), (0.85, 0.75)):
            parts.append(f'<path d="{star(x + w * sx, y + h * sy, 2.6, 0.7)}" fill="#ffffff"/>')
    k = 4
    for i in range(1, k):
        bx = x + w * i / k
        parts.append(bar(bx, y + 1, bx, y + h - 1, 5, p + "g"))
    parts.append(f'<rect x="{n(x - 4)}" y="{n(y + h - 2)}" width="{n(w + 8)}" height="6" rx="2" fill="{PAL["stone_hi"]}" stroke="{INK}" stroke-width="1.6"/>')
    return defs, "".join(parts)


def guard(cx, base, p, s=1.0, laugh=False, arm_out=False, shade="#2b3a52"):
    """A prison guard: round body in a blue uniform, peaked cap, big
    moustache, a bunch of keys on the belt."""
    def P(x, y):
        return f"{n(cx + x * s)},{n(base + y * s)}"

    def X(x):
        return n(cx + x * s)

    def Y(y):
        return n(base + y * s)
    coat, coat_lo = shade, mix(shade, "#000000", 0.35)
    skin, skin_lo = "#f2c29a", "#c98c63"
    defs = rad(p + "b", [(0, mix(coat, "#ffffff", 0.2)), (0.7, coat), (1, coat_lo)], cx=0.4, cy=0.35, r=0.75)
    defs += rad(p + "f", [(0, "#ffe0c4"), (0.7, skin), (1, skin_lo)], cx=0.4, cy=0.35, r=0.7)
    lean = -6 if laugh else 0
    parts = []
    # legs
    for lx in (-14, 14):
        parts.append(f'<rect x="{X(lx - 8)}" y="{Y(-30)}" width="{n(16 * s)}" height="{n(30 * s)}" '
                     f'rx="{n(5 * s)}" fill="{coat_lo}" stroke="{INK}" stroke-width="2"/>')
        parts.append(f'<ellipse cx="{X(lx + 2)}" cy="{Y(-3)}" rx="{n(12 * s)}" ry="{n(6 * s)}" fill="#15161a" stroke="{INK}" stroke-width="1.6"/>')
    # body
    body_cy = -74
    parts.append(f'<ellipse cx="{X(lean * 0.3)}" cy="{Y(body_cy)}" rx="{n(40 * s)}" ry="{n(48 * s)}" '
                 f'fill="url(#{p}b)" stroke="{INK}" stroke-width="2.4"/>')
    # belt and keys
    parts.append(f'<path d="M{P(-38, -56)} Q{P(0, -48)} {P(38, -56)}" fill="none" stroke="#3a2614" stroke-width="{n(7 * s)}"/>'
                 f'<rect x="{X(-6)}" y="{Y(-58)}" width="{n(12 * s)}" height="{n(9 * s)}" rx="{n(2 * s)}" fill="{PAL["gold"]}" stroke="{INK}" stroke-width="1.3"/>')
    parts.append(f'<circle cx="{X(22)}" cy="{Y(-46)}" r="{n(6 * s)}" fill="none" stroke="{PAL["gold_lo"]}" stroke-width="{n(2 * s)}"/>'
                 f'<path d="M{P(20, -41)} l{n(-3 * s)},{n(12 * s)} M{P(25, -41)} l{n(4 * s)},{n(11 * s)}" stroke="{PAL["gold"]}" stroke-width="{n(2.6 * s)}" stroke-linecap="round"/>')
    # buttons on the coat
    for by in (-100, -86, -72):
        parts.append(f'<circle cx="{X(lean * 0.3)}" cy="{Y(by)}" r="{n(2.4 * s)}" fill="{PAL["gold"]}" stroke="{INK}" stroke-width="0.9"/>')
    # arms
    if arm_out:
        parts.append(f'<path d="M{P(-30, -100)} Q{P(-60, -112)} {P(-84, -122)}" fill="none" stroke="{INK}" stroke-width="{n(17 * s)}" stroke-linecap="round"/>'
                     f'<path d="M{P(-30, -100)} Q{P(-60, -112)} {P(-84, -122)}" fill="none" stroke="{coat}" stroke-width="{n(13 * s)}" stroke-linecap="round"/>'
                     f'<circle cx="{X(-90)}" cy="{Y(-124)}" r="{n(9 * s)}" fill="url(#{p}f)" stroke="{INK}" stroke-width="2"/>')
    else:
        for sx in (-1, 1):
            arm = (f"M{P(sx * 34, -100)} Q{P(sx * 50, -80)} {P(sx * 40, -60)}" if not laugh
                   else f"M{P(sx * 34, -100)} Q{P(sx * 48, -78)} {P(sx * 22, -66)}")
            parts.append(f'<path d="{arm}" fill="none" stroke="{INK}" stroke-width="{n(17 * s)}" stroke-linecap="round"/>'
                         f'<path d="{arm}" fill="none" stroke="{coat}" stroke-width="{n(13 * s)}" stroke-linecap="round"/>')
            hx = sx * (22 if laugh else 40)
            parts.append(f'<circle cx="{X(hx)}" cy="{Y(-60 if not laugh else -66)}" r="{n(8 * s)}" fill="url(#{p}f)" stroke="{INK}" stroke-width="2"/>')
    # head
    hx, hy = lean, -136
    parts.append(f'<circle cx="{X(hx)}" cy="{Y(hy)}" r="{n(26 * s)}" fill="url(#{p}f)" stroke="{INK}" stroke-width="2.4"/>')
    # nose, moustache, eyes, mouth
    parts.append(f'<ellipse cx="{X(hx + 4)}" cy="{Y(hy + 2)}" rx="{n(7 * s)}" ry="{n(6 * s)}" fill="#f0a987" stroke="{INK}" stroke-width="1.6"/>')
    must = (f"M{P(hx + 4, hy + 8)} C{P(hx - 6, hy + 4)} {P(hx - 20, hy + 8)} {P(hx - 22, hy + 16)} "
            f"C{P(hx - 12, hy + 12)} {P(hx - 4, hy + 14)} {P(hx + 4, hy + 11)} "
            f"C{P(hx + 12, hy + 14)} {P(hx + 20, hy + 12)} {P(hx + 30, hy + 16)} "
            f"C{P(hx + 28, hy + 8)} {P(hx + 14, hy + 4)} {P(hx + 4, hy + 8)}Z")
    if laugh:
        parts.append(f'<path d="M{P(hx - 10, hy + 12)} Q{P(hx + 4, hy + 34)} {P(hx + 18, hy + 12)}Z" fill="#5a1018" stroke="{INK}" stroke-width="1.6"/>'
                     f'<path d="M{P(hx - 4, hy + 22)} Q{P(hx + 4, hy + 28)} {P(hx + 12, hy + 22)}" fill="#e8383d"/>')
    parts.append(f'<path d="{must}" fill="#4a2f1c" stroke="{INK}" stroke-width="1.4"/>')
    for ex in (-8, 14):
        if laugh:
            parts.append(f'<path d="M{P(hx + ex - 4, hy - 6)} Q{P(hx + ex, hy - 11)} {P(hx + ex + 4, hy - 6)}" fill="none" stroke="{INK}" stroke-width="{n(2 * s)}" stroke-linecap="round"/>')
        else:
            parts.append(f'<circle cx="{X(hx + ex)}" cy="{Y(hy - 6)}" r="{n(2.6 * s)}" fill="{INK}"/>')
    # the peaked cap
    cap = (f"M{P(hx - 26, hy - 14)} C{P(hx - 26, hy - 40)} {P(hx + 26, hy - 40)} {P(hx + 26, hy - 14)}Z")
    parts.append(f'<path d="{cap}" fill="{coat}" stroke="{INK}" stroke-width="2.2"/>'
                 f'<path d="M{P(hx - 30, hy - 14)} Q{P(hx + 4, hy - 6)} {P(hx + 34, hy - 12)} L{P(hx + 28, hy - 18)} L{P(hx - 26, hy - 18)}Z" fill="#15161a" stroke="{INK}" stroke-width="1.8"/>'
                 f'<path d="{star(cx + (hx) * s, base + (hy - 26) * s, 5 * s, 2 * s, 5)}" fill="{PAL["gold"]}" stroke="{INK}" stroke-width="1"/>')
    return defs, "".join(parts)


def motion_lines(pts, p):
    return "".join(f'<path d="M{n(x0)},{n(y0)} L{n(x1)},{n(y1)}" stroke="#ffffff" stroke-width="2.6" stroke-linecap="round" opacity="0.75"/>'
                   for x0, y0, x1, y1 in pts)


def comic1():
    """Caught: a guard throws the hero into the cell."""
    p = "c1"
    defs, room = cell_room(p + "r", 11, lit=(70, 150))
    parts = [room]
    # the open door on the left with light pouring in
    defs += lin(p + "dl", [(0, "#fff3bf"), (1, "#ffc46b")])
    parts.append(f'<path d="M8,250 V86 Q8,60 34,60 H96 Q122,60 122,86 V250Z" fill="#15161a" stroke="{INK}" stroke-width="3"/>')
    parts.append(f'<path d="M16,250 V90 Q16,68 36,68 H94 Q114,68 114,90 V250Z" fill="url(#{p}dl)"/>')
    parts.append(f'<path d="M114,250 L190,316 H8 V250Z" fill="#ffe7b0" opacity="0.22"/>')
    # the door itself swung open against the wall
    parts.append(f'<path d="M122,84 L150,74 V262 L122,250Z" fill="#59636f" stroke="{INK}" stroke-width="2.5"/>')
    for y in (100, 150, 200):
        parts.append(f'<path d="M124,{y} L148,{y - 6}" stroke="{INK}" stroke-width="1.6"/>')
    # the guard, a dark shape against the light
    d, b = guard(62, 252, p + "g", s=0.78, arm_out=False)
    defs += d
    parts.append(b)
    # the guard's arm flung forward
    parts.append(f'<path d="M82,170 Q112,150 132,132" fill="none" stroke="{INK}" stroke-width="15" stroke-linecap="round"/>'
                 f'<path d="M82,170 Q112,150 132,132" fill="none" stroke="#2b3a52" stroke-width="11" stroke-linecap="round"/>'
                 f'<circle cx="136" cy="128" r="8" fill="#f2c29a" stroke="{INK}" stroke-width="2"/>')
    # the hero flying in
    parts.append(motion_lines([(150, 120, 180, 110), (148, 140, 182, 128), (156, 100, 186, 96)], p))
    parts.append(f'<path d="M150,150 Q190,70 226,118" fill="none" stroke="#ffffff" stroke-width="2" stroke-dasharray="4 6" opacity="0.6"/>')
    parts.append(hero(p + "h", 222, 132, 2.6, rot=40, lid=0.0, look=(-1.4, -1), mouth="o", wide=1.1, brow=1.0))
    # sweat drops and stars of surprise
    for sx, sy, s in ((256, 96, 6), (190, 96, 4.6), (262, 150, 4)):
        parts.append(f'<path d="{star(sx, sy, s, s * 0.35)}" fill="{PAL["gold_hi"]}" stroke="{INK}" stroke-width="1"/>')
    parts.append(f'<path d="M252,112 q4,6 0,9 q-4,-3 0,-9Z" fill="{PAL["frost"]}" stroke="{INK}" stroke-width="1"/>')
    d, b = window_bars(196, 30, 74, 50, p + "w")
    defs += d
    parts.append(b)
    return panel_frame(p, "".join(parts), defs)


def comic2():
    """The guards laugh outside the bars; the walls wobble."""
    p = "c2"
    defs, room = cell_room(p + "r", 23, lit=(160, 120), floor_y=232)
    parts = [room]
    # the cell's walls wobble: bent mortar lines at the corners
    for x, s in ((28, 1), (PW - 28, -1)):
        for k in range(3):
            y = 60 + k * 40
            parts.append(f'<path d="M{x},{y} q{6 * s},8 0,16 q{-6 * s},8 0,16" fill="none" stroke="#ffffff" stroke-width="2.4" '
                         f'stroke-linecap="round" opacity="0.7"/>')
    # a loose stone sticking out
    parts.append(f'<rect x="196" y="146" width="50" height="24" rx="4" fill="#5b5a60" stroke="{INK}" stroke-width="2" transform="rotate(-8 221 158)"/>')
    parts.append(f'<path d="M186,140 l-6,-6 M190,176 l-7,4 M252,138 l6,-6" stroke="#ffffff" stroke-width="2.2" stroke-linecap="round"/>')
    # the hero in the middle, glum
    parts.append(hero(p + "h", 127, 200, 2.6, rot=-10, lid=0.35, look=(2, 1), mouth="flat", brow=-1.0))
    parts.append(f'<path d="M156,160 q4,7 0,10 q-4,-3 0,-10Z" fill="{PAL["frost"]}" stroke="{INK}" stroke-width="1"/>')
    # the bars of the cell, in front
    defs += bar_gradient(p + "bg")
    parts.append(f'<rect x="0" y="8" width="{PW}" height="14" fill="#3b424b" stroke="{INK}" stroke-width="2.5"/>')
    for x in range(22, PW, 42):
        parts.append(bar(x, 14, x, 320, 9, p + "bg"))
    parts.append(f'<rect x="0" y="240" width="{PW}" height="12" fill="#3b424b" stroke="{INK}" stroke-width="2.5"/>')
    # two guards laughing, big in the foreground
    d, b = guard(40, 340, p + "g1", s=0.9, laugh=True)
    defs += d
    parts.append(b)
    d, b = guard(262, 352, p + "g2", s=1.0, laugh=True, shade="#34465f")
    defs += d
    parts.append(b)
    for x, y in ((74, 168), (88, 150), (228, 150), (214, 132)):
        parts.append(f'<path d="M{x},{y} l8,-4" stroke="#ffffff" stroke-width="2.6" stroke-linecap="round"/>')
    return panel_frame(p, "".join(parts), defs)


def comic3():
    """The hero dreams of turning the whole cell, and the way out shines."""
    p = "c3"
    defs, room = cell_room(p + "r", 37, lit=(90, 200), floor_y=262)
    parts = [room]
    # the exit spiral's glow in the far corner
    defs += rad(p + "sg", [(0, PAL["gold_hi"], 0.9), (0.4, PAL["gold"], 0.35), (1, PAL["gold"], 0)])
    parts.append(f'<circle cx="250" cy="226" r="44" fill="url(#{p}sg)"/>')
    parts.append(embed(ls.spiral(40), 228, 204, 44, 44, p + "sp"))
    # the hero, determined
    parts.append(hero(p + "h", 86, 232, 2.6, rot=8, lid=0.2, look=(2.4, -2.4), mouth="smile", brow=-0.6))
    # the thought bubble
    parts.append(f'<circle cx="118" cy="186" r="6" fill="#ffffff" stroke="{INK}" stroke-width="2"/>'
                 f'<circle cx="132" cy="166" r="9" fill="#ffffff" stroke="{INK}" stroke-width="2"/>')
    bubble = ("M150,150 C110,150 104,104 134,92 C130,56 176,40 198,60 C214,34 262,40 266,72 "
              "C292,80 292,124 268,132 C268,158 228,166 212,150 C196,166 160,166 150,150Z")
    parts.append(f'<path d="{bubble}" fill="#ffffff" stroke="{INK}" stroke-width="2.6"/>')
    # in it: the cell turned, the hero rolling to the spiral
    cx, cy = 200, 102
    parts.append(embed(ls.cell_frame(256), cx - 30, cy - 30, 60, 60, p + "cf", extra=f' transform="rotate(24 {cx} {cy})"'))
    parts.append(f'<g transform="rotate(24 {cx} {cy})"><rect x="{cx - 23}" y="{cy - 23}" width="46" height="46" fill="#2c2e35"/>'
                 + embed(ls.spiral(40), cx + 6, cy + 6, 14, 14, p + "s2") + "</g>")
    parts.append(embed(ls.cell_frame(256), cx - 30, cy - 30, 60, 60, p + "cg", extra=f' transform="rotate(24 {cx} {cy})"'))
    parts.append(hero(p + "h2", cx - 6, cy + 4, 0.62, rot=60))
    parts.append(turn_arrow(cx, cy, 44, p + "ta"))
    return panel_frame(p, "".join(parts), defs)


def main():
    out = {
        "Menu/Logo": logo(),
        "Menu/Sign_Options": sign(ms.cog_mark, p="so"),
        "Menu/Sign_Worlds": sign(keys_mark, p="sw"),
        "Menu/Sign_Prison": sign(bars_mark, p="sp"),
        "Menu/Tutorial": tutorial(),
        "Menu/CreditsBoard": credits_board(),
        "Menu/ResultsBoard": results_board(),
        "Menu/ComicPanel1": comic1(),
        "Menu/ComicPanel2": comic2(),
        "Menu/ComicPanel3": comic3(),
    }
    for name, text in out.items():
        write_image_svg(name, text)
    print(f"menu images: {len(out)}")


if __name__ == "__main__":
    main()
