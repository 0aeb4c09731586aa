#!/usr/bin/env python3
"""Bonus levels 26 to 30 (world 1's background, no tips): tight puzzles on one
idea each, for players who have seen everything.

26: into a window by leaning, and out of a fall through a low one: two
halts, each where it counts. 27: two lasers across a shaft, out of step: one
halt between them, held for the second's rest (hand-made solution). 28: one
laser across three shafts joined by portals: one halt, and the ride's three
crossings in one rest (hand-made solution).

    python3 make_world1.py 26     # writes this level (make_world1 collects this part)
"""
from make_world1 import name, spike_frame
from scenelib import Level


def level_026():
    L = Level(name(26), halts=2, requires=["halts"], use_halts=2,
              teaches="Lean him down the shaft's wall into the window, catch him over the second shaft, and halt at "
                      "its low window on the way down.",
              note="The prisoner starts on a shelf at the top of the left shaft, whose floor is spiked. Lean the "
                   "cell well over to the right: he runs off the shelf against the shaft's right wall and slides "
                   "down it into the window halfway down (upright, he falls past it onto the spiked wall and "
                   "floor below). Right the cell in the corridor: he runs along it and off its end, across the "
                   "right shaft towards its spiked wall; halt him over the shaft, let him fall, and halt again in "
                   "front of the low window in the shaft's left wall: a quarter turn anticlockwise, let go, and he "
                   "falls sideways into the room with the spiral. The left shaft's wall below the window, the "
                   "walls beside the low window, both shafts' floors, the right wall and the right braces are "
                   "spiked.")
    L.cell(back=2)
    L.thin_bar(16, 76, 58, 76)           # the start shelf, from the left wall
    L.wall(112, 58, 16, 84)              # the left shaft's right wall, above the first window
    L.wall(112, 188, 16, 104)            # and below it
    L.thin_bar(120, 100, 176, 100)       # the corridor's roof
    L.wall(148, 144, 56)                 # the corridor's floor, the spiral room's roof
    L.wall(184, 164, 16, 24)             # the right shaft's left wall, above the low window
    L.wall(184, 226, 16, 28)             # and below it
    L.spikes(96, 188, 96, rotation=-90)  # the left shaft's right wall, below the window
    L.spikes(200, 164, 24, rotation=90)  # the right shaft's left wall, above and below the low window
    L.spikes(200, 226, 24, rotation=90)
    spike_frame(L, "left", "bl", "br", "right", "tr", "floor", skip=("left:0", "floor:1", "floor:2"))
    L.hero(38, 60)
    L.spiral(148, 204)
    return L


def level_027():
    L = Level(name(27), halts=1, requires=["halts"], use_halts=1,
              teaches="Two lasers across the shaft, out of step: through the first while it rests, halt between "
                      "them while the second burns, and let go when it rests.",
              note="The prisoner starts on a shelf beside the top of a shaft that falls to the spiral. Two lasers "
                   "cross the shaft, each resting a little over a second and a half of every 4.4 s, the lower "
                   "half a period after the upper: a prisoner who falls through the upper one while it rests "
                   "reaches the lower one while it burns, however he falls. Tip him gently off the shelf and "
                   "tilt back at once, so that he drops into the shaft without drifting onto the spikes of its "
                   "walls between the lasers, and passes the upper one while it rests; halt him between the two, "
                   "and let go as the lower one goes out (a window of about a second).")
    L.cell(back=3)
    L.thin_bar(16, 76, 72, 76)           # the start shelf, from the left wall
    L.wall(80, 166, 16, 148)             # the shaft's left wall, below the shelf
    L.wall(176, 136, 16, 208)            # its right wall, from under the ceiling
    L.laser(128, 112, delay=0, beam=3856, charge=500, name="Enemy_Laser_1")
    L.laser(128, 180, delay=2178, beam=3856, charge=500, name="Enemy_Laser_2")
    L.spikes(96, 146, 48, rotation=90)   # the shaft's walls between the lasers
    L.spikes(160, 146, 48, rotation=-90)
    spike_frame(L, "left", "bl", skip=("left:0",))
    L.hero(38, 60)
    L.spiral(128, 216)
    return L


def level_028():
    L = Level(name(28), halts=1, requires=["halts", "portals"], use_halts=1,
              teaches="One laser across three shafts joined by portals: halt at once, wait out its beam, and let go "
                      "so that all three crossings of its line fall in one rest.",
              note="The cell is three shafts side by side, and one long laser crosses all three halfway down; it "
                   "burns 2.5 s of every 4.6. The prisoner falls at once down the left shaft towards its line, "
                   "into the violet portal at its foot and out of its partner at the top of the middle shaft; the "
                   "aqua pair joins the middle shaft's foot to the top of the right one, where the spiral lies at "
                   "the bottom. He meets the beam on the way: halt him at once above the line, wait while it burns, "
                   "and let go just as it goes out (a window of about 0.6 s), and the ride passes its line three "
                   "times within the one rest. Let go later and a later crossing burns him. The shafts' walls are "
                   "spiked along the laser's stretch and the ceiling above them, so that turning him to and fro to "
                   "wait ends on them; the foot of the left and the middle shafts, beside their portals, is spiked "
                   "too. Hand-made solution.")
    L.cell(back=4)
    L.wall(80, 136, 16, 208)             # the wall between the left and the middle shafts
    L.wall(176, 136, 16, 208)            # and between the middle and the right ones
    L.laser(128, 128, length=224, delay=600, beam=3556, charge=1000, name="Enemy_Laser_1")
    L.portal_pair((44, 206), (128, 48), rotation_a=90, names=("Portal_1", "Portal_2"))
    L.portal_pair((128, 206), (212, 48), rotation_a=90, names=("Portal_3", "Portal_4"))
    # The shafts' walls are spiked along the laser's stretch: turning him to and fro to wait kills.
    for x in (72, 168):
        L.spikes(x, 128, 144, rotation=-90)
    for x in (88, 184):
        L.spikes(x, 128, 144, rotation=90)
    spike_frame(L, "bl", "floor", "left", "right", "ceiling", "tl", "tr", skip=("floor:3",))
    L.hero(44, 60)
    L.spiral(212, 216)
    return L


LEVELS = {26: level_026, 27: level_027, 28: level_028}
