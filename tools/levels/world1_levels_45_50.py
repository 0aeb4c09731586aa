#!/usr/bin/env python3
"""Bonus levels 45 to 50 (world 1's background, no tips): tight puzzles on one
idea each, where the turning itself is the puzzle.

45: the saws' beat: three saws run up and down the spiked shaft between two
halls, and the one way across is a flight through its windows between two of
them, turned on at once so that he falls up to the spiral.

    python3 make_world1.py 45     # writes this level (make_world1 collects this part)
"""
from make_world1 import spike_frame
from scenelib import Level
import scenelib


def name(n):
    return f"Halt_Lvl_W01_{n:03d}.plhs"


def saw(L, x, y, points, speed, name, mode="backAndForth", start=True, radius=11):
    """A round hostile running along `points` (relative to where it stands)
    from the start of play."""
    size = round(radius * 28 / 11)
    return L._add({"name": name, "tag": scenelib.tag("HOSTILE"), "image": "Level/Hostile.png",
                   "width": size, "height": size, "x": x, "y": y,
                   "body": {"type": "kinematic", "shapes": [{"type": "circle", "radius": radius}]},
                   "path": {"points": [[0, 0]] + [list(p) for p in points], "speed": speed,
                            "mode": mode, "startAtLaunch": start}})


def rail_saw(L, x, top, bottom, phase, speed, name, radius=11):
    """A saw running up and down the upright rail from `bottom` to `top` and
    back, for ever, starting `phase` points into its round (0: at the bottom,
    going up)."""
    run = bottom - top
    phase %= 2 * run
    if phase < run:
        y = bottom - phase
        points = [(0, top - y), (0, bottom - y), (0, 0)]
    else:
        y = top + phase - run
        points = [(0, bottom - y), (0, top - y), (0, 0)]
    return saw(L, x, y, points, speed, name, mode="loop", radius=radius)


def level_045():
    L = Level(name(45), requires=["platform:Saw_1"],
              teaches="The saw's beat: fly across the spiked shaft through its windows while the saw is away.",
              note="The prisoner starts on the left hall's floor, level with a window into the shaft between the "
                   "two halls; three saws run up and down the shaft's middle, a third of a round apart, and its "
                   "walls and foot are spiked. The right hall beyond the far window has a spiked floor and a "
                   "spiked lower wall, and the spiral hangs high in its upper right corner, close under the spiked brace. "
                   "Turn the cell a quarter clockwise, slowly, so that he rolls off through the window and flies "
                   "across the shaft just behind a saw and in front of the next (a window of about 0.2 s); then, "
                   "about 0.6 s later, as he comes through the far window, turn on by about 60 degrees so that he "
                   "falls up the right hall's bare upper wall into the spiral instead of onto the floor's spikes "
                   "or over to the brace. If any saw stood still, it would fill the shaft's windows.")
    L.cell(back=1)
    L.wall(88, 70, 16, 92)               # the shaft's left wall, above the window
    L.wall(88, 200, 16, 64)              # and below it
    L.wall(168, 74, 16, 100)             # its right wall, above the window
    L.wall(168, 208, 16, 48)
    L.wall(48, 176, 64)                  # the left hall's floor, level with the window's sill
    L.wall(208, 192, 64)                 # the right hall's floor, spiked
    L.spikes(208, 176, 60, rotation=0)
    for i in range(3):                   # three saws a third of a round apart
        rail_saw(L, 128, 60, 196, 46 + i * 272 / 3, 110, f"Saw_{i + 1}", radius=13)
    for y, w in ((70, 92), (200, 64)):   # the shaft's walls above and below the windows
        L.spikes(104, y, w, rotation=90)
    for y, w in ((74, 100), (208, 48)):
        L.spikes(152, y, w, rotation=-90)
    spike_frame(L, "left", "tl", "bl", "br", "right", "ceiling", "tr", skip=("ceiling:3", "right:2"))
    L.spikes(128, 232, 48, rotation=0)
    L.hero(40, 156)
    L.spiral(212, 52)
    return L


LEVELS = {45: level_045}
