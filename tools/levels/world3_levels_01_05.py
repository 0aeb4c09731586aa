#!/usr/bin/env python3
"""Levels 1 to 5 of world 3: the ice house's devices, one at a time.

A level whose physics already runs while it slides in, a ghost that falls and
rolls like the prisoner, a falling ghost that chases him, a laser a button
starts against one a button stops, and portals with a laser beyond them.

    python3 make_world3.py 1 2       # writes levels 1 and 2 (make_world3 collects this part)
"""
from make_world1 import spike_frame, spiked_bar
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W03_{n:03d}.plhs"


def level_001():
    L = Level(name(1), offscreen=True, requires=["button:TrapButton_1"], via=["TrapButton_1"],
              teaches="The cell is already running: the prisoner is rolling when play begins; turn him back at once.",
              note="The physics runs while the cell slides in, so the prisoner is already rolling down the long "
                   "ramp under the ceiling when play begins, a second from its foot, where he falls into the "
                   "spiked shaft on the right. Turn the cell anticlockwise at once: he rolls back up the ramp over "
                   "the button at its head, which lifts the steel door of the spiral's room, and drops down the "
                   "spiked left shaft beyond it. Turn the cell half round the other way while he falls, so that "
                   "the shaft's right wall becomes the floor with the open door in it, and he falls through the "
                   "door and across the room, over its spiked floor, onto the spiral. The frame is spiked all round but for the corner above the button.")
    L.cell()
    L.bar(62, 60, 200, 74)               # the long ramp the prisoner starts on, falling gently to the right
    L.trap_button(78, 49, rotation=5.8, pathStartSprites=["Gate_1"])  # at its head: it opens the door below
    L.wall(186, 176, 16, 112)            # the right shaft's inner wall, under the ramp's foot
    L.spikes(202, 168, 96, rotation=90)  # spiked inside
    spike_frame(L, "right", "br", "floor", "bl", "left", "ceiling", "tr", skip=("ceiling:0", "left:0"))
    # The left shaft under the ramp's head, and the door in its right wall halfway down.
    L.wall(94, 112, 16, 64)
    L.wall(94, 216, 16, 48)
    L.spikes(78, 112, 48, rotation=-90)
    L.spikes(78, 216, 32, rotation=-90)
    # The spiral's room behind the door: a roof, and a floor spiked by the door.
    L.thin_bar(102, 148, 186, 148)
    L.wall(140, 200, 76)
    L.spikes(124, 184, 40)
    L.gate(94, 168, 16, 48, [(0, -48)], name="Gate_1")
    L.hero(104, 44)
    L.spiral(162, 178)
    return L


def level_002():
    L = Level(name(2), requires=["button:TrapButton_1"], via=["TrapButton_1"],
              teaches="A ghost that falls and rolls like the prisoner: whichever way he goes, it goes too.",
              note="Two floors under the ceiling, parted by a spiked shaft; the prisoner on the left one, a ghost "
                   "that falls and rolls like him on the right one. Tilt right: he rolls over the button at the "
                   "shaft's lip, which lifts the door halfway down the shaft's left wall, and drops in, while the "
                   "ghost rolls away into its corner. Turn the cell most of the way over anticlockwise while he "
                   "falls, so that the door lies below him, and he falls through it onto the spiral on the far "
                   "wall of the room behind; the room's other walls are spiked. The same turn sends the ghost "
                   "rolling back along its floor and across the top of the shaft, so a slow turn or a turn the "
                   "wrong way brings it into the shaft after him.")
    L.cell()
    L.wall(44, 104, 56)                  # the upper floor, parted by the shaft in the middle
    L.wall(212, 104, 56)
    # The shaft's walls, spiked inside, and the door halfway down its left wall.
    L.wall(80, 124, 16, 56)
    L.wall(80, 216, 16, 48)
    L.wall(176, 172, 16, 152)
    L.spikes(96, 124, 56, rotation=90)
    L.spikes(96, 216, 48, rotation=90)
    L.spikes(160, 172, 136, rotation=-90)
    L.spikes(128, 232, 48)               # the shaft's foot
    L.trap_button(58, 96, pathStartSprites=["Gate_1"])   # at the shaft's lip: it lifts the door
    L.gate(80, 172, 16, 40, [(0, -44)], name="Gate_1")
    # The spiral's room behind the door, spiked but for the spiral's stretch of the wall.
    L.spikes(24, 128, 24, rotation=90)
    L.spikes(24, 202, 28, rotation=90)
    spike_frame(L, "bl")
    L.hero(40, 84)
    L.ghost(212, 84, gravity_off=False, spin=2)
    L.spiral(34, 172)
    return L


