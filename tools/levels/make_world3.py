#!/usr/bin/env python3
"""The 25 levels of world 3, written as scene files into resources/Levels/.

World 3 is the ice house: lasers that set the pace and lasers a button starts,
ghosts that fall and chase, portals, and levels whose physics already runs while
they slide in. It begins above the end of world 2 and rises to level 25, its
hardest. No tips.

The levels are made in parts (world3_levels_NN_MM.py, each a dict LEVELS of
level number -> maker), so that they can be worked on side by side.

    python3 make_world3.py          # writes every level made so far
    python3 make_world3.py 5 7      # writes levels 5 and 7
"""
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PARTS = sorted(f[:-3] for f in os.listdir(HERE) if f.startswith("world3_levels_") and f.endswith(".py"))

LEVELS = {}
for part in PARTS:
    LEVELS.update(importlib.import_module(part).LEVELS)


def hints(n):
    """What the tools need to know about level n (see make_world1.hints)."""
    L = LEVELS[n]()
    return {"via": L.via, "use_halts": L.use_halts, "requires": L.requires, "breather": L.breather,
            "spare_halts": L.spare_halts, "halts": L.halts, "teaches": L.teaches}


if __name__ == "__main__":
    wanted = {int(a) for a in sys.argv[1:]}
    for n in sorted(LEVELS):
        if not wanted or n in wanted:
            print(LEVELS[n]().write())
