#!/usr/bin/env python3
"""The 25 levels of world 1, written as scene files into resources/Levels/.

World 1 is the player's first hour. Each level teaches one thing or asks for
what came before in a new way; new objects get a level of their own before they
are combined, and a few easier levels give a breather.

The level square spans 0..256; the cell (`Level.cell()`) keeps everything within
128 points of the centre (128, 128), about which the player turns it. Inside the
frame the floor is y = 240, the ceiling y = 16, the walls x = 16 and x = 240; the
braces cut the corners where |x - 128| + |y - 128| > 181.

    python3 make_world1.py          # writes every level
    python3 make_world1.py 5 7      # writes levels 5 and 7
"""
import sys

from scenelib import Level


def name(n):
    return f"Halt_Lvl_W01_{n:03d}.plhs"


# ---------------------------------------------------------------- 1-7: the controls
def level_001():
    L = Level(name(1), teaches="Turning the cell: gravity follows, the prisoner rolls.",
              note="Tip the cell to the right: the prisoner rolls off his shelf, over the low wall, into the corner "
                   "with the spiral.")
    L.cell()
    L.wall(64, 100, 96)                 # the shelf the prisoner starts on
    L.wall(136, 196, 16, 88)            # a low wall between the two halves
    L.hero(44, 80)
    L.spiral(184, 214)
    return L


def level_002():
    L = Level(name(2), halts=3, teaches="The halt button: freeze in mid-air, turn, let go.",
              note="Spikes below. Roll off the shelf, halt under the hanging wall, turn the pedestal below you and "
                   "let go.")
    L.cell()
    L.wall(60, 84, 88)                  # the start shelf
    L.wall(136, 74, 16, 116)            # hangs from the ceiling: no way across up here
    L.wall(194, 190, 76)                # the pedestal of the spiral
    L.spikes(92, 232, 64)
    L.spikes(156, 232, 64)
    L.hero(40, 64)
    L.spiral(200, 162)
    return L


def level_003():
    L = Level(name(3), teaches="Turning both ways: rock the cell to zigzag down.",
              note="Three shelves, open at alternate ends: tip right, left, right and left again.")
    L.cell()
    L.wall(83, 84, 134)                 # shelf A, from the left wall
    L.wall(173, 136, 134)               # shelf B, from the right wall
    L.wall(83, 188, 134)                # shelf C, from the left wall
    L.hero(40, 64)
    L.spiral(84, 220)
    return L


LEVELS = [level_001, level_002, level_003]


def hints(n):
    """What the solver needs to know about level n (waypoints before the spiral)."""
    L = LEVELS[n - 1]()
    return {"via": L.via}


if __name__ == "__main__":
    wanted = {int(a) for a in sys.argv[1:]}
    for i, make in enumerate(LEVELS, 1):
        if not wanted or i in wanted:
            print(make().write())
