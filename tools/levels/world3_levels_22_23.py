#!/usr/bin/env python3
"""Levels 22 and 23 of world 3, the ice house.

22: one button puts out the laser that guards the spiral's vault and lights
the one across the way back to it.

    python3 make_world3.py 22 23  # writes these levels (make_world3 collects this part)
"""
from make_world1 import spike_frame
from scenelib import Level

NEVER = 86400000        # a laser delay that no attempt lives to see: only a button starts it


def name(n):
    return f"Halt_Lvl_W03_{n:03d}.plhs"


def level_022():
    L = Level(name(22), requires=["button:TrapButton_1"], via=["TrapButton_1"],
              teaches="One button puts out the laser across the spiral's vault and lights the one across the "
                      "way back to it: wait out its long beam, then turn over into the vault the right way.",
              note="The spiral hangs under the roof of a vault in the middle of the cell, open below, and the "
                   "laser across its mouth never rests; the floor under the mouth is spiked. The prisoner starts "
                   "on the vault's roof. Tip right: he rolls off its end into the right shaft and against the "
                   "button high on the right wall, which puts out the vault's laser and lights the upright one "
                   "between the shaft and the lower hall (from the press it burns from about 1 s to 6.5 s, rests "
                   "1.5 s, and so on). Tilt back left at once, or he falls down the spiked lower half of the right "
                   "wall; he lands on the shaft's ledge, and there a firm tilt right holds him against the wall "
                   "while the beam burns (he slides on the ice: a gentle one lets him roll off into it). When it "
                   "goes out, tip left: he rolls off the ledge, through the laser's line and along the floor, and "
                   "a half turn anticlockwise lifts him off the floor before its spikes and up into the vault onto "
                   "the spiral. Turned over clockwise, he rolls back into the spiked right wall; too late, onto "
                   "the spikes under the mouth or the left wall's. The ceiling, the upper braces, the left wall and "
                   "the lower left brace are spiked, and the gap at the left end of the roof drops onto them.")
    L.cell()
    L.wall(116, 96, 136)                 # the vault's roof and the upper hall's floor
    L.wall(56, 124, 16, 56)              # the vault's left wall
    L.wall(152, 124, 16, 56)             # its right wall
    L.wall(176, 128, 16, 64)             # the wall parting the right shaft from the lower hall
    L.wall(212, 208, 56)                 # the shaft's ledge, open to the lower hall above it
    L.laser(104, 148, length=112, delay=0, beam=NEVER, charge=1000, name="Enemy_Laser_A")
    L.laser(160, 184, rotation=90, length=112, delay=NEVER, beam=6500, charge=1500, name="Enemy_Laser_C")
    L.trap_button(232, 108, rotation=-90, laserStop=["Enemy_Laser_A"], laserStart=["Enemy_Laser_C"],
                  name="TrapButton_1")
    L.spikes(104, 232, 80)               # the floor under the vault's mouth
    spike_frame(L, "ceiling", "tl", "tr", "left", "bl", "right", skip=("left:0", "right:0", "right:1", "right:3"))
    L.hero(120, 76)
    L.spiral(104, 116)
    return L


LEVELS = {22: level_022}
