#!/usr/bin/env python3
"""Levels 11 to 15 of world 2: button sequences.

Three or more trap buttons whose re-arm, lock, pause and resume lists make an
order to find; a button that re-arms itself (it acts when the prisoner rolls on
and again when he rolls off), pills whose doors and gates work together, and a
gate that must be paused at the right moment.

    python3 make_world2.py 11 12     # writes levels 11 and 12 (make_world2 collects this part)
"""
import math

from make_world1 import pillar, spike_frame
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W02_{n:03d}.plhs"


# The trap buttons on the four corner braces, facing into the cell.
BRACE_BUTTONS = {"bl": (40, 204, 45), "br": (216, 204, -45), "tr": (216, 52, -135), "tl": (40, 52, 135)}


def spikes_under(L, x1, y1, x2, y2, f0=0.0, f1=1.0, thick=16):
    """A row of spikes hanging under the bar from (x1, y1) to (x2, y2) (the left end first), from
    the fraction f0 of its length to f1."""
    a = math.atan2(y2 - y1, x2 - x1)
    length = math.hypot(x2 - x1, y2 - y1)
    f = (f0 + f1) / 2
    off = thick / 2 + 8
    x = x1 + (x2 - x1) * f - math.sin(a) * off
    y = y1 + (y2 - y1) * f + math.cos(a) * off
    return L.spikes(round(x, 2), round(y, 2), round(length * (f1 - f0), 2), rotation=round(180 + math.degrees(a), 3))


def brace_button(L, corner, name_, **lists):
    x, y, rot = BRACE_BUTTONS[corner]
    return L.trap_button(x, y, rotation=rot, name=name_, **lists)


def level_011():
    # The proof takes away the first button of the chain: without it none of the others ever arms.
    L = Level(name(11), requires=["button:TrapButton_A"],
              via=["TrapButton_A", (206, 214), "TrapButton_B", "TrapButton_C"],
              teaches="Three buttons in a ring, one way round: each arms the next, and the fourth locks them.",
              note="The vault round the spiral stands in the middle of the cell, its trapdoor under it. The "
                   "buttons sit on the four braces: the lower left one arms the upper right, that one arms the "
                   "lower right, and the lower right opens the trapdoor. The upper left button re-arms itself and "
                   "locks the other two every time he touches it, so the way from the lower left to the upper "
                   "right goes round by the lower right and back, never past the upper left. At the end he stands "
                   "under the trapdoor and the cell turns over: the vault's underside is spiked either side of it.")
    L.cell()
    # The vault: a hollow block round the spiral, its floor a trapdoor between two spiked stubs.
    L.wall(128, 88, 96)                  # roof
    L.wall(88, 136, 16, 80)              # walls
    L.wall(168, 136, 16, 80)
    L.bar(80, 186, 108, 170)             # its underside, a funnel up to the trapdoor
    L.bar(176, 186, 148, 170)
    L.gate(128, 168, 40, 16, [(-44, 0)], name="Gate_1")
    brace_button(L, "bl", "TrapButton_A", resetTrapButtons=["TrapButton_B"])
    brace_button(L, "tr", "TrapButton_B", pressed=True, resetTrapButtons=["TrapButton_C"])
    brace_button(L, "br", "TrapButton_C", pressed=True, pathStartSprites=["Gate_1"])
    brace_button(L, "tl", "TrapButton_D", resetTrapButtons=["TrapButton_D"],
                 setTrapButtons=["TrapButton_B", "TrapButton_C"])
    spike_frame(L, "ceiling", skip=("ceiling:0", "ceiling:3"))
    L.hero(128, 228)
    L.spiral(128, 128)
    return L


