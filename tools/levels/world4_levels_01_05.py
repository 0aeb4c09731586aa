"""World 4, levels 1 to 5: the basalt keep's own machinery, one device a level.

A magnetic conveyor a button turns about, a platform that carries the
prisoner, a portal chain, a field a button turns about and a conveyor beyond a
portal, each combined with what the earlier worlds taught: turning at the
right moment, halts, lasers that set the pace and ghosts.
"""
from make_world1 import spike_frame
from scenelib import Level

NEVER = 86400000        # a laser delay that no attempt lives to see: only a button starts it


def name(n):
    return f"Halt_Lvl_W04_{n:03d}.plhs"


def level_001():
    L = Level(name(1), requires=["button:TrapButton_1"], via=["TrapButton_1"],
              teaches="The conveyor runs the wrong way: turn it about, ride it past the laser, and be turned over "
                      "when it lets go.",
              note="A magnetic conveyor runs along the floor of the low tunnel under the keep's lower hall, away "
                   "from the spiral's room at its left end, which a pill door shuts. The pill hangs high on the "
                   "upper hall's left wall under the spiked brace: tilt anticlockwise, not too far. The button that "
                   "turns the conveyor about sits on the upper right brace, at the top of the shaft beyond the upper "
                   "hall's doorway: tip right along the upper floor and keep turning clockwise, so that he rolls "
                   "through the doorway and up the shaft onto it; turn back upright and he falls down the shaft "
                   "into the tunnel's mouth. The conveyor carries him left, slowly, whatever the cell does, through "
                   "the line of an upright laser that burns 3.6 s of every 5: go down the shaft at once, or wait "
                   "for the next rest. Have the cell turned over when the conveyor lets go at its left end: he "
                   "falls up through the open door into the spiral's room; upright, he rolls onto the spiked "
                   "lower left brace. Flipped over in the upper hall he falls onto the spiked ceiling.")
    L.cell(back=1)
    L.wall(100, 120, 168)               # the upper floor; the drop at its right end
    L.thin_bar(184, 16, 184, 76)        # the shaft's wall over the upper hall's doorway
    L.thin_bar(88, 128, 88, 204)        # the spiral room's wall, down to the tunnel's roof
    L.thin_bar(88, 204, 168, 204)       # the tunnel's roof
    L.force_field(152, 224, rotation=90, speed=4, magnetic=True, length=128, name="Conveyor_1")
    L.trap_button(216, 40, rotation=-135, turn180=["Conveyor_1"], name="TrapButton_1")
    L.laser(128, 184, rotation=90, length=112, delay=5750, beam=3600, charge=1400, name="Enemy_Laser_1")
    L.pill(26, 60, name="Pill_1")       # high on the upper hall's left wall, under the spiked brace
    L.pill_door(56, 196, length=64, rotation=90, move=(64, 0), name="PillDoor_1")
    spike_frame(L, "ceiling", "tl", "bl")
    L.hero(40, 100)
    L.spiral(40, 148)
    return L


LEVELS = {1: level_001}
