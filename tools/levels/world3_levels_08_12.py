#!/usr/bin/env python3
"""Levels 8, 11 and 12 of world 3, the ice house: a start already falling, and
the world's devices together with halts."""
from make_world1 import spike_frame
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W03_{n:03d}.plhs"


def level_008():
    L = Level(name(8), halts=1, offscreen=True, requires=["halts"], use_halts=1,
              teaches="Already falling: the cell slides in with the prisoner dropping down a spiked shaft; halt "
                      "him at the doorway, turn, let go.",
              note="The cell runs while it slides in: the prisoner rolls down the steep ramp under the ceiling "
                   "and is already over the shaft on the right when play begins. Halfway down, the shaft's left "
                   "wall opens into the spiral's room under the ramp, whose floor is spiked by the doorway. He "
                   "falls past the doorway far too fast to turn in: halt him in front of it, turn the cell a "
                   "quarter anticlockwise so that the room lies below him, and let go: he falls across the room "
                   "into the funnel round the spiral on its far wall. Turned without the halt he comes in "
                   "falling, too fast to be turned up before the spiked floor, which runs on under the doorway "
                   "and the shaft; the shaft's inner wall above the doorway and its outer wall low down are "
                   "spiked.")
    L.cell(back=3)
    L.bar(16, 52, 174, 96)              # the steep ramp under the ceiling, down to the right
    L.wall(174, 136, 16, 80)             # the shaft's inner wall above the doorway
    L.spikes(190, 140, 64, rotation=90)  # spiked above the doorway, on the shaft's side
    L.spikes(232, 196, 40, rotation=-90)  # the shaft's outer wall, low down
    spike_frame(L, "br")
    L.spikes(122, 232, 150)              # the floor of the room and the shaft
    L.thin_bar(70, 118, 18, 130)         # the funnel round the spiral, high on the room's far wall
    L.thin_bar(70, 182, 18, 170)
    L.hero(72, 45)
    L.spiral(32, 150)
    return L


NEVER = 86400000        # a laser delay that no attempt lives to see: only a button starts it


def level_011():
    L = Level(name(11), halts=1, requires=["halts", "button:TrapButton_1"], use_halts=1, via=["TrapButton_1"],
              teaches="The button that opens the door lights the laser behind it: time the drop, halt at the "
                      "door, and cross the beam's line while it rests.",
              note="The prisoner starts on the shelf under the ceiling at the right. Tip left: he rolls over the "
                   "button, which lifts the steel door at the foot of the shaft on the left and sets going the "
                   "upright laser across the room behind it (its beam burns about 2 s of every 6), down the ramp "
                   "and into the shaft, whose inner wall is spiked above the door and whose outer wall is spiked "
                   "low down. He falls past the door too fast to turn in: halt in front of it, turn the cell over "
                   "to the right and let go, and he comes to rest under the foot of the inner wall in the doorway; "
                   "from there, when the beam rests, let him roll across the room, through the laser's line, and "
                   "up into the funnel round the spiral high on the far wall. The room's floor is spiked all "
                   "along, under the door and the shaft too; without the button the door stays shut.")
    L.cell(back=1)
    L.wall(208, 60, 64)                  # the start shelf under the ceiling, right
    L.trap_button(184, 52, pathStartSprites=["Gate_1"], laserStart=["Enemy_Laser_1"])
    L.bar(176, 64, 82, 100)              # the ramp from the shelf down to the shaft on the left
    L.wall(82, 136, 16, 80)              # the shaft's inner wall above the doorway
    L.spikes(66, 140, 64, rotation=-90)  # spiked above the doorway, on the shaft's side
    L.spikes(24, 196, 40, rotation=90)   # the shaft's outer wall, low down
    spike_frame(L, "bl")
    L.spikes(134, 232, 150)              # the floor of the room and the shaft
    L.gate(82, 208, 16, 64, [(0, -64)], name="Gate_1")
    L.laser(124, 184, rotation=90, length=112, delay=NEVER, beam=4000, charge=2000, name="Enemy_Laser_1")
    L.thin_bar(186, 118, 238, 130)       # the funnel round the spiral, high on the room's far wall
    L.thin_bar(186, 182, 238, 170)
    L.hero(204, 40)
    L.spiral(224, 150)
    return L


def level_012():
    L = Level(name(12), halts=1, requires=["halts", "portals"], use_halts=1,
              teaches="Halt in the shaft and let go sideways into the portal under its low roof; out of the "
                      "partner he flies on through the laser's line, so set off while the beam will rest.",
              note="The parting floor seals the halls, and its top is spiked all along. The prisoner starts on a "
                   "stub on the left wall over a shaft whose inner wall is spiked; below it the shaft opens to the "
                   "right into a room with the violet portal at its far end, under a low roof spiked beneath. "
                   "Tip him gently off the stub (tipped hard he hits the spiked wall) and he falls past the opening "
                   "too fast to turn in: halt in front of it, turn the cell a quarter clockwise and let go, and he "
                   "falls sideways across the room into the portal. Out of its partner in the lower hall he flies "
                   "on along the hall, through the line of the upright laser (it burns about 3.4 s of every 6, "
                   "from the start), and comes up behind the wall that hangs from the parting floor onto the "
                   "spiral. The lower left brace and the floor by it, under the partner, are spiked, and so is "
                   "the left wall under the stub.")
    L.cell(back=4)
    L.wall(128, 144, 224)                # the parting floor that seals the halls
    L.thin_bar(16, 84, 44, 84)           # the start stub on the left wall, over the shaft
    L.wall(120, 48, 16, 64)              # the shaft's inner wall above the doorway
    L.spikes(104, 48, 64, rotation=-90)  # spiked on the shaft's side
    L.spikes(24, 110, 34, rotation=90)   # and the left wall under the stub
    L.spikes(128, 128, 208)              # the parting floor's top, under the shaft, the door and the room
    L.thin_bar(168, 84, 240, 84)         # the low roof over the portal at the room's end
    L.spikes(208, 96, 60, rotation=180)  # spiked underneath
    L.portal_pair((216, 110), (48, 196))
    spike_frame(L, "bl")                 # the lower hall's corner under the partner
    L.spikes(80, 232, 34)
    L.laser(136, 196, rotation=90, length=112, delay=0, beam=4500, charge=1500, name="Enemy_Laser_1")
    L.wall(188, 176, 16, 48)             # the pocket of the spiral, hanging from the parting floor
    L.hero(32, 66)
    L.spiral(216, 172)
    return L


LEVELS = {8: level_008, 11: level_011, 12: level_012}
