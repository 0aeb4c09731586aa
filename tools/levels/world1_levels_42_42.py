#!/usr/bin/env python3
"""Bonus level 42 (world 1's background, no tip): the ferry.

The portal at the end of the upper hall drops him into the lower one over a
spiked pit, where a steel ferry runs to and fro on its own: go in so that it is
under the portal's partner as he drops, then fly him level under the spiked
low wall to the spiral's ledge.

    python3 make_world1.py 42     # writes this level (make_world1 collects this part)
"""
from make_world1 import name, spike_frame
from scenelib import Level


def level_042():
    L = Level(name(42), requires=["portals", "platform:Ferry_1"],
              teaches="Go into the portal on the ferry's beat, so that he drops out of its partner onto the ferry "
                      "at the far end of its run, then fly him sideways under the spiked low wall to the spiral.",
              note="The upper hall's floor runs wall to wall; the violet portal at its right end leads to its "
                   "partner in the lower hall's ceiling by the left wall, which lets him out falling straight down."
                   " Below lies a spiked pit, and over it a narrow steel ferry runs to and fro on its own (about "
                   "5.3 s a round) between the left wall and the spiral's ledge by the right wall; a low wall, "
                   "spiked underneath and with a short spiked keel at its middle, hangs over the middle of its run."
                   " Tip him right along the upper hall so that he goes in as the ferry nears the left end of its "
                   "run: he drops onto it. Then turn the cell well over clockwise (about 120 degrees from upright) "
                   "in one go: he falls sideways, dipping under the keel, through the gap between the low wall's "
                   "spikes and the pit's, onto the ledge and the spiral (a turn of only a quarter flies him dead "
                   "level into the keel). Gone in too early or too late, he drops past the ferry into the pit; "
                   "turned too little, too fast or too slowly, he meets one row of spikes or the other. The "
                   "ceilings, the braces and the left wall below the start are spiked. The solver finds the level at "
                   "beam 24, on the edge of its timing windows; the stored solution is set by hand in their middle, "
                   "and its record keeps beam 24, the budget that finds the level.")
    L.cell(back=1)
    L.wall(128, 112, 224)                # the floor of the upper hall, wall to wall
    L.portal_pair((220, 84), (44, 140), rotation_a=0, rotation_b=90, names=("Portal_1", "Portal_2"))
    L.platform(176, 192, 32, [(-132, 0)], speed=50, mode="backAndForth", start=True, name="Ferry_1")
    L.wall(128, 130, 112, 20)            # the low wall the ferry passes under
    L.spikes(134, 148, 96, rotation=180)  # spiked underneath, but for its left end
    L.wall(140, 145, 32, 10)             # a spiked keel under its middle: a flight dead level from
    L.spikes(140, 158, 32, rotation=180)  # the ferry's top meets it; the 120-degree fall dips below it
    L.wall(126, 229, 132, 22)            # the pit's floor under the ferry's run
    L.spikes(126, 210, 128)              # spiked
    L.wall(216, 198, 48)                 # the spiral's ledge by the right wall, low enough to fly onto
    L.spikes(220, 128, 40, rotation=180)  # the lower hall's ceiling over the ledge
    spike_frame(L, "ceiling", "tl", "tr", "bl", "br")
    spike_frame(L, "left", skip=("left:0",))
    L.hero(40, 92)
    L.spiral(216, 178)
    return L


LEVELS = {42: level_042}
