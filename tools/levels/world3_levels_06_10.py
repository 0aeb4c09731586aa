#!/usr/bin/env python3
"""Levels 6 to 10 of world 3, the ice house: its devices together, with halts
and turning."""
from make_world1 import spike_frame
from scenelib import Level

NEVER = 86400000        # a laser delay that no attempt lives to see: only a button starts it


def name(n):
    return f"Halt_Lvl_W03_{n:03d}.plhs"


def level_010():
    L = Level(name(10), breather=True,
              teaches="A breather: wait behind the kerb while the beam burns, then tip into the spiral.",
              note="The prisoner starts on the shelf at the upper left. Tip the cell right: he rolls off its end "
                   "and drops onto the lower floor against the icy kerb, in front of the upright laser across the "
                   "way to the spiral's corner. Wait there while the beam burns; when it rests, tip right over the "
                   "kerb and through the beam's line into the corner. Tipped left off the shelf instead he lands "
                   "in the lower left corner, which is bare: try again from there.")
    L.cell(back=2)
    L.wall(80, 100, 128)                # the shelf, upper left
    L.slant(60, 68, 40, 20, thick=8)    # a lip that keeps him on the shelf at the start
    L.hero(96, 80)
    L.slant(128, 228, 40, -30, thick=8)  # the kerb in front of the laser
    L.laser(168, 184, rotation=90, length=112, delay=0, beam=2500, charge=2000, name="Enemy_Laser_1")
    spike_frame(L, "ceiling", "tr")
    L.spiral(208, 214)
    return L


LEVELS = {10: level_010}
