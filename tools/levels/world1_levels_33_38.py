#!/usr/bin/env python3
"""Bonus levels 33 to 38 (world 1's background, no tips): tight puzzles on one
idea each, timed against ghosts and lasers.

33: the button at the foot of the pit swaps the lasers: the one over the spiral
goes out and the one over his head lights for good, so he has a second to turn
over and fall back through its line. 34: a lit laser is a wall to a ghost:
cross its line just before it lights and it holds the chasing ghost back while
the slow door of the spiral's room opens (hand-made solution). 35: three
lasers on one beat set the pace through three rooms: the last one asks for a
brake in a narrow room, so that he drifts through its line as it goes out
(hand-made solution). 36: outrun the ghost: the button that opens the
spiral's hatch lets the ghost out too, and only a flight down the corridor at
once gets past its pen (hand-made solution). 37: a ghost with weight rolls
with him; a halt holds him on the shelf while the cell turns over and back,
and the ghost runs into the niche that holds it (hand-made solution).

    python3 make_world1.py 33     # writes this level (make_world1 collects this part)
"""
from make_world1 import name, spike_frame
from scenelib import Level

NEVER = 86400000        # ms: a laser delay no attempt lives to see; only a button lights it



def level_033():
    L = Level(name(33), requires=["button:TrapButton_1"], via=["TrapButton_1"],
              teaches="The button at the foot of the pit puts out the laser over the spiral and lights the one "
                      "over his head, for good: turn over at once and fall back through its line within a second.",
              note="A shaft runs up the middle of the cell to the spiral's room under the ceiling, and a laser "
                   "that never rests crosses it under the room. The prisoner starts on a ledge on the shaft's left "
                   "wall; below him a funnel leads through the line of a second, cold laser into a short chimney "
                   "with a trap button at its foot. Tip him off the ledge: he falls down the funnel into the "
                   "chimney and onto the button, which puts out the upper laser and lights the lower one across "
                   "the chimney's mouth, which then burns for good about a second later. Turn the cell over at "
                   "once (a fast half turn, either way, begun in a window of about 0.35 s as he lands): he "
                   "falls back up the chimney through the lower line before it burns and on up the shaft into "
                   "the spiral. Too "
                   "soon and the turn lifts him off before he reaches the button; too late or too slow and the "
                   "beam shuts him in. The shaft's walls between the lasers and in the spiral's room are spiked, "
                   "and so is the ceiling.")
    L.cell(back=3)
    L.wall(72, 136, 16, 208)             # the shaft's left wall, from under the ceiling
    L.wall(184, 136, 16, 208)            # and its right wall
    L.laser(128, 76, delay=0, beam=NEVER, charge=1000, name="Enemy_Laser_A")
    L.laser(128, 196, delay=NEVER, beam=NEVER, charge=1000, name="Enemy_Laser_B")
    L.thin_bar(80, 116, 104, 116)        # the start ledge, on the shaft's left wall
    # A funnel over the second laser's line leads into the chimney under it, with the button at its foot.
    L.bar(80, 156, 108, 190, thick=8)
    L.bar(176, 156, 148, 190, thick=8)
    L.wall(104, 222, 16, 36)
    L.wall(152, 222, 16, 36)
    L.trap_button(128, 232, name="TrapButton_1", laserStop=["Enemy_Laser_A"], laserStart=["Enemy_Laser_B"])
    # The shaft's walls are spiked between the lasers (but for the start ledge) and in the spiral's room.
    L.spikes(88, 140, 24, rotation=90)
    L.spikes(168, 120, 72, rotation=-90)
    L.spikes(88, 44, 48, rotation=90)
    L.spikes(168, 44, 48, rotation=-90)
    spike_frame(L, skip=("floor:1", "floor:2"))
    L.hero(92, 100)
    L.spiral(128, 40)
    return L


