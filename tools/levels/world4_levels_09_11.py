"""World 4, levels 9 to 11: the keep's devices worked together.

A portal chain into a sealed closet where a button turns a conveyor about
and a laser sets the pace of the ride, and more to come.
"""
from make_world1 import spike_frame
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W04_{n:03d}.plhs"


def level_009():
    L = Level(name(9), requires=["portals", "button:TrapButton_1", "pills"], via=["TrapButton_1"],
              teaches="Through the violet portal to the closet's button that turns the conveyor about, out by the aqua "
                      "one, and wait in the closet so that the ride meets the laser at rest.",
              note="The start room is sealed: the only way out is the violet portal on its floor. The pill hangs "
                   "high on its left wall under the spiked upper left brace: tilt anticlockwise, not too far, and "
                   "back. Tip right and he rolls into the portal and out of its partner in the closet over the "
                   "room, over the button that turns the conveyor about. The aqua portal hangs high in the closet's "
                   "left corner: turned over, he falls up against the ceiling and rolls into it, and comes out in "
                   "the shaft beside the closet, over the right end of the magnetic conveyor that spans the spiked "
                   "floor of the lower hall. It carries him left, whatever the cell does, through the line of an "
                   "upright laser (2.5 s dangerous of every 6), and lets him go at the pill door before the spiral's "
                   "ledge. Straight through, he meets the beam: wait in the closet about three and a half seconds "
                   "before turning over. Without the button the conveyor runs right and throws him off at the "
                   "shaft; without the pill the door drops him onto the spikes.")
    L.cell(back=2)
    L.wall(100, 144, 168)               # the middle floor, under the start room
    L.wall(200, 112, 80)                # the closet's floor
    L.thin_bar(160, 16, 160, 104)       # the closet's wall
    L.hero(40, 124)
    L.pill(28, 64, name="Pill_1")
    L.portal_pair((132, 116), (184, 84), names=("Portal_1", "Portal_2"))
    L.trap_button(216, 104, turn180=["Conveyor_1"], name="TrapButton_1")
    L.portal_pair((180, 40), (212, 156), names=("Portal_3", "Portal_4"))
    L.force_field(128, 178, rotation=90, speed=4, magnetic=True, length=128, name="Conveyor_1")
    L.wall(204, 204, 40)                # the ledge at the shaft's foot
    L.wall(48, 204, 32)                 # the spiral's ledge
    L.pill_door(60, 180, length=32, move=(0, -40), name="PillDoor_1")
    L.laser(128, 196, rotation=90, length=112, delay=500, beam=3600, charge=2400, name="Enemy_Laser_1")
    spike_frame(L, "floor", "tl")
    L.spiral(38, 182)
    return L


def level_010():
    L = Level(name(10), breather=True,
              teaches="A breather: roll over the button onto the lift, ride it up to the high shelf, and let the "
                      "conveyor carry him over the gap.",
              note="The prisoner starts on a ledge beside the lift at the left wall; the button on the ledge starts "
                   "the lift, which rises to the high shelf and comes down again, over and over. Tip left: he rolls "
                   "over the button onto the lift (or, tipped further, against the shelf's end, which the lift "
                   "pushes him up), and at the top he rolls right along the shelf into a magnetic conveyor that "
                   "carries him over the gap in the shelf and lets him go by the spiral. Below the gap a spiked "
                   "block waits, the floor right of the ledge is spiked, and so are the ceiling, the upper braces "
                   "and the upper left wall: turned over on the way up, he falls onto them.")
    L.cell(back=3)
    L.wall(128, 200, 96)                # the start ledge, beside the lift
    L.wall(112, 104, 80)                # the upper shelf, from the shaft
    L.wall(212, 104, 56)                # and its far end, past the gap
    L.wall(168, 152, 48)                # the spiked block under the gap
    L.spikes(168, 136, 44)
    L.hero(140, 180)
    L.trap_button(104, 192, pathStartSprites=["Lift_1"], name="TrapButton_1")
    L.platform(48, 200, 48, [(0, -96)], speed=40, mode="backAndForth", name="Lift_1")
    L.force_field(176, 80, rotation=90, speed=4, magnetic=True, length=64, name="Conveyor_1")
    spike_frame(L, "floor", "br", skip=("floor:0", "floor:1", "floor:2"))
    spike_frame(L, "ceiling", "tl", "tr")
    spike_frame(L, "left", skip=("left:2", "left:3"))
    L.spiral(216, 84)
    return L


LEVELS = {9: level_009, 10: level_010}
