#!/usr/bin/env python3
"""Bonus level 38 (world 1's background, no tip): lure the ghost.

A fast chasing ghost slides along the spiked rail over the hall, keeping over
the prisoner wherever he goes below it; the one way up is the pill door at the
rail's right end, right where it waits. Take the pill in the far corner, keep
him there while the door opens and the ghost follows him to the left wall,
then fly him back across the hall and up through the door before it returns
(hand-made solution).

    python3 make_world1.py 38     # writes this level (make_world1 collects this part)
"""
from make_world1 import name, spike_frame
from scenelib import Level


def level_038():
    L = Level(name(38), requires=["pills"],
              teaches="Lure the ghost: take the pill in the far corner and keep him there until the door is open "
                      "and the ghost has followed him to the far end of its rail, then fly him back and up through "
                      "the door before it returns.",
              note="A thin rail, spiked above and below, crosses the cell from the left wall to a pill door by the "
                   "right wall, the only way up to the spiral above it. A fast chasing ghost lies on the rail: "
                   "held by it, it slides along to keep over the prisoner, and it starts by the door, over him. "
                   "The pill lies in the lower left corner, under a ledge on the left wall; taking it starts the "
                   "door sliding open, slowly (about 3.5 s). Tilt the cell well left (about 60 degrees): he rolls "
                   "into the corner, takes the pill and lies there, and the ghost slides to the rail's left end "
                   "over him. Once the door is open, turn the cell about 150 degrees clockwise at once, so that "
                   "he falls across the hall onto the right wall, and the moment he lands (a window of about "
                   "0.1 s) turn on a quarter: he falls up the right wall through the door past the spiral while "
                   "the ghost is still on its way. Waited for by the door, the ghost drops through it onto him as "
                   "it opens; flown back too soon, he meets the shut door; a slower flight, and the ghost is "
                   "there first. The ceiling, the upper braces and the left wall above the ledge are spiked. "
                   "Hand-made solution (the search at beams 6, 12 and 24 found none); record beam 6 over its "
                   "moves.")
    L.cell(back=4)
    L.thin_bar(16, 120, 200, 120)        # the ghost's rail, from the left wall
    L.ghost(188, 104, speed=100, spin=3)  # by the door, over the prisoner
    L.thin_bar(16, 160, 44, 160)         # a ledge over the pill's corner
    L.pill(44, 196)
    L.pill_door(220, 120, length=48, rotation=90, move=(44, 0), speed=10)   # slides into the right wall
    L.spikes(124, 128, 152, rotation=180)   # the rail's underside, but by the left wall
    L.spikes(96, 112, 160, rotation=0)      # and its top, where the ghost slides
    spike_frame(L, "ceiling", "tl", "tr", "left", skip=("left:2", "left:3"))
    L.hero(190, 226)
    L.spiral(220, 64)
    return L


LEVELS = {38: level_038}
