#!/usr/bin/env python3
"""Bonus levels 45 to 50 (world 1's background, no tips): tight puzzles on one
idea each, where the turning itself is the puzzle.

45: the saws' beat: three saws run up and down the spiked shaft between two
halls; fly across it between two of them, then fall up and roll back over its
top between two more, into the loft with the spiral.

46: a running start: the cell runs while it slides in; one slow turn over
swings him past the spiked block up to the pill, and a turn back down into the
spiral's pocket.

50: the finale: once round the ring about a spiked block in one flight,
turned at the right moment on each side, over each side's spikes and through
each side's pill.

    python3 make_world1.py 45     # writes this level (make_world1 collects this part)
"""
from make_world1 import name, spike_frame
from scenelib import Level
import scenelib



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


def level_046():
    L = Level(name(46), offscreen=True, requires=["pills"],
              teaches="A running start: he is rolling off the ramp as play begins; swing him down past the spiked "
                       "block and back up to the ceiling's one bare stretch for the pill, then down into the "
                       "spiral's pocket.",
              note="The cell runs while it slides in: the prisoner starts at the top of a gentle ramp and, as "
                   "play begins, is rolling towards its end over a spiked block; the floor, the ceiling but for "
                   "one stretch under the pill, the left wall, the lower right wall and three braces are spiked. "
                   "The spiral lies in a pocket in the right wall behind a pill door. Tip him on at once (a "
                   "fifteenth of a turn), and some 0.6 s later, as he leaves the ramp, turn the cell over "
                   "clockwise slowly (about 1.6 s for the half turn): he falls past the block's end, and as the "
                   "cell goes over he falls back up beside the pocket onto the bare stretch of the ceiling, "
                   "taking the pill; 0.7 to 0.8 s later turn back about 135 degrees, and he drops along the "
                   "right wall into the pocket, whose door has slid open. A quicker turn over lands him on the "
                   "ceiling's spikes beyond the bare stretch, a slower one in the spiked lower right corner.")
    L.cell(back=3)
    L.bar(30, 88, 116, 96, thick=8)      # the ramp he runs down as the cell slides in
    L.wall(100, 160, 96, 16)             # a spiked block under the ramp's end
    L.spikes(100, 144, 92, rotation=0)
    L.wall(224, 110, 32, 16)             # the spiral's pocket in the right wall
    L.wall(224, 170, 32, 16)
    L.pill_door(212, 140, length=44, move=(0, -48), speed=60)  # the pocket's door
    L.pill(150, 40)                      # under the ceiling's one bare stretch
    spike_frame(L, "floor", "bl", "br", "left", "tr", "right", "ceiling",
                skip=("left:0", "right:0", "right:1", "right:2", "ceiling:2"))
    L.hero(44, 72)
    L.spiral(226, 140)
    return L


def level_050():
    L = Level(name(50), requires=["pills"],
              teaches="The finale: once round the ring about the spiked block in flight, a pill off the wall on "
                       "each side, each side's spiked stretch passed in the air, a turn at the right moment for each.",
              note="A spiked block fills the middle of the cell, and the ring between it and the frame is the "
                   "only way; a barrier closes the ring at the lower left corner, with the prisoner on the floor "
                   "on one side of it and the spiral on the left wall on the other, under a pill door that opens "
                   "when the four pills are taken. Each side of the frame has a spiked stretch, and each side's "
                   "pill hangs off the line along the wall, towards the block. Turn the cell well over clockwise "
                   "at once (about 135 degrees, then back to about 120) so that he lifts off the floor and flies "
                   "over its spikes through the floor's pill to the right wall; about 0.6 s later turn on by "
                   "about 135 degrees, so that he falls up the right wall clear of its spikes, through its pill "
                   "and along the ceiling past the ceiling's pill; half a second later a sixth more, and he falls "
                   "down the left side through the last pill as the door opens under him, onto the spiral. Turned "
                   "the right way at the wrong moment, he rolls along a wall onto its spikes or misses a pill.")
    L.cell(back=2)
    L.wall(128, 128, 80, 80)             # the spiked block in the middle
    for x, y, rot in ((128, 80, 180), (176, 128, 90), (128, 176, 0), (80, 128, -90)):
        L.spikes(x, y, 80, rotation=rot)
    L.bar(88, 176, 36, 228)              # the barrier across the lower left corner
    # A spiked stretch on each side of the frame.
    spike_frame(L, "floor", "right", "ceiling", "left", skip=("floor:0", "floor:1", "floor:3", "right:0", "right:2",
                                                             "right:3", "ceiling:0", "ceiling:2", "ceiling:3",
                                                             "left:0", "left:2", "left:3"))
    for x, y in ((128, 198), (206, 128), (128, 58), (50, 104)):  # a pill on each side, off the wall's line
        L.pill(x, y)
    L.pill_door(36, 148, length=40, rotation=90, move=(0, 40), speed=60)  # over the spiral
    L.hero(84, 226)
    L.spiral(32, 172)
    return L


LEVELS = {45: level_045, 46: level_046, 50: level_050}
