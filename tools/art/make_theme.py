#!/usr/bin/env python3
"""The dialog theme "theme_7": its SVG sources under art/themes/theme_7/ and
the images under resources/themes/theme_7/ (the plain size, and "@2x" and
"-hd" at twice the size), rasterised here with rsvg-convert.

  gfx_widgets (200 x 200)  five rows of five 40-point cells, numbered from 1
                           row by row:
                             1  2  3    the panel's top-left corner, top edge,
                                        top-right corner
                             6  7  8    its left edge, background, right edge
                            11 12 13    its bottom corners and bottom edge
                            16 17 18    a pressed button: left end, middle,
                                        right end
                            21 22 23    a button: left end, middle, right end
                           The other cells stay empty. The panel and each
                           button are drawn as one piece over their cells, so
                           the cells meet without a seam; the middle cells
                           carry nothing that may not be stretched.
  gfx_mask (16 x 16)       white rounded square on black
  gfx_icons (128 x 64)     eight 32-point icons: info, warning, question,
                           yes, no, star, lock, cup

The panel is a dark riveted steel plate: an ink outline, a bevelled steel rim
12 points wide with the lamp's warm light along its top, three rivets in each
corner, and a sunken dark field that warms towards its middle. A button is a
brass plate lit by the lamp, standing on its own dark foot; pressed, it has
sunk 2 points onto the foot and lies in shade. Captions are black on the
brass, texts white on the steel.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import ART, PAL, RESOURCES, n, svg, lin, rad, write_text, rasterise  # noqa: E402

THEME = "theme_7"
SRC = os.path.join(ART, "themes", THEME)
OUT = os.path.join(RESOURCES, "themes", THEME)
INK = PAL["ink"]
CELL = 40


# ---------------------------------------------------------------- pieces
def rivet(x, y, r=2.4):
    return (f'<circle cx="{n(x)}" cy="{n(y + 0.6)}" r="{n(r)}" fill="#000000" opacity="0.45"/>'
            f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(r)}" fill="{PAL["steel_lo"]}" stroke="{INK}" stroke-width="0.8"/>'
            f'<circle cx="{n(x - r * 0.12)}" cy="{n(y - r * 0.12)}" r="{n(r * 0.62)}" fill="{PAL["steel"]}"/>'
            f'<circle cx="{n(x - r * 0.3)}" cy="{n(y - r * 0.3)}" r="{n(r * 0.3)}" fill="{PAL["warm_hi"]}" opacity="0.9"/>')


def panel(x0, y0, size=120, p="pn"):
    """The window: one 120-point plate over cells 1-3, 6-8 and 11-13."""
    s = size
    rim = 12
    defs = lin(p + "rm", [(0, "#6b747f"), (0.18, "#4f5761"), (0.8, "#363c45"), (1, "#22262c")])
    defs += rad(p + "fd", [(0, "#3a3125"), (0.5, "#2a2927"), (0.85, "#1e2126"), (1, "#171a1f")],
                cx=x0 + s / 2, cy=y0 + s / 2, r=s / 2 - rim, units="userSpaceOnUse")
    defs += lin(p + "is", [(0, "#000000", 0.55), (1, "#000000", 0)])
    parts = [
        # the steel rim, its ink outline inside the piece
        f'<rect x="{n(x0 + 1)}" y="{n(y0 + 1)}" width="{n(s - 2)}" height="{n(s - 2)}" rx="8" '
        f'fill="url(#{p}rm)" stroke="{INK}" stroke-width="2"/>',
        # lamp light along the top of the rim, a cooler glint down the left side
        f'<path d="M{n(x0 + 8)},{n(y0 + 3.1)} H{n(x0 + s - 8)}" stroke="{PAL["warm_hi"]}" stroke-width="1.2" '
        f'stroke-linecap="round" opacity="0.7"/>',
        f'<path d="M{n(x0 + 3.1)},{n(y0 + 9)} V{n(y0 + s - 9)}" stroke="{PAL["steel_hi"]}" stroke-width="0.8" '
        f'opacity="0.35"/>',
        f'<path d="M{n(x0 + 8)},{n(y0 + s - 3.1)} H{n(x0 + s - 8)}" stroke="#000000" stroke-width="1" opacity="0.35"/>',
        # the sunken field: its bevel, then the field
        f'<rect x="{n(x0 + rim - 1.5)}" y="{n(y0 + rim - 1.5)}" width="{n(s - 2 * rim + 3)}" '
        f'height="{n(s - 2 * rim + 3)}" rx="4" fill="{PAL["steel_hi"]}" opacity="0.35"/>',
        f'<rect x="{n(x0 + rim - 0.75)}" y="{n(y0 + rim - 0.75)}" width="{n(s - 2 * rim + 1.5)}" '
        f'height="{n(s - 2 * rim + 1.5)}" rx="3.5" fill="url(#{p}fd)" stroke="{INK}" stroke-width="1.5"/>',
        # shade under the rim's upper edge
        f'<rect x="{n(x0 + rim)}" y="{n(y0 + rim)}" width="{n(s - 2 * rim)}" height="4" fill="url(#{p}is)"/>',
    ]
    # three rivets in every corner, all inside the corner cells
    for cx, sx in ((x0, 1), (x0 + s, -1)):
        for cy, sy in ((y0, 1), (y0 + s, -1)):
            for dx, dy in ((6.5, 6.5), (24, 6), (6, 24)):
                parts.append(rivet(cx + sx * dx, cy + sy * dy))
    return "".join(parts), defs


def button(x0, y0, pressed, w=120, p="bt"):
    """A button over three cells: brass plate on a dark foot; pressed, the
    plate has sunk onto the foot."""
    drop = 2 if pressed else 0
    if pressed:
        face = [(0, "#f2b862"), (0.5, "#d98a34"), (1, "#b56a24")]
    else:
        face = [(0, PAL["warm_hi"]), (0.45, PAL["warm"]), (1, "#e3953a")]
    defs = lin(p + "fc", face)
    defs += lin(p + "ft", [(0, "#7a4b17"), (1, "#4a2b0c")])
    parts = [
        # the foot: what shows under the plate
        f'<rect x="{n(x0 + 1)}" y="{n(y0 + 6)}" width="{n(w - 2)}" height="32" rx="10" fill="url(#{p}ft)" '
        f'stroke="{INK}" stroke-width="1.5"/>',
        # the plate
        f'<rect x="{n(x0 + 1)}" y="{n(y0 + 3 + drop)}" width="{n(w - 2)}" height="32" rx="10" fill="url(#{p}fc)" '
        f'stroke="{INK}" stroke-width="1.5"/>',
    ]
    if pressed:
        # in shade: a dark line under its upper edge
        parts.append(f'<path d="M{n(x0 + 9)},{n(y0 + 7.4)} H{n(x0 + w - 9)}" stroke="#5a3510" stroke-width="1.4" '
                     f'stroke-linecap="round" opacity="0.45"/>')
    else:
        # lamp light on its upper edge and a soft glint on the face
        parts.append(f'<path d="M{n(x0 + 9)},{n(y0 + 5.6)} H{n(x0 + w - 9)}" stroke="#ffffff" stroke-width="1.3" '
                     f'stroke-linecap="round" opacity="0.7"/>')
    parts.append(f'<path d="M{n(x0 + 9)},{n(y0 + 33.2 + drop)} H{n(x0 + w - 9)}" stroke="#8a5419" stroke-width="1" '
                 f'stroke-linecap="round" opacity="0.6"/>')
    for x in (x0 + 10, x0 + w - 10):
        parts.append(rivet(x, y0 + 19 + drop, 2.2))
    return "".join(parts), defs


def widgets():
    body, defs = panel(0, 0)
    b, d = button(0, 3 * CELL, True, p="bp")
    body += b
    defs += d
    b, d = button(0, 4 * CELL, False, p="bn")
    body += b
    defs += d
    return svg(5 * CELL, 5 * CELL, body, defs)


def mask():
    return svg(16, 16, '<rect width="16" height="16" fill="#000000"/>'
                       '<rect x="3" y="3" width="10" height="10" rx="3" fill="#ffffff"/>')


# ---------------------------------------------------------------- icons
def disc(cx, cy, fill, fill_lo, p):
    defs = rad(p, [(0, fill), (1, fill_lo)], cx=0.38, cy=0.32, r=0.8)
    return (f'<circle cx="{n(cx)}" cy="{n(cy + 1)}" r="13" fill="#000000" opacity="0.4"/>'
            f'<circle cx="{n(cx)}" cy="{n(cy)}" r="13" fill="url(#{p})" stroke="{INK}" stroke-width="1.5"/>'
            f'<path d="M{n(cx - 8)},{n(cy - 6)} Q{n(cx - 4)},{n(cy - 11)} {n(cx + 3)},{n(cy - 10.5)}" fill="none" '
            f'stroke="#ffffff" stroke-width="1.2" stroke-linecap="round" opacity="0.45"/>'), defs


def mark(d, cx, cy, fill="#fff8e8", width=3.2, cap="round", filled=False):
    """A sign drawn twice: its ink outline, then its face."""
    t = f'transform="translate({n(cx)},{n(cy)})"'
    if filled:
        return (f'<path {t} d="{d}" fill="{INK}" stroke="{INK}" stroke-width="2.4" stroke-linejoin="round"/>'
                f'<path {t} d="{d}" fill="{fill}"/>')
    return (f'<path {t} d="{d}" fill="none" stroke="{INK}" stroke-width="{n(width + 2.4)}" stroke-linecap="{cap}" '
            f'stroke-linejoin="round"/>'
            f'<path {t} d="{d}" fill="none" stroke="{fill}" stroke-width="{n(width)}" stroke-linecap="{cap}" '
            f'stroke-linejoin="round"/>')


def icons():
    parts, defs = [], ""
    centres = [(16 + 32 * (i % 4), 16 + 32 * (i // 4)) for i in range(8)]

    def add(body, d=""):
        nonlocal defs
        parts.append(body)
        defs += d

    # info: a steel disc with an "i"
    cx, cy = centres[0]
    b, d = disc(cx, cy, "#8d99a6", PAL["steel_lo"], "ic0")
    add(b + mark("M0,-1 V6", cx, cy) + mark("M0,-6.2 V-6", cx, cy, width=3.6), d)
    # warning: an orange triangle with "!"
    cx, cy = centres[1]
    tri = f"M{n(cx)},{n(cy - 12)} L{n(cx + 13)},{n(cy + 10)} L{n(cx - 13)},{n(cy + 10)}Z"
    d = lin("ic1", [(0, PAL["gold"]), (1, PAL["orange"])])
    add(f'<path d="{tri}" fill="url(#ic1)" stroke="{INK}" stroke-width="1.6" stroke-linejoin="round"/>'
           + f'<path d="M{n(cx)},{n(cy - 5)} V{n(cy + 2)}" stroke="{INK}" stroke-width="2.8" stroke-linecap="round"/>'
           + f'<circle cx="{n(cx)}" cy="{n(cy + 6.3)}" r="1.7" fill="{INK}"/>', d)
    # question: a steel disc with "?"
    cx, cy = centres[2]
    b, d = disc(cx, cy, "#8d99a6", PAL["steel_lo"], "ic2")
    add(b + mark("M-4,-3.5 C-4,-9 4,-9 4,-4 C4,-0.5 0,-0.5 0,3", cx, cy, width=2.8)
           + mark("M0,7 V7.2", cx, cy, width=3.4), d)
    # yes: a green disc with a tick
    cx, cy = centres[3]
    b, d = disc(cx, cy, PAL["lime"], PAL["lime_lo"], "ic3")
    add(b + mark("M-6,0 L-1.5,5 L6.5,-5", cx, cy), d)
    # no: a red disc with a cross
    cx, cy = centres[4]
    b, d = disc(cx, cy, PAL["red"], PAL["red_lo"], "ic4")
    add(b + mark("M-5,-5 L5,5 M5,-5 L-5,5", cx, cy), d)
    # star: gold
    cx, cy = centres[5]
    pts = []
    for k in range(10):
        r = 13 if k % 2 == 0 else 5.6
        a = math.radians(-90 + k * 36)
        pts.append(f"{n(r * math.cos(a))},{n(1 + r * math.sin(a))}")
    d = lin("ic5", [(0, PAL["gold_hi"]), (0.5, PAL["gold"]), (1, PAL["gold_lo"])])
    add(f'<path transform="translate({n(cx)},{n(cy)})" d="M{" L".join(pts)}Z" fill="url(#ic5)" '
           f'stroke="{INK}" stroke-width="1.6" stroke-linejoin="round"/>', d)
    # lock: a steel padlock with a warm keyhole
    cx, cy = centres[6]
    d = lin("ic6", [(0, PAL["steel_hi"]), (1, PAL["steel_lo"])])
    add(f'<path d="M{n(cx - 6)},{n(cy - 1)} V{n(cy - 6)} A6,6 0 0 1 {n(cx + 6)},{n(cy - 6)} V{n(cy - 1)}" '
           f'fill="none" stroke="{INK}" stroke-width="5"/>'
           f'<path d="M{n(cx - 6)},{n(cy - 1)} V{n(cy - 6)} A6,6 0 0 1 {n(cx + 6)},{n(cy - 6)} V{n(cy - 1)}" '
           f'fill="none" stroke="{PAL["steel_hi"]}" stroke-width="2.4"/>'
           f'<rect x="{n(cx - 10)}" y="{n(cy - 2)}" width="20" height="15" rx="3" fill="url(#ic6)" '
           f'stroke="{INK}" stroke-width="1.6"/>'
           f'<circle cx="{n(cx)}" cy="{n(cy + 4)}" r="2.2" fill="{PAL["warm"]}" stroke="{INK}" stroke-width="0.8"/>'
           f'<path d="M{n(cx)},{n(cy + 5)} V{n(cy + 9)}" stroke="{INK}" stroke-width="1.6" stroke-linecap="round"/>', d)
    # cup: a gold trophy
    cx, cy = centres[7]
    d = lin("ic7", [(0, PAL["gold_hi"]), (0.5, PAL["gold"]), (1, PAL["gold_lo"])], x1=0, y1=0, x2=1, y2=0)
    cup = (f"M{n(cx - 8)},{n(cy - 11)} H{n(cx + 8)} V{n(cy - 5)} C{n(cx + 8)},{n(cy + 2)} {n(cx + 3)},{n(cy + 3)} "
           f"{n(cx + 2)},{n(cy + 5)} V{n(cy + 8)} H{n(cx + 6)} V{n(cy + 12)} H{n(cx - 6)} V{n(cy + 8)} "
           f"H{n(cx - 2)} V{n(cy + 5)} C{n(cx - 3)},{n(cy + 3)} {n(cx - 8)},{n(cy + 2)} {n(cx - 8)},{n(cy - 5)}Z")
    handles = (f"M{n(cx - 8)},{n(cy - 8)} H{n(cx - 12)} C{n(cx - 12)},{n(cy - 2)} {n(cx - 9)},{n(cy - 1)} "
               f"{n(cx - 7)},{n(cy - 1)} M{n(cx + 8)},{n(cy - 8)} H{n(cx + 12)} C{n(cx + 12)},{n(cy - 2)} "
               f"{n(cx + 9)},{n(cy - 1)} {n(cx + 7)},{n(cy - 1)}")
    add(f'<path d="{handles}" fill="none" stroke="{INK}" stroke-width="3.6"/>'
           f'<path d="{handles}" fill="none" stroke="{PAL["gold"]}" stroke-width="1.6"/>'
           f'<path d="{cup}" fill="url(#ic7)" stroke="{INK}" stroke-width="1.5" stroke-linejoin="round"/>', d)
    return svg(128, 64, "".join(parts), defs)


def main():
    images = {"gfx_widgets": widgets(), "gfx_mask": mask(), "gfx_icons": icons()}
    for name, text in images.items():
        src = os.path.join(SRC, name + ".svg")
        write_text(src, text)
        base = os.path.join(OUT, name)
        rasterise(src, base + ".png", 1)
        rasterise(src, base + "@2x.png", 2)
        rasterise(src, base + "-hd.png", 2)
    print(f"dialog theme {THEME}: {len(images)} images")


if __name__ == "__main__":
    main()
