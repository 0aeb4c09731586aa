#!/usr/bin/env python3
"""Bonus levels 29 to 31 (world 1's background, no tips): tight puzzles on one
idea each, for players who have seen everything.

29: an endless fall: the shaft's foot leads back to its top through a portal,
each pass faster, and the one way out is a window that only a halt in front of
it reaches. 30: aim the fall: halted on a narrow spiked chute's line, turned
until it points down, he falls from rest straight along it. 31: the portal gives back the
fall's speed: halt over the shaft's middle near its top, and the straight fall
sends him up the chimney to the spiral.

    python3 make_world1.py 29     # writes this level (make_world1 collects this part)
"""
import math

from make_world1 import name, spike_frame
from scenelib import Level


def level_029():
    L = Level(name(29), halts=1, requires=["halts"], use_halts=1,
              teaches="An endless fall: the shaft's foot leads back to its top, each pass faster. Halt in front "
                      "of the window, turn it under him, and let go.",
              note="The prisoner starts on a shelf beside the top of a shaft whose foot is a portal back to its "
                   "top: once he drops in he falls round and round, faster each time. Halfway down, the shaft's "
                   "right wall has a window into a short corridor spiked above and below, with the spiral at its "
                   "end. Halt him in front of the window, turn the cell until the corridor points down (about a "
                   "quarter turn clockwise from upright) and let go: he falls straight along the corridor into "
                   "the spiral without touching its spikes. Steered in by turning while he falls, he comes in moving along the "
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


def level_030():
    L = Level(name(30), halts=1, requires=["halts"], use_halts=1,
              teaches="Aim the fall: halt on the chute's line, turn until it points straight down, and let go; "
                      "he falls along it without touching its spiked sides.",
              note="The prisoner starts on a shelf in the top left corner. A narrow chute, spiked along both its "
                   "sides, slants down to the right from the middle of the cell to the spiral; below him is a "
                   "spiked pit. Tip him off the shelf, halt him where his fall crosses the chute's line, turn the "
                   "cell a sixth clockwise, so that the chute points straight down, and let go: from rest he "
                   "falls straight along it into the spiral. Steered in while he falls, he keeps his fall's speed "
                   "across the chute and meets its spikes.")
    L.cell(back=2)
    # The chute's line runs through (90, 110), 30 degrees below the horizontal.
    ax, ay, dx, dy = 90.0, 110.0, math.cos(math.radians(30)), math.sin(math.radians(30))
    nx, ny = dy, -dx                     # across the chute, up and to the right
    W = 34                               # the chute's sides' middles off its line: 32 clear between the spikes

    def on(t, off):
        return round(ax + t * dx + off * nx, 1), round(ay + t * dy + off * ny, 1)

    L.thin_bar(16, 76, 60, 76)           # the start shelf, from the left wall
    top, low = on(30, W), on(30, -W)   # the chute's mouth
    L.wall(top[0], 54, 16, 76)           # the wall down from the ceiling to the chute's upper side
    L.bar(top[0], top[1], *on(150, W))  # the chute's upper side
    L.bar(low[0], low[1], *on(162, -W)) # and its lower side, to the brace
    L.wall(low[0], 199, 16, 82)          # the pit's right wall, down from the chute to the floor
    for off, rot in ((W - 16, 210), (16 - W, 30)):
        L.spikes(*on(90, off), 112, rotation=rot)
    L.spikes(low[0] - 16, 199, 80, rotation=-90)
    spike_frame(L, "floor", "bl", "left", skip=("left:0", "floor:1", "floor:2", "floor:3"))
    L.hero(40, 60)
    L.spiral(*on(142, 0))
    return L


def level_031():
    L = Level(name(31), halts=1, requires=["halts"], use_halts=1,
              teaches="The portal gives back the fall's speed: halt him over the middle of the shaft near its top "
                      "and let go upright; only a straight fall from high enough carries him up the chimney to the "
                      "spiral.",
              note="The prisoner starts on a shelf beside the top of a narrow shaft whose foot is a portal; its "
                   "partner lies at the foot of the chimney beside, and sends him up it at the speed he fell in "
                   "with, so he rises about as high above it as he fell above the first. The spiral hangs at the "
                   "top of the chimney, under its spiked roof, and is reached only from a fall of most of the "
                   "shaft's height. Leaving the shelf he drifts sideways into the shaft's spiked walls, and a "
                   "tilted fall is a slower one that leaves him short, back down the portal and round again. Tip "
                   "him off the shelf well over, halt him while he crosses the top of the shaft above its middle "
                   "(a window of about a tenth of a second), right the cell and let go: he falls straight down "
                   "its middle and rises to the spiral. Both shafts' walls and floors are spiked.")
    L.cell(back=3)
    L.thin_bar(16, 76, 72, 76)           # the start shelf, from the left wall
    L.wall(80, 166, 16, 148)             # the shaft's left wall, below the shelf
    L.wall(160, 136, 16, 208)            # the wall between the shaft and the chimney
    L.wall(230, 132, 20, 144)            # the chimney's right wall, from brace to brace
    L.wall(194, 68, 52)                  # the chimney's roof
    L.portal(120, 206, "Portal_2", rotation=90, name="Portal_1")
    L.portal(194, 206, "Portal_1", rotation=270, name="Portal_2")
    L.portal_animations()
    L.spikes(96, 166, 148, rotation=90)  # the shaft's walls
    L.spikes(144, 140, 176, rotation=-90)
    L.spikes(176, 157, 142, rotation=90)  # the chimney's walls and roof
    L.spikes(212, 145, 118, rotation=-90)
    L.spikes(194, 84, 48, rotation=180)
    L.spikes(120, 232, 60, rotation=0)   # the floors below the portals
    L.spikes(183, 232, 30, rotation=0)
    spike_frame(L, "ceiling", "tl", "br")
    L.hero(40, 60)
    L.spiral(194, 100)
    return L


LEVELS = {29: level_029, 30: level_030, 31: level_031}
