#!/usr/bin/env python3
"""Levels 13 to 15 of world 3, the ice house: portals and lasers. A button
that lights the laser beyond a portal's exit, portal chains whose lasers set
the moment to go in, and an exit that faces a falling ghost."""
from make_world1 import spike_frame
from scenelib import Level

NEVER = 86400000        # a laser delay that no attempt lives to see: only a button starts it


def name(n):
    return f"Halt_Lvl_W03_{n:03d}.plhs"


def level_013():
    L = Level(name(13), requires=["button:TrapButton_1"], via=["TrapButton_1"],
              teaches="A button lights the laser beyond a portal's exit: press it, then go in on the beam's beat.",
              note="A wall seals the halves; the prisoner starts on a shelf against it in the left half, with "
                   "a button on the shelf's underside that lifts the steel gate of the spiral's corner and lights "
                   "the upright laser just beyond the portal's exit in the right half (from the press it burns "
                   "2.4 s of every 6). Tip left: he rolls off the shelf's far end; turn the cell over while he "
                   "falls, so that he lands on the underside of the shelf and rolls along it over the button into "
                   "the corner by the middle wall. Then turn back a quarter at the moment that brings him down the "
                   "wall into the portal, out of its partner and along the floor past the laser's line while the "
                   "beam rests, through the open gate onto the spiral. Past the shelf's end the turn over drops him "
                   "onto the spiked ceiling; the lower left brace, the right wall above the spiral and the right "
                   "half's side of the middle wall high up are spiked too.")
    L.cell()
    L.wall(128, 128, 16, 224)           # the wall that seals the halves
    L.wall(84, 92, 56)                  # the start shelf, against the middle wall
    L.hero(100, 72)
    L.trap_button(84, 104, rotation=180, pathStartSprites=["Gate_1"], laserStart=["Enemy_Laser_1"], name="TrapButton_1")
    L.portal_pair((108, 214), (148, 214), names=("Portal_1", "Portal_2"))
    L.laser(176, 184, rotation=90, length=112, delay=NEVER, beam=3500, charge=2500, name="Enemy_Laser_1")
    L.gate(200, 196, 12, 76, [(0, -80)], name="Gate_1")
    spike_frame(L, "ceiling", "tl", "tr", "right", "bl", skip=("right:3",))
    L.spikes(144, 92, 112, rotation=90)  # the right half's side of the middle wall, high up
    L.spiral(218, 216)
    return L


LEVELS = {13: level_013}


def level_014():
    L = Level(name(14), halts=2, requires=["portals", "halts"], use_halts=1,
              teaches="A portal chain: the laser beyond each exit sets when to go in; halt at the end.",
              note="A wall seals the tall right hall; the left half is two rooms, one over the other. Tip right: "
                   "the prisoner runs along the upper room's floor into the violet portal and out of its partner "
                   "in the lower room, a step in front of an upright laser (it burns 1.9 s of every 5), and on "
                   "into the aqua portal, which lets him out on the shelf high in the right hall. Set off within "
                   "about two seconds of the start, or wait for the next rest: the moment he goes in decides. "
                   "From the shelf he flies over the kerb at its end and falls down the right hall, through the "
                   "line of the crosswise laser; the floor under him and the lower right brace are spiked, and the "
                   "spiral lies in the low room by the middle wall, open towards him. Halt in front of it, turn "
                   "the cell most of a quarter anticlockwise and let go: he rolls in. The ceiling and the upper "
                   "braces are spiked too. The stored solution is made by hand: the search at beam 24 did not "
                   "find the halt at the room's door.")
    L.cell(back=2)
    L.wall(128, 128, 16, 224)           # the wall that seals the tall right hall
    L.wall(68, 128, 104)                # the floor between the two left rooms
    L.hero(40, 108)
    L.portal_pair((108, 100), (54, 212), names=("Portal_1", "Portal_2"))
    L.laser(80, 184, rotation=90, length=112, delay=0, beam=3000, charge=2000, name="Enemy_Laser_1")
    L.portal_pair((108, 212), (150, 62), names=("Portal_3", "Portal_4"))
    L.wall(168, 86, 64)                 # the shelf out of the second chain, from the middle wall
    L.slant(192, 74, 24, -30, thick=8)  # a kerb at its end to wait behind
    L.laser(184, 124, length=112, delay=1500, beam=3400, charge=2200, name="Enemy_Laser_2")
    L.wall(168, 172, 64)                # the roof of the spiral's room, low by the middle wall
    spike_frame(L, "ceiling", "tl", "tr", "br", "floor", skip=("floor:0", "floor:1", "floor:2"))
    L.spiral(152, 210)
    return L


LEVELS[14] = level_014


def level_015():
    L = Level(name(15), halts=2, requires=["portals", "halts"], use_halts=1,
              teaches="A portal whose exit faces a ghost that falls and rolls: halt, and roll it away first.",
              note="A wall seals the halves. Tip right: the prisoner rolls off his shelf and drops down the left "
                   "half into the portal by the middle wall; its partner lets him out high in the right half, "
                   "over the floor where a ghost that falls and rolls like him waits behind a kerb, and under that "
                   "floor lies the spiral's room, crossed by a laser that burns 1.9 s of every 5.4, with the "
                   "floor spiked below the gap by the middle wall. The way down is that gap, and any turn that "
                   "sends him to it sends the ghost too: it drops into the room ahead of him and rolls about in "
                   "front of the spiral. Halt him in the gap above the beam, turn the cell so that the ghost "
                   "rolls clear, and bring him down to the spiral with the turns that keep him off the spikes "
                   "and the ghost; the stored solution halts twice. The ceiling, the upper braces and the lower "
                   "left brace are spiked too.")
    L.cell(back=3)
    L.wall(128, 128, 16, 224)           # the wall that seals the halves
    L.wall(52, 92, 56)                  # the start shelf, upper left
    L.hero(40, 72)
    L.portal_pair((108, 214), (150, 56), names=("Portal_1", "Portal_2"))
    L.wall(204, 150, 72)                # the ghost's floor, open by the middle wall
    L.slant(196, 138, 20, -30, thick=8)  # a kerb on it that keeps the ghost in its corner
    L.ghost(180, 130, spin=2, gravity_off=False)
    L.laser(184, 196, length=112, delay=0, beam=3000, charge=2400, name="Enemy_Laser_1")
    spike_frame(L, "ceiling", "tl", "tr", "floor", "bl", skip=("floor:0", "floor:1", "floor:3"))
    L.spiral(204, 216)
    return L


LEVELS[15] = level_015
