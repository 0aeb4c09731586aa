#!/usr/bin/env python3
"""Bonus level 43 (world 1's background, no tips): the lift through the laser.

A steel lift runs up and down the shaft on the right, from the low room where
the prisoner waits to the spiral's room at the top, and a laser crosses the
shaft halfway up. The lift keeps its own beat and the laser another: board it
on the round whose climb meets the laser at rest.

    python3 make_world1.py 43     # writes this level (make_world1 collects this part)
"""
from make_world1 import name, spike_frame
from scenelib import Level


def level_043():
    L = Level(name(43), requires=["platform:Lift_1"],
              teaches="The lift through the laser: wait in the low room for the round whose climb meets the laser "
                      "at rest, roll onto the lift as it stops at the bottom, and ride it up to the spiral.",
              note="The prisoner starts in the low room on the left, whose ceiling is spiked. On its right the "
                   "room opens onto a shaft that runs from a spiked foot to the spiked ceiling, its right wall "
                   "spiked all the way; a steel lift runs up and down it, stopping for a moment at the low room's "
                   "floor and at the floor of the spiral's room at the top, and a laser crosses the shaft halfway "
                   "up. The first time the lift comes down he can reach it, but its climb meets the burning beam; "
                   "on its next round the climb falls in the laser's rest. Keep him still, tilt him onto the lift "
                   "as it stops at the bottom (rolled over too early he falls past it onto the spiked foot, too "
                   "late he drops under it), keep him in the middle of it on the way up, and roll him off to the "
                   "left at the top onto the spiral. With the lift standing at the top, nothing leads up there. "
                   "The tilt onto the lift has a window of about 0.3 s of every 3.2. Hand-made solution (the "
                   "search at beams 6 and 12 found nothing): record beam 6 over its four moves.")
    L.cell(back=1)
    L.wall(88, 100, 144, 56)             # the block between the two rooms, the shaft's left wall
    L.wall(92, 192, 136, 16)             # the low room's floor
    L.wall(152, 220, 16, 40)             # and the shaft's left wall below it
    # The lift comes down from the top first; at the bottom it sinks a little below the low room's floor.
    L.platform(196, 80, 56, [(0, 128)], speed=80, mode="backAndForth", start=True, name="Lift_1")
    L.laser(200, 100, length=112, delay=3330, beam=3950, charge=350, name="Enemy_Laser_1")
    L.spikes(88, 136, 128, rotation=180)  # the low room's ceiling
    L.spikes(128, 24, 144, rotation=180)  # the top room's ceiling and the shaft's top
    L.spikes(232, 128, 136, rotation=-90)  # the shaft's right wall
    L.spikes(180, 232, 34, rotation=0)   # the shaft's foot
    spike_frame(L, "tr", "br")
    L.hero(116, 172)
    L.spiral(120, 58)
    return L


LEVELS = {43: level_043}
