"""World 2, levels 16 to 20: machinery against the clock.

Buttons that turn force fields about, platforms that carry the prisoner past
lasers on their beat, a lift that a button stops under a laser, and fields
behind gates. The pace is set by the lasers and the paths: the player waits for
the machine, not for luck.
"""
from make_world1 import spike_frame
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W02_{n:03d}.plhs"


def level_016():
    L = Level(name(16), requires=["button:TrapButton_1"],
              teaches="A button turns the field about: press it before you ride.",
              note="The field in the right-hand shaft pushes down towards its spiked foot, and the only way into the "
                   "shaft is the window halfway up its wall, with a ledge in front of it. The button lies on the "
                   "hall floor beyond a laser that burns about half the time. Off the shelf the prisoner lands on "
                   "the ledge: tip him back left, down past the laser while it rests and onto the button, and the "
                   "field turns about. Then up the hall's left side with the cell turned over, and tipped right, "
                   "across the hall and in at the window, and the field lifts him to the spiral. In at the window "
                   "before the button, he is pushed down onto the spikes.",
              via=["TrapButton_1"])
    L.cell()
    L.wall(176, 72, 16, 112)            # the shaft's wall above the window
    L.wall(176, 204, 16, 72)            # and below it
    L.force_field(212, 152, rotation=180, speed=4, length=128, name="ForceField_1")
    L.wall(64, 76, 96)                  # the start shelf
    L.wall(136, 176, 64)                # the window's ledge
    L.laser(96, 184, rotation=90, length=112, delay=1200, beam=3000, charge=1000, name="Enemy_Laser_1")
    L.trap_button(64, 232, turn180=["ForceField_1"], name="TrapButton_1")
    spike_frame(L, "ceiling", "tl", "tr", skip=("ceiling:3",))
    spike_frame(L, "floor", skip=("floor:0", "floor:2", "floor:3"))
    spike_frame(L, "br")
    L.hero(56, 56)
    L.spiral(212, 40)
    return L


LEVELS = {16: level_016}
