#!/usr/bin/env python3
"""Bonus levels 32 to 34 (world 1's background, no tips): tight puzzles on one
idea each, for players who have seen everything.

32: fetch the pill, then wait for its door: the pill hangs in the shaft above a
shut window whose door slides open far too slowly for the fall, so a halt in
front of it has to stop him, and turned onto the door he waits until it clears.

    python3 make_world1.py 32     # writes this level (make_world1 collects this part)
"""
from make_world1 import name, spike_frame
from scenelib import Level


def level_032():
    L = Level(name(32), halts=1, requires=["halts", "pills"], use_halts=1,
              teaches="Fetch the pill on the way down, halt in front of its door before he falls past, turn the "
                      "door under him and let go: he lies on it while it slides open and rolls through.",
              note="The prisoner starts on a shelf beside the top of a shaft spiked on both walls and at its "
                   "foot. A pill hangs in the shaft's upper half; low down, a window in the shaft's right wall "
                   "is shut by a pill door, and behind it a short corridor spiked above and below leads to the "
                   "spiral. The door starts sliding open when he takes the pill, but slowly (a few seconds), and "
                   "he falls past the window long before it clears, onto the spiked foot. Halt him in front of "
                   "the door, turn the cell about a quarter clockwise so that the door is under him, and let go: "
                   "he rests on the bare door while it slides away and then rolls through the gap, and a further "
                   "tilt sends him along the corridor into the spiral.")
    L.cell(back=4)
    L.thin_bar(16, 76, 56, 76)           # the start shelf, from the left wall
    L.wall(64, 166, 16, 148)             # the shaft's left wall, below the shelf
    L.wall(160, 84, 16, 136)             # its right wall, above the window
    L.wall(160, 228, 16, 24)             # and below it
    L.pill_door(160, 184, length=64, move=(0, -64), speed=14)
    L.thin_bar(168, 148, 240, 148)       # the corridor's roof
    L.wall(196, 224, 56)                 # its floor
    L.pill(112, 112)
    L.spikes(80, 166, 148, rotation=90)  # the shaft's left wall
    L.spikes(144, 92, 120, rotation=-90)  # its right wall, above and below the window
    L.spikes(112, 232, 80, rotation=0)   # the shaft's foot
    L.spikes(204, 160, 68, rotation=180)  # the corridor's roof and floor
    L.spikes(196, 208, 56, rotation=0)
    spike_frame(L, "ceiling", "tl")
    L.hero(42, 60)
    L.spiral(226, 184)
    return L


LEVELS = {32: level_032}
