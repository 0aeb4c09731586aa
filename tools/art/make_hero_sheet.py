#!/usr/bin/env python3
"""Frames of the hero sheet "HeroAnimations" (document SH_Hero.pshs): the eye
overlay and its animation, the frozen eye, the burst of a dying hero, the halt
button with its press and release, the glimmer over a held button and the
finger marker. pack_sheets.py packs them."""
import math
import sys
import os

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import PAL, Sheet, svg, n, rad, lin, blur, mix, star, rng  # noqa: E402
import hero_shapes as hs  # noqa: E402

EYE = 24          # the eye overlay covers the 24-point hero
EYE_MS = 50
BURST = 40
BUTTON = 112      # halt button frames; the button is centred, the count badge at (+43, +37)
BC = BUTTON / 2
GLIMMER = 96      # glimmer frames, centred like the button


# ---------------------------------------------------------------- the eye
def eye_state(f):
    """Eye arguments of HeroEyeAnim frame f (1-based). Frames 1-96 are the
    everyday loop (blinks and glances); from 97 on the hero has just come out
    of a portal: wide-eyed, dizzy, shaking it off."""
    st = {"lid": 0.12, "look": (0.0, 0.0), "mouth": "smile"}

    def ramp(a, b, t0, t1, x):
        return a + (b - a) * max(0.0, min(1.0, (x - t0) / (t1 - t0)))

    blinks = {21: 0.6, 22: 1.0, 23: 0.55, 61: 0.6, 62: 1.0, 63: 0.5,
              89: 0.6, 90: 1.0, 91: 0.55, 92: 0.2, 93: 1.0, 94: 0.5}
    if f in blinks:
        st["lid"] = blinks[f]
    if 41 <= f <= 56:          # a glance to the right and back
        x = ramp(0, 2.3, 41, 44, f) if f <= 50 else ramp(2.3, 0, 51, 55, f)
        st["look"] = (x, 0.2)
    if 66 <= f <= 88:          # up to the left, then down, a little sleepy
        if f <= 76:
            t = ramp(0, 1, 66, 69, f) if f <= 74 else ramp(1, 0, 74, 76, f)
            st["look"] = (-1.9 * t, -1.7 * t)
            st["brow"] = 0.6 * t
        else:
            t = ramp(0, 1, 77, 80, f) if f <= 85 else ramp(1, 0, 85, 88, f)
            st["look"] = (0.3 * t, 2.0 * t)
            st["lid"] = 0.12 + 0.25 * t
            st["mouth"] = "flat" if t > 0.5 else "smile"
    if f >= 97:                # out of a portal
        g = f - 97
        if g < 3:
            st.update(lid=0.0, pupil=0.55, mouth="o", wide=1.08)
        elif g < 15:
            st.update(lid=0.18, dizzy=(g - 3) * 48.0, mouth="wave")
        elif g < 18:
            st.update(lid=[0.6, 1.0, 0.55][g - 15], mouth="flat")
        elif g < 22:
            st.update(look=(1.6 if g % 2 == 0 else -1.6, 0.0), mouth="flat")
    return st


def eye_frame(p, **st):
    c = EYE / 2
    d, b = hs.overlay(p, c, c, **st)
    return svg(EYE, EYE, b, d)


def frozen_frame():
    c = EYE / 2
    d, b = hs.frost("fz", c, c)
    return svg(EYE, EYE, b, d)