def level_012():
    L = Level(name(12), requires=["button:TrapButton_P"], via=["TrapButton_S", "TrapButton_P"],
              teaches="The gate slides from the upper door to the lower one: stop it between the two.",
              note="A wall parts the cell, with a door at its top and one at its foot, and a steel gate slides "
                   "slowly down inside it from the upper door to the lower one, where it stays, once the button on "
                   "the ceiling of the upper left room has set it going. The prisoner starts under that button, "
                   "left of the wall, and the spiral lies in the room under him. Turn over to press it, come "
                   "back down, and once the gate has cleared the upper door, turn the cell most of the way over clockwise: he falls up and through it "
                   "along the ceiling into the button on the upper right brace, which stops the gate where it "
                   "is (it re-arms itself, so it works every time). Then down the right side and left along the "
                   "floor through the lower door; the floor button by the corner sets the gate going again, so "
                   "do not dawdle past it. Too slow, and the gate shuts the lower door for good. In the spiral's "
                   "room, stop under the loft and turn over: the underside beside it is spiked.")
    L.cell()
    L.wall(128, 124, 16, 136)            # the parting wall between the doors
    L.wall(68, 120, 88)                  # the floor of the upper left room, over the spiral's room
    # A long gate: by the time it clears the upper door it is a second from shutting the lower one.
    L.gate(128, 65, 16, 114, [(0, 100)], speed=30, mode="once", name="Gate_1")
    L.trap_button(68, 24, rotation=180, name="TrapButton_S", resetTrapButtons=["TrapButton_S"],
                  pathStartSprites=["Gate_1"])
    brace_button(L, "tr", "TrapButton_P", resetTrapButtons=["TrapButton_P"], pathPauseSprites=["Gate_1"])
    L.trap_button(204, 232, name="TrapButton_R", resetTrapButtons=["TrapButton_R"], pathStartSprites=["Gate_1"])
    spike_frame(L, "tl", "left", skip=("left:2", "left:3"))
    # The spiral hangs in a loft under the upper room's floor, its underside spiked beside it.
    L.thin_bar(30, 128, 30, 156)
    L.thin_bar(90, 128, 90, 156)
    L.spikes(104, 136, 32, rotation=180)
    L.hero(60, 100)
    L.spiral(60, 142)
    return L

def level_013():
    # The proof takes away the button that arms the one below (proving the pills as well doubles its cost).
    L = Level(name(13), requires=["button:TrapButton_R"], via=["TrapButton_R"],
              teaches="Pills open the trapdoor, a button above arms the button below: take both before you drop.",
              note="Two pills hang in the upper corners, with the ceiling spiked between them: turn the cell most "
                   "of the way over one way for the first, back down, and over the other way for the second, and "
                   "the trapdoor in the middle of the floor opens. Before dropping "
                   "through it, roll left over the button by the left wall: it arms the button in the hall "
                   "below, which starts pressed and opens the gate of the spiral's room. Down through the "
                   "trapdoor, tilting right as he falls, for the floor under it is spiked; right over that button "
                   "and in when the gate rises; the button left of the landing locks it again. The underside of "
                   "the floor and the lower left corner are spiked: there is no way back up.")
    L.cell()
    L.wall(60, 128, 88)                  # the floor between the halls, and its trapdoor
    L.wall(196, 128, 88)
    L.pill_door(128, 128, length=48, rotation=90, move=(-48, 0), speed=50)
    L.pill(62, 30)                       # in the upper corners, with the ceiling spiked between
    L.pill(194, 30)
    L.trap_button(36, 112, name="TrapButton_R", resetTrapButtons=["TrapButton_B"])
    # The lower hall: the button that starts pressed, and the gated room of the spiral.
    L.spikes(116, 232, 48)               # under the trapdoor: tilt as he drops
    L.trap_button(166, 232, pressed=True, name="TrapButton_B", pathStartSprites=["Gate_1"])
    L.wall(212, 168, 56)                 # the room's roof
    L.gate(192, 208, 16, 48, [(0, -44)], speed=60, name="Gate_1")
    for x in (44, 84, 172, 212):         # the underside of the floor
        L.spikes(x, 144, 40, rotation=180)
    spike_frame(L, "bl")
    spike_frame(L, "ceiling", skip=("ceiling:0", "ceiling:3"))
    # Left of the landing, a button that re-arms itself and locks the one on the right.
    L.trap_button(64, 232, name="TrapButton_K", resetTrapButtons=["TrapButton_K"], setTrapButtons=["TrapButton_B"])
    L.hero(60, 108)
    L.spiral(220, 214)
    return L


