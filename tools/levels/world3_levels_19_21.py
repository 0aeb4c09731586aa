#!/usr/bin/env python3
"""Levels 19 to 21 of world 3, the ice house: the last climb begins.

Lasers that a button swaps, ghosts with weight and cells that already run as
they slide in, each asked for together with the turning itself.

    python3 make_world3.py 19 20 21  # writes these levels (make_world3 collects this part)
"""
from make_world1 import spike_frame
from scenelib import Level

NEVER = 86400000        # a laser delay that no attempt lives to see: only a button starts it


def name(n):
    return f"Halt_Lvl_W03_{n:03d}.plhs"


def level_019():
    L = Level(name(19), requires=["button:TrapButton_S"], via=["TrapButton_S"],
              teaches="The switch: the button that puts out the loft's laser lights the one across the only way "
                      "there; turn over onto it, wait out the beam, and climb to the loft the long way round.",
              note="The spiral lies in the loft under the ceiling in the upper right, behind an upright laser that "
                   "never rests; the loft opens only downwards, by the right wall. The button that puts it out is "
                   "under the prisoner's own shelf, on the left of the middle wall, and it lights the upright "
                   "laser across the way under the middle wall (it burns from a second after the press to 4.5 s, "
                   "then rests 1.5 s of every 6). Tip left: he rolls off the shelf, drops down the left side and "
                   "runs along the floor into the kerb under the shelf. Turn the cell over: he falls up onto the "
                   "button under the shelf; turn back and he drops to the kerb again. Wait there while the beam "
                   "burns, then turn a quarter and a half clockwise: he climbs over the kerb, flies through the "
                   "laser's line while it rests, across the right hall and up the right wall through the loft's "
                   "mouth into its corner; a quarter more and he rolls along the ceiling through the dead laser "
                   "onto the spiral. The ceiling over the left half and the upper left brace are spiked (a turn "
                   "over anywhere but under the shelf ends there), and so are the right hall's floor, the lower "
                   "right brace and the right wall low down.")
    L.cell(back=3)
    L.wall(128, 84, 16, 136)             # the middle wall, open below
    L.laser(128, 198, rotation=90, delay=NEVER, beam=4500, charge=1500, name="Enemy_Laser_B")
    L.wall(88, 100, 64)                  # the start shelf, against the middle wall
    L.wall(112, 228, 8, 24)              # the kerb before the passage
    L.trap_button(100, 110, rotation=180, laserStop=["Enemy_Laser_A"], laserStart=["Enemy_Laser_B"],
                  name="TrapButton_S")     # under the start shelf
    # The loft in the upper right: its floor leaves a mouth by the right wall.
    L.wall(168, 100, 64)
    L.laser(176, 54, rotation=90, delay=0, beam=NEVER, charge=1000, name="Enemy_Laser_A")
    spike_frame(L, "ceiling", "tl", "floor", "br", "right", skip=("ceiling:2", "ceiling:3", "floor:0", "floor:1",
                                                         "right:0", "right:1", "right:2"))
    L.hero(100, 80)
    L.spiral(152, 40)
    return L


