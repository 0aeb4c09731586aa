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
import sys

import world_parts

LEVELS = world_parts.collect(3)


def hints(n):
    """What the tools need to know about level n."""
    return world_parts.hints_of(LEVELS[n]())


if __name__ == "__main__":
    world_parts.write(LEVELS, sys.argv[1:])