def level_034():
    L = Level(name(34), requires=["button:TrapButton_1"], via=["TrapButton_1"],
              teaches="A burning beam is a wall to the ghost: cross the laser's line just before it lights, and it "
                      "holds the ghost back while the slow door opens.",
              note="A wall hangs from the ceiling down the middle, and under it an upright laser fills the opening "
                   "(it burns 4.5 s, rests 1.2 s, from the start). The prisoner starts on a shelf in the upper left "
                   "with a chasing ghost held under it; on the right, a floor button starts the steel door of the "
                   "spiral's room in the lower right corner sliding up, slowly (he gets in about 2.5 s after the "
                   "press). Tip him off the shelf so that he crosses the laser's line in the last moment of its "
                   "rest (with a steady 20-degree tilt, leave within a window of about 0.35 s, some 1.5 s into "
                   "play or a period later): the beam lights behind him and holds the ghost, which a lit beam "
                   "stops like a wall, while he waits at the door. Cross earlier and the ghost follows him through "
                   "and catches him at the door; later, the beam burns him. Hand-made solution: the search at "
                   "beams 6, 12 and 24 finds none. The ceiling, the upper braces and the left wall under the "
                   "shelf are spiked.")
    L.cell(back=2)
    L.wall(48, 96, 64)                   # the start shelf; the ghost waits under it
    L.wall(128, 72, 16, 112)             # the wall down from the ceiling
    L.laser(128, 184, rotation=90, delay=0, beam=4500, charge=1200, name="Enemy_Laser_1")
    L.wall(216, 168, 48)                 # the roof of the spiral's room
    L.gate(184, 208, 16, 64, [(0, -64)], speed=12, name="Gate_1")
    L.trap_button(156, 232, name="TrapButton_1", pathStartSprites=["Gate_1"])
    spike_frame(L, "ceiling", "tl", "tr", "left", skip=("left:0",))
    L.ghost(44, 128, speed=40, spin=3)
    L.hero(44, 76)
    L.spiral(216, 216)
    return L


def level_035():
    L = Level(name(35), requires=["pills"],
              teaches="Three lasers on one beat, each lit a little over half a beat after the last: cross the first, "
                      "drop past the second, and brake in the narrow room so that he drifts through the third as it "
                      "goes out.",
              note="Two storeys, joined by the gap between the middle floor and the right wall. An upright laser "
                   "parts the upper storey and two part the lower one into three rooms; all three burn 3.4 s of "
                   "every 4, each lit about 2.2 s after the one before, and the pill in the narrow middle room "
                   "below opens the door of the spiral's closet in the lower left. Tip the prisoner right at once: "
                   "he rolls through the upper laser while it rests, drops through "
                   "the gap onto the lower right brace and runs left through the second laser's rest into the "
                   "middle room. There the third one still burns: tilt the cell further right to brake him "
                   "(a window of about 0.25 s) and level it, and he drifts slowly through the third laser's line "
                   "just after it goes out, and on through the open door onto the spiral. Unbraked he runs into "
                   "the third beam; braked too soon he stops short and drifts into it as it lights. The ceiling, "
                   "the upper braces, the left wall below the start and the middle room's roof are spiked. "
                   "Hand-made solution: the search at beams 6 and 12 (depth 8) found none.")
    L.cell(back=1)
    L.wall(108, 128, 184)                # the floor between the storeys, open by the right wall
    # Three upright lasers on one beat (4 s: 3.4 s of beam), each a little over half a beat after the last.
    L.laser(128, 72, rotation=90, delay=0, beam=3400, charge=600, name="Enemy_Laser_1")
    L.laser(176, 184, rotation=90, delay=2200, beam=3400, charge=600, name="Enemy_Laser_2")
    L.laser(112, 184, rotation=90, delay=400, beam=3400, charge=600, name="Enemy_Laser_3")
    L.pill(144, 228)
    L.wall(80, 152, 16, 32)              # the spiral's closet: a stub of wall over its pill door
    L.pill_door(80, 200, length=64, move=(0, -64), speed=60)
    L.spikes(144, 144, 48, rotation=180)  # the middle room's roof
    spike_frame(L, "ceiling", "tl", "tr", "left", skip=("left:0", "left:1"))
    L.hero(40, 108)
    L.spiral(54, 214)
    return L


