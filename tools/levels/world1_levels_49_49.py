#!/usr/bin/env python3
"""Bonus level 49 (world 1's background, no tips): the lock.

Two buttons each open one of the two gates over the spiral's shaft, but the
near one also locks the far one: fly over the spiked floor and over the near
button to the far one first, then come back to the near one.

    python3 make_world1.py 49     # writes this level (make_world1 collects this part)
"""
from make_world1 import name, spike_frame
from scenelib import Level


def level_049():
    L = Level(name(49), requires=["button:TrapButton_2"],
              via=["TrapButton_1", "TrapButton_2"],
              teaches="The near button locks the far one: fly over the spiked floor and over it to the far one "
                      "first, then roll back onto the near one; both gates open and he falls up to the spiral.",
              note="The prisoner starts on a ledge at the left end of the low hall, whose floor is spiked up to the "
                   "near button; the far button sits on the brace in the lower right corner. Each opens one of the "
                   "two gates over the shaft in the right-hand corner that leads up to the spiral, but the near one "
                   "also locks the far one: landed on first, it shuts him out. Tip him off the ledge and turn the "
                   "cell while he flies so that he passes over the spikes and the near button onto the far one; "
                   "he rolls back onto the near one, and the gates are open: roll him up the brace into the shaft "
                   "and turn the cell over, so that he falls up past the gates to the spiral. The hall's ceiling and "
                   "the right wall above the far button are spiked. Found by the solver at beam 24. The level declares only "
                   "the near button: without the far one's action its gate stays shut just as well, but proving "
                   "both doubles the lesson proof (3220 games, 5.4 to 8.9 s on two cores).")
    L.cell(back=3)
    # The two gates over the shaft, sliding into the thick shelf when opened (drawn under it).
    L.gate(216, 114, 48, 8, [(-48, 0)], speed=50, name="Gate_1")
    L.gate(216, 102, 48, 8, [(-48, 0)], speed=50, name="Gate_2")
    L.wall(104, 108, 176, 24)            # the shelf between the hall and the spiral's loft
    L.wall(44, 176, 56)                  # the start ledge
    L.trap_button(216, 204, rotation=-45, pathStartSprites=["Gate_1"], name="TrapButton_1")
    L.trap_button(172, 232, pathStartSprites=["Gate_2"], setTrapButtons=["TrapButton_1"], name="TrapButton_2")
    L.spikes(104, 232, 88, rotation=0)   # the hall's floor up to the near button
    L.spikes(56, 128, 80, rotation=180)  # the hall's ceiling
    L.spikes(144, 128, 96, rotation=180)
    spike_frame(L, "right", skip=("right:0", "right:1"))
    L.hero(40, 156)
    L.spiral(208, 56)
    return L


LEVELS = {49: level_049}
