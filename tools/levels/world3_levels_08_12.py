#!/usr/bin/env python3
"""Levels 8, 11 and 12 of world 3, the ice house: a start already falling, and
the world's devices together with halts."""
from make_world1 import spike_frame
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W03_{n:03d}.plhs"


def level_008():
    L = Level(name(8), halts=1, offscreen=True, requires=["halts"], use_halts=1,
              teaches="Already falling: the cell slides in with the prisoner dropping down a spiked shaft; halt "
                      "him at the doorway, turn, let go.",
              note="The cell runs while it slides in: the prisoner rolls down the steep ramp under the ceiling "
                   "and is already over the shaft on the right when play begins. Halfway down, the shaft's left "
                   "wall opens into the spiral's room under the ramp, whose floor is spiked by the doorway. He "
                   "falls past the doorway far too fast to turn in: halt him in front of it, turn the cell a "
                   "quarter anticlockwise so that the room lies below him, and let go: he falls across the room "
                   "into the funnel round the spiral on its far wall. Turned without the halt he comes in "
                   "falling, too fast to be turned up before the spiked floor, which runs on under the doorway "
                   "and the shaft; the shaft's inner wall above the doorway and its outer wall low down are "
                   "spiked.")
    L.cell(back=3)
    L.bar(16, 52, 174, 96)              # the steep ramp under the ceiling, down to the right
    L.wall(174, 136, 16, 80)             # the shaft's inner wall above the doorway
    L.spikes(190, 140, 64, rotation=90)  # spiked above the doorway, on the shaft's side
    L.spikes(232, 196, 40, rotation=-90)  # the shaft's outer wall, low down
    spike_frame(L, "br")
    L.spikes(122, 232, 150)              # the floor of the room and the shaft
    L.thin_bar(70, 118, 18, 130)         # the funnel round the spiral, high on the room's far wall
    L.thin_bar(70, 182, 18, 170)
    L.hero(72, 45)
    L.spiral(32, 150)
    return L


LEVELS = {8: level_008}
