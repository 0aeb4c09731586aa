#!/usr/bin/env python3
"""Levels 6 to 8 of world 4, the basalt keep: a magnet hoist that a button
turns about, a lift that buttons start and pause, and a chain of portals in
both colours.

    python3 make_world4.py 6 7 8  # writes these levels (make_world4 collects this part)
"""
from make_world1 import spike_frame
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W04_{n:03d}.plhs"


def level_006():
    L = Level(name(6), requires=["button:TrapButton_2"],
              via=["TrapButton_1", "TrapButton_2"],
              teaches="Two buttons turn two fields about: the floor button turns the lift field to lift, the "
                      "lift carries him up to the button that turns the hoist's magnet, and the magnet carries "
                      "him up to the spiral.",
              note="The spiral sits at the top of the hoist shaft along the left wall, closed but at its foot, "
                   "and the magnet in it carries down at first. In the hall the lift field under the shelf pushes "
                   "down onto the floor. The prisoner starts on the shelf: tip him off its right end and "
                   "straighten the cell before he falls onto the spiked lower right wall; he lands on the brace "
                   "and rolls left over the floor button, which turns the lift field about, and into the field, "
                   "which throws him up against the shelf's underside. Under the shelf the button in the middle "
                   "turns the magnet about (spikes to its right); tilt left, and he slides off the shelf's left "
                   "end and falls down the face of the hoist's wall; turn him under its foot into the hoist and "
                   "the magnet carries him slowly up to the spiral, whichever way the cell is turned. Without the "
                   "floor button the lift field holds him down; without the magnet's button the magnet carries "
                   "him back out of the hoist. The proof declares the magnet's button alone: the floor button "
                   "holds at the search's budget (beam 12, depth 6), but twice as wide a search flings him up "
                   "past the pushing field onto the magnet's button without it.")
    L.cell(back=2)
    L.wall(64, 104, 16, 176)            # the wall between the hoist shaft and the hall
    L.force_field(36, 144, rotation=180, speed=4, magnetic=True, length=128, name="Magnet_1")
    L.wall(128, 72, 104)                # the shelf over the lift field
    L.trap_button(128, 86, rotation=180, turn180=["Magnet_1"], name="TrapButton_2")
    L.spikes(164, 88, 32, rotation=180)  # the shelf's underside, right of the button
    L.force_field(128, 168, rotation=180, speed=3, length=128, name="ForceField_1")
    L.trap_button(184, 232, turn180=["ForceField_1"], name="TrapButton_1")
    spike_frame(L, "ceiling", "tr", "right", skip=("ceiling:0", "right:0", "right:1"))
    L.hero(128, 52)
    L.spiral(36, 74)
    return L


def level_007():
    L = Level(name(7), requires=["platform:Lift_1", "button:TrapButton_2"],
              via=["TrapButton_1", (100, 60), "TrapButton_2"],
              teaches="Start the lift at the moment that takes him past both lasers, then lean on the button that "
                      "stops the second lift level with the spiral's door.",
              note="The prisoner starts on a lift at the foot of a narrow shaft; the field over the shaft holds "
                   "him down on it, so the lift is the only way up. Tilt right and he rolls against the button "
                   "on the shaft's right wall, which starts the lift; two lasers cross the shaft out of step, and "
                   "only a start about four seconds after the level begins (a window of under a second) carries "
                   "him past both while they rest. At the top, tip him right over the parting wall onto the "
                   "second lift, which runs up and down the right shaft for good; lean him left against the "
                   "button on the parting wall as it goes down, and it stops with him level with the low door "
                   "of the spiral's pocket; tip right through the door. A lift stopped anywhere else leaves the "
                   "door above or below him, and a roll that carries him across the right shaft meets the "
                   "spikes above the door. The solution is hand-made: the search at beam 6 to 24 keeps the states "
                   "that ride into the lasers and loses the wait.")
    L.cell(back=3)
    L.wall(40, 128, 48, 136)            # the keep's thick left wall
    L.wall(72, 128, 16, 224)            # the lift shaft's left wall
    L.wall(128, 160, 16, 160)           # and its right wall, between the two shafts
    L.platform(100, 224, 40, [(0, -136)], speed=32, mode="once", name="Lift_1")
    L.trap_button(112, 196, rotation=-90, pathStartSprites=["Lift_1"], name="TrapButton_1")
    L.force_field(100, 144, rotation=180, speed=2, length=128, name="ForceField_1")
    L.laser(72, 150, length=112, delay=2900, beam=4000, charge=1500, name="Enemy_Laser_1")
    L.laser(72, 100, length=112, delay=5160, beam=4000, charge=1500, name="Enemy_Laser_2")
    L.platform(164, 216, 48, [(0, -120)], speed=40, mode="backAndForth", start=True, name="Lift_2")
    L.wall(194, 90, 12, 148)            # the wall between the right shaft and the spiral's pocket
    L.wall(194, 218, 12, 44)            # and under its door
    L.spikes(180, 152, 24, rotation=-90)  # its face above the door
    L.trap_button(140, 205, rotation=90, pathPauseSprites=["Lift_2"], name="TrapButton_2")
    L.wall(220, 204, 40)                # the pocket's floor
    spike_frame(L, "ceiling", "floor", skip=("floor:0", "floor:1", "ceiling:3"))
    L.hero(92, 204)
    L.spiral(220, 182)
    return L


