#!/usr/bin/env python3
"""The four prisons behind the levels, as parallax strips that tile
horizontally, and each world's big soft light "Licht".

    World01  the dungeon: grey stone, barred windows, torches
    World02  the rusty cell block: riveted plates, pipes, caged lamps
    World03  the ice fortress: ice bricks, aurora windows, warm lanterns
    World04  the lava keep: basalt, glowing cracks, braziers, a lava river

Each world gets art/Images/WorldNN/{Back,Mid,Top,Floor,Licht}.svg and the
layout the background scenes use is written to art/worlds-layout.json.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import ART, PAL, n, rad, lin, blur, mix, jitter, rng, star, write_image_svg, write_text  # noqa: E402

W = 512                 # strip width; every strip tiles along x
SCREEN_H = 480
TOP_H = 64
FLOOR_H = 128
LIGHT = 512             # the light image; its reference point is 0.433333 of its height down


def strip(w, h, content, defs="", bg="", over=""):
    """A strip that tiles horizontally: the content is drawn three times, one
    strip width apart, so whatever crosses an edge comes back on the other.
    Full-width pieces go in `bg` (under the copies) and `over` (shading over
    them), so no copy paints over what its neighbour lets cross the edge."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}<g id="T">{content}</g></defs>{bg}'
            f'<use href="#T" x="{-w}"/><use href="#T"/><use href="#T" x="{w}"/>{over}</svg>\n')


def bricks(y0, y1, row_h, wmin, wmax, base, var, R, bevel=0.22, radius=2.0, lit=None, gap=1.4):
    """Rows of bricks from y0 to y1 whose rows close up exactly over the strip
    width. lit(x, y) may return 0..1 to brighten bricks near a lamp."""
    out = []
    y = y0
    while y < y1 - 0.5:
        h = min(row_h, y1 - y)
        start = R.uniform(0, wmax)
        x = start
        widths = []
        while x < start + W - wmin * 1.5:
            bw = R.uniform(wmin, wmax)
            widths.append(bw)
            x += bw
        scale = W / sum(widths)
        x = start
        for bw in widths:
            bw *= scale
            col = jitter(base, R, var)
            if lit:
                col = mix(col, PAL["warm"], 0.35 * lit(x + bw / 2, y + h / 2))
            out.append(f'<rect x="{n(x + gap / 2)}" y="{n(y + gap / 2)}" width="{n(bw - gap)}" height="{n(h - gap)}" '
                       f'rx="{n(radius)}" fill="{col}"/>')
            if bevel:
                out.append(f'<rect x="{n(x + gap / 2 + 1)}" y="{n(y + gap / 2 + 0.5)}" width="{n(bw - gap - 2)}" height="1.6" '
                           f'rx="0.8" fill="#ffffff" opacity="{n(bevel * 0.5)}"/>')
                out.append(f'<rect x="{n(x + gap / 2 + 1)}" y="{n(y + h - gap / 2 - 2.2)}" width="{n(bw - gap - 2)}" height="1.8" '
                           f'rx="0.8" fill="#000000" opacity="{n(bevel)}"/>')
            x += bw
        y += row_h
    return "".join(out)


def shade(h, top, mid, bottom, id_="shade"):
    """A full-height darkening so the middle, around the level, stays lit."""
    d = lin(id_, [(0, "#000000", top), (0.42, "#000000", mid), (1, "#000000", bottom)])
    return d, f'<rect x="0" y="0" width="{W}" height="{h}" fill="url(#{id_})"/>'


def glow(id_, cx, cy, r, colour, op):
    d = rad(id_, [(0, colour, op), (0.4, colour, op * 0.45), (1, colour, 0)])
    return d, f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="url(#{id_})"/>'


def flame(cx, cy, s=1.0, hot="#fff3bf", mid="#ffa94d", outer="#f76707"):
    """A torch flame standing on (cx, cy)."""
    def tongue(w, h, col, lean=0.0):
        return (f'<path d="M{n(cx - w)},{n(cy)} Q{n(cx - w * 1.1)},{n(cy - h * 0.45)} {n(cx + lean)},{n(cy - h)} '
                f'Q{n(cx + w * 1.1)},{n(cy - h * 0.45)} {n(cx + w)},{n(cy)} Q{n(cx)},{n(cy + w * 0.7)} {n(cx - w)},{n(cy)}Z" '
                f'fill="{col}"/>')
    return tongue(6 * s, 20 * s, outer, 2 * s) + tongue(4.2 * s, 14 * s, mid, -1 * s) + tongue(2.4 * s, 8 * s, hot, 0.5 * s)


