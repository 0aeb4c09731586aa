"""World 4, levels 19 to 21.

19: the ferry under the drop: wait for it, ride it under the spiked lintel,
and step off onto the ledge whose button turns the shaft's draught about.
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


LEVELS = {19: level_019}
