#!/usr/bin/env python3
"""Bonus levels 29 to 31 (world 1's background, no tips): tight puzzles on one
idea each, for players who have seen everything.

29: an endless fall: the shaft's foot leads back to its top through a portal,
each pass faster, and the one way out is a window that only a halt in front of
it reaches.

    python3 make_world1.py 29     # writes this level (make_world1 collects this part)
"""
from make_world1 import spike_frame
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W01_{n:03d}.plhs"


def level_029():
    L = Level(name(29), halts=1, requires=["halts"], use_halts=1,
              teaches="An endless fall: the shaft's foot leads back to its top, each pass faster. Halt in front "
                       "of the window, turn it under him, and let go.",
              note="The prisoner starts on a shelf beside the top of a shaft whose foot is a portal back to its "
                   "top: once he drops in he falls round and round, faster each time. Halfway down, the shaft's "
                   "right wall has a window into a short corridor spiked above and below, with the spiral at its "
                   "end. Halt him in front of the window, turn the cell a quarter clockwise and let go: he falls "
                   "straight along the corridor into the spiral without touching its spikes. Steered in by turning while he falls, he comes in moving along the "
                   "shaft and lands on the corridor's spikes; both walls of the shaft are spiked.")
    L.cell(back=1)
    L.thin_bar(16, 76, 56, 76)           # the start shelf, from the left wall
    L.wall(64, 166, 16, 148)             # the shaft's left wall, below the shelf
    L.wall(160, 78, 16, 92)              # its right wall, above the window
    L.wall(160, 212, 16, 56)             # and below it
    L.thin_bar(168, 120, 240, 120)       # the corridor's roof
    L.wall(204, 192, 72)                 # its floor
    L.portal_pair((112, 206), (112, 44), rotation_a=90, names=("Portal_1", "Portal_2"))
    L.spikes(80, 166, 148, rotation=90)  # the shaft's left wall
    L.spikes(144, 78, 92, rotation=-90)  # its right wall, above and below the window
    L.spikes(144, 212, 56, rotation=-90)
    L.spikes(204, 132, 68, rotation=180)  # the corridor's roof and floor
    L.spikes(204, 176, 68, rotation=0)
    spike_frame(L, "ceiling", "tl")
    L.hero(42, 60)
    L.spiral(226, 154)
    return L


LEVELS = {29: level_029}