# ---------------------------------------------------------------- the burst
def burst_frame(f):
    """Frame f (1..12) of HeroExplodes: the hero swells, flashes and flies to
    bits; the stripes of the suit tumble outward."""
    c = BURST / 2
    R = rng(77)
    defs = rad("fl", [(0, "#ffffff", 1), (0.35, PAL["warm_hi"], 0.9), (1, PAL["orange"], 0)])
    parts = []
    if f <= 3:
        if f == 3:
            parts.append(f'<circle cx="{c}" cy="{c}" r="19" fill="url(#fl)"/>')
            parts.append(f'<path d="{star(c, c, 19.5, 6, 8, 11)}" fill="#ffffff" opacity="0.85"/>')
        sc = [1.0, 1.12, 1.22][f - 1]
        sq = [1.0, 0.92, 1.06][f - 1]
        d, b = hs.hero("h", c, c, scale=sc, squash=sq, lid=0.0, pupil=0.5, mouth="o", wide=1.1)
        defs += d
        parts.append(b)
        if f == 2:
            parts.append(f'<path d="M{c - 3},{c - 12} l2,4 -2,3 3,4 M{c + 9},{c + 3} l-4,1 -1,4" '
                         f'fill="none" stroke="{PAL["ink"]}" stroke-width="0.9" stroke-linecap="round"/>')
        return svg(BURST, BURST, "".join(parts), defs)
    t = (f - 4) / 8.0                         # 0 .. 1 over frames 4..12
    fade = 1.0 - 0.75 * t
    if f <= 6:
        parts.append(f'<circle cx="{c}" cy="{c}" r="{n(19 - 5 * (f - 4))}" fill="url(#fl)" opacity="{n(1 - (f - 4) * 0.3)}"/>')
    # eight shards of the suit
    for i in range(8):
        a = math.radians(i * 45 + R.uniform(-12, 12))
        dist = 5 + 10.5 * (1 - (1 - t) ** 2)
        x, y = c + dist * math.cos(a), c + dist * math.sin(a)
        rot = (i * 45) + (1 if i % 2 else -1) * 220 * t
        s = 5.2 * (1 - 0.35 * t)
        col = PAL["stripe"] if i % 3 == 1 else PAL["hero"]
        parts.append(
            f'<path d="M0,{n(-s)} L{n(s * 0.9)},{n(s * 0.5)} L{n(-s * 0.8)},{n(s * 0.7)}Z" '
            f'transform="translate({n(x)},{n(y)}) rotate({n(rot)})" fill="{col}" stroke="{PAL["ink"]}" '
            f'stroke-width="0.8" stroke-linejoin="round" opacity="{n(fade)}"/>')
    # the eye pops and spins away, crossed out
    es = 1.0 - 0.45 * t
    ex, ey = c, c - 2 - 5 * t
    parts.append(
        f'<g transform="translate({n(ex)},{n(ey)}) rotate({n(260 * t)}) scale({n(es)})" opacity="{n(fade)}">'
        f'<circle r="5.6" fill="#ffffff" stroke="{PAL["ink"]}" stroke-width="1.1"/>'
        f'<path d="M-2.6,-2.6 L2.6,2.6 M2.6,-2.6 L-2.6,2.6" stroke="{PAL["ink"]}" stroke-width="1.4" '
        f'stroke-linecap="round"/></g>')
    # little stars
    for i in range(5):
        a = math.radians(i * 72 + 20)
        dist = 8 + 9 * t
        parts.append(f'<path d="{star(c + dist * math.cos(a), c + dist * math.sin(a), 2.6 * (1 - t) + 0.6, 0.7)}" '
                     f'fill="{PAL["warm_hi"]}" opacity="{n(fade)}"/>')
    return svg(BURST, BURST, "".join(parts), defs)


# ---------------------------------------------------------------- the halt button
def hand(cx, cy, s, col):
    """A raised open hand, the sign for "halt"."""
    fingers = []
    for dx, top, w in [(-7.2, -12.5, 3.6), (-2.6, -15.5, 3.8), (2.2, -14.5, 3.8), (6.6, -11, 3.4)]:
        fingers.append(f'<rect x="{n(dx - w / 2)}" y="{n(top)}" width="{n(w)}" height="{n(-top + 2)}" rx="{n(w / 2)}"/>')
    palm = '<path d="M-9,-2 L9,-2 L9,5 Q9,12 2,13 L-3,13 Q-9,12 -9,6Z"/>'
    thumb = '<rect x="-4" y="-2.5" width="4" height="11" rx="2" transform="rotate(48 -9 5) translate(-9 0)"/>'
    return (f'<g transform="translate({n(cx)},{n(cy)}) scale({n(s)})" fill="{col}">'
            f'{"".join(fingers)}{palm}{thumb}</g>')