def level_020():
    L = Level(name(20), requires=["button:TrapButton_G"], via=["TrapButton_G"],
              teaches="Cage the ghost: turn over so that it falls up out of the spiral's pocket into its cage, "
                      "cross the hanging laser while it rests to the button that lids the cage, and back in the "
                      "next rest.",
              note="A ghost with weight and no chase sits on the spiral in the pocket at the foot of the right "
                   "column; the column's cage above it is open below, and the door from the right hall into the "
                   "column is shut. The prisoner starts on the steel lid beside the cage wall. Turn the cell a "
                   "quarter and a half clockwise: he slides up the cage wall into the ceiling's corner while the "
                   "ghost rolls up the column into the cage. The hanging laser burns 2.5 s of every 4 (first from "
                   "0.3 s to 2.8 s after the start): hold him in the corner, the cell a little short of upside down,"
                   " until it rests, then over a little past upside down and he rolls left along the ceiling through"
                   " its line to the button in the upper left corner, where a stub holds him. The button lifts the "
                   "door and slides the lid under the cage, which takes 3.5 s; while the cell stays turned over the "
                   "ghost stays up. Wait there for the beam to rest, tilt back so that he rolls right along the "
                   "ceiling to the cage wall, then turn the cell back anticlockwise to a steep tilt right (about 60 "
                   "degrees): he slides down the cage wall, through the door and down the column onto the spiral "
                   "while the lid holds the ghost. The floor, the left wall, the left braces and the island in the "
                   "left hall are spiked; without the button the door stays shut.")
    L.cell(back=4)
    # The right column: the ghost's cage above, the spiral's pocket below, and between them the
    # door from the right hall, which slides up into the cage wall as the lid slides in under the cage.
    L.gate(192, 168, 12, 64, [(0, -64)], speed=60, name="Gate_2")
    L.wall(192, 76, 16, 120)             # the cage wall
    L.wall(192, 220, 16, 40)             # the pocket's low wall
    L.gate(168, 148, 48, 12, [(52, 0)], speed=15, name="Gate_1")   # the lid
    L.ghost(212, 202, gravity_off=False, spin=2)
    L.spiral(214, 214)
    L.laser(128, 72, rotation=90, delay=1400, beam=3500, charge=500, name="Enemy_Laser_1")
    L.trap_button(72, 24, rotation=180, pathStartSprites=["Gate_1", "Gate_2"], name="TrapButton_G")
    L.wall(56, 28, 8, 24)                # a stub that stops him on the button
    spike_frame(L, "floor", "bl", "left", "tl", skip=("floor:3",))
    L.spikes(173, 232, 20)               # the floor up to the pocket's low wall
    L.wall(82, 124, 72)                  # a spiked island in the left hall
    L.spikes(82, 108, 64)
    L.spikes(82, 140, 64, rotation=180)
    L.hero(168, 130)
    return L


def level_021():
    L = Level(name(21), offscreen=True, halts=2, requires=["halts"], use_halts=2,
              teaches="Already falling: halt at once in front of the door, wait out the corridor's laser in the "
                      "air, fly through; halt again at the lower hall's mouth and wait out the second.",
              note="The cell runs while it slides in: the prisoner rolls down the ramp under the ceiling and drops "
                   "off its end into the left shaft, whose inner wall is spiked below the door right under the "
                   "ramp's end, and whose foot is spiked. Halt him in front of the door at once (about a second into"
                   " play, within about 0.3 s), turn the cell a quarter clockwise and hold the halt while the "
                   "upright laser across the corridor burns (from about 1.3 s to 4.3 s after the start, then 2.9 s "
                   "of every 5.5); let go as it rests and he flies along the corridor, clear of its spiked floor, "
                   "through the laser's line and into the right shaft. Turn back upright: he falls down the right "
                   "shaft towards its spiked foot; halt him at the mouth of the lower hall, turn a quarter "
                   "anticlockwise, wait for the second laser (first lit from about 5.4 s to 8.3 s) to rest and let "
                   "go: he flies the length of the hall over its spiked floor onto the spiral on the far wall. "
                   "Without halts every fall ends on spikes; rolled along either floor he burns on them.")
    L.cell(back=1)
    L.bar(60, 64, 184, 44)               # the ramp under the ceiling, down to the left: the corridor's roof
    L.wall(192, 48, 16, 64)              # the ramp's room ends at the right shaft
    # The left shaft: the door to the corridor right under the ramp's end, spiked below it.
    L.wall(72, 188, 16, 104)
    L.spikes(56, 190, 96, rotation=-90)
    L.spikes(24, 190, 28, rotation=90)
    spike_frame(L, "bl", "floor", skip=("floor:1", "floor:2", "floor:3"))
    # The corridor from the door to the right shaft, and the lower hall under it.
    L.wall(140, 144, 120)
    L.spikes(136, 128, 96)               # the corridor's floor
    L.spikes(140, 232, 112)              # the lower hall's floor
    L.laser(132, 96, rotation=90, delay=2600, beam=4000, charge=1500, name="Enemy_Laser_1")
    L.laser(140, 196, rotation=90, delay=6600, beam=4000, charge=1500, name="Enemy_Laser_2")
    spike_frame(L, "br")
    L.hero(150, 29)
    L.spiral(94, 200)
    return L

LEVELS = {19: level_019, 20: level_020, 21: level_021}
