#!/usr/bin/env python3
"""Levels 24 and 25 of world 3, the ice house: its last two, 25 the finale.

    python3 make_world3.py 24 25  # writes these levels (make_world3 collects this part)
"""
from make_world1 import spike_frame
from scenelib import Level

NEVER = 86400000        # a laser delay (or beam) that no attempt lives to see: only a button ends it


def name(n):
    return f"Halt_Lvl_W03_{n:03d}.plhs"


def level_024():
    L = Level(name(24), requires=["button:TrapButton_1"], via=["TrapButton_1"],
              teaches="One button puts out the laser under the middle wall and lights the one in the right hall, "
                      "and the ghost that follows him down leaves no time to wait for a second rest.",
              note="The middle wall is open below; past it the upright laser A never rests, and the crosswise "
                   "laser B over the right hall waits for the button on the left floor, which puts A out and "
                   "lights B (from the press it burns about 4.9 s of every 7.8). A ghost that floats and chases hangs "
                   "under the start shelf, held there while the prisoner is on it. Tip right: he rolls off the "
                   "shelf and falls by the middle wall; right the cell before he lands, then tip left over the "
                   "button, and he rests against the block by the spiked lower left brace while the ghost comes "
                   "down after him. Wait there two to four seconds, then tip right under the wall, along the "
                   "right floor against the post, right the cell, and turn it over: he falls up through B's "
                   "line while it rests, past the stub of floor and into the spiral under the ceiling. Leave "
                   "too early and B burns as he rises; wait for its next rest and the ghost has him. The right "
                   "wall, the upper braces, the ceiling left of the spiral and the lower left brace are "
                   "spiked; without the button A shuts the right half for good.")
    L.cell(back=4)
    L.wall(128, 106, 16, 180)            # the middle wall, open below
    L.wall(52, 84, 72)                   # the start shelf, from the left wall
    L.hero(36, 64)
    L.ghost(44, 108, speed=8, spin=2)   # under the shelf: held there while he is on it
    L.trap_button(92, 232, laserStop=["Enemy_Laser_A"], laserStart=["Enemy_Laser_B"], name="TrapButton_1")
    L.wall(60, 228, 16, 24)              # a block that stops him short of the lower left brace
    L.wall(150, 128, 28)                 # a stub of floor from the middle wall
    L.thin_bar(202, 212, 202, 240)       # a post on the right floor, short of the brace
    L.laser(152, 184, rotation=90, delay=0, beam=NEVER, charge=1000, name="Enemy_Laser_A")
    L.laser(188, 168, delay=NEVER, beam=6000, charge=1800, name="Enemy_Laser_B")
    spike_frame(L, "tl", "bl", "tr", "right")
    spike_frame(L, "ceiling", skip=("ceiling:0", "ceiling:1", "ceiling:3"))
    L.spiral(196, 30)
    return L


LEVELS = {24: level_024}
