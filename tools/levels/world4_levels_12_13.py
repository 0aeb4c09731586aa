"""World 4, levels 12 and 13.

12: a halt under the pill on the ceiling, the ceiling's button that turns the
conveyor about, and a slow ride through a laser's line in the tunnel.
"""
from make_world1 import spike_frame
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W04_{n:03d}.plhs"


def level_012():
    L = Level(name(12), halts=2, requires=["halts", "button:TrapButton_1", "pills"], use_halts=1, via=["TrapButton_1"],
              teaches="Turn over for the pill between the ceiling's spikes, halt under it, roll along the ceiling over "
                      "the button that turns the conveyor about, then off the upper block into the conveyor's tunnel "
                      "and wait for the laser to rest.",
              note="The prisoner starts on a thick upper block that ends short of the right wall. The pill hangs "
                   "on the ceiling between spiked rows, the upper left brace is spiked, and the button on the "
                   "ceiling's right end turns about the magnetic conveyor in the tunnel under the block. Turn the "
                   "cell over and halt him at the pill, a quarter turn back and let go: he rolls along the ceiling "
                   "over the button and drops past the block's end. Turned on, he falls into the conveyor, which "
                   "carries him slowly left through the line of an upright laser to the pill door and the spiral's "
                   "ledge. Before the button it carries him right, away from the spiral; without the pill the door "
                   "stays shut; the tunnel's floor is spiked, and the ride must meet the laser at rest.")
    L.cell(back=1)
    L.wall(112, 128, 192, h=48)         # the thick upper block, short of the right wall
    L.hero(40, 92)
    L.pill(110, 32, name="Pill_1")
    L.trap_button(190, 24, rotation=180, turn180=["Conveyor_1"], name="TrapButton_1")
    L.force_field(136, 184, rotation=90, speed=4, magnetic=True, length=128, name="Conveyor_1")
    L.wall(48, 204, 32)                 # the spiral's ledge
    L.pill_door(62, 180, length=32, move=(0, -40), name="PillDoor_1")
    L.laser(124, 180, rotation=90, length=112, delay=2000, beam=1600, charge=2400, name="Enemy_Laser_1")
    spike_frame(L, "floor", "br", "tl")
    spike_frame(L, "ceiling", skip=("ceiling:1", "ceiling:3"))
    L.spiral(38, 182)
    return L


LEVELS = {12: level_012}
