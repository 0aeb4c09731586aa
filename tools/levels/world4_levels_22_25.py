"""World 4, levels 22 to 25: the keep's last and longest puzzles.

22: a button on the lower hall's ceiling turns the draught in the corner shaft
about, and the draught throws him up through a portal into the sealed upper
hall.
"""
from make_world1 import spike_frame
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W04_{n:03d}.plhs"


def level_022():
    L = Level(name(22), halts=1, use_halts=1, requires=["halts", "button:TrapButton_1"],
              teaches="Turn over onto the ceiling's button that turns the corner draught about and along it for "
                      "the pill, wait out the laser, let the draught throw him up through the violet portal, and halt "
                      "his flight across the upper hall over the kerb; then turn over into the spiral's cup.",
              note="The middle floor parts two sealed halls. In the lower one the draught in the left corner shaft "
                   "blows down; the button under the middle floor's right end turns it about. Turn the cell over "
                   "clockwise: he falls up onto the button; tilt on a little and he rolls left along the ceiling "
                   "over the pill to the stub short of the laser. Right the cell (he drops and rolls right), hold "
                   "him at the right end while the upright laser burns (about 3 s of every 5.5), then tip left: he "
                   "rolls under the beam's line into the shaft and the draught throws him up into the violet portal "
                   "under the middle floor. He comes out of its partner high in the upper hall flying left, fast, "
                   "towards the spiked left wall and floor: halt him over the bare floor left of the low kerb (a "
                   "window of about 0.25 s), tilt right and let go; he rolls against the kerb, right under the "
                   "spiral's cup hanging from the spiked ceiling, whose pill door the pill has opened, and a turn "
                   "over drops him up into it. Before the button the draught holds him down in the shaft. The "
                   "solution is hand-made (the wait at the laser and the halt).")
    L.cell(back=2)
    L.wall(128, 144, 224)               # the middle floor: two sealed halls
    L.thin_bar(76, 152, 76, 196)        # the draught shaft's wall, open at its foot
    L.pill_door(76, 218, length=40, move=(0, -44), name="PillDoor_1")  # the shaft's foot
    L.force_field(44, 196, rotation=180, speed=2, length=64, name="Draught_1")
    L.portal(44, 164, "Portal_2", rotation=90, name="Portal_1")
    L.portal(216, 80, "Portal_1", rotation=0, name="Portal_2")
    L.portal_animations()
    L.trap_button(214, 160, rotation=180, turn180=["Draught_1"], name="TrapButton_1")
    L.pill(156, 162, name="Pill_1")
    L.wall(124, 160, 8, 16)             # a stub under the middle floor, short of the laser
    L.laser(104, 196, rotation=90, length=112, delay=1000, beam=4000, charge=1500, name="Enemy_Laser_1")
    L.thin_bar(100, 16, 100, 48)        # the spiral's tube, hanging from the ceiling
    L.thin_bar(140, 16, 140, 48)
    L.thin_bar(100, 48, 84, 64)         # and the funnel under its mouth
    L.thin_bar(140, 48, 156, 64)
    L.spikes(120, 128, 192)             # the upper hall's floor
    spike_frame(L, "ceiling", "tl", "tr", skip=("ceiling:1", "ceiling:2"))
    spike_frame(L, "left", "right", skip=("left:2", "left:3", "right:1", "right:2", "right:3"))
    L.hero(168, 228)
    L.spiral(120, 36)
    return L


LEVELS = {22: level_022}