def level_003():
    L = Level(name(3), requires=["button:TrapButton_1"], via=["TrapButton_1"],
              teaches="A ghost that falls and chases: it waits in its pen while he is above it, and drops out after him.",
              note="The floor between the halls is open by the right wall, and a ghost that chases and falls "
                   "hangs in a pen under it, open below, held there by the pull towards the prisoner on the floor "
                   "above. Turn the cell a quarter clockwise: he runs along the floor onto the button on the right "
                   "wall, which lifts the door of the spiral's room in the lower left corner. Then turn back and on "
                   "anticlockwise: he drops by the right wall into the lower hall and runs left under the pen, and "
                   "the ghost drops out after him and follows; only a quick run gets him through the door ahead "
                   "of it. The ceiling, its braces and the lower right brace are spiked.")
    L.cell()
    L.wall(108, 128, 184)                # the floor between the halls, open by the right wall
    L.trap_button(232, 72, rotation=-90, pathStartSprites=["Gate_1"])  # on the upper hall's right wall
    L.wall(48, 168, 64)                  # the spiral's room in the lower left corner, and its door
    L.gate(72, 208, 16, 48, [(0, -52)], name="Gate_1")
    spike_frame(L, "ceiling", "tl", "tr", "br")
    L.thin_bar(104, 136, 104, 172)       # the ghost's pen under the floor, open below
    L.thin_bar(152, 136, 152, 172)
    L.ghost(128, 156, speed=30, spin=2, gravity_off=False)
    L.hero(40, 108)
    L.spiral(40, 216)
    return L


NEVER = 5000000                          # ms: a laser that waits this long waits for its button


def level_004():
    L = Level(name(4), requires=["button:TrapButton_S"], via=["TrapButton_S"],
              teaches="One button puts a laser out, another sets one going: find the first, keep off the second.",
              note="A wall parts the cell, with a window halfway up it; the laser across the window is cold until "
                   "the button on the left floor sets it going (then it burns 2.5 s of every 4.5). On the right, "
                   "the spiral lies on a shelf under the ceiling, and the laser under the shelf never rests until "
                   "the button on the right floor puts it out. Tilt right: the prisoner runs off his shelf, drops "
                   "beside the wall and through the cold window, keeping off the left floor, to the button on the "
                   "right floor. Then turn the cell slowly over anticlockwise: he climbs past the shelf's end "
                   "through the dead laser's line and comes down on the shelf onto the spiral. The left wall, the "
                   "upper left brace and the lower braces are spiked, and so are the right wall low down and the "
                   "floor right of the middle wall's foot.")
    L.cell()
    L.wall(128, 58, 16, 84)              # the wall down the middle, with a window halfway
    L.wall(128, 198, 16, 84)
    L.laser(128, 128, rotation=90, delay=NEVER, beam=2500, charge=2000, name="Enemy_Laser_B")
    L.wall(52, 88, 72)                   # the shelf the prisoner starts on
    L.trap_button(72, 232, name="TrapButton_T", laserStart=["Enemy_Laser_B"])
    L.wall(208, 88, 64)                  # the spiral's shelf under the ceiling, right
    L.laser(188, 104, delay=0, beam=NEVER, charge=1000, name="Enemy_Laser_A")
    L.trap_button(196, 232, name="TrapButton_S", laserStop=["Enemy_Laser_A"])
    spike_frame(L, "left", "bl", "br", "tl", skip=("left:0",))
    L.spikes(232, 176, 80, rotation=-90)
    L.spikes(146, 232, 34)
    L.hero(36, 68)
    L.spiral(212, 64)
    return L


def level_005():
    L = Level(name(5), requires=["portals"],
              teaches="Portals with a laser beyond: watch the beam, and go in on the beat.",
              note="A wall seals the halves. Tilt right: the prisoner runs off his shelf and drops beside the "
                   "middle wall onto the low roof over the way into the portal; roll him off its far end to the "
                   "floor and back in under the roof into the portal. Out of its partner he runs on along the "
                   "floor of the right half, through the upright laser's line, to the spiral in the corner: the "
                   "laser burns 3.6 s of every 4.8, so go in while the beam is going out. Came out too early, he "
                   "can roll back into the partner and come out on the left again, under the roof; with the cell "
                   "turned over the roof's underside is a floor that leads back into the portal, which is how the "
                   "stored solution goes. The right half is spiked all round above its floor, and so are the "
                   "ceiling and the left wall.")
    L.cell()
    L.wall(128, 128, 16, 224)            # the wall that seals the halves
    L.wall(48, 88, 64)                   # the shelf the prisoner starts on
    L.thin_bar(56, 190, 120, 190)        # the low roof over the way into the portal
    L.portal_pair((100, 216), (160, 216))
    L.laser(196, 188, rotation=90, delay=0, beam=3600, charge=1200)
    spike_frame(L, "ceiling", "tr", "tl", "left", "br", "right", skip=("left:0", "left:3"))
    L.spikes(144, 100, 80, rotation=90)  # the right half's side of the middle wall
    L.hero(36, 68)
    L.spiral(204, 216)
    return L


LEVELS = {1: level_001, 2: level_002, 3: level_003, 4: level_004, 5: level_005}