def level_008():
    L = Level(name(8), requires=["portals", "button:TrapButton_1"], via=["TrapButton_1", (64, 148)],
              teaches="A chain of portals in both colours, each exit a step in front of a laser: open the violet "
                      "portal's gate, fling him in at the moment that carries him through the vault while its beam "
                      "rests, and wait out the spiral room's beam before the last roll.",
              note="The vault and the spiral's room above the hall are sealed; the violet portal by the hall's "
                   "spiked right wall leads into the vault, the aqua one at the vault's far end into the ceiling of "
                   "the spiral's room. A steel gate stands in front of the violet portal until he rolls over the "
                   "floor button. Tip right over the button, turn the cell slowly over clockwise so that he rolls "
                   "along the hall's roof into its far corner, then turn it slowly back two thirds of the way: he "
                   "rolls back along the roof and flies into the violet portal fast. Out of its partner on the "
                   "vault's left wall he keeps his speed, flies over the vault's spiked floor through the laser's "
                   "line (it must be resting: the moment of the turn back decides) into the aqua portal, and drops "
                   "out of its partner onto the spiral room's floor. Level the cell at once and hold him back "
                   "against the parting wall while the room's laser burns (its beam runs 5.5 s of every 7), then tip "
                   "him right past it into the spiral. Too early or too slow into the violet portal, the vault's "
                   "beam burns him; rolled on at once, the room's beam does. The solution is hand-made: the search "
                   "at beam 6 to 24 keeps the states that roll on into the room's beam.")
    L.cell(back=4)
    L.wall(128, 96, 224)                # the floor of the two upper rooms, the hall's roof
    L.wall(128, 56, 16, 64)             # the wall between the vault and the spiral's room
    L.wall(64, 168, 96)                 # the hall's shelf, from the left wall
    L.hero(80, 228)
    L.gate(192, 152, 12, 48, [(0, 48)], name="Gate_1")
    L.trap_button(140, 232, pathStartSprites=["Gate_1"], name="TrapButton_1")
    L.portal(208, 152, "Portal_2", colour="Violet", name="Portal_1")
    L.portal(40, 64, "Portal_1", colour="Violet", name="Portal_2")
    L.portal(110, 56, "Portal_4", colour="Aqua", name="Portal_3")
    L.portal(160, 40, "Portal_3", rotation=90, colour="Aqua", name="Portal_4")
    L.portal_animations()
    L.laser(88, 48, rotation=90, length=112, delay=2500, beam=4500, charge=1500, name="Enemy_Laser_1")
    L.laser(192, 48, rotation=90, length=112, delay=5000, beam=5500, charge=1500, name="Enemy_Laser_2")
    L.spikes(84, 80, 48)                # the vault's floor
    spike_frame(L, "right", "br", "tr", skip=("right:0",))
    L.spiral(222, 72)
    return L

LEVELS = {6: level_006, 7: level_007, 8: level_008}
