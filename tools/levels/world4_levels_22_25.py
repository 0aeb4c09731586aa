"""World 4, levels 22 to 25: the keep's last and longest puzzles.

22: a button on the lower hall's ceiling turns the draught in the corner shaft
about, and the draught throws him up through a portal into the sealed upper
hall, where a held halt under the spiral's funnel waits out a laser. 23: the conveyor's button starts pressed and another re-arms it; a
held halt at the tunnel's door times the slow ride through a laser. 24: a
lift started from on board, whose way down (not up) tips him into a portal
niche while the laser beyond rests. 25, the finale: 22's draught and violet
portal, a lift and the aqua portal, timed from the first wait to the last
laser.
"""
from make_world1 import spike_frame
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W04_{n:03d}.plhs"


def level_022():
    L = Level(name(22), halts=1, use_halts=1, requires=["halts"],
              teaches="Turn over onto the ceiling's button that turns the corner draught about and along it for "
                      "the pill, wait out the laser, let the draught throw him up through the violet portal, halt "
                      "his flight across the upper hall under the spiral's funnel, turn over and hold the halt until "
                      "the laser under the funnel rests.",
              note="The middle floor parts two sealed halls. In the lower one the draught in the left corner shaft "
                   "blows down; the button under the middle floor's right end turns it about. Turn the cell over "
                   "clockwise: he falls up onto the button; tilt on a little and he rolls left along the ceiling "
                   "over the pill to the stub short of the laser. Right the cell (he drops and rolls right), hold "
                   "him at the right end while the upright laser burns (about 3 s of every 5.5), then tip left: he "
                   "rolls under the beam's line through the pill door the pill has opened at the shaft's foot, and "
                   "the draught throws him up into the violet portal "
                   "under the middle floor. He comes out of its partner high in the upper hall flying left, fast, "
                   "towards the spiked left wall and floor: halt him under the funnel of the spiral's tube, which "
                   "hangs from the spiked ceiling (a window of about 0.15 s), turn the cell over and keep the halt "
                   "while the laser across the funnel's mouth burns (about 2.9 s of every 5.6), then let go: he "
                   "falls up through the funnel to the spiral. Before the "
                   "button the draught holds him down in the shaft. The proof declares the halts alone: the "
                   "button holds at the search's budget too, but the two together cost twice as much. The "
                   "solution is hand-made (the waits and the held halt).")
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
    L.laser(120, 68, length=112, delay=1000, beam=4000, charge=1600, name="Enemy_Laser_2")
    L.spikes(120, 128, 192)             # the upper hall's floor
    spike_frame(L, "ceiling", "tl", "tr", skip=("ceiling:1", "ceiling:2"))
    spike_frame(L, "left", "right", skip=("left:2", "left:3", "right:1", "right:2", "right:3"))
    L.hero(168, 228)
    L.spiral(120, 36)
    return L


