"""World 4, levels 19 to 21.

19: the ferry under the drop, and the shaft's draught that a brace button
turns about. 20: a portal chain in two colours through three sealed rooms; a
ceiling button turns a draught about and lights the laser that sets the pace.
21: a lift a button starts, timed against a laser, and a lean across the lift
between the spiked stretches of the shaft's walls.
"""
from make_world1 import spike_frame
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W04_{n:03d}.plhs"


def level_019():
    L = Level(name(19), requires=["button:TrapButton_1", "platform:Ferry_1"], via=["TrapButton_1"],
              teaches="Up into the corner onto the brace button that turns the shaft's draught about, wait on the ledge "
                      "beyond the drop for the ferry, ride it under the spiked lintel, and turn over at the shaft's "
                      "foot so that the draught lifts him into the loft.",
              note="The start room's only way out is the drop between the middle floor and the short ledge by the "
                   "right wall; its ceiling is spiked. Below, a ferry (a steel floor between two kerbs) runs to and "
                   "fro along the lower hall, whose floor, lower left wall, ceiling and the lintel hanging from it "
                   "are spiked, between the drop (every 7.6 s from the start) and the foot of the left shaft that "
                   "climbs to the spiral's loft. The shaft's draught blows down until the button on the upper right "
                   "brace turns it about. Tilt him up the right wall onto the button (about 135 degrees clockwise: "
                   "turned right over he rolls back along the spiked ceiling), right the cell so that he lands on "
                   "the ledge, hold him there with a slight tilt and tip him into the drop as the ferry comes "
                   "under it (a window of about a second). The kerbs carry him under the lintel; at the shaft's "
                   "foot turn over anticlockwise while the ferry stands under it (about a second), the draught "
                   "throws him up into the loft, and a turn back drops him onto the spiral. Without the button the "
                   "draught holds him down; the spikes on the shaft wall's outer face stop a flight along the hall "
                   "off the ferry's deck. Hand-made solution (the search does not wait for the ferry).")
    L.cell(back=3)
    L.wall(124, 112, 104)               # the middle floor, from the left shaft to the drop
    L.wall(224, 112, 32)                # the ledge beyond the drop
    L.wall(80, 142, 16, 44)             # the left shaft's inner wall, down to the ferry's end
    L.wall(24, 106, 16, 116)            # and its outer wall
    L.wall(120, 60, 16, 88)             # the loft's wall, ceiling to middle floor
    L.hero(150, 92)
    L.trap_button(216, 40, rotation=-135, turn180=["Draught_1"], name="TrapButton_1")
    # The lower hall: the ferry, a steel floor between two kerbs, runs to and fro between the drop and the
    # shaft's foot.
    path = [(-152, 0)]
    L.platform(208, 200, 64, path, speed=40, start=True, name="Ferry_1")
    L.gate(180, 190, 8, 12, path, speed=40, mode="backAndForth", start=True, name="FerryKerb_1")
    L.gate(236, 190, 8, 12, path, speed=40, mode="backAndForth", start=True, name="FerryKerb_2")
    L.wall(144, 140, 24, 40)            # the lintel hanging from the middle floor
    L.spikes(124, 140, 36, rotation=-90)
    L.spikes(164, 140, 36, rotation=90)
    L.spikes(110, 128, 40, rotation=180)  # the middle floor's underside
    L.spikes(166, 128, 20, rotation=180)
    L.spikes(96, 142, 40, rotation=90)  # the shaft wall's outer face
    L.force_field(52, 100, rotation=180, speed=3, length=128, name="Draught_1")
    spike_frame(L, "floor", "bl", "br", "left", "ceiling", skip=("left:0", "left:1", "left:2", "ceiling:0", "ceiling:1"))
    L.spiral(96, 92)
    return L


NEVER = 86400000        # a laser delay that no attempt lives to see: only a button lights it


