#!/usr/bin/env python3
"""The 25 levels of world 2, written as scene files into resources/Levels/.

World 2 is the machine room, in rusty plates: trap buttons that work the cell's
machinery. Paths that one button starts and another pauses and resumes, buttons
that re-arm or lock other buttons, buttons that start pressed, lifts and gates,
lasers a button starts. It begins a little above the end of world 1 and rises
to level 25, its hardest. No tips.

The levels are made in parts (world2_levels_NN_MM.py, each a dict LEVELS of
level number -> maker), so that they can be worked on side by side.

    python3 make_world2.py          # writes every level made so far
    python3 make_world2.py 5 7      # writes levels 5 and 7
"""
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PARTS = sorted(f[:-3] for f in os.listdir(HERE) if f.startswith("world2_levels_") and f.endswith(".py"))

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
