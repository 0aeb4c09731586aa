#!/usr/bin/env python3
"""Bonus levels 26 to 30 (world 1's background, no tips): tight puzzles on one
idea each, for players who have seen everything.

26: into a window by leaning, and out of a fall through a low one: two
halts, each where it counts.

    python3 make_world1.py 26     # writes this level (make_world1 collects this part)
"""
from make_world1 import spike_frame
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W01_{n:03d}.plhs"


def level_026():
    L = Level(name(26), halts=2, requires=["halts"], use_halts=2,
              teaches="Lean him down the shaft's wall into the window, catch him over the second shaft, and halt at "
                      "its low window on the way down.",
              note="The prisoner starts on a shelf at the top of the left shaft, whose floor is spiked. Lean the "
                   "cell well over to the right: he runs off the shelf against the shaft's right wall and slides "
                   "down it into the window halfway down (upright, he falls past it onto the spiked wall and "
                   "floor below). Right the cell in the corridor: he runs along it and off its end, across the "
                   "right shaft towards its spiked wall; halt him over the shaft, let him fall, and halt again in "
                   "front of the low window in the shaft's left wall: a quarter turn anticlockwise, let go, and he "
                   "falls sideways into the room with the spiral. The left shaft's wall below the window, the "
                   "walls beside the low window, both shafts' floors, the right wall and the right braces are "
                   "spiked.")
    L.cell(back=2)
    L.thin_bar(16, 76, 58, 76)           # the start shelf, from the left wall
    L.wall(112, 58, 16, 84)              # the left shaft's right wall, above the first window
    L.wall(112, 188, 16, 104)            # and below it
    L.thin_bar(120, 100, 176, 100)       # the corridor's roof
    L.wall(148, 144, 56)                 # the corridor's floor, the spiral room's roof
    L.wall(184, 164, 16, 24)             # the right shaft's left wall, above the low window
    L.wall(184, 226, 16, 28)             # and below it
    L.spikes(96, 188, 96, rotation=-90)  # the left shaft's right wall, below the window
    L.spikes(200, 164, 24, rotation=90)  # the right shaft's left wall, above and below the low window
    L.spikes(200, 226, 24, rotation=90)
    spike_frame(L, "left", "bl", "br", "right", "tr", "floor", skip=("left:0", "floor:1", "floor:2"))
    L.hero(38, 60)
    L.spiral(148, 204)
    return L


LEVELS = {26: level_026}