def level_036():
    L = Level(name(36), requires=["button:TrapButton_1"], via=["TrapButton_1"],
              teaches="Outrun the ghost: the button that opens the spiral's hatch also lets the ghost out over the "
                      "corridor, so fly the corridor's length at once, before it drops.",
              note="A corridor runs under a row of ceilings from the left wall to the shaft by the right wall; "
                   "a chasing ghost waits in a pen above its middle, shut in by a steel floor. The button at the "
                   "corridor's left end slides the pen's floor away and opens the hatch in the roof of the "
                   "spiral's room at the foot of the shaft. Tilt left onto the button, and at once (within about "
                   "0.3 s) turn the cell about 100 to 110 degrees clockwise: he falls the corridor's length "
                   "under the pen as the ghost comes out, lands on the right wall, and a turn back upright drops "
                   "him down the shaft through the hatch onto the spiral, with the ghost close behind. Rolled "
                   "along the floor, or flown a moment late, he meets the ghost under the pen; turned too far, he "
                   "rises onto the spiked roof. The corridor's roof (but over the start) and the right wall above "
                   "it are spiked. Hand-made solution: the search at beams 6, 12 and 24 finds none.")
    L.cell(back=2)
    L.wall(108, 128, 184)                # the corridor's floor, from the left wall
    L.thin_bar(16, 60, 124, 60)          # its roof, left of the ghost's pen
    L.thin_bar(180, 60, 240, 60)         # and right of it
    L.wall(124, 36, 8, 40)               # the pen's walls, over the roof
    L.wall(180, 36, 8, 40)
    L.gate(152, 60, 48, 8, [(-48, 0)], speed=60, name="Gate_1")
    L.ghost(152, 38, speed=60, spin=3)
    L.trap_button(30, 112, name="TrapButton_1", pathStartSprites=["Gate_1", "Gate_2"])
    # The spiral's room in the lower right corner: a hatch in its roof under the shaft by the right wall.
    L.wall(180, 176, 56)
    L.wall(160, 212, 16, 56)             # the room's left wall (the hall beyond is sealed)
    L.wall(192, 152, 16, 32)             # the shaft's left wall, down to the room's roof
    L.gate(220, 176, 40, 16, [(-40, 0)], speed=60, name="Gate_2")
    L.spikes(92, 72, 64, rotation=180)   # the corridor's roof, but over the start
    spike_frame(L, "right", skip=("right:1", "right:2", "right:3"))
    L.hero(56, 108)
    L.spiral(208, 220)
    return L


def level_037():
    L = Level(name(37), halts=1, requires=["halts"], use_halts=1,
              teaches="A ghost with weight rolls wherever he rolls: halt him, turn the cell over and back the other "
                      "way, and the ghost runs along under the shelf into the niche in the right wall, for good.",
              note="The prisoner starts in a shallow cup on a shelf across the middle of the cell (a tilt of about "
                   "45 degrees rolls him out); a ghost with weight and no chase lies on the floor below, and "
                   "whenever it is free it rolls into the lower right corner before him, where the spiral is. "
                   "Halt him, turn the cell over clockwise: the ghost falls up against the shelf's underside; "
                   "turn back anticlockwise, and with the right wall below it the ghost runs along the shelf "
                   "into the niche in the right wall, whose lower ledge has a lip that holds it while the cell "
                   "comes upright. Let go, tilt left so that he rolls off the shelf and down the left side, and "
                   "tilt right: he runs along the floor into the corner onto the spiral. Turned back the same "
                   "way, or not far enough over, the ghost stays free. Unhalted, the turn over drops him onto "
                   "the spiked ceiling or the shelf's spiked underside, and a tilt right runs him into the spiked "
                   "post at the shelf's end. The ceiling, the upper braces and the right wall by the spiral are "
                   "spiked. Hand-made solution: the search halts only in a quick tap, turn and release.")
    L.cell(back=4)
    L.wall(120, 112, 144)                # the shelf across the middle, spiked underneath
    L.spikes(120, 128, 140, rotation=180)
    L.thin_bar(92, 104, 100, 100)        # the low lips of the cup he starts in
    L.thin_bar(124, 100, 132, 104)
    L.wall(200, 68, 16, 104)             # the post at the shelf's right end, up to the ceiling
    L.spikes(184, 96, 40, rotation=-90)  # its spiked face
    # The ghost's niche in the right wall, under the shelf: two ledges, the lower one with a lip.
    L.thin_bar(208, 124, 240, 124)
    L.thin_bar(204, 172, 240, 172)
    L.thin_bar(208, 172, 208, 160)
    spike_frame(L, "tl", "ceiling", "tr")
    spike_frame(L, "right", skip=("right:0", "right:1", "right:2"))   # by the spiral only
    L.ghost(128, 228, gravity_off=False, spin=2)
    L.hero(112, 92)
    L.spiral(228, 196)
    return L


LEVELS = {33: level_033, 34: level_034, 35: level_035, 36: level_036, 37: level_037}