def level_014():
    # The proof takes away the key (proving the trapdoor's button as well doubles its cost).
    L = Level(name(14), requires=["button:TrapButton_Z"],
              via=["TrapButton_X", "TrapButton_Z", "TrapButton_Y"],
              teaches="The button that opens the way locks the next one: find the one that frees it again.",
              note="Off the block and right over the button on the upper floor: it opens the trapdoor by the right "
                   "wall and locks the button on the floor of the hall below, the one that opens the spiral's "
                   "door. Down through the trapdoor; that button lies grey in his way. The one that frees it hangs "
                   "under the upper floor, between spiked stretches: stop under it and turn over, back down, then "
                   "right over the freed button and left through the door into the spiral's room.")
    L.cell()
    pillar(L, 16, 64, 112, 128)          # the block the prisoner starts on
    L.wall(156, 120, 88)                 # the upper floor, and its trapdoor by the right wall
    L.gate(220, 120, 40, 16, [(-44, 0)], name="Gate_1")
    L.trap_button(176, 104, name="TrapButton_X", pathStartSprites=["Gate_1"], setTrapButtons=["TrapButton_Y"])
    # The lower right hall: the spiral's door, the button that opens it, and the one that frees that.
    L.wall(76, 136, 120)                 # the roof of the spiral's room
    L.wall(136, 172, 16, 56)             # its wall, over the door
    L.gate(136, 220, 16, 40, [(0, -44)], name="Gate_2")
    L.trap_button(188, 232, name="TrapButton_Y", pathStartSprites=["Gate_2"])
    L.trap_button(164, 136, rotation=180, name="TrapButton_Z", resetTrapButtons=["TrapButton_Y"])
    L.spikes(190, 136, 20, rotation=180)  # the upper floor's underside beside it
    spike_frame(L, "ceiling", "tr", skip=("ceiling:0",))
    L.hero(44, 52)
    L.spiral(48, 212)
    return L


def level_015():
    # Only the key is proven: the trapdoor is the only way down without its button, but that proof
    # plays the whole upper hall to the search's depth and costs the test twice as much.
    L = Level(name(15), requires=["button:TrapButton_Z"],
              via=["TrapButton_A", "TrapButton_Z", "TrapButton_C"],
              teaches="Pills, a trapdoor, a lock and its key: the whole machine, in the right order.",
              note="The upper hall's floor is a funnel with a trapdoor at its foot, where the prisoner starts. "
                   "One pill hangs in a cup from the ceiling on the left (stop under it and turn over), the other "
                   "lies in the upper right corner by the button that opens the trapdoor and locks the button of "
                   "the spiral's gate below. The pills open the spiral's pill door. Down through the trapdoor; "
                   "the key that frees the gate's button sits low on the right wall of the lower hall, under a "
                   "spiked stretch: tip him against it, come back, and roll left over the freed button, through the "
                   "pill door and the rising gate into the spiral's room in the lower left corner.")
    L.cell()
    L.bar(16, 76, 110, 120)              # the funnel of the upper hall's floor
    L.bar(240, 76, 146, 120)
    L.gate(128, 124, 40, 16, [(44, 0)], name="Gate_1")
    L.trap_button(214, 82, rotation=-25, name="TrapButton_A", pathStartSprites=["Gate_1"],
                  setTrapButtons=["TrapButton_C"])
    L.thin_bar(52, 16, 52, 58)           # the cup hanging from the ceiling, with a pill in it
    L.thin_bar(100, 16, 100, 58)
    L.pill(76, 32)
    L.pill(206, 36)
    spike_frame(L, "tl")
    L.spikes(128, 24, 40, rotation=180)
    # The lower hall: the key on the right wall, the gate's button, and the spiral's room.
    L.trap_button(232, 176, rotation=-90, name="TrapButton_Z", resetTrapButtons=["TrapButton_C"])
    L.spikes(232, 136, 40, rotation=-90)
    L.trap_button(128, 232, name="TrapButton_C", pathStartSprites=["Gate_2"])
    L.wall(48, 168, 64)                  # the spiral's room: its roof,
    L.wall(88, 184, 16, 48)              # its wall over the doors,
    L.pill_door(88, 224, length=32, move=(0, -36), speed=50)
    L.gate(72, 224, 16, 32, [(0, -40)], name="Gate_2")
    spikes_under(L, 16, 76, 110, 120, 0.25, 0.9)  # the funnel's underside
    spikes_under(L, 146, 120, 240, 76, 0.1, 0.75)
    L.hero(128, 104)
    L.spiral(40, 216)
    return L


LEVELS = {11: level_011, 12: level_012, 13: level_013, 14: level_014, 15: level_015}
