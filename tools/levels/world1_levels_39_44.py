#!/usr/bin/env python3
"""Bonus levels 39 to 44 (world 1's background, no tips): tight puzzles on one
idea each, for players who have seen everything: the cell's machinery.

39: the drawer: a steel drawer slides in and out of a pocket across a spiked
shaft, on its own beat; halt him in the shaft and let go as it slides out under
him, and it carries him into the pocket to the spiral.

    python3 make_world1.py 39     # writes this level (make_world1 collects this part)
"""
from make_world1 import spike_frame
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W01_{n:03d}.plhs"


def level_039():
    L = Level(name(39), halts=1, requires=["platform:Drawer_1", "platform:DrawerFront_1", "halts"], use_halts=1,
              teaches="The drawer: halt him over the spiked shaft, wait until the drawer slides out under him, let "
                      "go, and it carries him into its pocket to the spiral.",
              note="The prisoner starts on the floor of the left room. A narrow shaft, spiked on both walls and at "
                   "its foot, runs down the middle of the cell; low in its right wall a steel drawer with an upright "
                   "front slides out across the shaft and back into its pocket, on its own beat (about 4 s a "
                   "round), and the spiral lies in the pocket. When the drawer is in, its front shuts the slot. The "
                   "way into the shaft is the gap at the top of its left wall: turn the cell over so that he falls "
                   "onto the left room's ceiling, then most of the way back, and he rolls through the gap and "
                   "flies across the shaft's top towards its spiked right wall. Halt him there and right the cell; "
                   "let go as the drawer comes out (a window of about a second of every four) and he drops onto "
                   "it behind its front, which sweeps him into the pocket. Let go early and he falls past it onto "
                   "the spiked foot; late, onto the top of its front and off into the spikes. Hand-made solution "
                   "(the search at beam 12 found a long, unreadable one): record beam 6 over its four moves.")
    L.cell(back=2)
    L.wall(104, 148, 16, 184)            # the shaft's left wall, the gap above it
    L.wall(184, 88, 16, 144)             # its right wall, above the pocket
    L.wall(184, 224, 16, 32)             # and below the drawer's slot
    L.wall(216, 152, 48)                 # the pocket's roof
    # The drawer and its front plate slide out across the shaft and back together, on their own; in,
    # the front shuts the slot.
    L.platform(216, 200, 48, [(-56, 0)], speed=28, mode="backAndForth", start=True, name="Drawer_1")
    L.gate(184, 184, 8, 48, [(-56, 0)], speed=28, mode="backAndForth", start=True, name="DrawerFront_1")
    L.spikes(120, 120, 128, rotation=90)   # the shaft's left wall
    L.spikes(168, 96, 112, rotation=-90)   # its right wall, above the pocket
    L.spikes(144, 232, 64, rotation=0)     # the shaft's foot
    L.hero(80, 226)
    L.spiral(216, 178)
    return L


LEVELS = {39: level_039}