def octagon(cx, cy, r):
    pts = []
    for i in range(8):
        a = math.radians(22.5 + i * 45)
        pts.append(f"{n(cx + r * math.cos(a))},{n(cy + r * math.sin(a))}")
    return "M" + " L".join(pts) + "Z"


def button_frame(depth, ice):
    """depth: 0 up .. 1 held down (a little below 0 overshoots on the way
    up); ice: 0 red .. 1 the frozen blue of a held halt."""
    c = BC
    cy = c - 2 + 4.0 * depth
    rim = 6.0 - 4.5 * depth          # visible side of the cap
    top_a = mix("#ff6b5e", "#c5f1ff", ice)
    top_b = mix(PAL["red"], "#4dabf7", ice)
    top_c = mix(PAL["red_lo"], "#1c5fa8", ice)
    side = mix("#6e0f18", "#163f73", ice)
    defs = rad("cap", [(0, top_a), (0.55, top_b), (1, top_c)], cx=0.42, cy=0.34, r=0.75)
    defs += lin("bez", [(0, PAL["steel_hi"]), (0.5, PAL["steel"]), (1, PAL["steel_lo"])])
    defs += rad("well", [(0, "#0d0e12"), (0.85, "#1d2027"), (1, "#3a3f48")])
    defs += rad("frz", [(0, "#a5d8ff", 0), (0.7, "#a5d8ff", 0), (0.86, "#d0ebff", 0.9), (1, "#a5d8ff", 0)])
    defs += blur("soft", 2.2)
    parts = [
        f'<circle cx="{c}" cy="{c + 2}" r="46" fill="#000000" opacity="0.35" filter="url(#soft)"/>',
        f'<circle cx="{c}" cy="{c}" r="45" fill="url(#bez)" stroke="{PAL["ink"]}" stroke-width="1.5"/>',
        f'<circle cx="{c}" cy="{c}" r="39.5" fill="url(#well)" stroke="#101114" stroke-width="1"/>',
    ]
    for i in range(8):
        a = math.radians(i * 45)
        x, y = c + 42.2 * math.cos(a), c + 42.2 * math.sin(a)
        parts.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="1.5" fill="{PAL["steel_lo"]}"/>'
                     f'<circle cx="{n(x - 0.4)}" cy="{n(y - 0.4)}" r="0.7" fill="{PAL["steel_hi"]}"/>')
    if ice > 0:
        parts.append(f'<circle cx="{c}" cy="{c}" r="44" fill="url(#frz)" opacity="{n(ice)}"/>')
    # the cap: its side, then its face
    parts.append(f'<path d="{octagon(c, cy + rim, 33)}" fill="{side}" stroke="{PAL["ink"]}" stroke-width="1.4"/>')
    parts.append(f'<path d="{octagon(c, cy, 33)}" fill="url(#cap)" stroke="{PAL["ink"]}" stroke-width="1.4"/>')
    parts.append(f'<path d="{octagon(c, cy, 28.5)}" fill="none" stroke="#ffffff" stroke-width="2.6" opacity="0.95"/>')
    parts.append(hand(c + 0.5, cy + 1.5, 1.05, "#ffffff"))
    parts.append(f'<path d="M{n(c - 21)},{n(cy - 16)} Q{n(c - 6)},{n(cy - 27)} {n(c + 12)},{n(cy - 24)}" fill="none" '
                 f'stroke="#ffffff" stroke-width="2.4" stroke-linecap="round" opacity="0.45"/>')
    # the badge that carries the count of halts left
    bx, by = c + 43, c + 37
    parts.append(f'<circle cx="{n(bx)}" cy="{n(by)}" r="11" fill="#15161b" stroke="{PAL["steel_hi"]}" stroke-width="1.6"/>')
    parts.append(f'<circle cx="{n(bx)}" cy="{n(by)}" r="8.6" fill="none" stroke="{PAL["warm"]}" stroke-width="0.8" opacity="0.7"/>')
    return svg(BUTTON, BUTTON, "".join(parts), defs)


