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
import sys

import world_parts

LEVELS = world_parts.collect(2)


def hints(n):
    """What the tools need to know about level n."""
    return world_parts.hints_of(LEVELS[n]())


if __name__ == "__main__":
    world_parts.write(LEVELS, sys.argv[1:])
