#!/usr/bin/env python3
"""Bonus levels 39 to 44 (world 1's background, no tips): tight puzzles on one
idea each, for players who have seen everything: the cell's machinery.

39: the drawer: a steel drawer slides in and out of a pocket across a spiked
shaft, on its own beat; halt him in the shaft and let go as it slides out under
him, and it carries him into the pocket to the spiral. 40: a ring of three
portals: the side he goes in by decides the side he comes out, so the way
round goes in at the first from its far side and back into the second. 41: the
crosswind: the button that turns the wind across the shaft about is at the far
end of the hall; back under the chimney, turned over, he falls up through the
wind into the spiral's doorway.

    python3 make_world1.py 39     # writes this level (make_world1 collects this part)
"""
from make_world1 import name, spike_frame
from scenelib import Level


def level_039():
    L = Level(name(39), halts=1, requires=["platform:DrawerFront_1", "halts"], use_halts=1,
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


def level_041():
    L = Level(name(41), requires=["button:TrapButton_1"],
              teaches="The crosswind: roll over the button that turns it about, bring him back under the chimney "
                      "and turn the cell over, so that he falls up the shaft and the wind blows him into the spiral's "
                      "doorway; right the cell as he goes in.",
              note="The prisoner starts on the lower hall's floor under a short chimney up into a shaft; a force "
                   "field across the shaft, level with a doorway in its left wall, blows towards its spiked right "
                   "wall. The floor button that turns it about lies far to the left, short of the spiked lower "
                   "left brace: tilt left, over the button, tilt back before the brace, and stop him under the "
                   "chimney before he rolls into the spiked lower right brace (the floor there is short). Turn the "
                   "cell over: he falls up the chimney and the shaft, and the wind, now blowing left, carries him "
                   "through the doorway into the spiral's room, whose ceiling is spiked; right the cell as he goes "
                   "in and he drops onto the floor by the spiral. The lower hall's ceiling is spiked on both sides "
                   "of the chimney, so turning over anywhere else kills; before the button, the wind blows him "
                   "onto the shaft's spikes. Hand-made solution (the search at beams 6, 12 and 24 finds none): "
                   "record beam 6 over its six moves.")
    L.cell(back=4)
    L.wall(144, 120, 16, 64)             # the shaft's left wall, below the doorway
    L.wall(144, 28, 16, 24)              # and above it
    L.wall(208, 100, 16, 168)            # its right wall, down to the chimney
    L.wall(80, 168, 144)                 # the lower hall's ceiling, left of the chimney
    L.wall(220, 168, 40)                 # and right of it
    L.wall(144, 160, 16, 32)             # the chimney's left side
    L.wall(80, 96, 144)                  # the spiral room's floor
    L.force_field(176, 68, rotation=90, speed=3, length=64, name="Wind_1")
    L.trap_button(92, 232, turn180=["Wind_1"], name="TrapButton_1")
    L.spikes(192, 76, 104, rotation=-90)  # the shaft's right wall
    L.spikes(176, 24, 32, rotation=180)  # the shaft's head
    L.spikes(84, 184, 120, rotation=180)  # the lower hall's ceiling, both sides of the chimney
    L.spikes(220, 184, 32, rotation=180)
    spike_frame(L, "bl", "br", "right", skip=("right:0",))
    L.spikes(88, 24, 64, rotation=180)   # the spiral room's ceiling
    spike_frame(L, "tl")
    L.hero(178, 226)
    L.spiral(40, 76)
    return L


LEVELS = {39: level_039, 40: level_040, 41: level_041}
