"""World 4, levels 9 to 11: the keep's devices worked together.

9: a portal chain into a sealed closet where a button turns a conveyor about,
and a laser sets the pace of the ride. 10, a breather: a lift a button starts,
and a conveyor over a gap. 11: a button turns the draughts over a spiked hall
about, and a shuttle that runs on its own carries him under them, caught on
the beat of a laser.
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


def level_011():
    L = Level(name(11), requires=["platform:Shuttle_1", "button:TrapButton_2"], via=["TrapButton_2"],
              teaches="Up on the brace a button turns the draughts about so they hold him down; then wait for the "
                      "shuttle and the laser, and fall sideways onto it as it comes out under the draughts.",
              note="The upper hall's floor is open at the left wall. Below it a steel shuttle runs to and fro over "
                   "the spiked floor of the lower hall, under three draughts that blow up into spikes under the upper "
                   "floor; beyond them the spiral waits on a ledge by the right wall, and a laser crosses the foot of "
                   "the gap (1.9 s dangerous of every 4.5). The button on the upper right brace turns the draughts "
                   "about, so that they press him down. Turn the cell over, so he falls up to the brace and onto "
                   "the button (the ceiling is spiked), then back a quarter so he rests against the right wall. "
                   "Wait there about three seconds, turn the cell back past upright so he rolls left along the floor "
                   "and drops into the gap, and as he drops turn it 135 degrees clockwise: he falls sideways across the lower hall, "
                   "lands on the shuttle as it comes out under the draughts and rolls over it onto the ledge. "
                   "Early or late he misses the shuttle and the draughts throw him onto the floor's spikes, or the "
                   "beam burns him in the gap; before the button the draughts blow him up off the shuttle into the "
                   "spikes. The solution is hand-made: the search at beam 6, 12 and 24 does not find the wait.")
    L.cell(back=4)
    L.wall(144, 128, 192)               # the upper hall's floor, open at the left wall
    L.hero(136, 108)
    L.trap_button(216, 40, rotation=-135, turn180=["Updraft_1", "Updraft_2", "Updraft_3"], name="TrapButton_2")
    L.platform(56, 208, 64, [(120, 0)], speed=40, mode="backAndForth", start=True, name="Shuttle_1")
    for i, x in enumerate((112, 144, 176)):
        L.force_field(x, 188, rotation=0, speed=3, length=64, name=f"Updraft_{i + 1}")
    L.spikes(124, 144, 56, rotation=180)  # under the upper floor, over the draughts
    L.spikes(180, 144, 56, rotation=180)
    L.wall(224, 208, 32)                # the spiral's ledge
    L.laser(72, 160, length=112, delay=1000, beam=3000, charge=1500, name="Enemy_Laser_1")
    spike_frame(L, "floor", "bl", "ceiling", "tl")
    L.spiral(224, 186)
    return L


LEVELS = {9: level_009, 10: level_010, 11: level_011}
