"""World 4, levels 13 to 15.

13: the paternoster: a steel tray that runs up and down the spiked shaft on its
own; drop into it on the way, ride up to the pill under the shaft's head and
back down, and out through the door the pill opened.

14, a breather: three floors joined by two portal pairs, tipped the right
way on each, and a magnetic conveyor over a spiked pit.

15: the booster: a button at the foot of a well turns the draught over a
portal about, so that it slams him in and he shoots out of its partner up a
spiked shaft past a laser; a quarter turn at the top of the shot drops him
into the spiral's loft.
"""
from make_world1 import spike_frame
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W04_{n:03d}.plhs"


def level_013():
    L = Level(name(13), requires=["platform:Lift_1", "pills"],
              teaches="The lift runs up and down the spiked shaft on its own: drop into its tray as it passes below "
                      "the ledge, ride it up to the pill under the shaft's head and back down, and tip out through "
                      "the door the pill opened just as the tray reaches the bottom.",
              note="The shaft between the start hall and the spiral's room holds a steel tray (a floor between two "
                   "low kerbs) that runs up and down for good, about 3.3 s each way, starting from the top. The "
                   "pill hangs centred under the shaft's spiked head, within reach only of a prisoner who rides "
                   "the tray to the top; the upper walls of the shaft are spiked too, so a fall up the shaft "
                   "that takes the pill ends on them. The pill door is in the shaft's right wall at the foot, "
                   "level with the tray's lowest stop; under the tray the shaft's floor is spiked. Tip him gently "
                   "off the ledge through the doorway about a second after the start, so that he drops into the "
                   "tray on its way down (too early and he falls past it into the pit, or is left in the shaft "
                   "over it); keep the cell level and the kerbs hold him. He takes the pill at the top, rides "
                   "back down, and as the tray reaches the bottom a firm turn of about 105 degrees clockwise "
                   "rolls him over the right kerb through the open door (a window of about half a second): "
                   "early or late he flies into the spiked wall over the door. Hand-made: the search at beam 6 "
                   "and 12 keeps the states that fall up the shaft towards the pill and dies out.")
    L.cell(back=4)
    L.wall(88, 64, 16, 96)              # the shaft's left wall, over the ledge's doorway
    L.wall(88, 195, 16, 90)             # and under it
    L.wall(48, 158, 64)                 # the ledge in the left hall
    L.wall(184, 80, 16, 128)            # the shaft's right wall, down to the door
    L.wall(184, 216, 16, 48)            # and under the door
    L.wall(136, 32, 80, 32)             # the shaft's spiked head, over the pill
    L.spikes(136, 56, 76, rotation=180)
    L.spikes(104, 82, 56, rotation=90)  # and the walls under it, both sides
    L.spikes(168, 92, 76, rotation=-90)
    L.wall(212, 200, 56)                # the spiral room's floor
    L.spikes(136, 232, 80)              # the pit under the lift
    # The lift is a steel tray: a floor between two low kerbs that keep him off the spiked walls.
    path = [(0, 104)]
    L.platform(136, 96, 72, path, speed=32, mode="backAndForth", start=True, name="Lift_1")
    L.gate(114, 84, 8, 8, path, speed=32, mode="backAndForth", start=True, name="LiftKerb_1")
    L.gate(158, 84, 8, 8, path, speed=32, mode="backAndForth", start=True, name="LiftKerb_2")
    L.pill(136, 76, name="Pill_1")
    L.pill_door(184, 168, length=48, move=(0, 56), name="PillDoor_1")
    spike_frame(L, "tl", "tr", "left", skip=("left:3",))
    L.hero(40, 138)
    L.spiral(218, 178)
    return L