def level_023():
    L = Level(name(23), halts=1, use_halts=1, requires=["halts", "button:TrapButton_R"],
              teaches="The conveyor's button is pressed already: roll over it to the button that re-arms it and back "
                      "over it, drop down the shaft, halt at the tunnel's door and hold him there until the laser "
                      "will let the slow ride by.",
              note="The magnetic conveyor in the tunnel under the upper hall carries right, towards the shaft, and "
                   "its button in the middle of the upper floor starts pressed; the button at the floor's left end "
                   "re-arms it. Tilt left: he rolls over the pressed button (nothing happens) onto the re-arming "
                   "one; tilt right and he rolls back over it, which turns the conveyor about, and off the floor's "
                   "end down the shaft by the right wall. Level the cell as he drops (the shaft's lower right wall "
                   "and foot are spiked) and halt him in front of the tunnel's door, tilt the cell anticlockwise "
                   "and hold the halt: the conveyor carries him slowly (about 6 s) left over the spiked tunnel "
                   "floor through the line of an upright laser (it burns about 4.2 s of every 6.5) to the spiral's "
                   "ledge, so let go only when the ride will meet the beam at rest (held about 2.7 to 3.4 s after the halt). "
                   "Without the re-arming the conveyor throws him back out of the door. The solution is hand-made "
                   "(the held halt).")
    L.cell(back=3)
    L.wall(104, 112, 176)               # the upper hall's floor, the tunnel's roof
    L.wall(104, 208, 176)               # the tunnel's floor
    L.wall(32, 192, 32)                 # the spiral's ledge at the tunnel's left end
    L.spikes(120, 192, 144)             # the tunnel's floor
    L.thin_bar(192, 120, 192, 140)      # the shaft's wall over the tunnel's door
    L.thin_bar(192, 172, 192, 240)      # and under it
    L.force_field(112, 150, rotation=90, speed=4, magnetic=True, length=128, name="Conveyor_1")
    L.laser(112, 164, rotation=90, length=112, delay=1000, beam=5300, charge=1200, name="Enemy_Laser_1")
    L.trap_button(84, 98, pressed=True, turn180=["Conveyor_1"], name="TrapButton_A")
    L.trap_button(36, 98, resetTrapButtons=["TrapButton_A"], name="TrapButton_R")
    spike_frame(L, "ceiling", "tl", "tr", "right", "br", skip=("right:0", "right:1", "right:2"))
    L.hero(150, 92)
    L.spiral(32, 172)
    return L


def level_024():
    L = Level(name(24), requires=["platform:Lift_1", "pills"],
              teaches="Fetch the pill from the lower hall's ceiling, start the lift from on board, lean left past "
                      "the portal's niche on the way up, and right at the top so that the way down tips him into "
                      "the violet portal while the spiral room's laser rests.",
              note="The lift stands at the foot of the shaft by the left wall, level with the lower hall's floor; "
                   "the button low on the shaft's left wall starts it, up to just under the spiked upper left "
                   "brace and down again, over and over. Halfway up, the shaft's right wall has a niche with the "
                   "violet portal, whose partner stands in the sealed spiral room over the lower hall; the wall's "
                   "face under the niche is spiked. The pill hangs under the room's floor: turn the cell over "
                   "clockwise, tilt on so that he rolls left along the ceiling over it, right the cell, then tilt "
                   "left: he rolls into the shaft onto the lift and against the button. Ride up leaning left (the "
                   "way up meets the room's laser burning: it burns about 4.9 s of every 6.3), and once past the "
                   "niche, before the top, lean right against the shaft's wall (at the top the brace's spikes "
                   "take him on the left): on the way down he rolls into the niche and the portal, out into the "
                   "room, and on through the open pill door to the spiral. Without the lift the shaft's wall "
                   "cannot be climbed to the niche; without the pill the door shuts the spiral's pocket. The "
                   "solution is hand-made (the ride's timing).")
    L.cell(back=4)
    L.thin_bar(60, 16, 60, 96)          # the lift shaft's wall, over the portal's niche
    L.thin_bar(60, 136, 60, 160)        # and under it, down to the door at the shaft's foot
    L.wall(80, 116, 8, 48)              # the niche's back
    L.portal(68, 116, "Portal_2", rotation=0, name="Portal_1")
    L.wall(160, 132, 160)               # the floor between the lower hall and the spiral's room
    L.wall(150, 208, 180)               # the lower hall's floor
    L.portal(100, 70, "Portal_1", rotation=0, name="Portal_2")
    L.portal_animations()
    L.platform(40, 208, 32, [(0, -120)], speed=40, mode="backAndForth", name="Lift_1")
    L.trap_button(22, 186, rotation=90, pathStartSprites=["Lift_1"], name="TrapButton_1")
    L.laser(168, 72, rotation=90, length=112, delay=3100, beam=6000, charge=300, name="Enemy_Laser_1")
    L.pill(104, 150, name="Pill_1")     # under the spiral room's floor
    L.thin_bar(196, 16, 196, 92)        # the spiral's pocket
    L.pill_door(196, 108, length=32, move=(0, -40), name="PillDoor_1")
    spike_frame(L, "tl", "ceiling")
    L.spikes(52, 148, 24, rotation=-90)  # the shaft wall's face under the niche
    L.hero(180, 188)
    L.spiral(216, 108)
    return L


