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


def level_025():
    L = Level(name(25), offscreen=True, halts=2, requires=["button:TrapButton_1"], spare_halts=True, use_halts=1,
              via=["TrapButton_1"],
              teaches="The finale of the ice house: already flying into the shaft as the cell slides in, halt at the "
                      "door at once; the button that puts out one laser lights the other; wait out its long beam, "
                      "through the portal, and halt again as he comes out over the spiked vault floor.",
              note="The cell runs while it slides in: the prisoner rolls down the ramp under the ceiling and flies "
                   "off its end into the shaft by the right wall, whose foot is spiked. Within a second, as he "
                   "falls past the door under the ramp's end, halt, turn the cell a quarter anticlockwise and let "
                   "go: he flies left across the hall, above the two upright lasers, onto the button on the left "
                   "wall. It puts out laser A, which never rests and guards the portal at the foot of the hall, "
                   "and lights laser B beside it, which burns from about a second after the press until eleven "
                   "seconds after it, and then is safe only three seconds of every thirteen. Right the cell with a "
                   "slight lean to the left: he drops onto the roof of the spiral's vault and rests against the "
                   "left wall. Wait there until B is about to rest, then tip right: he runs off the roof, over "
                   "the spiked floor of the hall and through B's line, bounces off the shaft wall and drops into "
                   "the portal. Its partner is inside the sealed vault, "
                   "and he comes out of its right side over the vault's spiked floor: halt at once (the window is "
                   "about a fifth of a second), turn the cell over, let go, and he falls onto the vault roof's "
                   "underside; tilt it and he rolls along it into the spiral. Without the first halt he dies at "
                   "the foot of the shaft; without the button A shuts the portal for good. The halts are the "
                   "straight way but not the only one, so they are declared a spare: a search at twice the "
                   "beam gets through without them in four moves (a slow turn as he falls carries him in at the "
                   "door, and a turn during the portal's passage lands him on the vault roof's underside).")
    L.cell(back=1)
    L.bar(16, 44, 192, 84)               # the ramp under the ceiling, down to the right
    L.wall(200, 190, 16, 100)            # the shaft's inner wall below the door
    L.trap_button(24, 114, rotation=90, laserStop=["Enemy_Laser_A"], laserStart=["Enemy_Laser_B"],
                  name="TrapButton_1")
    L.wall(64, 160, 96)                  # the vault's roof
    L.wall(120, 196, 16, 88)             # and its side wall
    L.portal_pair((182, 218), (48, 216), names=("Portal_1", "Portal_2"))
    L.laser(162, 184, rotation=90, delay=0, beam=NEVER, charge=1000, name="Enemy_Laser_A")
    L.laser(142, 184, rotation=90, delay=NEVER, beam=11000, charge=2000, name="Enemy_Laser_B")
    spike_frame(L, "br")
    L.hero(62, 34)
    L.spikes(80, 232, 48)                # the vault floor by its side wall
    L.spikes(152, 232, 48)               # the hall floor in front of the portal
    L.spiral(30, 180)
    return L


LEVELS[25] = level_025
