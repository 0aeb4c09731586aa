#!/usr/bin/env python3
"""Bonus levels 39 to 44 (world 1's background, no tips): tight puzzles on one
idea each, for players who have seen everything: the cell's machinery.

39: the drawer: a steel drawer slides in and out of a pocket across a spiked
shaft, on its own beat; halt him in the shaft and let go as it slides out under
him, and it carries him into the pocket to the spiral. 40: a ring of three
portals: the side he goes in by decides the side he comes out, so the way
round goes in at the first from its far side and back into the second.

    python3 make_world1.py 39     # writes this level (make_world1 collects this part)
"""
from make_world1 import spike_frame
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W01_{n:03d}.plhs"


def level_039():
    L = Level(name(39), halts=1, requires=["platform:Drawer_1", "platform:DrawerFront_1", "halts"], use_halts=1,
              teaches="The drawer: halt him over the spiked shaft, wait until the drawer slides out under him, let "
                      "go, and it carries him into its pocket to the spiral.",
              note="The prisoner starts on the floor of the left room. A narrow shaft, spiked on both walls and at "
                   "its foot, runs down the middle of the cell; low in its right wall a steel drawer with an upright "
                   "front slides out across the shaft and back into its pocket, on its own beat (about 4 s a "
                   "round), and the spiral lies in the pocket. When the drawer is in, its front shuts the slot. The "
                   "way into the shaft is the gap at the top of its left wall: turn the cell over so that he falls "
                   "onto the left room's ceiling, then most of the way back, and he rolls through the gap and "
                   "flies across the shaft's top towards its spiked right wall. Halt him there and right the cell; "
                   "let go as the drawer comes out (a window of about a second of every four) and he drops onto "
                   "it behind its front, which sweeps him into the pocket. Let go early and he falls past it onto "
                   "the spiked foot; late, onto the top of its front and off into the spikes. Hand-made solution "
                   "(the search at beam 12 found a long, unreadable one): record beam 6 over its four moves.")
    L.cell(back=2)
    L.wall(104, 148, 16, 184)            # the shaft's left wall, the gap above it
    L.wall(184, 88, 16, 144)             # its right wall, above the pocket
    L.wall(184, 224, 16, 32)             # and below the drawer's slot
    L.wall(216, 152, 48)                 # the pocket's roof
    # The drawer and its front plate slide out across the shaft and back together, on their own; in,
    # the front shuts the slot.
    L.platform(216, 200, 48, [(-56, 0)], speed=28, mode="backAndForth", start=True, name="Drawer_1")
    L.gate(184, 184, 8, 48, [(-56, 0)], speed=28, mode="backAndForth", start=True, name="DrawerFront_1")
    L.spikes(120, 120, 128, rotation=90)   # the shaft's left wall
    L.spikes(168, 96, 112, rotation=-90)   # its right wall, above the pocket
    L.spikes(144, 232, 64, rotation=0)     # the shaft's foot
    L.hero(80, 226)
    L.spiral(216, 178)
    return L


def level_040():
    L = Level(name(40), requires=["portals"],
              teaches="Three portals in a ring, each to the next: the side he goes in by decides the side he comes "
                      "out, so go into the first from its far side, and back into the second.",
              note="Three sealed halls stacked one over another, a free-standing portal on each floor, each "
                   "leading to the next round the ring (top to middle to bottom and back to the top); he comes out "
                   "of a portal on the side opposite the one he went in by, moving on the same way. The prisoner "
                   "starts in the top hall right of its portal: rolled straight in, he comes out of the middle one "
                   "moving left onto its spiked floor. Turn the cell over the way that throws him onto the bare "
                   "right wall and ceiling, roll him along the ceiling past the portal's top and bring him down "
                   "on its left, short of the spiked far end of the floor, so that he rolls in from the left: out "
                   "of the middle portal moving right, towards a spiked wall a stride away. Tilt back while he is "
                   "in the passage or the moment he comes out (a window of about half a second), so that he rolls "
                   "back into it from the right: out of the bottom one moving left, to the spiral. In from the "
                   "left, he would come out onto the bottom hall's spiked right half. The middle and bottom "
                   "halls' ceilings are spiked. Hand-made solution (the search takes the portal's near side): "
                   "record beam 6 over its four moves.")
    L.cell(back=3)
    L.wall(128, 104, 224)                # the top hall's floor
    L.wall(128, 176, 224)                # the middle hall's floor
    L.portal(128, 76, "Portal_2", name="Portal_1")
    L.portal(128, 148, "Portal_3", name="Portal_2")
    L.portal(150, 220, "Portal_1", name="Portal_3")
    L.portal_animations()
    L.spikes(56, 88, 56, rotation=0)      # the top hall's floor, far left of its portal
    L.spikes(68, 160, 96, rotation=0)     # the middle hall's floor, left of its portal
    L.spikes(24, 140, 40, rotation=90)    # and its left wall
    L.spikes(182, 232, 40, rotation=0)    # the bottom hall's floor, right of its portal
    L.wall(216, 140, 48, 56)              # the middle hall's short right end
    L.spikes(184, 140, 48, rotation=-90)  # spiked
    L.spikes(104, 120, 160, rotation=180)  # the middle hall's ceiling
    L.spikes(128, 192, 208, rotation=180)  # the bottom hall's ceiling
    spike_frame(L, "tl", "bl", "br", "left", "right", skip=("left:1", "left:2", "right:0", "right:1", "right:2"))
    L.hero(180, 84)
    L.spiral(78, 226)
    return L


LEVELS = {39: level_039, 40: level_040}
