#!/usr/bin/env python3
"""Bonus levels 45 to 50 (world 1's background, no tips): tight puzzles on one
idea each, where the turning itself is the puzzle.

45: the saws' beat: three saws run up and down the spiked shaft between two
halls; fly across it between two of them, then fall up and roll back over its
top between two more, into the loft with the spiral.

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
    L = Level(name(45), requires=["platform:Saw_3"],
              teaches="The saws' beat: fly across the spiked shaft between two saws, then fall up and roll back "
                       "over its top between two more, into the loft with the spiral.",
              note="Three saws run up and down the middle of the shaft between the two halls, a third of a round "
                   "apart; its walls and foot are spiked. The prisoner starts on the left hall's floor, level with "
                   "the shaft's low windows. Turn the cell a quarter clockwise, slowly (about 0.8 s), so that he "
                   "rolls off through the window and flies across the shaft between two saws into the right hall, "
                   "whose floor, lower wall and inner wall are spiked; about 0.8 s later turn on by a little over "
                   "a third of a turn, so that he falls up the right hall to its bare ceiling and rolls back along "
                   "it over the top of the shaft, where the saws turn round, into the loft with the spiral (a "
                   "little earlier wants a little less turn, a little later more). Loft and left hall are parted "
                   "by a floor spiked underneath. A saw that stood still would fill the low windows or the top.")
    L.cell(back=1)
    L.wall(48, 92, 64)                   # the loft's floor, over the left hall
    L.wall(88, 100, 16, 32)              # the shaft's left wall, from the loft's floor to the low window
    L.wall(88, 200, 16, 64)              # and below the window
    L.wall(168, 94, 16, 60)              # its right wall, between the two windows
    L.wall(168, 208, 16, 48)
    L.wall(48, 176, 64)                  # the left hall's floor, level with the window's sill
    L.wall(208, 192, 64)                 # the right hall's floor, spiked
    L.spikes(208, 176, 60, rotation=0)
    L.spikes(48, 108, 60, rotation=180)  # the loft floor's underside
    for i in range(3):                   # three saws a third of a round apart
        rail_saw(L, 128, 36, 196, 80 + i * (196 - 36) * 2 / 3, 110, f"Saw_{i + 1}", radius=15)
    L.spikes(104, 100, 32, rotation=90)  # the shaft's walls
    L.spikes(104, 200, 64, rotation=90)
    L.spikes(152, 94, 60, rotation=-90)
    L.spikes(184, 94, 60, rotation=90)   # and the right hall's side of the wall between its windows
    L.spikes(152, 208, 48, rotation=-90)
    spike_frame(L, "left", "tl", "bl", "br", "right", "tr", skip=("right:1", "right:2"))
    L.spikes(128, 232, 48, rotation=0)
    L.hero(40, 156)
    L.spiral(64, 32)
    return L


LEVELS = {45: level_045}