def glimmer_frame(k, count):
    """Sparkles circling a held button, for additive drawing: five stars that
    twinkle and wander a fifth of a turn over the loop, and a soft frosty ring."""
    c = GLIMMER / 2
    cy = c
    t = k / count
    defs = blur("g", 2.0) + rad("spot", [(0, "#ffffff", 1), (0.4, "#a5d8ff", 0.6), (1, "#4dabf7", 0)])
    ring_op = 0.35 + 0.2 * math.sin(2 * math.pi * t)
    parts = [f'<circle cx="{c}" cy="{cy}" r="38" fill="none" stroke="#a5d8ff" stroke-width="5" '
             f'opacity="{n(ring_op)}" filter="url(#g)"/>']
    for i in range(5):
        a = math.radians(-90 + i * 72 + t * 72)
        x, y = c + 38 * math.cos(a), cy + 38 * math.sin(a)
        tw = 0.5 + 0.5 * math.sin(2 * math.pi * (t * 2 + i / 5))
        s = 3.5 + 5.5 * tw
        parts.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(s * 0.9)}" fill="url(#spot)" opacity="{n(0.5 + 0.5 * tw)}"/>')
        parts.append(f'<path d="{star(x, y, s, s * 0.18, 4, 45 * t)}" fill="#ffffff" opacity="{n(0.55 + 0.45 * tw)}"/>')
    return svg(GLIMMER, GLIMMER, "".join(parts), defs)


def touch_frame():
    s = 48
    defs = rad("t", [(0, "#ffffff", 0.95), (0.45, "#ffffff", 0.55), (0.75, "#ffffff", 0.18), (1, "#ffffff", 0)])
    body = (f'<circle cx="24" cy="24" r="23.5" fill="url(#t)"/>'
            f'<circle cx="24" cy="24" r="15" fill="none" stroke="#ffffff" stroke-width="1.5" opacity="0.7"/>')
    return svg(s, s, body, defs)


def main():
    sh = Sheet("HeroAnimations", "SH_Hero.pshs")

    eye_frames = [sh.frame(f"HeroEye_{f:03d}", EYE, EYE, eye_frame("e", **eye_state(f))) for f in range(1, 121)]
    sh.frame("Lid_8", EYE, EYE, eye_frame("e", **eye_state(1)))
    sh.animation("HeroEyeAnim", eye_frames, EYE_MS)

    sh.frame("Lid_8_halted", EYE, EYE, frozen_frame())

    burst = [sh.frame(f"HeroExplode_{f:02d}", BURST, BURST, burst_frame(f)) for f in range(1, 13)]
    sh.frame("Auge_1_Stand", BURST, BURST, burst_frame(1))
    sh.animation("HeroExplodes", burst, 50, loop="once")

    # Press: frames 1-5, held on 5 ("Halted"); release: frames 6-10, the press
    # played back with a little overshoot before it settles up again.
    looks = {1: (0.0, 0.0), 2: (0.35, 0.05), 3: (0.7, 0.3), 4: (0.92, 0.75), 5: (1.0, 1.0), 9: (-0.08, 0.0)}
    order = [1, 2, 3, 4, 5, 4, 3, 2, 9, 1]
    drawn = {k: button_frame(*v) for k, v in looks.items()}
    press = [sh.frame(f"HaltButton_{i:02d}", BUTTON, BUTTON, drawn[k]) for i, k in enumerate(order, start=1)]
    sh.frame("Halt_Button_Original", BUTTON, BUTTON, drawn[1])
    sh.animation("HaltTheButton", press, 40, loop="once", user_info={5: {"notifHaltButton": "Halted"}})

    count = 8
    glim = [sh.frame(f"Glimmer_{k + 1:02d}", GLIMMER, GLIMMER, glimmer_frame(k, count)) for k in range(count)]
    sh.frame("Glimmer_1", GLIMMER, GLIMMER, glimmer_frame(0, count))
    sh.animation("ButtonGlimmer", glim, 80)

    sh.frame("WhiteTouch", 48, 48, touch_frame())
    sh.finish()


if __name__ == "__main__":
    main()
