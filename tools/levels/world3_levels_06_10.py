#!/usr/bin/env python3
"""Levels 6 to 10 of world 3, the ice house: its devices together, with halts
and turning."""
from make_world1 import spike_frame
from scenelib import Level

NEVER = 86400000        # a laser delay that no attempt lives to see: only a button starts it


def name(n):
    return f"Halt_Lvl_W03_{n:03d}.plhs"


def level_006():
    L = Level(name(6), halts=2, requires=["halts"], use_halts=1,
              teaches="A ghost that falls and chases: halt in the spiked shaft at the doorway and fly in under "
                      "the ghost before it drifts out to meet him.",
              note="The prisoner starts on a stub high on the right wall, over a shaft whose walls are spiked; "
                   "halfway down, its left wall opens into the room of the spiral, which sits at the far end of a "
                   "funnel, and the room's floor is spiked by the doorway and on over the top of the shaft's wall "
                   "below it, so he cannot bounce off that corner into the room. Tip him off the stub: he falls past"
                   " the doorway far too fast to turn in, so halt in front of it, turn the cell most of a quarter "
                   "anticlockwise and let go, and he flies across the room into the funnel. Turned without a halt he"
                   " comes in falling and lands on the spiked floor. The ghost in the room has weight and chases "
                   "him: from the start it drifts, sagging, towards the doorway, so the quick way in passes just "
                   "under it, and a prisoner who waits on his stub meets it in the shaft a few seconds later.")
    L.cell(back=2)
    L.thin_bar(240, 76, 198, 76)        # the start shelf, from the right wall
    L.wall(144, 58, 16, 84)             # the shaft's left wall above the doorway
    L.wall(144, 222, 16, 36)            # and below it
    L.slant(76, 98, 120, 3, thick=8)    # the room's roof
    L.wall(88, 204, 112)                # its floor
    L.thin_bar(80, 106, 18, 136)        # the funnel round the spiral
    L.thin_bar(80, 196, 18, 164)
    L.spikes(126, 188, 52)              # the floor is spiked by the doorway, over the shaft wall's top
    L.spikes(160, 58, 80, rotation=90)  # the shaft's left wall above the doorway
    L.spikes(160, 222, 32, rotation=90)  # and below it
    spike_frame(L, "ceiling", "right", "br", "floor", skip=("ceiling:0", "ceiling:1", "ceiling:2", "right:0",
                                                            "floor:0", "floor:1", "floor:2"))
    L.ghost(96, 150, speed=3, spin=3, gravity_off=False)
    L.hero(218, 60)
    L.spiral(32, 150)
    return L


def level_007():
    L = Level(name(7), requires=["portals"],
              teaches="A portal chain: each exit faces a laser on its own beat, so the moment he sets off decides "
                      "both.",
              note="The parting floor and the wall above it seal three halls; portals join them. The violet portal "
                   "by the wall of the start hall lets out in the lower hall a step in front of the first upright "
                   "laser, and the aqua portal at the far end of the lower hall lets out in the spiral's hall a "
                   "step in front of the second; they burn 3.4 s of every 6 and 3.9 s of every 6.7, out of "
                   "step. Out of a portal the prisoner keeps the speed he went in with and there is "
                   "no stopping before the beam, so wait in the start hall and set him rolling at the moment that "
                   "brings him past both beams while they rest (a little under three seconds after the start, at "
                   "a gentle tilt; later windows come round). The ceiling and the upper braces are spiked; "
                   "without the portals the halls are sealed. The stored solution is made by hand: the search "
                   "at beam 6 to 24 drops every state that waits long enough in the start hall.")
    L.cell(back=3)
    L.wall(128, 128, 224)               # the parting floor
    L.wall(128, 68, 16, 88)             # the wall between the upper halls
    L.hero(44, 108)
    L.portal_pair((112, 100), (40, 214), names=("Portal_1", "Portal_2"))
    L.portal_pair((196, 214), (146, 100), names=("Portal_3", "Portal_4"))
    L.laser(76, 184, rotation=90, length=112, delay=0, beam=4500, charge=1500, name="Enemy_Laser_1")
    L.laser(176, 72, rotation=90, length=112, delay=2500, beam=5000, charge=1700, name="Enemy_Laser_2")
    spike_frame(L, "ceiling", "tl", "tr")
    L.spiral(214, 108)
    return L


def level_009():
    L = Level(name(9), requires=["button:TrapButton_1"], via=["TrapButton_1", (28, 118), (150, 90)],
              teaches="The race: the pocket's button opens the spiral's gate and lights the laser behind the "
                      "prisoner; get out under it before it burns, and cross its line again while it rests.",
              note="Tip right: the prisoner rolls off the shelf, drops beside the spiral's gate and rolls on "
                   "into the low pocket under the spiral's room, over the button near its end. The gate rises "
                   "and the upright laser at the pocket's mouth starts its beam, which burns a second later and "
                   "then for three seconds of every six: tip back hard at once and he rolls out under it in time "
                   "(or waits at the pocket's end for the beam to rest). Send him along the floor and up the "
                   "left wall to the underside of the shelf, then turn the cell over so that he rolls along the "
                   "shelf's underside and falls across the hall through the open gate into the spiral, through "
                   "the laser's line while it rests. The ceiling and the upper braces are spiked; the gate "
                   "stays shut without the button.")
    L.cell(back=1)
    L.wall(52, 96, 72)                  # the start shelf, upper left
    L.hero(40, 76)
    # The spiral's room on the right, shut by a steel gate, over the pocket of the button.
    L.wall(204, 104, 72)                # its roof
    L.wall(197, 196, 70)                # its floor, the pocket's roof
    L.gate(168, 150, 12, 76, [(0, -80)], name="Gate_1")
    L.wall(210, 222, 8, 36)             # the end of the pocket
    L.trap_button(186, 232, pathStartSprites=["Gate_1"], laserStart=["Enemy_Laser_1"], name="TrapButton_1")
    L.laser(150, 184, rotation=90, length=112, delay=NEVER, beam=4000, charge=2000, name="Enemy_Laser_1")
    spike_frame(L, "ceiling", "tl", "tr")
    L.spiral(214, 170)
    return L


def level_010():
    L = Level(name(10), breather=True,
              teaches="A breather: wait behind the kerb while the beam burns, then tip into the spiral.",
              note="The prisoner starts on the shelf at the upper left. Tip the cell right: he rolls off its end "
                   "and drops onto the lower floor against the icy kerb, in front of the upright laser across the "
                   "way to the spiral's corner. Wait there while the beam burns; when it rests, tip right over the "
                   "kerb and through the beam's line into the corner. Tipped left off the shelf instead he lands "
                   "in the lower left corner, which is bare: try again from there.")
    L.cell(back=2)
    L.wall(80, 100, 128)                # the shelf, upper left
    L.slant(60, 68, 40, 20, thick=8)    # a lip that keeps him on the shelf at the start
    L.hero(96, 80)
    L.slant(128, 228, 40, -30, thick=8)  # the kerb in front of the laser
    L.laser(168, 184, rotation=90, length=112, delay=0, beam=2500, charge=2000, name="Enemy_Laser_1")
    spike_frame(L, "ceiling", "tr")
    L.spiral(208, 214)
    return L


LEVELS = {6: level_006, 7: level_007, 9: level_009, 10: level_010}
