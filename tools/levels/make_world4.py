#!/usr/bin/env python3
"""The 25 levels of world 4, written as scene files into resources/Levels/.

World 4 is the basalt keep, the last and hardest world: force fields and
magnetic conveyors that buttons turn about, platforms that carry the prisoner,
portal chains, and everything the earlier worlds taught, combined in long
puzzles. It begins above the end of world 3 and rises to level 25, the hardest
level of the game. No tips.

The levels are made in parts (world4_levels_NN_MM.py, each a dict LEVELS of
level number -> maker), so that they can be worked on side by side.

    python3 make_world4.py          # writes every level made so far
    python3 make_world4.py 5 7      # writes levels 5 and 7
"""
import sys

import world_parts

LEVELS = world_parts.collect(4)


def hints(n):
    """What the tools need to know about level n."""
    return world_parts.hints_of(LEVELS[n]())


if __name__ == "__main__":
    world_parts.write(LEVELS, sys.argv[1:])
