"""World 4, levels 16 to 18.

16: a lift that runs on its own up through a crosswind at the top of its
shaft, which blows the rider into spikes until the button beside the
shaft's window, reached from the lift, turns it about; a laser across the
upper shaft lets every other trip up through.

17, a breather: a ceiling button that shuts a ghost in its pen before the
slow conveyor ride under it.

18: a button under the start shelf turns the draught of a tube about, so
that it fires him through a portal into the sealed right half, timed to
pass a laser's rest.
"""
from make_world1 import spike_frame
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W04_{n:03d}.plhs"


def level_016():
    L = Level(name(16), requires=["button:TrapButton_1", "platform:Lift_1"], via=["TrapButton_1"],
              teaches="Ride the lift to the window and hop off onto the button that turns the crosswind at the "
                      "shaft's top about, then back onto the lift and up on the trip that meets the laser at rest, "
                      "and the wind blows him into the spiral's loft.",
              note="A steel lift runs up and down the middle shaft on its own, about six seconds up and back; it "
                   "fills the shaft, and its foot is spiked. At the top a crosswind blows across the shaft towards a "
                   "spiked pocket on the left; the spiral's loft is on the right, and the wind covers both mouths. "
                   "The prisoner starts in the left room, whose ceiling and wall are spiked: wait about a second "
                   "and a half, tip him right so that he rolls onto the lift as it comes down to his floor, and "
                   "level the cell. Halfway up the shaft's right wall opens into a window over a ledge with the "
                   "button that turns the crosswind about: tip right as the lift passes it (about a second after "
                   "the lift leaves the bottom) and he rolls off onto the button. Wait on the ledge until the "
                   "lift comes down past the window again and roll back onto it (the window room's ceiling is "
                   "spiked). A laser across the upper shaft burns about two seconds of every four, so that every "
                   "other trip up meets the beam: ride down, and up on the next trip, leaning left (the wall "
                   "over the window is spiked), and at the top the wind blows him into the loft over the spiral. "
                   "Before the button the wind blows him into the pocket's spikes; without the lift he cannot "
                   "reach the window, and falling up the shaft with the cell turned over ends on the spiked "
                   "ceiling. The solution is hand-made: the search at beam 6 and 12 does not find the hop at "
                   "the window.")
    L.cell(back=1)
    L.thin_bar(84, 68, 84, 156)          # the lift shaft's left wall, over the start room's doorway
    L.thin_bar(172, 68, 172, 92)         # its right wall, over the window
    L.spikes(160, 80, 24, rotation=-90)  # spiked on the shaft's side
    L.wall(206, 160, 68, 32)             # the ledge under the window
    L.thin_bar(172, 176, 172, 232)       # the shaft's right wall under it
    L.thin_bar(172, 72, 240, 72)         # the loft's floor, the ledge room's roof
    L.thin_bar(16, 72, 84, 72)           # the pocket's floor, left of the shaft's top
    L.spikes(50, 60, 64)                 # the pocket's floor is spiked
    L.wall(50, 208, 68)                  # the start room's floor
    L.spikes(50, 84, 64, rotation=180)   # its ceiling
    L.spikes(206, 84, 60, rotation=180)  # and the window room's
    L.spikes(128, 232, 72)               # the shaft's foot
    L.platform(128, 72, 72, [(0, 148)], speed=50, mode="backAndForth", start=True, name="Lift_1")
    L.force_field(128, 42, rotation=270, speed=3, length=128, name="Crosswind_1")
    L.laser(128, 88, length=112, delay=1250, beam=3000, charge=1000, name="Enemy_Laser_1")
    L.trap_button(206, 138, turn180=["Crosswind_1"], name="TrapButton_1")
    spike_frame(L, "ceiling", "left", skip=("ceiling:0", "ceiling:3", "left:0", "left:3"))
    L.hero(40, 188)
    L.spiral(214, 50)
    return L


