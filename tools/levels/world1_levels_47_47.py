#!/usr/bin/env python3
"""Bonus level 47 (world 1's background, no tips): the shutter. The cell runs
while it slides in, and a steel shutter is already at work in the
doorway of the spiral's room across the cell; it twitches four times and then
opens once: wait, and throw him across the cell through it while it is open.

    python3 make_world1.py 47     # writes this level (make_world1 collects this part)
"""
from make_world1 import name, spike_frame
from scenelib import Level


def level_047():
    L = Level(name(47), offscreen=True, requires=["platform:Shutter_1"],
              teaches="The shutter's beat: it twitches four times and then opens once, for good; wait on the "
                      "shelf, and as it comes down from the last twitch turn the cell a little past a quarter "
                      "turn, so that he flies up across the cell and reaches the doorway while it is open.",
              note="The cell runs while it slides in, and a steel shutter in the doorway of the spiral's room, high in"
                   " the wall across the cell, is already at work: four short twitches (about 1.3 s each) that never "
                   "clear the doorway, then one full opening of about a second, and down again for good. The prisoner "
                   "starts on a shelf by the left wall, whose faces above and below the shelf are spiked, like the "
                   "floor, the ceiling, three braces and the wall across the cell above and below the doorway, so that"
                   " any tilt but a patient wait kills him. About 3.3 s into play, as the shutter comes down from its "
                   "fourth twitch, turn the cell clockwise about 112 degrees at once (108 to 116 hold, a little more "
                   "on a slower turn): he falls sideways and a little up across the cell, through the doorway and onto"
                   " the spiral (thrown between 2.8 and 3.7 s he gets in; earlier he meets the shutter and slides onto"
                   " the spikes, later it is down again). A quarter turn lands him on the wall's spiked face below the"
                   " doorway, 125 degrees or more on its face above. Hand-made solution (the search at beam 24 found a"
                   " ten-move one that leans him on the shutter until it opens): record beam 6 over its three moves.")
    L.cell(back=1)
    L.wall(40, 140, 48)                  # the shelf he starts on, by the left wall
    L.wall(184, 40, 16, 48)              # the wall across the cell, above the doorway
    L.wall(184, 172, 16, 136)            # and below it
    L.thin_bar(192, 64, 240, 64)         # the spiral room's roof
    L.thin_bar(192, 108, 240, 108)       # and floor
    # The shutter twitches four times without clearing the doorway, opens once and shuts for good.
    L.gate(184, 86, 8, 48, [(0, -24), (0, 0)] * 4 + [(0, -46), (0, 0)], speed=36, mode="once", start=True,
           name="Shutter_1")
    L.spikes(168, 172, 128, rotation=-90)  # the wall's face below the doorway
    L.spikes(168, 40, 44, rotation=-90)  # and above it
    spike_frame(L, "floor", "ceiling", "bl", "tl", "tr")
    L.spikes(24, 90, 64, rotation=90)    # the left wall above the shelf
    L.spikes(24, 172, 44, rotation=90)   # and below it
    L.hero(44, 120)
    L.spiral(222, 86)
    return L


LEVELS = {47: level_047}
