#!/usr/bin/env python3
"""Levels 22 and 23 of world 3, the ice house.

22: one button puts out the laser that guards the spiral's vault and lights
the one across the way back to it. 23: the cell runs as it slides in, the
prisoner already flying over a spiked pit: halt at once, and let go on the beat
of two lasers out of step on either side of a portal.

    python3 make_world3.py 22 23  # writes these levels (make_world3 collects this part)
"""
from make_world1 import spike_frame
from scenelib import Level

NEVER = 86400000        # a laser delay that no attempt lives to see: only a button starts it


def name(n):
    return f"Halt_Lvl_W03_{n:03d}.plhs"


def level_022():
    L = Level(name(22), requires=["button:TrapButton_1"], via=["TrapButton_1"],
              teaches="One button puts out the laser across the spiral's vault and lights the one across the way "
                      "back to it: wait out its long beam, then turn over into the vault the right way.",
              note="The spiral hangs under the roof of a vault in the middle of the cell, open below, and the laser "
                   "across its mouth never rests; the floor under the mouth is spiked. The prisoner starts on the "
                   "vault's roof. Tip right: he rolls off its end into the right shaft and against the button high "
                   "on the right wall, which puts out the vault's laser and lights the upright one between the shaft "
                   "and the lower hall (from the press it burns from about 1 s to 6.5 s, rests 1.5 s, and so on). "
                   "Tilt back left at once, or he falls onto the spiked stretch of the right wall below the button; "
                   "he lands on the shaft's ledge, and there a firm tilt right holds him against the wall while the "
                   "beam burns (he lands rolling left: a gentle one lets him roll on into it). When it goes out, tip "
                   "left: he rolls off the ledge, through the laser's line and along the floor, and a half turn "
                   "anticlockwise lifts him off the floor before its spikes and up into the vault onto the spiral. "
                   "Turned over clockwise, he rolls back into the spiked right wall; too late, onto the spikes under "
                   "the mouth or the left wall's. The ceiling, the upper braces, the left wall and the lower left "
                   "brace are spiked, and the gap at the left end of the roof drops onto them.")
    L.cell()
    L.wall(116, 96, 136)                 # the vault's roof and the upper hall's floor
    L.wall(56, 124, 16, 56)              # the vault's left wall
    L.wall(152, 124, 16, 56)             # its right wall
    L.wall(176, 128, 16, 64)             # the wall parting the right shaft from the lower hall
    L.wall(212, 208, 56)                 # the shaft's ledge, open to the lower hall above it
    L.laser(104, 148, length=112, delay=0, beam=NEVER, charge=1000, name="Enemy_Laser_A")
    L.laser(160, 184, rotation=90, length=112, delay=NEVER, beam=6500, charge=1500, name="Enemy_Laser_C")
    L.trap_button(232, 108, rotation=-90, laserStop=["Enemy_Laser_A"], laserStart=["Enemy_Laser_C"],
                  name="TrapButton_1")
    L.spikes(104, 232, 80)               # the floor under the vault's mouth
    spike_frame(L, "ceiling", "tl", "tr", "left", "bl", "right", skip=("left:0", "right:0", "right:1", "right:3"))
    L.hero(120, 76)
    L.spiral(104, 116)
    return L


LEVELS = {22: level_022}


def level_023():
    L = Level(name(23), halts=1, offscreen=True, requires=["halts", "portals"], use_halts=1,
              teaches="Already flying over a spiked pit as the cell slides in: halt at once, and let go on the beat "
                      "of two lasers out of step, one before the portal and one beyond it.",
              note="The cell runs while it slides in: the prisoner rolls down the long ramp under the ceiling and is "
                   "flying off its end over the pit on the left when play begins, half a second from its spiked left "
                   "wall. Halt at once (anywhere over the pit will do). Below him the laser across the pit burns "
                   "about 5 s of every 7.6 and the portal lies under it; its partner, under the ramp in the right "
                   "hall, lets him out falling through the line of the right hall's laser, which is out of step with "
                   "the first (it burns 2.9 s of every 6). Let go when the pit's laser has just gone out (between "
                   "about 3 and 4.2 s after the start): he falls through both lines while they rest and lands in the "
                   "corner by the parting wall. There he waits while the right hall's laser burns again, and when it "
                   "goes out a half turn clockwise rolls him along the floor and up the right wall, through its line "
                   "and into the pocket under the ramp onto the spiral. Turned anticlockwise he falls up into the "
                   "portal from below and out into the pit, onto its spikes; turned too soon, through the burning "
                   "beam. The pit's walls, floor and braces, the ceiling, the upper left and the lower right braces "
                   "are spiked; without the halt he is on the spikes before any turn can save him.")
    L.cell(back=1)
    L.bar(226, 48, 104, 78)              # the long ramp under the ceiling, down to the left
    L.wall(120, 160, 16, 160)            # the wall parting the pit from the right hall
    L.laser(64, 150, length=112, delay=0, beam=6000, charge=1600, name="Enemy_Laser_1")
    L.portal_pair((64, 206), (156, 112), rotation_a=90, names=("Portal_1", "Portal_2"))
    L.laser(184, 160, length=112, delay=950, beam=4000, charge=2000, name="Enemy_Laser_2")
    L.thin_bar(188, 66, 188, 96)         # the spiral's pocket under the ramp
    L.thin_bar(234, 60, 234, 96)
    spike_frame(L, "left", "bl", "tl", "br", "ceiling", skip=("ceiling:3",))
    L.spikes(92, 232, 36)                # the pit's floor, past the brace
    L.spikes(104, 160, 144, rotation=-90)  # the parting wall, on the pit's side
    L.hero(196, 34)
    L.spiral(212, 80)
    return L


LEVELS[23] = level_023