def light_image(colour, core, op, tint_op):
    """The big soft light behind the level: brightest at its reference point
    (half its width, 0.433333 of its height), fading out long before its
    edges, which still cover the whole screen about the level at scale 1."""
    cy = LIGHT * 0.433333
    defs = rad("L", [(0, core, op), (0.12, colour, op * 0.85), (0.3, colour, op * 0.42), (0.55, colour, op * 0.14),
                     (0.8, colour, op * 0.035), (1, colour, 0)],
               cx=LIGHT / 2, cy=cy, r=LIGHT * 0.56, units="userSpaceOnUse")
    body = f'<rect x="0" y="0" width="{LIGHT}" height="{LIGHT}" fill="url(#L)"/>'
    if tint_op:
        body += f'<rect x="0" y="0" width="{LIGHT}" height="{LIGHT}" fill="{colour}" opacity="{n(tint_op)}"/>'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{LIGHT}" height="{LIGHT}" viewBox="0 0 {LIGHT} {LIGHT}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


# ================================================================ World 1: the dungeon
def world1():
    R = rng(101)
    torches = [(96, 226), (352, 226)]

    def lit(x, y):
        best = 0
        for tx, ty in torches:
            for off in (-W, 0, W):
                d = math.hypot(x - tx - off, (y - ty) * 1.2)
                best = max(best, max(0, 1 - d / 150))
        return best

    defs = ""
    bg = f'<rect x="0" y="0" width="{W}" height="{SCREEN_H}" fill="#121014"/>'
    body = [bricks(0, SCREEN_H, 20, 34, 64, "#302c2e", 0.1, R)]
    # barred windows high up, with cold moonlight falling in
    defs += lin("mw", [(0, "#9cc4ff", 0.9), (1, "#3b5b8c", 0.9)])
    defs += lin("ray", [(0, "#a5c8ff", 0.22), (1, "#a5c8ff", 0)])
    for wx in (224, 480):
        body.append(f'<path d="M{wx + 14},{SCREEN_H} L{wx + 100},{SCREEN_H} L{wx + 34},58 L{wx - 8},58Z" fill="url(#ray)" opacity="0.5"/>')
        body.append(f'<rect x="{wx - 26}" y="6" width="52" height="56" rx="3" fill="#1a1719"/>')
        body.append(f'<path d="M{wx - 22},60 L{wx - 22},30 A22,22 0 0 1 {wx + 22},30 L{wx + 22},60Z" fill="url(#mw)"/>')
        body.append(f'<circle cx="{wx + 8}" cy="24" r="6" fill="#eef4ff" opacity="0.9"/>')
        for bx in range(-15, 22, 10):
            body.append(f'<rect x="{wx + bx - 1.5}" y="10" width="3" height="52" rx="1.5" fill="#23262c"/>')
        body.append(f'<rect x="{wx - 24}" y="40" width="48" height="3" fill="#23262c"/>')
        body.append(f'<rect x="{wx - 28}" y="60" width="56" height="7" rx="2" fill="#4a4446"/>')
    d, s = shade(SCREEN_H, 0.55, 0.1, 0.65)
    back = strip(W, SCREEN_H, "".join(body), defs + d, bg, s)

    # mid: pillars with torches
    defs = lin("pl", [(0, "#2a2628"), (0.3, "#4d4647"), (0.7, "#3e3839"), (1, "#1f1c1e")], x2=1, y2=0)
    body = []
    for px, ty in torches:
        d, g = glow(f"tg{px}", px, ty - 14, 120, "#ff9f43", 0.42)
        defs += d
        body.append(g)
        body.append(f'<rect x="{px - 24}" y="0" width="48" height="{SCREEN_H}" fill="url(#pl)"/>')
        for yy in range(0, SCREEN_H, 30):
            body.append(f'<rect x="{px - 24}" y="{yy}" width="48" height="1.6" fill="#141214" opacity="0.8"/>')
            body.append(f'<rect x="{px - 22}" y="{yy + 1.6}" width="44" height="1.2" fill="#ffd8a8" opacity="{n(0.18 * lit(px, yy))}"/>')
        body.append(f'<rect x="{px - 30}" y="{SCREEN_H - 40}" width="60" height="40" fill="#2a2628"/>')
        body.append(f'<rect x="{px - 30}" y="0" width="60" height="26" fill="#2a2628"/>')
        # the torch: bracket, handle, flame
        body.append(f'<path d="M{px - 8},{ty + 22} L{px + 8},{ty + 22} L{px + 5},{ty + 30} L{px - 5},{ty + 30}Z" fill="#1d1a1b"/>')
        body.append(f'<path d="M{px - 5},{ty} L{px + 5},{ty} L{px + 3},{ty + 26} L{px - 3},{ty + 26}Z" fill="#6b4a2f" stroke="#2a1a10" stroke-width="1"/>')
        body.append(f'<rect x="{px - 7}" y="{ty - 3}" width="14" height="6" rx="2" fill="#3a2a1e"/>')
        body.append(flame(px, ty - 2, 1.25))
        d, g = glow(f"tc{px}", px, ty - 14, 26, "#fff3bf", 0.5)
        defs += d
        body.append(g)
    mid = strip(W, SCREEN_H, "".join(body), defs)

    # top: hanging chains
    body = []
    defs = ""
    for cx in (40, 150, 188, 300, 430):
        length = R.uniform(26, 58)
        y = 0
        k = 0
        while y < length:
            if k % 2 == 0:
                body.append(f'<ellipse cx="{cx}" cy="{n(y + 4)}" rx="2.6" ry="4.4" fill="none" stroke="#5c5658" stroke-width="1.8"/>')
            else:
                body.append(f'<rect x="{cx - 0.9}" y="{n(y)}" width="1.8" height="8" rx="0.9" fill="#7a7476"/>')
            y += 6
            k += 1
        body.append(f'<path d="M{cx - 7},{n(y + 2)} A7,7 0 1 0 {cx + 7},{n(y + 2)}" fill="none" stroke="#5c5658" stroke-width="2.6"/>')
    defs += lin("tb", [(0, "#0e0c0f", 0.95), (1, "#0e0c0f", 0)])
    body.insert(0, f'<rect x="0" y="0" width="{W}" height="{TOP_H}" fill="url(#tb)"/>')
    top = strip(W, TOP_H, "".join(body), defs)

    # floor: slabs, straw and rubble
    defs = lin("fl", [(0, "#2c2829", 0), (0.25, "#2c2829", 0.95), (1, "#0f0d10", 1)])
    bg = f'<rect x="0" y="0" width="{W}" height="{FLOOR_H}" fill="url(#fl)"/>'
    body = []
    x = 0
    while x < W:
        sw = R.uniform(50, 90)
        body.append(f'<path d="M{n(x + 2)},{n(40 + R.uniform(-3, 3))} L{n(x + sw - 2)},{n(40 + R.uniform(-3, 3))} '
                    f'L{n(x + sw + 6)},{FLOOR_H} L{n(x - 6)},{FLOOR_H}Z" fill="{jitter("#2f2a2b", R, 0.15)}" stroke="#141214" stroke-width="1.5"/>')
        x += sw
    for _ in range(70):
        sx = R.uniform(0, W)
        sy = R.uniform(30, 60)
        a = R.uniform(-0.9, 0.9)
        ll = R.uniform(6, 14)
        body.append(f'<path d="M{n(sx)},{n(sy)} l{n(ll * math.sin(a))},{n(-ll * math.cos(a) * 0.5)}" stroke="{jitter("#b08a4a", R, 0.25)}" '
                    f'stroke-width="1.1" stroke-linecap="round" opacity="0.8"/>')
    for _ in range(14):
        rx = R.uniform(0, W)
        rr = R.uniform(3, 8)
        body.append(f'<ellipse cx="{n(rx)}" cy="{n(R.uniform(38, 52))}" rx="{n(rr)}" ry="{n(rr * 0.65)}" fill="{jitter("#4a4446", R, 0.15)}" '
                    f'stroke="#151315" stroke-width="1"/>')
    # a bone or two
    for bx in (120, 410):
        body.append(f'<g transform="translate({bx},47) rotate({R.uniform(-20, 20):.0f})" fill="#d9cdb4" stroke="#3a332b" stroke-width="0.8">'
                    f'<rect x="-8" y="-1.3" width="16" height="2.6" rx="1.2"/><circle cx="-8" cy="-1.5" r="1.9"/><circle cx="-8" cy="1.5" r="1.9"/>'
                    f'<circle cx="8" cy="-1.5" r="1.9"/><circle cx="8" cy="1.5" r="1.9"/></g>')
    floor = strip(W, FLOOR_H, "".join(body), defs, bg)
    light = light_image("#ff9f43", "#ffe3b0", 0.36, 0)
    return back, mid, top, floor, light


