"""Drawings of the level objects: stone and steel pieces of the cell, the exit
spiral, hostiles, ghosts, pills and pill doors, trap buttons, force fields,
portals and lasers. Functions return (defs, body) SVG fragments or whole SVG
documents; `p` prefixes ids."""
import math

from artlib import PAL, n, svg, rad, lin, blur, mix, jitter, star, rng
import hero_shapes as hs


# ---------------------------------------------------------------- walls
STONE_TONES = ("#5a5e69", "#615c58", "#535963", "#66605a", "#5b5a60")


def joints(w, R, shortest, longest, whole_below, tail):
    """Where the pieces of a run of length w meet, from 0 to w: pieces of a
    random length between `shortest` and `longest`, one piece for a run no
    longer than `whole_below`, and a last piece shorter than `tail` merged into
    the one before."""
    xs = [0.0]
    while xs[-1] < w - 1:
        step = R.uniform(shortest, longest) if w > whole_below else w
        nx = xs[-1] + step
        if w - nx < tail:
            nx = w
        xs.append(min(nx, w))
    return xs


def stone(w, h, seed=1, p="s"):
    """A run of dungeon stones with dark mortar joints: each stone has a lit
    top face edge, a shadowed foot, chips and now and then a crack."""
    R = rng(seed * 1009 + w * 7 + h)
    defs = ""
    parts = [f'<rect x="0" y="0" width="{w}" height="{h}" rx="2.5" fill="{PAL["mortar"]}"/>']
    xs = joints(w, R, 14, 30, 24, 10)
    for i in range(len(xs) - 1):
        x0, x1 = xs[i] + 0.7, xs[i + 1] - 0.7
        col = jitter(R.choice(STONE_TONES), R, 0.07)
        edge = mix(col, "#000000", 0.45)
        rr = R.uniform(1.6, 3.2)
        defs += lin(f"{p}b{i}", [(0, mix(col, "#ffffff", 0.28)), (0.22, mix(col, "#ffffff", 0.08)), (0.7, col),
                                 (1, mix(col, "#000000", 0.25))])
        parts.append(f'<rect x="{n(x0)}" y="0.7" width="{n(x1 - x0)}" height="{n(h - 1.4)}" rx="{n(rr)}" fill="{edge}"/>')
        parts.append(f'<rect x="{n(x0 + 0.6)}" y="1.1" width="{n(x1 - x0 - 1.2)}" height="{n(h - 3.2)}" rx="{n(rr - 0.4)}" '
                     f'fill="url(#{p}b{i})"/>')
        for _ in range(int((x1 - x0) * h / 60)):
            cx, cy = R.uniform(x0 + 2, x1 - 2), R.uniform(3, h - 4)
            light = R.random() < 0.4
            parts.append(f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(R.uniform(0.4, 1.0))}" '
                         f'fill="{"#ffffff" if light else "#000000"}" opacity="{0.12 if light else 0.22}"/>')
        if R.random() < 0.35 and x1 - x0 > 10:
            cx = R.uniform(x0 + 3, x1 - 3)
            parts.append(f'<path d="M{n(cx)},{n(h * 0.12)} l{n(R.uniform(-2, 2))},{n(h * 0.3)} l{n(R.uniform(-2, 2))},{n(h * 0.3)}" '
                         f'fill="none" stroke="{edge}" stroke-width="0.7" opacity="0.8"/>')
        parts.append(f'<rect x="{n(x0 + 1.5)}" y="1.4" width="{n(x1 - x0 - 3)}" height="0.9" rx="0.45" fill="{PAL["warm_hi"]}" opacity="0.3"/>')
    parts.append(f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="2.5" fill="none" stroke="{PAL["ink"]}" stroke-width="1"/>')
    return defs, "".join(parts)


def steel(w, h, p="t"):
    """A steel girder with flanges and rivets."""
    defs = lin(p + "g", [(0, PAL["steel_hi"]), (0.18, PAL["steel"]), (0.5, mix(PAL["steel"], PAL["steel_lo"], 0.4)),
                         (0.82, PAL["steel"]), (1, PAL["steel_lo"])])
    parts = [f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="1.5" fill="url(#{p}g)" stroke="{PAL["ink"]}" stroke-width="1"/>',
             f'<rect x="2" y="{n(h * 0.3)}" width="{w - 4}" height="{n(h * 0.4)}" rx="1" fill="#000000" opacity="0.18"/>']
    step = 16 if w >= 32 else w
    x = step / 2
    while x < w:
        for y in (h * 0.2, h * 0.8) if h >= 16 else (h / 2,):
            parts.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="1.35" fill="{PAL["steel_lo"]}"/>'
                         f'<circle cx="{n(x - 0.35)}" cy="{n(y - 0.35)}" r="0.65" fill="#ffffff" opacity="0.8"/>')
        x += step
    parts.append(f'<rect x="1.5" y="1.2" width="{w - 3}" height="1" fill="{PAL["warm_hi"]}" opacity="0.35"/>')
    return defs, "".join(parts)


def bar(w, h, p="r"):
    """A round steel bar of a cell, lying along x."""
    defs = lin(p + "g", [(0, "#5d6670"), (0.25, "#dfe6ee"), (0.5, PAL["steel"]), (1, "#262b31")])
    r = h / 2
    body = (f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="{n(r - 0.5)}" fill="url(#{p}g)" '
            f'stroke="{PAL["ink"]}" stroke-width="1"/>')
    for x in (4, w - 4):
        body += f'<rect x="{n(x - 1.5)}" y="0.5" width="3" height="{h - 1}" rx="1" fill="#000000" opacity="0.25"/>'
    return defs, body


def cell_frame(size=256, t=16):
    """The cell's stone border as one picture, walls t thick."""
    defs = ""
    parts = []
    sides = [("top", 0, 0, 0), ("bottom", 0, size - t, 0), ("left", 0, 0, 90), ("right", 0, 0, 90)]
    for i, (name, x, y, rot) in enumerate(sides):
        d, b = stone(size - 2 * t, t, seed=11 + i, p=f"f{i}")
        defs += d
        if rot == 0:
            parts.append(f'<g transform="translate({t},{y})">{b}</g>')
        else:
            xx = t if name == "left" else size
            parts.append(f'<g transform="translate({xx},{t}) rotate(90)">{b}</g>')
    for i, (cx, cy) in enumerate([(0, 0), (size - t, 0), (0, size - t), (size - t, size - t)]):
        d, b = steel(t, t, p=f"c{i}")
        defs += d
        parts.append(f'<g transform="translate({cx},{cy})">{b}</g>')
    defs += lin("in", [(0, "#000000", 0.45), (1, "#000000", 0)])
    # a soft shadow inside the walls
    parts.insert(0, f'<rect x="{t}" y="{t}" width="{size - 2 * t}" height="8" fill="url(#in)"/>')
    return svg(size, size, "".join(parts), defs)


