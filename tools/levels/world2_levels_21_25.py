"""Levels 21 to 25 of world 2, the machine room: its climax and finale.

Each cell is worked by several buttons at once: buttons that start, pause and
resume the cell's lifts and gates, buttons that start pressed until another
re-arms them, buttons that lock others, lasers a button starts and force fields
a button turns about, with halts, pills, hostiles and ghosts beside them.
Level 25 is the world's longest and hardest.
"""
import math

from scenelib import Level
from make_world1 import spike_frame


def name(n):
    return f"Halt_Lvl_W02_{n:03d}.plhs"


NEVER = 86400000        # a laser delay that no attempt lives to see: only a button starts it


def level_021():
    L = Level(name(21), requires=["button:TrapButton_1", "button:TrapButton_2"],
              via=["TrapButton_1", "TrapButton_2"],
              teaches="The locked switch: the button on the hall floor frees the vault's button and lights the laser.",
              note="The vault of the spiral hangs under the parting floor by the left wall, shut by a steel floor, "
                   "and its button on the lower floor starts pressed. Tip right along the parting floor over the "
                   "button there: it re-arms the vault's button and starts the laser across the lower hall. Drop "
                   "down the hole at the right end; the kerb below holds the prisoner while the beam burns. When it "
                   "rests, tip left over the kerb and along the floor, through the laser's line and over the vault's "
                   "button, which slides the vault's floor away; let him settle in the corner under the vault and "
                   "turn the cell over anticlockwise, so that he rises along the left wall into the spiral. Turned "
                   "over clockwise he rides the vault's floor to the spiked corner; the underside of the parting "
                   "floor, the ceiling and the upper braces are spiked.")
    L.cell()
    L.wall(106, 128, 180)               # the parting floor, with the hole at its right end
    L.slant(124, 60, 64, 20, thick=8)   # a deflector hanging in the upper hall
    L.hero(40, 108)
    L.trap_button(150, 112, resetTrapButtons=["TrapButton_2"], laserStart=["Enemy_Laser_1"], name="TrapButton_1")
    L.laser(122, 188, rotation=90, length=112, delay=NEVER, beam=4000, charge=2500, name="Enemy_Laser_1")
    # The vault hangs under the parting floor, its floor a steel gate.
    L.wall(84, 158, 8, 44)
    L.gate(52, 184, 72, 8, [(72, 0)], name="Gate_1")
    L.trap_button(96, 232, pressed=True, pathStartSprites=["Gate_1"], name="TrapButton_2")
    L.slant(164, 232, 34, 25, thick=8)  # the kerb that holds him below the hole
    spike_frame(L, "ceiling", "tl", "tr")
    L.spikes(136, 144, 80, rotation=180)   # the parting floor's underside, right of the vault
    L.spiral(50, 158)
    return L


LEVELS = {21: level_021}