# ================================================================ World 2: the rusty cell block
def world2():
    R = rng(202)
    defs = lin("bg", [(0, "#1d1512"), (0.45, "#3a2a22"), (1, "#150f0d")])
    bg = f'<rect x="0" y="0" width="{W}" height="{SCREEN_H}" fill="url(#bg)"/>'
    body = []
    # riveted plates
    pw, ph = 64, 96
    for row in range(SCREEN_H // ph + 1):
        for col in range(W // pw):
            x, y = col * pw, row * ph
            c = jitter(mix("#4a3428", "#6b4028", R.random() * 0.6), R, 0.1)
            body.append(f'<rect x="{x + 1}" y="{y + 1}" width="{pw - 2}" height="{ph - 2}" rx="2" fill="{c}"/>')
            body.append(f'<rect x="{x + 2}" y="{y + 2}" width="{pw - 4}" height="2" fill="#ffd8a8" opacity="0.12"/>')
            for rx_ in (x + 6, x + pw - 6):
                for ry_ in range(y + 8, y + ph, 16):
                    body.append(f'<circle cx="{rx_}" cy="{ry_}" r="1.5" fill="#2a1a12"/><circle cx="{rx_ - 0.4}" cy="{ry_ - 0.4}" r="0.7" fill="#a0704a"/>')
            # rust runs down from the rivets
            for _ in range(R.randint(0, 3)):
                sx = R.uniform(x + 8, x + pw - 8)
                ll = R.uniform(20, 70)
                body.append(f'<path d="M{n(sx)},{y + 4} l{n(R.uniform(-2, 2))},{n(ll)}" stroke="#8a4a1c" stroke-width="{n(R.uniform(1.5, 4))}" '
                            f'opacity="0.35" stroke-linecap="round"/>')
    # a row of cell doors on the lower tier, and a catwalk
    body.append(f'<rect x="0" y="282" width="{W}" height="10" fill="#2a1f1a"/>')
    body.append(f'<rect x="0" y="282" width="{W}" height="2" fill="#c08050" opacity="0.35"/>')
    for dx in range(16, W, 128):
        body.append(f'<rect x="{dx}" y="304" width="72" height="110" rx="3" fill="#120c0a" stroke="#2a1f1a" stroke-width="3"/>')
        body.append(f'<rect x="{dx + 4}" y="308" width="64" height="102" fill="#2b3040" opacity="0.55"/>')
        for bx in range(dx + 8, dx + 70, 9):
            body.append(f'<rect x="{bx}" y="306" width="3" height="106" rx="1.5" fill="#5a4a40"/>')
        body.append(f'<rect x="{dx}" y="350" width="72" height="5" fill="#5a4a40"/>')
        body.append(f'<rect x="{dx + 28}" y="294" width="16" height="7" rx="1" fill="#d9a441" opacity="0.75"/>')
    d, s = shade(SCREEN_H, 0.55, 0.1, 0.6)
    back = strip(W, SCREEN_H, "".join(body), defs + d, bg, s)

    # mid: pipes, valves and caged lamps
    defs = lin("pv", [(0, "#3a2418"), (0.35, "#9a6a44"), (0.6, "#6b4226"), (1, "#24160f")], x2=1, y2=0)
    defs += lin("ph", [(0, "#3a2418"), (0.35, "#9a6a44"), (0.6, "#6b4226"), (1, "#24160f")])
    body = []
    lamps = [(230, 84), (486, 84)]
    for lx, ly in lamps:
        d, g = glow(f"lg{lx}", lx, ly + 12, 130, "#ffb347", 0.4)
        defs += d
        body.append(g)
    for px in (100, 372):
        body.append(f'<rect x="{px - 11}" y="0" width="22" height="{SCREEN_H}" fill="url(#pv)"/>')
        for fy in range(40, SCREEN_H, 120):
            body.append(f'<rect x="{px - 14}" y="{fy}" width="28" height="8" rx="1.5" fill="#5a3a26" stroke="#1a100b" stroke-width="1"/>')
    for py in (26, 448):
        body.append(f'<rect x="0" y="{py - 9}" width="{W}" height="18" fill="url(#ph)"/>')
        for fx in range(30, W, 128):
            body.append(f'<rect x="{fx}" y="{py - 12}" width="8" height="24" rx="1.5" fill="#5a3a26" stroke="#1a100b" stroke-width="1"/>')
    for vx, vy in ((100, 200), (372, 330)):
        body.append(f'<circle cx="{vx}" cy="{vy}" r="13" fill="none" stroke="#a83228" stroke-width="3.5"/>')
        body.append(f'<path d="M{vx - 13},{vy} L{vx + 13},{vy} M{vx},{vy - 13} L{vx},{vy + 13}" stroke="#a83228" stroke-width="2.5"/>')
        body.append(f'<circle cx="{vx}" cy="{vy}" r="3.5" fill="#5a1a14"/>')
    for lx, ly in lamps:
        body.append(f'<rect x="{lx - 1}" y="0" width="2" height="{ly - 10}" fill="#1e1410"/>')
        body.append(f'<path d="M{lx - 12},{ly} Q{lx},{ly - 16} {lx + 12},{ly}Z" fill="#3a2a20"/>')
        body.append(f'<ellipse cx="{lx}" cy="{ly + 6}" rx="8" ry="9" fill="#ffd27a"/>')
        body.append(f'<ellipse cx="{lx}" cy="{ly + 5}" rx="4" ry="5" fill="#fff6d8"/>')
        for cx_ in (-6, 0, 6):
            body.append(f'<path d="M{lx + cx_},{ly} Q{lx + cx_ * 1.6},{ly + 8} {lx + cx_},{ly + 16}" stroke="#2a1f18" stroke-width="1.4" fill="none"/>')
        body.append(f'<rect x="{lx - 9}" y="{ly + 14}" width="18" height="3" rx="1.5" fill="#3a2a20"/>')
    # steam from a vent
    for i, (sx, sy, r) in enumerate([(380, 300, 10), (386, 286, 14), (378, 268, 18), (390, 248, 20)]):
        body.append(f'<circle cx="{sx}" cy="{sy}" r="{r}" fill="#e8e0d8" opacity="{n(0.13 - i * 0.025)}"/>')
    mid = strip(W, SCREEN_H, "".join(body), defs)

    # top: a steel truss
    body = [f'<rect x="0" y="0" width="{W}" height="10" fill="#2a1d17"/>',
            f'<rect x="0" y="44" width="{W}" height="8" fill="#2a1d17"/>',
            f'<rect x="0" y="44" width="{W}" height="1.5" fill="#c08050" opacity="0.3"/>']
    for x in range(0, W, 32):
        body.append(f'<path d="M{x},10 L{x + 16},44 L{x + 32},10" fill="none" stroke="#2a1d17" stroke-width="4"/>')
        body.append(f'<circle cx="{x + 16}" cy="47" r="1.6" fill="#8a6040"/>')
    defs = lin("tb", [(0, "#0d0907", 0.8), (1, "#0d0907", 0)])
    body.insert(0, f'<rect x="0" y="0" width="{W}" height="{TOP_H}" fill="url(#tb)"/>')
    top = strip(W, TOP_H, "".join(body), defs)

    # floor: a grated catwalk with a railing
    defs = lin("fl", [(0, "#1a1210", 0), (0.3, "#1a1210", 0.95), (1, "#0a0706", 1)])
    bg = (f'<rect x="0" y="0" width="{W}" height="{FLOOR_H}" fill="url(#fl)"/>'
          f'<rect x="0" y="40" width="{W}" height="14" fill="#3a2a20"/>')
    body = []
    for x in range(0, W, 6):
        body.append(f'<rect x="{x}" y="42" width="3" height="10" fill="#1a1210"/>')
    for x in range(0, W, 32):
        body.append(f'<path d="M{x},54 l8,0 l-8,6Z" fill="#d9a441" opacity="0.6"/>')
    body.append(f'<rect x="0" y="6" width="{W}" height="3" fill="#5a4030"/>')
    body.append(f'<rect x="0" y="22" width="{W}" height="2" fill="#4a3428"/>')
    for x in range(8, W, 64):
        body.append(f'<rect x="{x}" y="4" width="4" height="38" fill="#4a3428"/>')
    floor = strip(W, FLOOR_H, "".join(body), defs, bg)
    light = light_image("#ffb347", "#ffe7b0", 0.34, 0)
    return back, mid, top, floor, light


# ================================================================ World 3: the ice fortress
def world3():
    R = rng(303)
    defs = ""
    bg = f'<rect x="0" y="0" width="{W}" height="{SCREEN_H}" fill="#0d1f2e"/>'
    body = [bricks(0, SCREEN_H, 32, 48, 80, "#2b5a7a", 0.1, R, bevel=0.3, radius=3, gap=2)]
    # frost on the bricks
    for _ in range(90):
        x, y = R.uniform(0, W), R.uniform(0, SCREEN_H)
        body.append(f'<path d="{star(x, y, R.uniform(1.5, 3.5), 0.4, 3 if R.random() < 0.5 else 4, R.uniform(0, 60))}" '
                    f'fill="#dff3ff" opacity="{n(R.uniform(0.15, 0.45))}"/>')
    # tall windows with the aurora outside
    defs += lin("au", [(0, "#0b1a30"), (0.35, "#1f6f6a"), (0.6, "#3bd6a0"), (1, "#123a5a")])
    for wx in (128, 384):
        body.append(f'<path d="M{wx - 30},78 L{wx - 30},30 Q{wx - 30},2 {wx},-4 Q{wx + 30},2 {wx + 30},30 L{wx + 30},78Z" fill="#0d1f2e"/>')
        body.append(f'<path d="M{wx - 24},74 L{wx - 24},32 Q{wx - 24},8 {wx},2 Q{wx + 24},8 {wx + 24},32 L{wx + 24},74Z" fill="url(#au)"/>')
        body.append(f'<path d="M{wx - 24},{44} Q{wx - 6},{30} {wx + 24},{40}" stroke="#9cffd5" stroke-width="3" fill="none" opacity="0.45"/>')
        body.append(f'<rect x="{wx - 1.5}" y="2" width="3" height="74" fill="#0d1f2e"/>')
        body.append(f'<rect x="{wx - 24}" y="40" width="48" height="3" fill="#0d1f2e"/>')
        body.append(f'<rect x="{wx - 34}" y="74" width="68" height="8" rx="2" fill="#5b8fb3"/>')
        body.append(f'<rect x="{wx - 34}" y="74" width="68" height="3" rx="1.5" fill="#eaf6ff"/>')
    d, s = shade(SCREEN_H, 0.45, 0.1, 0.6)
    back = strip(W, SCREEN_H, "".join(body), defs + d, bg, s)

    # mid: ice columns and warm lanterns
    defs = lin("ic", [(0, "#a5d8ff", 0.25), (0.3, "#e7f5ff", 0.55), (0.55, "#74c0fc", 0.35), (1, "#1c7ed6", 0.2)], x2=1, y2=0)
    body = []
    lanterns = [(64, 150), (320, 150)]
    for lx, ly in lanterns:
        d, g = glow(f"lg{lx}", lx, ly + 10, 110, "#ffb35c", 0.38)
        defs += d
        body.append(g)
    for cx in (192, 448):
        pts = f"{cx - 20},{SCREEN_H} {cx - 22},60 {cx - 10},30 {cx + 10},30 {cx + 22},60 {cx + 20},{SCREEN_H}"
        body.append(f'<polygon points="{pts}" fill="url(#ic)" stroke="#d0ebff" stroke-width="1.2" stroke-opacity="0.6"/>')
        body.append(f'<path d="M{cx - 4},30 L{cx - 6},{SCREEN_H}" stroke="#ffffff" stroke-width="2" opacity="0.35"/>')
        body.append(f'<path d="M{cx + 12},60 L{cx + 11},{SCREEN_H}" stroke="#ffffff" stroke-width="1" opacity="0.25"/>')
    for lx, ly in lanterns:
        body.append(f'<rect x="{lx - 0.8}" y="0" width="1.6" height="{ly - 12}" fill="#0d1f2e"/>')
        body.append(f'<path d="M{lx - 9},{ly - 8} L{lx + 9},{ly - 8} L{lx + 6},{ly - 14} L{lx - 6},{ly - 14}Z" fill="#3a2a1e"/>')
        body.append(f'<rect x="{lx - 8}" y="{ly - 8}" width="16" height="22" rx="2" fill="#ffcf70" stroke="#3a2a1e" stroke-width="2"/>')
        body.append(f'<rect x="{lx - 0.8}" y="{ly - 8}" width="1.6" height="22" fill="#3a2a1e"/>')
        body.append(flame(lx, ly + 8, 0.5))
        body.append(f'<rect x="{lx - 10}" y="{ly + 13}" width="20" height="4" rx="1.5" fill="#3a2a1e"/>')
    mid = strip(W, SCREEN_H, "".join(body), defs)

    # top: icicles under a snow cap
    defs = lin("ci", [(0, "#a9cbe6"), (0.5, "#5f95c2"), (1, "#3d79ad", 0.45)])
    body = [f'<path d="M0,0 L{W},0 L{W},10 ' + " ".join(f"Q{x + 8},{n(16 + R.uniform(-2, 3))} {x + 16},10" for x in range(W - 16, -1, -16)) + ' Z" fill="#9cc0dc"/>']
    x = 2.0
    while x < W - 4:
        w_ = R.uniform(4, 9)
        h_ = R.uniform(14, 50)
        body.append(f'<path d="M{n(x)},10 L{n(x + w_)},10 L{n(x + w_ * 0.55)},{n(10 + h_)}Z" fill="url(#ci)"/>')
        x += w_ + R.uniform(2, 12)
    top = strip(W, TOP_H, "".join(body), defs)

    # floor: snow drifts and crystals
    defs = lin("sn", [(0, "#c9e2f4"), (0.25, "#86aecb"), (1, "#2c4f6b")])
    defs += lin("sd", [(0, "#0a1826", 0.1), (1, "#0a1826", 0.9)])
    pts = []
    for x in range(0, W + 1, 32):
        pts.append(f"{x},{n(44 + 10 * math.sin(x / W * 2 * math.pi * 3) + 4 * math.sin(x / W * 2 * math.pi * 7))}")
    body = [f'<path d="M0,{FLOOR_H} L' + " L".join(pts) + f' L{W},{FLOOR_H}Z" fill="url(#sn)"/>']
    for cx in (60, 230, 350, 470):
        for k, (dx, hh, a) in enumerate([(0, 30, 0), (-7, 18, -25), (8, 22, 20)]):
            body.append(f'<path d="M{cx + dx - 4},46 L{cx + dx},{46 - hh} L{cx + dx + 4},46Z" fill="#d0ebff" stroke="#74c0fc" '
                        f'stroke-width="0.8" opacity="0.85" transform="rotate({a} {cx + dx} 46)"/>')
    floor = strip(W, FLOOR_H, "".join(body), defs, "", f'<rect x="0" y="0" width="{W}" height="{FLOOR_H}" fill="url(#sd)"/>')
    light = light_image("#bfe3ff", "#f4fbff", 0.26, 0)
    return back, mid, top, floor, light


# ================================================================ World 4: the lava keep
def world4():
    R = rng(404)
    defs = ""
    # glowing seams behind the basalt
    bg = f'<rect x="0" y="0" width="{W}" height="{SCREEN_H}" fill="#5a1e0c"/>'
    body = [bricks(0, SCREEN_H, 28, 40, 84, "#2e1d19", 0.12, R, bevel=0.25, radius=2.5, gap=2.2)]
    defs += blur("cg", 1.6)
    for _ in range(9):
        x, y = R.uniform(0, W), R.uniform(120, SCREEN_H - 40)
        pts = [(x, y)]
        for _ in range(5):
            x += R.uniform(-7, 7)
            y += R.uniform(6, 12)
            pts.append((x, y))
        line = " ".join(f"{n(a)},{n(b)}" for a, b in pts)
        body.append(f'<polyline points="{line}" fill="none" stroke="#ff6b1a" stroke-width="4" opacity="0.5" filter="url(#cg)"/>')
        body.append(f'<polyline points="{line}" fill="none" stroke="#ffb347" stroke-width="1.4" stroke-linejoin="round"/>')
    # a distant lava fall
    defs += lin("lf", [(0, "#ffd43b"), (0.5, "#ff8a1f"), (1, "#e8590c")], x2=1, y2=0)
    d, g = glow("lfg", 400, 240, 110, "#ff6b1a", 0.35)
    defs += d
    body.append(g)
    body.append(f'<path d="M388,0 Q384,120 392,240 Q398,360 390,{SCREEN_H} L414,{SCREEN_H} Q420,360 414,240 Q408,120 412,0Z" fill="url(#lf)" opacity="0.85"/>')
    body.append(f'<path d="M398,0 Q396,150 402,300 L404,{SCREEN_H}" stroke="#fff3bf" stroke-width="2" opacity="0.6" fill="none"/>')
    d, s = shade(SCREEN_H, 0.6, 0.15, 0.35)
    back = strip(W, SCREEN_H, "".join(body), defs + d, bg, s)

    # mid: obsidian pillars with braziers
    defs = lin("ob", [(0, "#0c0808"), (0.35, "#3a2a2e"), (0.6, "#1e1416"), (1, "#080505")], x2=1, y2=0)
    body = []
    braziers = [(64, 250), (320, 250)]
    for bx, by in braziers:
        d, g = glow(f"bg{bx}", bx, by - 20, 130, "#ff7a1a", 0.45)
        defs += d
        body.append(g)
    for bx, by in braziers:
        body.append(f'<path d="M{bx - 20},{SCREEN_H} L{bx - 16},{by + 22} L{bx + 16},{by + 22} L{bx + 20},{SCREEN_H}Z" fill="url(#ob)"/>')
        body.append(f'<path d="M{bx - 16},{by + 22} L{bx + 16},{by + 22}" stroke="#ff8a2a" stroke-width="1" opacity="0.5"/>')
        body.append(f'<path d="M{bx - 26},{by} L{bx + 26},{by} L{bx + 18},{by + 22} L{bx - 18},{by + 22}Z" fill="#2a1a16" stroke="#0c0808" stroke-width="2"/>')
        body.append(f'<path d="M{bx - 24},{by + 2} L{bx + 24},{by + 2}" stroke="#ff8a2a" stroke-width="1.2" opacity="0.6"/>')
        body.append(flame(bx - 8, by + 1, 1.0) + flame(bx + 8, by + 1, 0.9) + flame(bx, by + 1, 1.5))
        d, g = glow(f"bc{bx}", bx, by - 14, 30, "#fff3bf", 0.45)
        defs += d
        body.append(g)
    for _ in range(40):        # embers rising
        ex, ey = R.uniform(0, W), R.uniform(20, SCREEN_H - 40)
        body.append(f'<circle cx="{n(ex)}" cy="{n(ey)}" r="{n(R.uniform(0.7, 1.8))}" fill="#ffb347" opacity="{n(R.uniform(0.3, 0.85))}"/>')
    mid = strip(W, SCREEN_H, "".join(body), defs)

    # top: stalactites with ember light under their edges
    body = [f'<rect x="0" y="0" width="{W}" height="8" fill="#0c0706"/>']
    x = 0.0
    while x < W - 4:
        w_ = R.uniform(14, 34)
        h_ = R.uniform(16, 54)
        tip = x + w_ * R.uniform(0.35, 0.65)
        body.append(f'<path d="M{n(x)},6 L{n(x + w_)},6 L{n(tip)},{n(6 + h_)}Z" fill="#1a0f0d"/>')
        body.append(f'<path d="M{n(x + w_)},6 L{n(tip)},{n(6 + h_)}" stroke="#ff7a1a" stroke-width="1" opacity="0.45"/>')
        x += w_ * R.uniform(0.6, 1.0)
    top = strip(W, TOP_H, "".join(body), "")

    # floor: a lava river under dark crust
    defs = lin("lv", [(0, "#ffc53b"), (0.12, "#f7821f"), (0.45, "#c2410c"), (1, "#5a1805")])
    pts = " ".join(f"L{x},{n(50 + 4 * math.sin(x / W * 2 * math.pi * 4))}" for x in range(0, W + 1, 16))
    bg = (f'<rect x="0" y="0" width="{W}" height="50" fill="#ff6b1a" opacity="0.08"/>'
          f'<path d="M0,{FLOOR_H} {pts} L{W},{FLOOR_H}Z" fill="url(#lv)"/>')
    body = []
    for _ in range(34):
        cx, cy = R.uniform(0, W), R.uniform(60, 124)
        rx_ = R.uniform(10, 26)
        body.append(f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx_)}" ry="{n(rx_ * 0.28)}" fill="#3a1a10" opacity="0.85"/>')
        body.append(f'<ellipse cx="{n(cx)}" cy="{n(cy - 1)}" rx="{n(rx_ * 0.7)}" ry="{n(rx_ * 0.12)}" fill="#5a2a18"/>')
    for cx in (40, 200, 300, 460):
        body.append(f'<path d="M{cx - 30},{FLOOR_H} L{cx - 22},60 L{cx - 6},48 L{cx + 14},54 L{cx + 28},{FLOOR_H}Z" fill="#140b09"/>')
        body.append(f'<path d="M{cx - 22},60 L{cx - 6},48 L{cx + 14},54" stroke="#ff8a2a" stroke-width="1.2" fill="none" opacity="0.6"/>')
    floor = strip(W, FLOOR_H, "".join(body), defs, bg)
    light = light_image("#ff5a1f", "#ffc58a", 0.34, 0)
    return back, mid, top, floor, light


# ================================================================ layout
# How a background scene puts the strips into its parallax node "Parallax_1":
# each strip twice, side by side (centres at x 256 and 768, anchor in the
# middle), with the node's wrap [-256, 768) so that a copy leaving at the left
# comes back at the right just as the other one covers the screen. The far
# wall drifts slowest, the near floor fastest (parallaxRatio on the node's
# speed). The light stands outside the node.
LAYOUT = {
    "strips": [
        {"image": "Back", "y": SCREEN_H / 2, "width": W, "height": SCREEN_H, "parallaxRatio": 0.25},
        {"image": "Mid", "y": SCREEN_H / 2, "width": W, "height": SCREEN_H, "parallaxRatio": 0.5},
        {"image": "Top", "y": TOP_H / 2, "width": W, "height": TOP_H, "parallaxRatio": 0.8},
        {"image": "Floor", "y": SCREEN_H - FLOOR_H / 2, "width": W, "height": FLOOR_H, "parallaxRatio": 1.0},
    ],
    "copiesAtX": [W / 2, 3 * W / 2],
    "wrap": [-W / 2, 3 * W / 2],
    "light": {"image": "Licht", "width": LIGHT, "height": LIGHT, "x": 160, "y": 192, "anchor": [0.5, 0.433333],
              "note": "at scale 1 its bounds already cover the whole 320 x 480 screen about the level"},
    "lightBlend": {"World01": "add", "World02": "normal", "World03": "normal", "World04": "add"},
}


def main():
    worlds = [world1, world2, world3, world4]
    for i, make in enumerate(worlds, start=1):
        back, mid, top, floor, light = make()
        base = f"World{i:02d}"
        for name, text in (("Back", back), ("Mid", mid), ("Top", top), ("Floor", floor), ("Licht", light)):
            write_image_svg(f"{base}/{name}", text)
    layout = dict(LAYOUT)
    layout["worlds"] = {f"World{i:02d}": {"images": f"World{i:02d}/"} for i in range(1, 5)}
    write_text(os.path.join(ART, "worlds-layout.json"), json.dumps(layout, indent=2) + "\n")
    print("worlds: 4 x 5 images")


if __name__ == "__main__":
    main()
