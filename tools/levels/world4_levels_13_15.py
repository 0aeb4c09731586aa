"""World 4, levels 13 to 15.

13: the paternoster: a steel tray that runs up and down the spiked shaft on its
own; drop into it on the way, ride up to the pill under the shaft's head and
back down, and out through the door the pill opened.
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
    L.cell(back=1)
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


LEVELS = {13: level_013}