def cell_back(size=256, t=16):
    """A dim back wall for inside the cell; translucent so the world's light glows through."""
    R = rng(5)
    defs = rad("bk", [(0, "#3a3530", 0.55), (1, "#111014", 0.8)], r=0.75)
    parts = [f'<rect x="{t}" y="{t}" width="{size - 2 * t}" height="{size - 2 * t}" fill="url(#bk)"/>']
    lines = []
    y = t
    row = 0
    while y < size - t:
        lines.append(f"M{t},{y} H{size - t}")
        x = t + (0 if row % 2 else 14)
        while x < size - t:
            lines.append(f"M{x},{y} V{min(y + 14, size - t)}")
            x += 28 + R.choice((0, 0, 4, -4))
        y += 14
        row += 1
    parts.append(f'<path d="{" ".join(lines)}" stroke="#000000" stroke-width="1" opacity="0.35" fill="none"/>')
    return svg(size, size, "".join(parts), defs)


def spikes(w, h=16, p="k"):
    """A strip of blood-red spikes on a dark steel foot; deadly. The teeth are
    red from tip to foot, outlined dark and lit along one flank, over a red
    glow, so that a row reads as a hazard on any wall at phone size."""
    defs = lin(p + "s", [(0, "#ffd0c8"), (0.18, PAL["red_hi"]), (0.5, PAL["red"]), (1, PAL["red_lo"])])
    defs += lin(p + "g", [(0, PAL["red"], 0), (1, PAL["red"], 0.45)])
    parts = [f'<rect x="0" y="{n(h * 0.25)}" width="{w}" height="{n(h * 0.75)}" fill="url(#{p}g)"/>']
    count = max(1, int(w // 8))
    sw = w / count
    for i in range(count):
        x0 = i * sw
        parts.append(f'<path d="M{n(x0 + 0.3)},{h - 4} L{n(x0 + sw / 2)},0.6 L{n(x0 + sw - 0.3)},{h - 4}Z" fill="url(#{p}s)" '
                     f'stroke="{PAL["ink"]}" stroke-width="1.1" stroke-linejoin="round"/>')
        parts.append(f'<path d="M{n(x0 + sw / 2 - 0.3)},2.6 L{n(x0 + sw / 2 - 1.8)},{h - 5.5}" stroke="#ffffff" '
                     f'stroke-width="0.9" stroke-linecap="round" opacity="0.75"/>')
    d2, b2 = steel(w, 5, p=p + "f")
    return defs + d2, "".join(parts) + f'<g transform="translate(0,{h - 5})">{b2}</g>'


# ---------------------------------------------------------------- exit spiral
def _spiral_arms(cx, cy, r_out, arms=3, turns=0.85, w_max=3.6):
    paths = []
    for k in range(arms):
        a0 = k * 2 * math.pi / arms
        left, right = [], []
        N = 28
        for i in range(N + 1):
            t = i / N
            a = a0 + t * turns * 2 * math.pi
            r = 1.2 + (r_out - 1.2) * t
            wdt = w_max * (math.sin(math.pi * min(1, t * 1.15)) ** 0.8) * (1 - 0.45 * t) + 0.35
            nx, ny = math.cos(a + math.pi / 2), math.sin(a + math.pi / 2)
            x, y = cx + r * math.cos(a), cy + r * math.sin(a)
            left.append((x + nx * wdt / 2, y + ny * wdt / 2))
            right.append((x - nx * wdt / 2, y - ny * wdt / 2))
        pts = left + right[::-1]
        paths.append("M" + " L".join(f"{n(x)},{n(y)}" for x, y in pts) + "Z")
    return paths


def spiral(size=40):
    """The exit: a bright golden whirl with deep orange arms and a white heart."""
    c = size / 2
    defs = rad("gl", [(0, "#ffffff", 1), (0.3, PAL["gold_hi"], 1), (0.62, PAL["gold"], 0.95), (0.8, "#ffa94d", 0.6),
                      (1, PAL["gold_lo"], 0)])
    defs += rad("ar", [(0, "#ff922b"), (0.6, "#e8590c"), (1, "#c2410c")], units="userSpaceOnUse", cx=c, cy=c, r=c)
    parts = [f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#gl)"/>']
    for d in _spiral_arms(c, c, c * 0.8, w_max=5.2):
        parts.append(f'<path d="{d}" fill="url(#ar)" stroke="#7a2a05" stroke-width="0.6" stroke-linejoin="round"/>')
    parts.append(f'<circle cx="{c}" cy="{c}" r="3.2" fill="#ffffff" stroke="#ffd43b" stroke-width="0.8"/>')
    return svg(size, size, "".join(parts), defs)


def spiral_white(size=40):
    c = size / 2
    defs = blur("b", 1.1) + rad("gw", [(0, "#ffffff", 0.9), (0.5, "#fff6d6", 0.35), (1, "#ffffff", 0)])
    parts = [f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#gw)"/>',
             f'<g filter="url(#b)" fill="#ffffff">' + "".join(f'<path d="{d}"/>' for d in _spiral_arms(c, c, c * 0.8, w_max=5.6)) + "</g>"]
    return svg(size, size, "".join(parts), defs)


# ---------------------------------------------------------------- hostiles
def hostile(size=28):
    """A spiky red thing with an angry face."""
    c = size / 2
    defs = rad("hb", [(0, PAL["red_hi"]), (0.55, PAL["red"]), (1, PAL["red_lo"])], cx=0.4, cy=0.35, r=0.7)
    defs += rad("hg", [(0, PAL["orange"], 0.55), (1, PAL["red"], 0)])
    defs += lin("sp", [(0, "#5a0d14"), (1, PAL["red"])])
    parts = [f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#hg)"/>']
    for i in range(12):
        a = math.radians(i * 30 + 15)
        tip = (c + 13.2 * math.cos(a), c + 13.2 * math.sin(a))
        b1 = (c + 7.5 * math.cos(a - 0.3), c + 7.5 * math.sin(a - 0.3))
        b2 = (c + 7.5 * math.cos(a + 0.3), c + 7.5 * math.sin(a + 0.3))
        parts.append(f'<path d="M{n(b1[0])},{n(b1[1])} L{n(tip[0])},{n(tip[1])} L{n(b2[0])},{n(b2[1])}Z" fill="url(#sp)" '
                     f'stroke="{PAL["ink"]}" stroke-width="0.9" stroke-linejoin="round"/>')
    parts.append(f'<circle cx="{c}" cy="{c}" r="8.4" fill="url(#hb)" stroke="{PAL["ink"]}" stroke-width="1.2"/>')
    for sx in (-1, 1):
        ex = c + sx * 3.2
        parts.append(f'<path d="M{n(ex - 2.1)},{n(c - 1.6)} L{n(ex + 2.1)},{n(c - 1.6 + sx * 1.4 * -1 + 0.0)} '
                     f'Q{n(ex + 1.8)},{n(c + 2.2)} {n(ex)},{n(c + 2)} Q{n(ex - 2.2)},{n(c + 1.8)} {n(ex - 2.1)},{n(c - 1.6)}Z" '
                     f'fill="#fff2c2"/>')
        parts.append(f'<circle cx="{n(ex + sx * -0.4)}" cy="{n(c + 0.6)}" r="0.95" fill="{PAL["ink"]}"/>')
        parts.append(f'<path d="M{n(ex - sx * 2.6)},{n(c - 3.8)} L{n(ex + sx * 2.2)},{n(c - 2.0)}" stroke="{PAL["ink"]}" '
                     f'stroke-width="1.3" stroke-linecap="round"/>')
    parts.append(f'<path d="M{n(c - 3)},{n(c + 4.6)} l1,-1 1,1 1,-1 1,1 1,-1" fill="none" stroke="{PAL["ink"]}" '
                 f'stroke-width="0.9" stroke-linejoin="round"/>')
    parts.append(f'<ellipse cx="{n(c - 3.4)}" cy="{n(c - 5.2)}" rx="2" ry="1" fill="#ffffff" opacity="0.55" '
                 f'transform="rotate(-30 {n(c - 3.4)} {n(c - 5.2)})"/>')
    return svg(size, size, "".join(parts), defs)


def ghost(size=32):
    """A translucent round ghost with hollow eyes; looks fine at any turn."""
    c = size / 2
    defs = rad("gb", [(0, "#ffffff", 0.92), (0.65, PAL["ghost"], 0.78), (1, PAL["ghost_lo"], 0.55)], cx=0.45, cy=0.38, r=0.65)
    defs += rad("ga", [(0, "#b197fc", 0.5), (1, "#7048e8", 0)])
    r = 10.5
    # a round head whose lower edge ends in wisps
    pts = []
    N = 48
    for i in range(N):
        a = 2 * math.pi * i / N
        wob = 0
        if math.sin(a) > 0.15:                       # the lower part frays
            wob = 2.3 * max(0, math.sin(a)) * (0.5 + 0.5 * math.cos(5 * a))
        rr = r + wob
        pts.append(f"{n(c + rr * math.cos(a))},{n(c + rr * math.sin(a))}")
    body_d = "M" + " L".join(pts) + "Z"
    parts = [f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#ga)"/>',
             f'<path d="{body_d}" fill="url(#gb)" stroke="#5f3dc4" stroke-width="0.9" stroke-opacity="0.7" stroke-linejoin="round"/>']
    for sx in (-1, 1):
        ex = c + sx * 3.9
        parts.append(f'<ellipse cx="{n(ex)}" cy="{n(c - 1.5)}" rx="2.4" ry="3.3" fill="#241a3d" '
                     f'transform="rotate({n(sx * -10)} {n(ex)} {n(c - 1.5)})"/>')
        parts.append(f'<circle cx="{n(ex + 0.7)}" cy="{n(c - 2.6)}" r="0.75" fill="#ffffff"/>')
        parts.append(f'<ellipse cx="{n(ex + sx * 1.6)}" cy="{n(c + 2.8)}" rx="1.7" ry="0.9" fill="#f783ac" opacity="0.45"/>')
    parts.append(f'<ellipse cx="{c}" cy="{n(c + 4.2)}" rx="1.6" ry="2.1" fill="#241a3d"/>')
    return svg(size, size, "".join(parts), defs)


# ---------------------------------------------------------------- pills and doors
def pill(w=24, h=16):
    """A pill: a pink and white capsule as large as its picture allows, with a
    white rim and a pink halo, so it shows on stone and steel at phone size."""
    cx, cy = w / 2, h / 2
    lw, lh = w - 3, h - 5                  # the capsule: 21 x 11 in a 24 x 16 picture
    x0, y0 = cx - lw / 2, cy - lh / 2
    defs = rad("pg", [(0, PAL["pill"], 0.85), (0.6, PAL["pill"], 0.35), (1, PAL["pill"], 0)])
    defs += lin("pa", [(0, "#ffb3d4"), (0.45, PAL["pill"]), (1, PAL["pill_lo"])])
    defs += lin("pb", [(0, "#ffffff"), (0.6, "#f1eef6"), (1, "#b9b2c8")])
    defs += f'<clipPath id="pc"><rect x="{n(x0)}" y="{n(y0)}" width="{n(lw)}" height="{n(lh)}" rx="{n(lh / 2)}"/></clipPath>'
    body = (f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(cx)}" ry="{n(cy)}" fill="url(#pg)"/>'
            f'<rect x="{n(x0 - 0.9)}" y="{n(y0 - 0.9)}" width="{n(lw + 1.8)}" height="{n(lh + 1.8)}" rx="{n(lh / 2 + 0.9)}" '
            f'fill="#ffffff"/>'
            f'<g clip-path="url(#pc)"><rect x="{n(x0)}" y="{n(y0)}" width="{n(lw / 2)}" height="{n(lh)}" fill="url(#pa)"/>'
            f'<rect x="{n(cx)}" y="{n(y0)}" width="{n(lw / 2)}" height="{n(lh)}" fill="url(#pb)"/></g>'
            f'<rect x="{n(x0)}" y="{n(y0)}" width="{n(lw)}" height="{n(lh)}" rx="{n(lh / 2)}" fill="none" '
            f'stroke="{PAL["ink"]}" stroke-width="1.2"/>'
            f'<path d="M{n(cx)},{n(y0 + 0.6)} V{n(y0 + lh - 0.6)}" stroke="{PAL["ink"]}" stroke-width="0.8" opacity="0.6"/>'
            f'<rect x="{n(x0 + 3)}" y="{n(y0 + 1.6)}" width="{n(lw * 0.55)}" height="1.8" rx="0.9" fill="#ffffff" opacity="0.8"/>')
    return svg(w, h, body, defs)


def pill_icon(cx, cy, s=1.0):
    return (f'<g transform="translate({n(cx)},{n(cy)}) rotate(-35) scale({n(s)})">'
            f'<rect x="-4.5" y="-2.2" width="9" height="4.4" rx="2.2" fill="#ffffff" stroke="{PAL["ink"]}" stroke-width="0.7"/>'
            f'<path d="M-4.5,0 a2.2,2.2 0 0 1 2.2,-2.2 H0 V2.2 H-2.3 a2.2,2.2 0 0 1 -2.2,-2.2Z" fill="{PAL["pill"]}"/></g>')


def pill_door(w=16, h=64):
    """A barred gate that opens when every pill is taken; the pink plate tells
    which pills it waits for."""
    defs = lin("bar", [(0, "#4c545d"), (0.35, "#e1e8ef"), (0.6, PAL["steel"]), (1, "#2a2f35")], x2=1, y2=0)
    defs += lin("cap", [(0, PAL["steel_hi"]), (1, PAL["steel_lo"])])
    parts = []
    for bx in (w * 0.3, w * 0.7):
        parts.append(f'<rect x="{n(bx - 1.7)}" y="3" width="3.4" height="{h - 6}" rx="1.2" fill="url(#bar)" '
                     f'stroke="{PAL["ink"]}" stroke-width="0.8"/>')
    for y in (h * 0.25, h * 0.75):
        parts.append(f'<rect x="1.5" y="{n(y - 1.3)}" width="{w - 3}" height="2.6" rx="1" fill="url(#cap)" '
                     f'stroke="{PAL["ink"]}" stroke-width="0.7"/>')
    parts.append(f'<rect x="0.5" y="0.5" width="{w - 1}" height="5" rx="1.5" fill="url(#cap)" stroke="{PAL["ink"]}" stroke-width="1"/>')
    parts.append(f'<rect x="0.5" y="{h - 5.5}" width="{w - 1}" height="5" rx="1.5" fill="url(#cap)" stroke="{PAL["ink"]}" stroke-width="1"/>')
    py = h / 2
    parts.append(f'<rect x="1.2" y="{n(py - 6)}" width="{w - 2.4}" height="12" rx="2.5" fill="{PAL["pill_lo"]}" '
                 f'stroke="{PAL["ink"]}" stroke-width="1"/>')
    parts.append(f'<rect x="2.4" y="{n(py - 4.8)}" width="{w - 4.8}" height="9.6" rx="1.8" fill="{PAL["pill"]}" opacity="0.5"/>')
    parts.append(pill_icon(w / 2, py, 1.0))
    return svg(w, h, "".join(parts), defs)


# ---------------------------------------------------------------- trap button
def trap_button(pressed, w=32, h=16):
    """A floor button; its top points to the inside of the cell."""
    defs = rad("dm", [(0, "#e8ffc2"), (0.45, PAL["lime"]), (1, PAL["lime_lo"])], cx=0.4, cy=0.3, r=0.8)
    defs += rad("dp", [(0, "#6e8f4a"), (1, "#2f4518")], cx=0.5, cy=0.3)
    defs += rad("hl", [(0, PAL["lime"], 0.55), (1, PAL["lime"], 0)])
    d2, plate = steel(w, 6, p="pl")
    defs += d2
    parts = []
    if not pressed:
        parts.append(f'<ellipse cx="{w / 2}" cy="9" rx="{w / 2}" ry="7" fill="url(#hl)"/>')
        parts.append(f'<path d="M5,11 L5,7.5 Q5,2.2 {w / 2},2.2 Q{w - 5},2.2 {w - 5},7.5 L{w - 5},11Z" fill="url(#dm)" '
                     f'stroke="{PAL["ink"]}" stroke-width="1.1"/>')
        parts.append(f'<path d="M8.5,6 Q11,3.6 15,3.5" stroke="#ffffff" stroke-width="1.3" stroke-linecap="round" fill="none" opacity="0.85"/>')
    else:
        parts.append(f'<path d="M5,11 L5,9.6 Q5,8.4 {w / 2},8.4 Q{w - 5},8.4 {w - 5},9.6 L{w - 5},11Z" fill="url(#dp)" '
                     f'stroke="{PAL["ink"]}" stroke-width="1.1"/>')
    parts.append(f'<g transform="translate(0,10)">{plate}</g>')
    return svg(w, h, "".join(parts), defs)


# ---------------------------------------------------------------- force field
def force_field(w, h, k=0, frames=8):
    """A glowing strip that pushes along its own up direction; the chevrons
    flow upwards over the loop."""
    period = 16
    off = (k / frames) * period
    defs = lin("ff", [(0, PAL["field"], 0.05), (0.5, PAL["field"], 0.32), (1, PAL["field"], 0.1)], x2=1, y2=0)
    defs += lin("fv", [(0, "#ffffff", 0), (0.12, "#ffffff", 1), (0.88, "#ffffff", 1), (1, "#ffffff", 0)])
    defs += f'<mask id="fm"><rect x="0" y="0" width="{w}" height="{h}" fill="url(#fv)"/></mask>'
    defs += blur("fb", 1.0)
    parts = [f'<rect x="1" y="0" width="{w - 2}" height="{h}" rx="3" fill="url(#ff)"/>']
    chev = []
    y = h + period - off
    while y > -period:
        cy = y
        chev.append(f'<path d="M{n(w * 0.2)},{n(cy + 5)} L{n(w / 2)},{n(cy - 2)} L{n(w * 0.8)},{n(cy + 5)}" />')
        y -= period
    g = "".join(chev)
    parts.append(f'<g mask="url(#fm)"><g fill="none" stroke="{PAL["field"]}" stroke-width="5" stroke-linecap="round" '
                 f'stroke-linejoin="round" opacity="0.6" filter="url(#fb)">{g}</g>'
                 f'<g fill="none" stroke="{PAL["field_hi"]}" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round">{g}</g></g>')
    for x in (1.5, w - 1.5):
        parts.append(f'<rect x="{n(x - 1)}" y="0" width="2" height="{h}" rx="1" fill="{PAL["field_hi"]}" opacity="0.75"/>')
    return svg(w, h, "".join(parts), defs)


# ---------------------------------------------------------------- portals
PORTAL_COLOURS = {"Violet": ("violet", "violet_hi", "violet_lo"), "Aqua": ("aqua", "aqua_hi", "aqua_lo")}


def portal(colour, k=0, frames=8, w=32, h=48):
    """An upright oval gate: the hero passes it from one side to the other.
    The swirl turns a third of a circle over the loop (three arms)."""
    base, hi, lo = (PAL[c] for c in PORTAL_COLOURS[colour])
    cx, cy = w / 2, h / 2
    rx, ry = 9.5, 21
    defs = rad("pg", [(0, hi, 0.9), (0.5, base, 0.45), (1, base, 0)])
    defs += rad("pi", [(0, "#ffffff", 1), (0.25, hi, 0.95), (0.7, base, 0.9), (1, lo, 1)])
    defs += blur("pb", 1.6)
    defs += f'<clipPath id="pc"><ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}"/></clipPath>'
    parts = [f'<ellipse cx="{cx}" cy="{cy}" rx="{n(w / 2)}" ry="{n(h / 2)}" fill="url(#pg)"/>',
             f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="url(#pi)"/>']
    rot = k * 120.0 / frames
    arms = _spiral_arms(0, 0, 20, arms=3, turns=0.7, w_max=4.5)
    parts.append(f'<g clip-path="url(#pc)"><g transform="translate({cx},{cy}) scale({n(rx / 20)},{n(ry / 20)}) rotate({n(rot)})" '
                 f'fill="{lo}" opacity="0.55">' + "".join(f'<path d="{d}"/>' for d in arms) + "</g></g>")
    parts.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="none" stroke="{hi}" stroke-width="4" opacity="0.7" filter="url(#pb)"/>')
    parts.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="none" stroke="{base}" stroke-width="2.2"/>')
    parts.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{n(rx + 1.4)}" ry="{n(ry + 1.4)}" fill="none" stroke="{PAL["ink"]}" stroke-width="0.9" opacity="0.8"/>')
    for i in range(4):
        a = math.radians(i * 90 + k * 360.0 / frames / 2 + 30)
        x, y = cx + (rx + 2.2) * math.cos(a), cy + (ry + 2.2) * math.sin(a)
        parts.append(f'<path d="{star(x, y, 2.4, 0.55)}" fill="#ffffff" opacity="0.9"/>')
    return svg(w, h, "".join(parts), defs)


def portal_passage(f, going_in, w=48, h=64):
    """Frame f (1..14) of HeroPortalIn or HeroPortalOut. The sprite stands on
    the portal's axis, turned so that its top points to the hero's side: the
    hero sinks through the surface (a line across the middle) or rises out of
    it. In frame f the hero's centre is 17 - f (in) or f + 2 (out) points above
    the middle."""
    cx, cy = w / 2, h / 2
    d = (17 - f) if going_in else (f + 2)
    t = (f - 1) / 13.0                      # 0 .. 1 through the passage
    depth = max(0.0, min(1.0, (hs.HERO_R - d) / (2 * hs.HERO_R)))   # share of the hero below the surface
    stretch = 1 + 0.25 * depth
    defs = f'<clipPath id="above"><rect x="0" y="0" width="{w}" height="{n(cy)}"/></clipPath>'
    glow = 0.55 + 0.45 * (t if going_in else 1 - t)
    defs += rad("sg", [(0, "#ffffff", glow), (0.45, PAL["violet_hi"], glow * 0.7), (1, PAL["violet"], 0)])
    defs += blur("sb", 1.2)
    look = (0.0, 1.8) if going_in else (0.0, -1.2)
    mouth = "o" if depth > 0.45 else ("smile" if not going_in else "flat")
    hd, hb = hs.hero("h", cx, cy - d, rot=(f * 26 if going_in else -f * 26), lid=0.0 if depth > 0.3 else 0.12,
                     look=look, mouth=mouth, pupil=0.75 if depth > 0.3 else 1.0)
    defs += hd
    hero = (f'<g clip-path="url(#above)"><g transform="translate({n(cx)},{n(cy)}) scale({n(stretch)},{n(1 / stretch)}) '
            f'translate({n(-cx)},{n(-cy)})">{hb}</g></g>')
    parts = [f'<ellipse cx="{cx}" cy="{cy}" rx="{n(w / 2)}" ry="9" fill="url(#sg)"/>', hero,
             f'<ellipse cx="{cx}" cy="{cy}" rx="{n(15 + 3 * depth)}" ry="2.2" fill="#ffffff" opacity="{n(0.6 + 0.4 * glow)}" filter="url(#sb)"/>',
             f'<path d="M{n(cx - 15 - 3 * depth)},{cy} L{n(cx + 15 + 3 * depth)},{cy}" stroke="{PAL["violet_hi"]}" stroke-width="1.2" stroke-linecap="round"/>']
    R = rng(f * 31 + (0 if going_in else 500))
    for i in range(6):
        a = R.uniform(0, 2 * math.pi)
        rr = R.uniform(6, 20) * ((1 - t) if going_in else t) + 3
        x, y = cx + rr * math.cos(a), cy - abs(rr * math.sin(a)) * 0.6
        parts.append(f'<path d="{star(x, y, R.uniform(1.2, 2.4), 0.45)}" fill="#ffffff" opacity="{n(R.uniform(0.5, 0.95))}"/>')
    return svg(w, h, "".join(parts), defs)


# ---------------------------------------------------------------- lasers
LASER_H = 24
LASER_HEAD = 14


def laser(length, f):
    """Frame f (1..36) of a wall-mounted laser gate `length` points long: an
    emitter on the left, a catcher on the right, the beam between them along
    the middle. 1 off; 2-31 charging, the aiming line gathering; 32 the beam
    comes on (solid from here); 33-35 the burning loop; 36 the beam hits."""
    w, h = length, LASER_H
    cy = h / 2
    R = rng(f * 97 + length)
    charge = 0.0 if f == 1 else (min(1.0, (f - 2) / 29.0) if f <= 31 else 1.0)
    on = f >= 32
    defs = lin("hs", [(0, PAL["steel_hi"]), (0.45, PAL["steel"]), (1, PAL["steel_lo"])])
    defs += rad("ln", [(0, "#ffffff"), (0.35, "#ffb3a8"), (0.75, PAL["red"]), (1, PAL["red_lo"])])
    defs += rad("lo", [(0, "#5a1a1e"), (1, "#240b0e")])
    defs += rad("lg", [(0, "#ffffff", 1), (0.3, "#ff8a7a", 0.8), (1, PAL["red"], 0)])
    defs += blur("bb", 2.0, extra=0.2)
    defs += blur("sb", 0.8)
    x0, x1 = LASER_HEAD - 1, w - LASER_HEAD + 1
    parts = []
    # beam
    if on:
        loop = (f - 33) % 3 if 33 <= f <= 35 else 0
        hit = f == 36
        glow_w = [9, 11, 10][loop] if not hit else 14
        body_w = [5.5, 6.5, 6][loop] if not hit else 8
        core_w = [2.2, 2.8, 2.4][loop] if not hit else 4
        body_c = PAL["red"] if not hit else "#ff7b3a"
        parts.append(f'<path d="M{n(x0)},{n(cy)} L{n(x1)},{n(cy)}" stroke="{PAL["red"]}" stroke-width="{glow_w}" '
                     f'opacity="{0.75 if not hit else 0.95}" filter="url(#bb)"/>')
        parts.append(f'<path d="M{n(x0)},{n(cy)} L{n(x1)},{n(cy)}" stroke="{body_c}" stroke-width="{body_w}"/>')
        parts.append(f'<path d="M{n(x0)},{n(cy)} L{n(x1)},{n(cy)}" stroke="#fff4ee" stroke-width="{core_w}"/>')
        # bright knots that travel along the beam
        step = 18
        shift = (f - 32) * 6
        x = x0 + (shift % step)
        while x < x1:
            parts.append(f'<ellipse cx="{n(x)}" cy="{n(cy)}" rx="3" ry="{n(body_w / 2 + 0.6)}" fill="#ffffff" opacity="0.55" filter="url(#sb)"/>')
            x += step
        if f == 32:
            parts.append(f'<path d="M{n(x0)},{n(cy)} L{n(x1)},{n(cy)}" stroke="#ffffff" stroke-width="9" opacity="0.6" filter="url(#bb)"/>')
        if hit:
            for _ in range(max(3, length // 20)):
                sx = R.uniform(x0 + 6, x1 - 6)
                parts.append(f'<path d="{star(sx, cy, R.uniform(5, 8), 1.2, 4, R.uniform(0, 45))}" fill="#fff3bf" opacity="0.95"/>')
                for _ in range(3):
                    a = R.uniform(0, 2 * math.pi)
                    ll = R.uniform(3, 7)
                    parts.append(f'<path d="M{n(sx)},{n(cy)} l{n(ll * math.cos(a))},{n(ll * math.sin(a))}" stroke="{PAL["gold"]}" '
                                 f'stroke-width="1" stroke-linecap="round"/>')
    else:
        # Off or charging: a faint dashed track shows where the beam will burn,
        # so a resting laser still reads as a laser across the way.
        parts.append(f'<path d="M{n(x0)},{n(cy)} L{n(x1)},{n(cy)}" stroke="{PAL["red_lo"]}" stroke-width="4" '
                     f'opacity="0.35" stroke-linecap="round"/>')
        parts.append(f'<path d="M{n(x0 + 2)},{n(cy)} L{n(x1 - 2)},{n(cy)}" stroke="{PAL["red_hi"]}" stroke-width="1.6" '
                     f'stroke-dasharray="5 4" opacity="0.55"/>')
    if not on and charge > 0:
        op = 0.12 + 0.55 * charge
        sw = 0.6 + 1.2 * charge
        flick = 1.0 if (f % 2 == 0 or charge < 0.7) else 0.55
        parts.append(f'<path d="M{n(x0)},{n(cy)} L{n(x1)},{n(cy)}" stroke="{PAL["red_hi"]}" stroke-width="{n(sw)}" '
                     f'stroke-dasharray="{n(2 + 6 * charge)} {n(5 - 3.5 * charge)}" stroke-dashoffset="{n(-f * 2.5)}" '
                     f'opacity="{n(op * flick)}"/>')
        if charge > 0.3:
            for _ in range(int(charge * 4)):
                sx = x0 + R.uniform(1, 10)
                sy = cy + R.uniform(-4, 4)
                parts.append(f'<circle cx="{n(sx)}" cy="{n(sy)}" r="{n(R.uniform(0.5, 1.0))}" fill="#ffd8a8" opacity="{n(charge)}"/>')
    # the two heads
    for side in (0, 1):
        g = []
        g.append(f'<rect x="0" y="0" width="4" height="{h}" rx="1" fill="{PAL["steel_lo"]}" stroke="{PAL["ink"]}" stroke-width="0.9"/>')
        g.append(f'<rect x="2.5" y="4" width="{LASER_HEAD - 4}" height="{h - 8}" rx="2.5" fill="url(#hs)" stroke="{PAL["ink"]}" stroke-width="1"/>')
        g.append(f'<rect x="4.5" y="5.2" width="{LASER_HEAD - 8}" height="1.6" rx="0.8" fill="#ffffff" opacity="0.45"/>')
        g.append(f'<rect x="3.2" y="{h - 9.2}" width="{LASER_HEAD - 5.4}" height="1.6" fill="{PAL["red"]}" opacity="0.8"/>')
        for yy in (6.5, h - 6.5):
            g.append(f'<circle cx="1.9" cy="{yy}" r="0.9" fill="{PAL["steel_hi"]}"/>')
        lit = 1.0 if on else charge
        g.append(f'<circle cx="{LASER_HEAD - 1.5}" cy="{n(cy)}" r="3.6" fill="url(#lo)" stroke="{PAL["ink"]}" stroke-width="0.9"/>')
        # the lens keeps a dull red ember while the laser rests
        g.append(f'<circle cx="{LASER_HEAD - 1.5}" cy="{n(cy)}" r="1.7" fill="{PAL["red"]}" opacity="0.7"/>')
        if lit > 0:
            g.append(f'<circle cx="{LASER_HEAD - 1.5}" cy="{n(cy)}" r="3.2" fill="url(#ln)" opacity="{n(0.25 + 0.75 * lit)}"/>')
            gr = 3 + 5 * lit if not on else 8
            g.append(f'<circle cx="{LASER_HEAD - 1}" cy="{n(cy)}" r="{n(gr)}" fill="url(#lg)" opacity="{n(0.2 + 0.6 * lit)}"/>')
        # the warning lamp on the housing blinks faster as the charge grows
        blink = (f >= 2 and (f // max(1, int(6 - 5 * charge))) % 2 == 0) or on
        g.append(f'<circle cx="7.5" cy="{h - 5.6}" r="1.3" fill="{PAL["orange"] if blink else "#4a2a10"}" stroke="{PAL["ink"]}" stroke-width="0.5"/>')
        tr = "" if side == 0 else f' transform="translate({w},0) scale(-1,1)"'
        parts.append(f'<g{tr}>{"".join(g)}</g>')
    if f == 32:
        for x in (LASER_HEAD, w - LASER_HEAD):
            parts.append(f'<path d="{star(x, cy, 9, 1.6, 4)}" fill="#ffffff" opacity="0.9"/>')
    return svg(w, h, "".join(parts), defs)


# ---------------------------------------------------------------- wall materials of the worlds
# Each prison builds its cells of its own material: the dungeon of grey stone,
# the cell block of rusty riveted plates, the ice fortress of ice bricks and the
# lava keep of basalt with dim ember seams. Moving parts stay steel everywhere,
# and nothing static is red, so "red kills" holds in every world.
WORLD_MATERIALS = {1: "Stone", 2: "Rust", 3: "Ice", 4: "Basalt"}
RUST_TONES = ("#7a4a2c", "#83502e", "#6e4630", "#8a5a34")
ICE_TONES = ("#b9dcf0", "#c8e6f7", "#acd2ea", "#d2ecf8")
BASALT_TONES = ("#4a4550", "#534d57", "#443f4a", "#5a5259")


def rust(w, h, seed=1, p="u"):
    """Riveted plates of rusty iron, butted end to end, with a lit top edge
    and streaks of rust running down."""
    R = rng(seed * 733 + w * 5 + h)
    defs = ""
    parts = [f'<rect x="0" y="0" width="{w}" height="{h}" rx="1.5" fill="#22160f"/>']
    xs = joints(w, R, 22, 40, 30, 14)
    for i in range(len(xs) - 1):
        x0, x1 = xs[i] + 0.5, xs[i + 1] - 0.5
        col = jitter(R.choice(RUST_TONES), R, 0.06)
        defs += lin(f"{p}p{i}", [(0, mix(col, "#ffd2a0", 0.3)), (0.2, col), (0.75, mix(col, "#000000", 0.15)),
                                 (1, mix(col, "#000000", 0.45))])
        parts.append(f'<rect x="{n(x0)}" y="0.5" width="{n(x1 - x0)}" height="{n(h - 1)}" rx="1" fill="url(#{p}p{i})"/>')
        # streaks of rust and pits
        for _ in range(max(1, int((x1 - x0) / 9))):
            sx = R.uniform(x0 + 2, x1 - 2)
            parts.append(f'<rect x="{n(sx)}" y="{n(h * 0.3)}" width="{n(R.uniform(0.6, 1.4))}" height="{n(R.uniform(h * 0.25, h * 0.6))}" '
                         f'fill="#3a1d0c" opacity="0.35"/>')
        for _ in range(int((x1 - x0) * h / 50)):
            parts.append(f'<circle cx="{n(R.uniform(x0 + 1.5, x1 - 1.5))}" cy="{n(R.uniform(2, h - 2))}" '
                         f'r="{n(R.uniform(0.3, 0.8))}" fill="#e8a060" opacity="0.3"/>')
        # a rivet in each corner of the plate (one row on thin bars)
        rows = (h * 0.27, h * 0.73) if h >= 12 else (h / 2,)
        for rx_ in ((x0 + 3, x1 - 3) if x1 - x0 > 9 else ((x0 + x1) / 2,)):
            for ry in rows:
                parts.append(f'<circle cx="{n(rx_)}" cy="{n(ry)}" r="1.3" fill="#3b2414"/>'
                             f'<circle cx="{n(rx_ - 0.3)}" cy="{n(ry - 0.3)}" r="0.7" fill="#e6b088" opacity="0.8"/>')
        parts.append(f'<rect x="{n(x0 + 1)}" y="0.9" width="{n(x1 - x0 - 2)}" height="0.9" fill="#ffd9a8" opacity="0.45"/>')
    parts.append(f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="1.5" fill="none" stroke="{PAL["ink"]}" stroke-width="1"/>')
    return defs, "".join(parts)


def ice(w, h, seed=1, p="i"):
    """Bricks of clear ice: pale blue blocks with frosted edges, a white
    glint and a crack now and then; thick bars lay two courses."""
    R = rng(seed * 421 + w * 3 + h)
    defs = ""
    parts = [f'<rect x="0" y="0" width="{w}" height="{h}" rx="2" fill="#3d6d8c"/>']
    courses = [(0, h / 2), (h / 2, h)] if h >= 14 else [(0, h)]
    for c, (y0, y1) in enumerate(courses):
        xs = [0.0 if c % 2 == 0 else -R.uniform(6, 12)]
        while xs[-1] < w - 1:
            step = R.uniform(14, 24) if w > 20 else w
            xs.append(min(xs[-1] + step, w))
            if w - xs[-1] < 7:
                xs[-1] = w
        for i in range(len(xs) - 1):
            x0, x1 = max(0.0, xs[i]) + 0.5, xs[i + 1] - 0.5
            if x1 - x0 < 1:
                continue
            col = jitter(R.choice(ICE_TONES), R, 0.04)
            gid = f"{p}c{c}b{i}"
            defs += lin(gid, [(0, "#ffffff"), (0.3, col), (1, mix(col, "#2b5f80", 0.35))])
            parts.append(f'<rect x="{n(x0)}" y="{n(y0 + 0.5)}" width="{n(x1 - x0)}" height="{n(y1 - y0 - 1)}" rx="1.2" '
                         f'fill="url(#{gid})"/>')
            if x1 - x0 > 6:
                gx = R.uniform(x0 + 1.5, x1 - 4)
                parts.append(f'<path d="M{n(gx)},{n(y0 + 1.6)} l3,0" stroke="#ffffff" stroke-width="0.9" '
                             f'stroke-linecap="round" opacity="0.9"/>')
            if R.random() < 0.3 and x1 - x0 > 10:
                cx = R.uniform(x0 + 3, x1 - 3)
                parts.append(f'<path d="M{n(cx)},{n(y0 + 1)} l{n(R.uniform(-2, 2))},{n((y1 - y0) * 0.45)} '
                             f'l{n(R.uniform(-2, 2))},{n((y1 - y0) * 0.4)}" fill="none" stroke="#ffffff" '
                             f'stroke-width="0.6" opacity="0.7"/>')
    parts.append(f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="2" fill="none" stroke="#173247" stroke-width="1"/>')
    return defs, "".join(parts)


def basalt(w, h, seed=1, p="v"):
    """Dark basalt columns seen from the side: six-sided blocks with cool
    grey faces and thin amber ember seams between some of them."""
    R = rng(seed * 977 + w * 11 + h)
    defs = ""
    parts = [f'<rect x="0" y="0" width="{w}" height="{h}" rx="2" fill="#141216"/>']
    xs = joints(w, R, 10, 20, 16, 7)
    bev = min(3.0, h * 0.2)
    for i in range(len(xs) - 1):
        x0, x1 = xs[i] + 0.6, xs[i + 1] - 0.6
        col = jitter(R.choice(BASALT_TONES), R, 0.05)
        gid = f"{p}b{i}"
        defs += lin(gid, [(0, mix(col, "#9aa0ab", 0.35)), (0.25, col), (1, mix(col, "#000000", 0.4))])
        pts = [(x0 + bev, 0.6), (x1 - bev, 0.6), (x1, h / 2), (x1 - bev, h - 0.6), (x0 + bev, h - 0.6), (x0, h / 2)]
        parts.append(f'<path d="M' + " L".join(f"{n(a)},{n(b)}" for a, b in pts) + f'Z" fill="url(#{gid})"/>')
        parts.append(f'<path d="M{n(x0 + bev)},1.3 L{n(x1 - bev)},1.3" stroke="#c9ced6" stroke-width="0.7" opacity="0.35"/>')
        if i > 0 and R.random() < 0.45:
            # an ember seam: dim orange, never the red of a hazard
            parts.append(f'<path d="M{n(xs[i])},{n(h * 0.15)} L{n(xs[i])},{n(h * 0.85)}" stroke="#ffa94d" '
                         f'stroke-width="1.3" opacity="0.85"/>')
    parts.append(f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="2" fill="none" stroke="{PAL["ink"]}" stroke-width="1"/>')
    return defs, "".join(parts)


MATERIALS = {"Stone": stone, "Rust": rust, "Ice": ice, "Basalt": basalt}
# The corner pieces and the tint of the back wall of each material's cell.
CORNERS = {"Stone": "steel", "Rust": "Rust", "Ice": "steel", "Basalt": "Basalt"}
BACK_TONES = {"Stone": ("#3a3530", "#111014"), "Rust": ("#3b2b22", "#120d0b"),
              "Ice": ("#2a4866", "#0a1422"), "Basalt": ("#33201d", "#100a0b")}


def material_frame(material, size=256, t=16):
    """The cell's border in a world's material, walls t thick."""
    if material == "Stone":
        return cell_frame(size, t)
    fn = MATERIALS[material]
    defs = ""
    parts = []
    for i, name in enumerate(("top", "bottom", "left", "right")):
        d, b = fn(size - 2 * t, t, seed=11 + i, p=f"f{i}")
        defs += d
        if name == "top":
            parts.append(f'<g transform="translate({t},0)">{b}</g>')
        elif name == "bottom":
            parts.append(f'<g transform="translate({t},{size - t})">{b}</g>')
        else:
            xx = t if name == "left" else size
            parts.append(f'<g transform="translate({xx},{t}) rotate(90)">{b}</g>')
    for i, (cx, cy) in enumerate([(0, 0), (size - t, 0), (0, size - t), (size - t, size - t)]):
        if CORNERS[material] == "steel":
            d, b = steel(t, t, p=f"c{i}")
        else:
            d, b = fn(t, t, seed=40 + i, p=f"c{i}")
        defs += d
        parts.append(f'<g transform="translate({cx},{cy})">{b}</g>')
    defs += lin("in", [(0, "#000000", 0.45), (1, "#000000", 0)])
    parts.insert(0, f'<rect x="{t}" y="{t}" width="{size - 2 * t}" height="8" fill="url(#in)"/>')
    return svg(size, size, "".join(parts), defs)


def material_back(material, size=256, t=16):
    """The back wall of a world's cell, tinted to its material; translucent so
    the world's light glows through."""
    if material == "Stone":
        return cell_back(size, t)
    hi, lo = BACK_TONES[material]
    R = rng(7 + len(material))
    defs = rad("bk", [(0, hi, 0.55), (1, lo, 0.8)], r=0.75)
    parts = [f'<rect x="{t}" y="{t}" width="{size - 2 * t}" height="{size - 2 * t}" fill="url(#bk)"/>']
    lines = []
    if material == "Rust":           # big bolted panels
        for v in range(t, size - t + 1, 56):
            lines.append(f"M{v},{t} V{size - t}")
        for hh in range(t, size - t + 1, 74):
            lines.append(f"M{t},{hh} H{size - t}")
    elif material == "Ice":          # large ice blocks, laid in courses
        y, row = t, 0
        while y < size - t:
            lines.append(f"M{t},{y} H{size - t}")
            x = t + (0 if row % 2 else 20)
            while x < size - t:
                lines.append(f"M{x},{y} V{min(y + 20, size - t)}")
                x += 40 + R.choice((0, 6, -6))
            y += 20
            row += 1
    else:                            # rough basalt columns
        x = t
        while x < size - t:
            lines.append(f"M{x},{t} V{size - t}")
            x += R.choice((18, 22, 26))
        for _ in range(18):
            cx, cy = R.uniform(t, size - t), R.uniform(t, size - t)
            lines.append(f"M{n(cx - 5)},{n(cy)} H{n(cx + 5)}")
    parts.append(f'<path d="{" ".join(lines)}" stroke="#000000" stroke-width="1" opacity="0.35" fill="none"/>')
    if material == "Rust":
        for v in range(t + 6, size - t, 56):
            for hh in range(t + 6, size - t, 74):
                parts.append(f'<circle cx="{v}" cy="{hh}" r="1.4" fill="#000000" opacity="0.3"/>')
    return svg(size, size, "".join(parts), defs)


# The back wall comes in a few patterns per world, so that the cells of one
# world differ at a glance: the material's own (variant 1), large ashlar
# blocks, rough rubble, and square tiles with a drain.
BACK_VARIANTS = 4
BACK_SHIFTS = {2: ("#a07a48", 0.18), 3: ("#56663e", 0.22), 4: ("#7a8aa0", 0.2)}


def back_variant(material, k, size=256, t=16):
    """Back wall variant k (2 to BACK_VARIANTS) of a material's cell."""
    hi, lo = BACK_TONES[material]
    shift, amount = BACK_SHIFTS[k]
    hi = mix(hi, shift, amount)
    R = rng(100 * k + len(material))
    defs = rad("bk", [(0, hi, 0.55), (1, lo, 0.82)], r=0.75)
    parts = [f'<rect x="{t}" y="{t}" width="{size - 2 * t}" height="{size - 2 * t}" fill="url(#bk)"/>']
    lines = []
    if k == 2:                       # large ashlar blocks
        y, row = t, 0
        while y < size - t:
            lines.append(f"M{t},{y} H{size - t}")
            x = t + (0 if row % 2 else 32)
            while x < size - t:
                lines.append(f"M{x},{y} V{min(y + 32, size - t)}")
                x += 64
            y += 32
            row += 1
        for _ in range(10):          # chipped corners
            cx, cy = R.uniform(t, size - t), R.uniform(t, size - t)
            parts.append(f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(R.uniform(1.5, 3))}" fill="#000000" opacity="0.18"/>')
    elif k == 3:                     # rough rubble: stones of every size
        for _ in range(46):
            cx, cy = R.uniform(t + 6, size - t - 6), R.uniform(t + 6, size - t - 6)
            rx, ry = R.uniform(7, 16), R.uniform(5, 11)
            parts.append(f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}" '
                         f'transform="rotate({n(R.uniform(-30, 30))} {n(cx)} {n(cy)})" fill="#000000" opacity="0.07" '
                         f'stroke="#000000" stroke-width="1" stroke-opacity="0.3"/>')
    else:                            # square tiles and a drain grate in the middle
        for v in range(t, size - t + 1, 28):
            lines.append(f"M{v},{t} V{size - t}")
            lines.append(f"M{t},{v} H{size - t}")
        c = size / 2
        parts.append(f'<circle cx="{c}" cy="{c}" r="13" fill="#000000" opacity="0.28"/>')
        for dx in (-6, -2, 2, 6):
            parts.append(f'<rect x="{n(c + dx - 1)}" y="{n(c - 9)}" width="2" height="18" rx="1" fill="#000000" opacity="0.35"/>')
    if lines:
        parts.append(f'<path d="{" ".join(lines)}" stroke="#000000" stroke-width="1" opacity="0.35" fill="none"/>')
    # a few damp stains, so no two variants share their marks
    for _ in range(3):
        cx, cy = R.uniform(t + 20, size - t - 20), R.uniform(t + 20, size - t - 20)
        parts.append(f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(R.uniform(12, 26))}" ry="{n(R.uniform(8, 18))}" '
                     f'fill="#000000" opacity="0.08"/>')
    return svg(size, size, "".join(parts), defs)