def level_015():
    L = Level(name(15), requires=["button:TrapButton_1", "portals"], via=["TrapButton_1"],
              teaches="The booster: the well's button turns the draught over the violet portal about, so that it "
                      "slams him into the portal and he shoots out of its partner up the shaft; turn him into "
                      "the spiral's loft at the top of the shot, while the shaft's laser rests.",
              note="A draught fills the chamber under the start hall's right end, over the violet portal on its "
                   "floor; it blows up at first, and throws whoever drops in onto the spiked underside of the "
                   "loft above. Its button lies on the bare brace at the foot of the narrow well on the "
                   "left: tilt gently left and he drops onto it. Turn the cell over anticlockwise and he falls up "
                   "the well, along the bare ceiling to the loft's wall; turn it back and he lands on the start "
                   "hall's floor, where he can wait. Tip him into the chamber: the draught now slams him into "
                   "the violet portal at full speed, and out of its partner at the foot of the right shaft he "
                   "shoots straight up past the line of a laser (5.4 s dangerous of every 8) to the top. Keep "
                   "the cell level during the shot (both walls of the shaft are spiked) and turn it a quarter "
                   "anticlockwise at the top (a window of about 0.3 s): he falls sideways over the spiked sill "
                   "into the loft onto the spiral. Turned too early he drifts into the shaft's spiked wall; too "
                   "late he falls back below the sill. Falling back, he goes round through the portals and is "
                   "shot up again, through the laser's line twice. The upper right brace and the right wall "
                   "are spiked. Hand-made: the search at beam 6 and 12 finds nothing, its best states shooting "
                   "up into the laser's beam.")
    L.cell(back=3)
    L.wall(84, 128, 56)                 # the start hall's floor, between the well's mouth and the chamber's
    L.wall(84, 188, 56, 104)            # the block between the well and the chamber
    L.wall(168, 156, 16, 168)           # the wall between the chamber and the shaft
    L.thin_bar(112, 68, 176, 68)        # the loft's floor
    L.wall(120, 40, 16, 48)             # and its left wall
    L.spikes(164, 54, 24)               # the spiked sill of its mouth
    L.spikes(144, 80, 60, rotation=180)  # the loft floor's underside, over the chamber's mouth
    L.trap_button(44, 222, rotation=45, turn180=["Booster_1"], name="TrapButton_1")
    L.force_field(136, 184, rotation=0, speed=3, length=64, name="Booster_1")
    L.portal(136, 230, "Portal_2", rotation=90, colour="Violet", name="Portal_1")
    L.portal(208, 216, "Portal_1", rotation=270, colour="Violet", name="Portal_2")
    L.wall(196, 232, 40)                # the shaft's foot under it
    L.spikes(184, 140, 112, rotation=90)  # the shaft's left wall
    L.laser(208, 96, length=112, delay=4200, beam=6500, charge=1500, name="Enemy_Laser_1")
    L.portal_animations()
    spike_frame(L, "tr", "right")
    L.hero(84, 108)
    L.spiral(148, 44)
    return L


def level_014():
    L = Level(name(14), breather=True,
              teaches="A breather: three floors joined by portals; tip him the right way on each floor, and the "
                      "magnet carries him over the spiked pit to the spiral.",
              note="Two long floors part the cell into three. On the top floor the violet portal lies at the "
                   "right end and the left end is spiked: tip right, and he drops out of its partner under the "
                   "floor onto the middle one, whose right end is spiked and whose left end holds the aqua "
                   "portal: tip left. Out of its partner he drops into a magnetic conveyor that carries him "
                   "slowly over the spiked pit in the bottom floor, whatever the cell does, and lets him go by "
                   "the spiral. The ceiling, the upper braces and the middle floor's ceiling (but for the violet "
                   "exit) are spiked, so turning over on the top two floors ends there. The conveyor is tilted a little upwards so that he does not sink out of it "
                   "over the pit.")
    L.cell(back=2)
    L.wall(128, 88, 224)                # the floor between the top floor and the middle one
    L.wall(128, 168, 224)               # and between the middle floor and the bottom one
    L.wall(72, 224, 48)                 # the bottom floor, left of the pit
    L.wall(184, 224, 48)                # and right of it
    L.spikes(128, 232, 60)              # the pit
    L.portal_pair((200, 78), (124, 98), rotation_a=90, names=("Portal_1", "Portal_2"))
    L.portal_pair((48, 158), (84, 178), rotation_a=90, names=("Portal_3", "Portal_4"))
    L.spikes(40, 72, 40)                # the top floor's left end
    L.spikes(212, 152, 40)              # the middle floor's right end
    L.force_field(128, 204, rotation=75, magnetic=True, length=64, name="Conveyor_1")
    spike_frame(L, "ceiling", "tl", "tr")
    L.spikes(56, 104, 64, rotation=180)  # the middle floor's ceiling, either side of the violet exit
    L.spikes(196, 104, 64, rotation=180)
    L.hero(120, 68)
    L.spiral(196, 204)
    return L


LEVELS = {13: level_013, 14: level_014, 15: level_015}
