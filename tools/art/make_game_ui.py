#!/usr/bin/env python3
"""The control images shown over a level while it is played, under
art/Images/Game/:

  Button_Pause, Button_Play (44 x 50)   round riveted steel buttons standing a
                                        little proud of the wall, with a pause
                                        or play mark
  Button_Again, Button_Stop (44 x 44)   the two smaller buttons of the pause:
                                        a circular arrow (restart) and a white
                                        flag (give up)
  Button_Zeit (80 x 16)                 the dark riveted plate under the level
                                        clock, a stopwatch at its left end and a
                                        sunken window for the best time

The marks are warm white with a bold ink outline and a drop shadow, so they
read on the dark cell walls as well as in the lamp light. The halt button is
the only red, octagonal control; these stay steel-grey and round.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import PAL, n, svg, lin, rad, blur, write_image_svg  # noqa: E402

INK = PAL["ink"]
MARK = "#fff8e8"           # the warm white of the marks
MARK_LO = "#d9cdb4"        # its shaded foot


# ---------------------------------------------------------------- the round button
def button(w, h, r, depth, mark, p="b"):
    """A round steel button of radius r, its face centred horizontally and its
    plinth showing `depth` points below it; `mark(cx, cy)` draws the sign."""
    cx = w / 2
    cy = r + 1.6
    cap = r - 5.2                      # the raised cap inside the bezel ring
    defs = lin(p + "bz", [(0, PAL["steel_hi"]), (0.45, PAL["steel"]), (1, PAL["steel_lo"])])
    defs += lin(p + "pl", [(0, "#2a3037"), (1, "#15181d")])
    defs += rad(p + "cp", [(0, "#9aa6b3"), (0.45, "#5d6874"), (1, "#2b323b")], cx=0.38, cy=0.3, r=0.8)
    defs += rad(p + "wl", [(0, "#07080a"), (0.8, "#121418"), (1, "#2a2e36")])
    defs += blur(p + "sh", 1.1)
    defs += blur(p + "ms", 0.6)
    parts = [
        # a soft shadow on the wall behind it, then the plinth and the bezel
        f'<circle cx="{n(cx)}" cy="{n(cy + depth + 0.8)}" r="{n(r + 0.3)}" fill="#000000" opacity="0.5" filter="url(#{p}sh)"/>',
        f'<circle cx="{n(cx)}" cy="{n(cy + depth)}" r="{n(r)}" fill="url(#{p}pl)" stroke="{INK}" stroke-width="1.5"/>',
        f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="url(#{p}bz)" stroke="{INK}" stroke-width="1.5"/>',
        # lamp light on the upper rim
        f'<path d="M{n(cx - (r - 1.6) * 0.8)},{n(cy - (r - 1.6) * 0.6)} A{n(r - 1.6)},{n(r - 1.6)} 0 0 1 '
        f'{n(cx + (r - 1.6) * 0.8)},{n(cy - (r - 1.6) * 0.6)}" fill="none" stroke="{PAL["warm_hi"]}" '
        f'stroke-width="1.1" stroke-linecap="round" opacity="0.55"/>',
    ]
    for i in range(4):
        a = math.radians(45 + i * 90)
        x, y = cx + (r - 2.6) * math.cos(a), cy + (r - 2.6) * math.sin(a)
        parts.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="1.25" fill="{PAL["steel_lo"]}"/>'
                     f'<circle cx="{n(x - 0.3)}" cy="{n(y - 0.3)}" r="0.6" fill="#ffffff" opacity="0.85"/>')
    parts += [
        # the dark well, the cap's side and its face
        f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(cap + 1.4)}" fill="url(#{p}wl)"/>',
        f'<circle cx="{n(cx)}" cy="{n(cy + 1.3)}" r="{n(cap)}" fill="#1b1f25" stroke="{INK}" stroke-width="1"/>',
        f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(cap)}" fill="url(#{p}cp)" stroke="{INK}" stroke-width="1"/>',
        f'<path d="M{n(cx - cap * 0.72)},{n(cy - cap * 0.35)} Q{n(cx - cap * 0.45)},{n(cy - cap * 0.86)} '
        f'{n(cx + cap * 0.2)},{n(cy - cap * 0.82)}" fill="none" stroke="#ffffff" stroke-width="1.3" '
        f'stroke-linecap="round" opacity="0.5"/>',
    ]
    shape = mark(cx, cy)
    # the mark: a blurred shadow below, its ink outline, then its face
    parts.append(f'<g transform="translate(0,1.4)" opacity="0.6" filter="url(#{p}ms)">{shape("#000000", "#000000", 2.6)}</g>')
    parts.append(shape(MARK, INK, 2.4))
    return svg(w, h, "".join(parts), defs)


def bars_mark(cx, cy):
    """Pause: two upright bars."""
    def draw(fill, stroke, sw):
        out = ""
        for dx in (-3.6, 3.6):
            out += (f'<rect x="{n(cx + dx - 2.2)}" y="{n(cy - 6.2)}" width="4.4" height="12.4" rx="1.3" '
                    f'fill="{fill}" stroke="{stroke}" stroke-width="{n(sw)}" paint-order="stroke"/>')
        return out
    return draw


def play_mark(cx, cy):
    """Play: a triangle pointing right, rounded at its corners, its centroid
    on the centre."""
    s = 7.4
    pts = [(cx - s * 0.5 + 0.9, cy - s * 0.87), (cx + s + 0.9, cy), (cx - s * 0.5 + 0.9, cy + s * 0.87)]
    d = "M" + " L".join(f"{n(x)},{n(y)}" for x, y in pts) + "Z"

    def draw(fill, stroke, sw):
        # the round join of a fill-coloured stroke rounds the corners; the ink goes around that
        return (f'<path d="{d}" fill="{stroke}" stroke="{stroke}" stroke-width="{n(sw + 2.2)}" stroke-linejoin="round"/>'
                f'<path d="{d}" fill="{fill}" stroke="{fill}" stroke-width="2.2" stroke-linejoin="round"/>')
    return draw


def again_mark(cx, cy):
    """Again: an arrow running clockwise round a circle, open at the top, its
    head at the upper left pointing on into the gap."""
    r = 7.4
    a0, ae = math.radians(-28), math.radians(200)      # screen angles, y down: growing means clockwise
    arc = (f"M{n(cx + r * math.cos(a0))},{n(cy + r * math.sin(a0))} "
           f"A{n(r)},{n(r)} 0 1 1 {n(cx + r * math.cos(ae))},{n(cy + r * math.sin(ae))}")
    ah = ae + math.radians(8)                          # the head's base, a little on from the line's end
    dx, dy = -math.sin(ah), math.cos(ah)               # the clockwise direction there
    px, py = math.cos(ah), math.sin(ah)                # outwards
    bx, by = cx + r * math.cos(ah), cy + r * math.sin(ah)
    L, W = 5.8, 3.7
    head = (f"M{n(bx + dx * L)},{n(by + dy * L)} "
            f"L{n(bx + px * W)},{n(by + py * W)} "
            f"L{n(bx - px * W)},{n(by - py * W)}Z")

    def draw(fill, stroke, sw):
        return (f'<path d="{arc}" fill="none" stroke="{stroke}" stroke-width="{n(2.6 + sw)}" stroke-linecap="round"/>'
                f'<path d="{head}" fill="{stroke}" stroke="{stroke}" stroke-width="{n(sw + 1)}" stroke-linejoin="round"/>'
                f'<path d="{arc}" fill="none" stroke="{fill}" stroke-width="2.6" stroke-linecap="round"/>'
                f'<path d="{head}" fill="{fill}" stroke="{fill}" stroke-width="1" stroke-linejoin="round"/>')
    return draw


def flag_mark(cx, cy):
    """Stop: a white flag waving from a short pole, the sign of giving up."""
    px = cx - 5.6
    top, foot = cy - 8.2, cy + 8.4
    flag = (f"M{n(px)},{n(top + 0.6)} "
            f"C{n(px + 3.4)},{n(top - 1.6)} {n(px + 6.4)},{n(top + 2.4)} {n(px + 11.6)},{n(top + 0.4)} "
            f"L{n(px + 11.6)},{n(top + 9.2)} "
            f"C{n(px + 6.4)},{n(top + 11.2)} {n(px + 3.4)},{n(top + 7.2)} {n(px)},{n(top + 9.4)}Z")

    def draw(fill, stroke, sw):
        pole = (f'<path d="M{n(px)},{n(top - 0.6)} V{n(foot)}" stroke="{stroke}" stroke-width="{n(2.2 + sw)}" '
                f'stroke-linecap="round"/>')
        if fill == stroke:
            return pole + f'<path d="{flag}" fill="{stroke}" stroke="{stroke}" stroke-width="{n(sw)}" stroke-linejoin="round"/>'
        return (pole + f'<path d="{flag}" fill="{stroke}" stroke="{stroke}" stroke-width="{n(sw)}" stroke-linejoin="round"/>'
                f'<path d="M{n(px)},{n(top - 0.6)} V{n(foot)}" stroke="{PAL["warm"]}" stroke-width="2.2" stroke-linecap="round"/>'
                f'<path d="{flag}" fill="{fill}"/>'
                f'<path d="M{n(px + 3)},{n(top + 6.6)} C{n(px + 5.5)},{n(top + 8.6)} {n(px + 8)},{n(top + 8.4)} '
                f'{n(px + 10.8)},{n(top + 7.6)}" fill="none" stroke="{MARK_LO}" stroke-width="1.1" stroke-linecap="round"/>')
    return draw


# ---------------------------------------------------------------- the clock plate
def time_plate(w=80, h=16, p="z"):
    """A slim dark steel strip with a rivet at its right end, a stopwatch at
    its left end and a sunken window, where the best time stands, between."""
    defs = lin(p + "pl", [(0, "#4a515b"), (0.35, "#2c3139"), (1, "#15181d")])
    defs += lin(p + "wn", [(0, "#050607"), (1, "#15171b")])
    defs += rad(p + "fc", [(0, "#fffaf0"), (0.7, PAL["hero_mid"]), (1, PAL["hero_lo"])], cx=0.4, cy=0.35, r=0.75)
    defs += lin(p + "rm", [(0, PAL["steel_hi"]), (1, PAL["steel_lo"])])
    wx0, wx1 = 15.5, w - 7.5
    parts = [
        f'<rect x="0.75" y="1.25" width="{n(w - 1.5)}" height="{n(h - 2)}" rx="4.5" fill="url(#{p}pl)" '
        f'stroke="{INK}" stroke-width="1.5"/>',
        f'<path d="M15,2.6 H{n(w - 4.5)}" stroke="{PAL["warm_hi"]}" stroke-width="0.8" stroke-linecap="round" opacity="0.45"/>',
        # the window
        f'<rect x="{n(wx0)}" y="3.6" width="{n(wx1 - wx0)}" height="{n(h - 7.2)}" rx="2.2" fill="url(#{p}wn)" '
        f'stroke="#000000" stroke-width="0.6"/>',
        f'<path d="M{n(wx0 + 1.6)},{n(h - 3.3)} H{n(wx1 - 1.6)}" stroke="{PAL["steel"]}" stroke-width="0.6" opacity="0.6"/>',
    ]
    # rivet at the right end
    x, y = w - 4, h / 2
    parts.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="1.35" fill="{PAL["steel_lo"]}" stroke="#000000" stroke-width="0.3"/>'
                 f'<circle cx="{n(x - 0.35)}" cy="{n(y - 0.35)}" r="0.65" fill="#ffffff" opacity="0.8"/>')
    # the stopwatch: crown and side button, steel rim, warm face, hands
    c, cyw, rw = 8.0, 8.9, 5.1
    parts += [
        f'<rect x="{n(c - 1.3)}" y="1.5" width="2.6" height="2.4" rx="0.6" fill="url(#{p}rm)" stroke="{INK}" stroke-width="0.7"/>',
        f'<path d="M{n(c + 3.3)},{n(cyw - 4.7)} l1.6,1.6" stroke="{INK}" stroke-width="2.1" stroke-linecap="round"/>'
        f'<path d="M{n(c + 3.3)},{n(cyw - 4.7)} l1.6,1.6" stroke="{PAL["steel_hi"]}" stroke-width="0.9" stroke-linecap="round"/>',
        f'<circle cx="{n(c)}" cy="{n(cyw)}" r="{n(rw)}" fill="url(#{p}rm)" stroke="{INK}" stroke-width="0.9"/>',
        f'<circle cx="{n(c)}" cy="{n(cyw)}" r="{n(rw - 1.3)}" fill="url(#{p}fc)"/>',
    ]
    for i in range(4):
        a = math.radians(i * 90)
        parts.append(f'<path d="M{n(c + 3.1 * math.cos(a))},{n(cyw + 3.1 * math.sin(a))} '
                     f'L{n(c + 2.4 * math.cos(a))},{n(cyw + 2.4 * math.sin(a))}" stroke="{INK}" stroke-width="0.5"/>')
    parts += [
        f'<path d="M{n(c)},{n(cyw)} L{n(c)},{n(cyw - 2.7)}" stroke="{INK}" stroke-width="0.75" stroke-linecap="round"/>',
        f'<path d="M{n(c)},{n(cyw)} L{n(c + 1.9)},{n(cyw + 0.9)}" stroke="{PAL["red"]}" stroke-width="0.7" stroke-linecap="round"/>',
        f'<circle cx="{n(c)}" cy="{n(cyw)}" r="0.6" fill="{INK}"/>',
    ]
    return svg(w, h, "".join(parts), defs)


def main():
    out = {
        "Button_Pause": button(44, 50, 19.4, 4.6, bars_mark, p="pa"),
        "Button_Play": button(44, 50, 19.4, 4.6, play_mark, p="pl"),
        "Button_Again": button(44, 44, 18.4, 2.6, again_mark, p="ag"),
        "Button_Stop": button(44, 44, 18.4, 2.6, flag_mark, p="st"),
        "Button_Zeit": time_plate(),
    }
    for name, text in out.items():
        write_image_svg(f"Game/{name}", text)
    print(f"game controls: {len(out)}")


if __name__ == "__main__":
    main()
