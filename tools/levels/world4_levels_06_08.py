#!/usr/bin/env python3
"""Levels 6 to 8 of world 4, the basalt keep: a magnet hoist that a button
turns about, a lift that buttons start and pause, and a chain of portals in
both colours.

    python3 make_world4.py 6 7 8  # writes these levels (make_world4 collects this part)
"""
from make_world1 import spike_frame
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W04_{n:03d}.plhs"


def level_006():
    L = Level(name(6), requires=["button:TrapButton_1", "button:TrapButton_2"],
              via=["TrapButton_1", "TrapButton_2"],
              teaches="Two buttons turn two fields about: the floor button turns the lift field to lift, the "
                      "lift carries him up to the button that turns the hoist's magnet, and the magnet carries "
                      "him up to the spiral.",
              note="The spiral sits at the top of the hoist shaft along the left wall, closed but at its foot, "
                   "and the magnet in it carries down at first. In the hall the lift field under the shelf pushes "
                   "down onto the floor. The prisoner starts on the shelf: tip him off its right end and "
                   "straighten the cell before he falls onto the spiked lower right wall; he lands on the brace "
                   "and rolls left over the floor button, which turns the lift field about, and into the field, "
                   "which throws him up against the shelf's underside. Under the shelf the button in the middle "
                   "turns the magnet about (spikes to its right); tilt left, and he slides off the shelf's left "
                   "end and falls down the face of the hoist's wall; turn him under its foot into the hoist and "
                   "the magnet carries him slowly up to the spiral, whichever way the cell is turned. Without the "
                   "floor button the lift field holds him down; without the magnet's button the magnet carries "
                   "him back out of the hoist.")
    L.cell(back=2)
    L.wall(64, 104, 16, 176)            # the wall between the hoist shaft and the hall
    L.force_field(36, 144, rotation=180, speed=4, magnetic=True, length=128, name="Magnet_1")
    L.wall(128, 72, 104)                # the shelf over the lift field
    L.trap_button(128, 86, rotation=180, turn180=["Magnet_1"], name="TrapButton_2")
    L.spikes(164, 88, 32, rotation=180)  # the shelf's underside, right of the button
    L.force_field(128, 168, rotation=180, speed=3, length=128, name="ForceField_1")
    L.trap_button(184, 232, turn180=["ForceField_1"], name="TrapButton_1")
    spike_frame(L, "ceiling", "tr", "right", skip=("ceiling:0", "right:0", "right:1"))
    L.hero(128, 52)
    L.spiral(36, 74)
    return L


LEVELS = {6: level_006}