def level_025():
    L = Level(name(25), requires=["platform:Lift_1"],
              teaches="The finale: the draught's button and the pill, a long wait at the laser so that the whole "
                      "chain (draught, violet portal, lift, aqua portal) brings him to the spiral's room while its "
                      "laser rests, and on the lift a lean right, then left before the spikes, into the niche.",
              note="The lower hall is 22's: turn the cell over clockwise onto the button under the middle floor's "
                   "right end, which turns the corner draught about, tilt on for the pill, right the cell and hold "
                   "him at the right end. Tipped left, he rolls under the upright laser's line into the draught, "
                   "which throws him up into the violet portal; out of its partner he flies right through the door "
                   "at the foot of the lift shaft, lands on the lift and knocks the button on the shaft's outer "
                   "wall, which starts it. Lean right as it rises (the door is on the left), then left once he is "
                   "above the door and before the spikes on the outer wall near the top: he rolls into the niche "
                   "and the aqua portal, and out of its partner in the sealed spiral's room, where an upright "
                   "laser stands between him and the pill door. That laser burns from about 3 s after the start "
                   "to about 17 s and then rests for about 4.5 s, so the chain "
                   "(about 6 s from leaving the lower hall's right end) must start in the lower laser's third "
                   "rest: hold him at the right end about 9 s. Early, he meets one beam or the other. Without the "
                   "lift the shaft's walls do not carry him to the niche (a fling up the shaft meets the outer "
                   "wall's spikes); without the button the draught holds him down. The solution is hand-made "
                   "(the waits).")
    L.cell(back=1)
    L.wall(128, 152, 224)               # the middle floor
    # The lower hall: the draught, its button, the pill and a laser.
    L.thin_bar(76, 160, 76, 200)        # the draught shaft's wall, open at its foot
    L.force_field(44, 196, rotation=180, speed=2, length=64, name="Draught_1")
    L.portal(44, 172, "Portal_2", rotation=270, name="Portal_1")
    L.trap_button(214, 168, rotation=180, turn180=["Draught_1"], name="TrapButton_1")
    L.pill(156, 170, name="Pill_1")
    L.wall(124, 168, 8, 16)             # a stub under the middle floor, short of the laser
    L.laser(104, 200, rotation=90, length=112, delay=1000, beam=4000, charge=1500, name="Enemy_Laser_1")
    # The violet portal's landing, by the lift shaft's door.
    L.thin_bar(140, 16, 140, 144)       # the spiral room's wall
    L.portal(148, 118, "Portal_1", rotation=0, name="Portal_2")
    L.spikes(172, 139, 40)              # the landing's floor
    L.thin_bar(196, 16, 196, 28)        # the lift shaft's wall over the aqua portal's niche
    L.thin_bar(196, 64, 196, 96)        # and under it, over the door at the shaft's foot
    L.wall(186, 46, 12, 44)             # the niche's back
    L.portal(192, 46, "Portal_4", rotation=0, colour="Aqua", name="Portal_3")
    L.platform(218, 152, 40, [(0, -88)], speed=40, mode="backAndForth", name="Lift_1")
    L.trap_button(234, 116, rotation=-90, pathStartSprites=["Lift_1"], name="TrapButton_2")
    # The spiral's room.
    L.portal(124, 100, "Portal_3", rotation=0, colour="Aqua", name="Portal_4")
    L.portal_animations()
    L.laser(88, 88, rotation=90, length=112, delay=4240, beam=15460, charge=3500, name="Enemy_Laser_2")
    L.pill_door(60, 126, length=32, name="PillDoor_1", move=(0, -40))
    spike_frame(L, "ceiling", "tl", "tr", "left", skip=("left:3",))
    L.spikes(232, 50, 20, rotation=-90)  # the lift shaft's outer wall across from the niche
    L.hero(168, 228)
    L.spiral(34, 130)
    return L


LEVELS = {22: level_022, 23: level_023, 24: level_024, 25: level_025}