def level_017():
    L = Level(name(17), breather=True, via=["TrapButton_1"],
              teaches="A breather: shut the ghost in its pen with the ceiling button, then ride the slow conveyor "
                      "under the pen's door and drop into the spiral's cup.",
              note="The ghost waits in a pen at the top of the cell whose floor is open on the right, over the "
                   "lower hall; it is pulled towards the prisoner but held by the pen's walls while he is above or "
                   "beside it. The button on the start room's ceiling slides a steel gate in under the opening. "
                   "Turn the cell most of the way over anticlockwise so that he rolls up the left wall onto the "
                   "button, then turn it back past upright so that he drops off the shelf's end: he falls onto the "
                   "magnetic conveyor, which carries him slowly right under the pen whatever the cell does, and "
                   "lets him go over the cup round the spiral; have the cell about upright then and he drops in. "
                   "Before the button the ghost comes down out of the pen and meets him on the ride. The hall's "
                   "floor, the lower left, the right wall over the cup and the upper right brace are spiked. Without "
                   "the button the search at the stored budget (beam 6, depth 4) and twice as wide finds nothing, "
                   "but the level is declared a breather and proves nothing.")
    L.cell(back=3)
    L.thin_bar(108, 16, 108, 104)        # the pen's left wall, the start room's right
    L.thin_bar(180, 16, 180, 104)        # and its right wall
    L.thin_bar(104, 108, 128, 108)       # the pen's floor, left of its door
    L.gate(204, 112, 52, 8, [(-52, 0)], speed=60, name="PenGate_1")
    L.ghost(152, 60, speed=40, spin=2)
    L.wall(42, 112, 52)                  # the start shelf, from the left wall
    L.trap_button(52, 24, rotation=180, pathStartSprites=["PenGate_1"], name="TrapButton_1")
    L.force_field(124, 160, rotation=90, speed=4, magnetic=True, length=128, name="Conveyor_1")
    L.thin_bar(196, 168, 196, 216)       # the cup round the spiral, left
    L.thin_bar(196, 216, 236, 216)       # and its floor
    spike_frame(L, "floor", "bl", "left", "tr", "right", skip=("left:0", "left:1", "right:3"))
    L.hero(40, 92)
    L.spiral(216, 200)
    return L


def level_018():
    L = Level(name(18), requires=["button:TrapButton_1"], via=["TrapButton_1"],
              teaches="Turn over under the shelf onto the button that turns the tube's draught about, then drop "
                      "into the tube at the moment that fires him out of the portal through the laser's rest, and "
                      "climb round the shelf to the spiral.",
              note="A wall seals the right half of the cell; the only way in is the violet portal at the foot of "
                   "the tube in the middle, whose partner lies low in the right half and sends him out upwards at "
                   "the speed he went in with. A draught fills the tube and blows up it, so that he cannot get in "
                   "until the button under the start shelf turns it about; then it throws him down the tube into "
                   "the portal. A laser crosses the right half over the partner: off for the first few seconds, "
                   "then it burns about four seconds of every eight, so that a quick drop meets its beam. Wait "
                   "on the shelf about four and a half seconds (3 to 6.5 s works), tip him off its left end down "
                   "the gap into the lower room, turn the cell over so that he falls up onto the shelf's underside "
                   "and its button, tilt on so that he rolls left to the gap, up it and along the ceiling into the "
                   "tube's mouth: the draught fires him through the portal, and out of its partner he flies up "
                   "through the laser's line under the spiral's shelf; tilt him left round its end and up, and "
                   "turn the cell back about 135 degrees so that he lands on the shelf by the spiral. Dropped in "
                   "at once, he meets the beam. The right half's floor, right wall and braces are spiked. The "
                   "solution is hand-made: the search at beam 6 finds nothing (its states drop into the tube at "
                   "once and meet the beam); the record counts the solution's five moves and the wait of 4.5 s "
                   "as three more.")
    L.cell(back=4)
    L.thin_bar(96, 56, 96, 240)          # the tube's left wall
    L.thin_bar(140, 16, 140, 240)        # and its right wall, which seals the right half
    L.force_field(118, 100, rotation=0, speed=3, length=128, name="Draught_1")
    L.portal(118, 216, "Portal_2", rotation=90, name="Portal_1")
    L.portal(200, 200, "Portal_1", rotation=270, name="Portal_2")
    L.portal_animations()
    L.wall(72, 104, 48)                  # the start shelf, from the tube's wall
    L.trap_button(72, 120, rotation=180, name="TrapButton_1", turn180=["Draught_1"])
    L.wall(208, 88, 48)                  # the spiral's shelf, from the right wall
    L.laser(190, 150, length=112, delay=6750, beam=5000, charge=3000, name="Enemy_Laser_1")
    spike_frame(L, "floor", "br", "right", "tr", skip=("floor:0", "floor:1", "right:0"))
    L.hero(72, 84)
    L.spiral(212, 68)
    return L


LEVELS = {16: level_016, 17: level_017, 18: level_018}
