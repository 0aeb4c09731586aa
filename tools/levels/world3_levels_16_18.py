#!/usr/bin/env python3
"""Levels 16 to 18 of world 3, the ice house: ghosts and running starts.

A ghost that falls and rolls wherever the cell tips, so that every turn moves
both it and the prisoner; halts and buttons to part them.

    python3 make_world3.py 16 17 18  # writes these levels (make_world3 collects this part)
"""
from make_world1 import spike_frame
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W03_{n:03d}.plhs"


def level_016():
    L = Level(name(16), halts=2, requires=["button:TrapButton_1"], spare_halts=True,
              via=["TrapButton_1"],
              teaches="A ghost that rolls wherever he rolls: the button that opens the spiral's door lets the "
                      "ghost in first, and only a turn over sends it up the ramp and over the kerb for good.",
              note="The middle floor is open by the left wall; under the gap the roof of the spiral's room in the "
                   "lower left corner is spiked. The ghost on the lower floor has weight and no chase, and rolls "
                   "with every turn. Tip left: the prisoner runs along the middle floor over the button, which "
                   "lifts the room's door, and drops into the gap, while the ghost rolls left through the opened "
                   "door onto the spiral. Turn the cell on over the top the other way before he lands: the ghost "
                   "rolls out of the room, up the ramp by the right wall and over the kerb behind it, and the "
                   "prisoner falls along under the middle floor; turn back to a left tilt and he lands on the "
                   "lower floor and rolls into the room, while the kerb holds the ghost in the lower right "
                   "corner. A small turn sends the ghost back and forth in front of the door; the ceiling, the "
                   "upper braces, the right wall and the lower right brace are spiked. The halts are a spare: "
                   "halted in the gap he waits out the ghost's run.")
    L.cell(back=4)
    L.wall(144, 128, 192)                # the middle floor, open by the left wall
    L.trap_button(68, 120, pathStartSprites=["Gate_1"], name="TrapButton_1")
    # The spiral's room in the lower left corner: a spiked roof under the gap, a door to the lower hall.
    L.wall(48, 192, 64)
    L.spikes(32, 176, 32)
    L.gate(72, 220, 16, 40, [(0, -36)], name="Gate_1")
    spike_frame(L, "ceiling", "tr", "tl", "right", "br")
    L.bar(150, 240, 192, 178, thick=8)   # a ramp up to the kerb: over it going right, never back
    L.wall(196, 208, 8, 64)
    L.hero(208, 108)
    L.ghost(160, 220, gravity_off=False, spin=2)
    L.spiral(44, 218)
    return L


def level_017():
    L = Level(name(17), halts=1, requires=["button:TrapButton_1"], spare_halts=True, via=["TrapButton_1"],
              teaches="A ghost that chases without falling follows him down and under the wall: keep ahead of it "
                      "and still cross the laser's line only while it rests.",
              note="The wall down the middle is open below; past it an upright laser across the lower right hall "
                   "burns 2.4 s of every 4, the button beyond it on the floor lifts the gate on the spiral's shelf "
                   "in the upper right, and a ghost that floats and chases hangs above the prisoner's shelf and "
                   "reaches him there in about three seconds. Tip right: he runs off the shelf beside the middle "
                   "wall and drops to the floor, rolls under the wall and waits in front of the beam (halted or "
                   "held by a gentle tilt), while the ghost comes down after him. Cross while the beam rests, "
                   "onto the button, then turn the cell over so that he climbs the right wall past the shelf's "
                   "end and comes down through the lifted gate onto the spiral; the ghost follows him through "
                   "the laser's line all the way. The ceiling, the upper braces and the left wall under the "
                   "shelf are spiked; without the button the gate stays shut, and the stub of wall above it "
                   "leaves no way over it. The halt is a spare.")
    L.cell(back=1)
    L.wall(52, 96, 72)                   # the shelf the prisoner starts on
    L.wall(128, 92, 16, 152)             # the wall down the middle, open below
    L.laser(168, 184, rotation=90, length=112, delay=0, beam=2400, charge=1600, name="Enemy_Laser_1")
    L.trap_button(206, 232, pathStartSprites=["Gate_1"], name="TrapButton_1")
    L.wall(212, 104, 56)                 # the spiral's shelf, upper right
    L.gate(190, 76, 12, 40, [(0, -40)], name="Gate_1")
    L.wall(190, 38, 12, 36)              # the gate slides up into this stub of wall under the ceiling
    spike_frame(L, "ceiling", "tl", "tr", "left", skip=("left:0", "left:3"))
    L.ghost(96, 44, speed=12, spin=2)
    L.hero(40, 76)
    L.spiral(216, 80)
    return L


def level_018():
    L = Level(name(18), offscreen=True, halts=2, requires=["halts", "button:TrapButton_1"], use_halts=1,
              via=["TrapButton_1"],
              teaches="A running start with a ghost already on the way: turn him back up the ramp at once, and "
                      "halt twice on the way down the spiked right side to the button and the door.",
              note="The cell runs while it slides in: the prisoner is rolling down the ramp under the ceiling "
                   "towards the spiked upper left brace, and the ghost that floats and chases has already drifted "
                   "up from the left wall to just under the ramp, so the left side is shut. Turn the cell a "
                   "quarter clockwise at once: he runs back up the ramp and off its top end into the upper right "
                   "corner. Halt there and turn the cell back upright, let go, and he falls down the right side, "
                   "whose wall is spiked; halt again low down, turn anticlockwise and let go, and he rolls onto "
                   "the button in the lower right corner, which lifts the door in the right wall of the spiral's "
                   "room, and on through it onto the spiral, while the ghost comes after him across the middle. "
                   "The room's roof, the ceiling, both side walls and the lower right brace are spiked; falling "
                   "the right side without halts, or tipping too far, ends on the spikes.")
    L.cell(back=2)
    L.bar(52, 88, 200, 64)               # the ramp under the ceiling, falling to the left
    L.wall(128, 176, 112)                # the roof of the spiral's room, lower middle
    L.wall(80, 208, 16, 48)              # its left wall
    L.gate(176, 208, 16, 48, [(0, -44)], name="Gate_1")
    L.trap_button(204, 232, pathStartSprites=["Gate_1"], name="TrapButton_1")
    spike_frame(L, "left", "tl", "ceiling", "right", "br", skip=("ceiling:3", "right:0"))
    L.spikes(128, 160, 96)               # the room's roof
    L.ghost(40, 120, speed=10, spin=2)
    L.hero(184, 44)
    L.spiral(128, 216)
    return L


LEVELS = {16: level_016, 17: level_017, 18: level_018}
