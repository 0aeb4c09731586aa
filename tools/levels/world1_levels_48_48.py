#!/usr/bin/env python3
"""Bonus level 48 (world 1's background, no tips): a tight puzzle on one idea,
for players who have seen everything.

48: the chimney in the spiked ceiling: off the ledge he flies over a spiked
floor with nowhere to land, and only a turn over begun at the right moment of
the flight sends him up through the one narrow gap into the loft with the
spiral.

    python3 make_world1.py 48     # writes this level (make_world1 collects this part)
"""
from make_world1 import name, spike_frame
from scenelib import Level


GAP = (150, 202)        # the gap in the false ceiling, 52 clear
PX = 108                # the spiked post's middle


def level_048():
    L = Level(name(48), requires=["pills"],
              teaches="No landing: tip him off the ledge, let him fly under the spiked post, and turn the cell over "
                      "at the right moment, so that he falls up through the pill and the narrow gap into the "
                      "spiral's loft.",
              note="A false ceiling spiked underneath spans the cell under the spiral's loft, with one gap in it, "
                   "shut by a pill door; a spiked post hangs from it between the start and the gap, and the floor, "
                   "the lower braces and the right wall are spiked: once he leaves the ledge on the left wall there "
                   "is nowhere to land. Tilt the cell about 30 degrees clockwise: he rolls off the ledge and flies "
                   "right, low under the post. About half a second after the tilt (a gentler tilt wants a later "
                   "turn), as he passes under the post, turn the cell over clockwise as fast as it goes (a half "
                   "turn, or a little more, in about half a second, begun within a window of about 0.1 s): gravity "
                   "swings round behind him and he falls up and to the right through the pill, whose door snaps "
                   "open, and through the gap onto the loft's ceiling by the spiral. Turned too soon he rises into "
                   "the post; too late, into the spiked false ceiling right of the gap. A slow turn over from the "
                   "ledge lifts him into the post. Hand-made solution (the search at beams 6, 12 and 24 finds "
                   "none): record beam 6 over its two moves.")
    L.cell(back=4)
    # The false ceiling, spiked underneath, with one narrow gap up into the loft.
    lo, hi = GAP
    L.wall((16 + lo) / 2, 80, lo - 16)
    L.wall((hi + 240) / 2, 80, 240 - hi)
    L.spikes((16 + PX - 12) / 2 + 2, 96, PX - 12 - 16 - 4, rotation=180)   # left of the post
    L.spikes((PX + 12 + lo) / 2, 96, lo - PX - 12 - 4, rotation=180)      # between the post and the gap
    L.spikes((hi + 240) / 2 - 2, 96, 240 - hi - 8, rotation=180)
    L.pill_door((lo + hi) / 2, 80, length=hi - lo, rotation=90, move=(lo - hi - 4, 0), speed=600)  # shuts the gap; slides left
    L.pill(150, 128)                     # under the gap, on the flight's line
    L.thin_bar(16, 168, 60, 168)         # the start ledge, from the left wall
    # A spiked post hangs from the false ceiling between the ledge and the gap: he must fly under it first.
    L.wall(PX, 108, 24, 40)
    L.spikes(PX, 136, 28, rotation=180)
    L.spikes(PX - 20, 108, 40, rotation=-90)
    L.spikes(PX + 20, 108, 40, rotation=90)
    spike_frame(L, "floor", "bl", "br", "right", "left", skip=("left:0", "right:0", "left:3"))
    L.spikes(24, 196, 40, rotation=90)   # the left wall below the ledge
    L.hero(42, 152)
    L.spiral(174, 40)
    return L


LEVELS = {48: level_048}