def level_020():
    L = Level(name(20), requires=["button:TrapButton_1", "portals"], via=["TrapButton_1"],
              teaches="The pill over the start, then through the violet portal and turn over as he comes out, onto the "
                      "ceiling button that turns the draught about and lights the laser at the doorway; wait out its "
                      "beam, fall through the doorway into the draught, up through the aqua portal into the vault, and "
                      "roll along its roof to the spiral.",
              note="Three sealed rooms. The start room's pill hangs under its ceiling: turn over anticlockwise (turned "
                   "clockwise he rolls straight into the violet portal) and back, then tip him into the portal. "
                   "Out of its partner in the right hall he flies right over a spiked floor: turn over within about "
                   "half a second, so that he falls up to the hall's ceiling and rolls over the button under the "
                   "start room's floor, which turns the left hall's draught about and lights the upright laser in "
                   "front of the doorway in the parting wall (the pill opened the doorway's door). The laser burns "
                   "about 1 to 5.5 s after the press and rests 1.5 s: wait against the parting wall, then a quarter "
                   "turn so that he falls left through the doorway and the laser's line into the draught, which "
                   "throws him up through the aqua portal in the notch under the vault's floor. He pops out of its "
                   "partner on the vault floor; the floor beyond it is spiked and the spiral hangs under the roof "
                   "in the far corner: turn the cell over so that he rolls along the roof to it. Without the button "
                   "the draught pushes down (as strongly as it lifts), and the notch lets him reach the portal only "
                   "through it. Hand-made solution (the search does not wait out the laser). The pills hold at the "
                   "recorded budget too but are left out of the proof for its cost.")
    L.cell(back=4)
    L.wall(128, 71, 16, 110)            # the parting wall, down to the doorway
    L.wall(128, 200, 16, 80)            # and below it
    L.wall(188, 104, 104)               # the start room's floor
    L.wall(68, 88, 104)                 # the vault's floor
    L.wall(56, 108, 8, 24)              # the notch under the vault floor
    L.wall(104, 108, 8, 24)
    L.hero(152, 84)
    L.pill(156, 28, name="Pill_1")
    L.pill_door(128, 143, length=32, move=(0, -40), name="PillDoor_1")
    L.portal_pair((200, 76), (172, 170), names=("Portal_1", "Portal_2"))
    L.trap_button(200, 120, rotation=180, turn180=["Draught_1"], laserStart=["Enemy_Laser_1"], name="TrapButton_1")
    L.force_field(80, 164, rotation=180, speed=8, length=128, name="Draught_1")
    L.laser(113, 170, rotation=90, length=112, delay=NEVER, beam=5500, charge=1500, name="Enemy_Laser_1")
    L.portal_pair((80, 100), (40, 76), rotation_a=90, names=("Portal_3", "Portal_4"))
    spike_frame(L, "floor", "br", "right", skip=("floor:0", "floor:1", "right:0", "right:1", "right:2"))
    L.spikes(90, 72, 56)                # the vault's floor right of the portal
    L.spiral(104, 26)
    return L


def level_021():
    L = Level(name(21), requires=["button:TrapButton_1"], via=["TrapButton_1"],
              teaches="Time the lift: roll onto it against the button that starts it so that the ride meets the "
                      "laser at rest, lean left between the shaft's spiked stretches, and out through the window at "
                      "the top into the loft.",
              note="The start room is spiked but for its raised floor, which runs level with the lift waiting at "
                   "the shaft's foot. The button on the shaft's right wall, level with the lift, starts it; it "
                   "rises slowly (about 6 s) to the window at the top of the left wall, behind which the spiral "
                   "lies in the loft. A laser crosses the shaft halfway up (dangerous about 4 s of "
                   "every 7): wait about two seconds (1.5 to 2.5 s), then tip right so that he rolls across the "
                   "lift against the button, and level the cell; the ride then meets the laser at rest. The left "
                   "wall is spiked below the laser's line and the right wall under the roof, so he must cross the "
                   "lift from right to left between them: lean left about 1 to 2 s after levelling, and he reaches "
                   "the top against the left wall and rolls out through the window. Without the button the lift "
                   "stays at the foot, and the shaft's roof is spiked over its right half. Hand-made solution (the "
                   "search at beam 6 does not wait for the laser).")
    L.cell(back=1)
    L.wall(56, 100, 80)                 # the start room's roof, the loft's floor
    L.wall(88, 120, 16, 144)            # the shaft's left wall, from the loft's window to the doorway
    L.wall(72, 232, 48)                 # the start room's raised floor, level with the lift
    L.wall(168, 128, 16, 224)           # the shaft's right wall
    L.hero(72, 212)
    L.platform(128, 232, 56, [(0, -176)], speed=30, mode="once", name="Lift_1")
    L.trap_button(156, 212, rotation=-90, pathStartSprites=["Lift_1"], name="TrapButton_1")
    L.spikes(104, 150, 52, rotation=90)  # the shaft's left wall
    L.laser(128, 150, length=112, delay=1000, beam=5000, charge=2000, name="Enemy_Laser_1")
    L.spikes(144, 24, 32, rotation=180)  # the shaft's roof, right of the window
    L.spikes(152, 72, 32, rotation=-90)  # the shaft's right wall, under the roof
    L.spikes(48, 116, 60, rotation=180)  # the start room's roof
    spike_frame(L, "left", "bl", skip=("left:0", "left:1"))
    L.spiral(44, 78)
    return L


LEVELS = {19: level_019, 20: level_020, 21: level_021}
