"""World 4, levels 1 to 5: the basalt keep's own machinery, one device a level.

A magnetic conveyor a button turns about, a ferry that carries the prisoner,
a portal chain, a field a button turns about and a magnetic lift beyond a
portal, each combined with what the earlier worlds taught: turning at the
right moment, halts, pills and pill doors, and lasers that set the pace.
"""
from make_world1 import spike_frame
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W04_{n:03d}.plhs"


def level_001():
    L = Level(name(1), requires=["button:TrapButton_1"], via=["TrapButton_1"],
              teaches="The conveyor runs the wrong way: turn it about, ride it past the laser, and be turned over "
                      "when it lets go.",
              note="A magnetic conveyor runs along the floor of the low tunnel under the keep's lower hall, away "
                   "from the spiral's room at its left end, which a pill door shuts. The pill hangs high on the "
                   "upper hall's left wall under the spiked brace: tilt anticlockwise, not too far. The button that "
                   "turns the conveyor about sits on the upper right brace, at the top of the shaft beyond the upper "
                   "hall's doorway: tip right along the upper floor and keep turning clockwise, so that he rolls "
                   "through the doorway and up the shaft onto it; turn back upright and he falls down the shaft "
                   "into the tunnel's mouth. The conveyor carries him left, slowly, whatever the cell does, through "
                   "the line of an upright laser that burns 3.6 s of every 5: go down the shaft at once, or wait "
                   "for the next rest. Have the cell turned over when the conveyor lets go at its left end: he "
                   "falls up through the open door into the spiral's room; upright, he rolls onto the spiked "
                   "lower left brace. Flipped over in the upper hall he falls onto the spiked ceiling.")
    L.cell(back=1)
    L.wall(100, 120, 168)               # the upper floor; the drop at its right end
    L.thin_bar(184, 16, 184, 76)        # the shaft's wall over the upper hall's doorway
    L.thin_bar(88, 128, 88, 204)        # the spiral room's wall, down to the tunnel's roof
    L.thin_bar(88, 204, 168, 204)       # the tunnel's roof
    L.force_field(152, 224, rotation=90, speed=4, magnetic=True, length=128, name="Conveyor_1")
    L.trap_button(216, 40, rotation=-135, turn180=["Conveyor_1"], name="TrapButton_1")
    L.laser(128, 184, rotation=90, length=112, delay=5750, beam=3600, charge=1400, name="Enemy_Laser_1")
    L.pill(26, 60, name="Pill_1")       # high on the upper hall's left wall, under the spiked brace
    L.pill_door(56, 196, length=64, rotation=90, move=(64, 0), name="PillDoor_1")
    spike_frame(L, "ceiling", "tl", "bl")
    L.hero(40, 100)
    L.spiral(40, 148)
    return L


def level_002():
    L = Level(name(2), requires=["platform:Ferry_1"],
              teaches="The ferry carries him under the block and up the shaft past a laser: start it when the beam "
                      "will let it by, and keep the cell level on the way.",
              note="The ferry is a steel floor between two low kerbs, waiting in the tunnel under the middle "
                   "block; the button at the end of the start shelf sends it left under the drop, then back right "
                   "under the block and up the shaft beside it to the loft on the block, where it stays. A laser "
                   "crosses the shaft and burns 3 s of every 5 on its own beat, and the ride meets it about seven "
                   "seconds after the press: pressed at once, the ferry carries him into the beam. Wait on the shelf "
                   "for about two seconds (the window is about two seconds wide), tip him gently over the button "
                   "and down onto the ferry, keep the cell level while it carries him (a ball rolls off a floor "
                   "that slides under it: the kerbs hold him), and at the top tilt left so he rolls over the kerb "
                   "into the loft. The shaft's walls, the block's underside (turned over in the tunnel he falls "
                   "onto it), the floor under the tunnel and the upper right are spiked. "
                   "The solution is hand-made: the search at beam 6, 12 and 24 finds nothing, keeping the states "
                   "that fly out of the ferry into the shaft and losing the ride.")
    L.cell(back=2)
    L.wall(40, 96, 48)                  # the start shelf; the drop to the ferry's bay at its right end
    L.thin_bar(96, 16, 96, 96)          # the wall between the start room and the loft
    L.wall(128, 124, 64, 56)            # the block: the loft on it, the ferry's tunnel under it
    L.spikes(168, 124, 48, rotation=90)  # its face towards the shaft
    L.spikes(128, 160, 60, rotation=180)  # and its underside, over the ferry's riders
    # The ferry waits in the tunnel, a floor between two kerbs; started, it comes under the drop, turns
    # and carries him under the block and up the shaft.
    path = [(-50, 0), (82, 0), (82, -96)]
    L.platform(110, 200, 64, path, speed=42, mode="once", name="Ferry_1")
    L.gate(82, 190, 8, 12, path, speed=42, name="FerryKerb_1")
    L.gate(138, 190, 8, 12, path, speed=42, name="FerryKerb_2")
    L.trap_button(62, 88, pathStartSprites=["Ferry_1", "FerryKerb_1", "FerryKerb_2"], name="TrapButton_1")
    L.laser(192, 136, length=112, delay=1200, beam=3000, charge=2000, name="Enemy_Laser_1")
    spike_frame(L, "floor", "bl", "br", "right", "ceiling", "tr", skip=("ceiling:0", "ceiling:1"))
    L.hero(30, 76)
    L.spiral(118, 76)
    return L


def level_003():
    L = Level(name(3), halts=1, requires=["portals", "halts"], use_halts=1,
              teaches="A portal chain: two lasers set when to go, the side he goes in by decides the way out, and "
                      "a halt brings him home.",
              note="A wall seals the halves; the left half is the start room over the spiral's room. The start "
                   "room's floor ends in the violet portal, behind an upright laser that burns 3.6 s of every 5: "
                   "wait about two seconds, then tip right, and he rolls in and out of its partner on the floor of "
                   "the right half's low room. Keep the cell tipped right so he rests in its corner against the "
                   "lower right brace, below a laser across the room (4 s of every 5.5); when it has gone out (about "
                   "2.7 s later), turn the cell slowly over clockwise: he climbs the right wall under the beam's "
                   "line and rolls left along the shelf's underside into the aqua portal from its right, which "
                   "lets him out of its partner moving left, near the spiral's room's spiked ceiling. Halt at once, "
                   "turn the cell about 130 degrees clockwise, so that the way down points at the spiral on the "
                   "lower left brace, and let go. The room's floor, its left wall and its corner by the middle "
                   "wall are spiked; in at the aqua portal from its left, he comes out moving right into that "
                   "corner. The ceiling, the upper right and the upper part of the right wall are spiked too. The "
                   "solution is hand-made: the search at beam 6 and 12 does not find the waits.")
    L.cell(back=3)
    L.wall(128, 128, 16, 224)           # the wall between the halves
    L.wall(68, 128, 104)                # the floor between the start room and the spiral's room
    L.wall(204, 128, 72)                # the shelf of the aqua portal, right half
    L.hero(36, 108)
    L.portal_pair((104, 100), (164, 212), names=("Portal_1", "Portal_2"))
    L.portal_pair((208, 156), (92, 186), names=("Portal_3", "Portal_4"))   # the aqua one hangs under the shelf
    L.laser(72, 64, rotation=90, length=112, delay=0, beam=3600, charge=1400, name="Enemy_Laser_1")
    L.spikes(112, 222, 28, rotation=-90)  # the spiral room's corner by the middle wall
    L.spikes(68, 144, 96, rotation=180)   # and its ceiling
    L.laser(200, 190, length=112, delay=3000, beam=4000, charge=1500, name="Enemy_Laser_2")
    spike_frame(L, "ceiling", "tr", "right", skip=("right:2", "right:3"))
    spike_frame(L, "floor", skip=("floor:2", "floor:3"))
    spike_frame(L, "left", skip=("left:0", "left:1"))
    L.spiral(46, 210)
    return L


def level_004():
    L = Level(name(4), requires=["button:TrapButton_1", "pills"], via=["TrapButton_1"],
              teaches="The wind over the pit blows the wrong way: turn it about up on the roof, fetch the pill, "
                      "and let it carry him across while the laser rests.",
              note="A force field lies across the spiked pit between the start ledge and the spiral's landing, "
                   "blowing back towards the start; a pill door stands in front of the spiral. The way up to the "
                   "roof over the pit is the gap by the left wall: turn the cell anticlockwise and he rises up the "
                   "wall onto it; tip right and he rolls along the roof over the button that turns the field about, "
                   "to the pill at its far end, short of the spiked upper right brace. Back left, down the gap "
                   "with the left wall for a floor, and turn the cell clockwise: he falls from the wall into the "
                   "field, which now blows him across the pit onto the landing, through the line of an upright "
                   "laser (3 s of every 4.5), so wait on the wall for its rest. Before the button the field blows "
                   "him back onto the ledge or into the pit; without the pill the door throws him back in. The "
                   "ceiling and both lower braces are spiked.")
    L.cell(back=4)
    L.wall(144, 96, 192)                # the roof over the pit, from the right wall; the way up at its left end
    L.wall(40, 160, 48)                 # the start ledge
    L.wall(216, 160, 48)                # the spiral's landing
    L.force_field(128, 140, rotation=270, speed=2, length=128, name="ForceField_1")
    L.trap_button(150, 88, turn180=["ForceField_1"], name="TrapButton_1")
    L.laser(128, 160, rotation=90, length=112, delay=3000, beam=3000, charge=1500, name="Enemy_Laser_1")
    L.pill(222, 76, name="Pill_1")      # at the roof's far end, under the spiked brace
    L.pill_door(200, 134, length=32, move=(0, 36), name="PillDoor_1")
    spike_frame(L, "floor", "bl", "br", "ceiling", "tr", skip=("ceiling:0",))
    L.hero(36, 140)
    L.spiral(220, 140)
    return L


def level_005():
    L = Level(name(5), requires=["portals", "field:Magnet_1"],
              teaches="Beyond the portal a magnet lifts him past a laser: fetch the pill, go in on the beam's beat, "
                      "and turn him off at the top.",
              note="A wall seals the shaft on the right; the prisoner starts on a low ledge by the left wall, the "
                   "violet portal stands on the floor beyond it, and its partner lets him out at the foot of the "
                   "shaft into a magnet that lifts him slowly, whatever the cell does, through the line of a laser "
                   "across the shaft (3.6 s of every 6.2). At the top the spiral waits in a slot beside the magnet, "
                   "behind a pill door; the pill hangs on the left wall above the ledge, under the spiked upper left "
                   "brace. Turn the cell most of a half turn anticlockwise, so he rolls up the wall to the pill, and "
                   "back before he reaches the brace; wait on the ledge about a second, tip him gently off it into "
                   "the portal, and by the time the magnet has lifted him to the laser's line the beam rests. Turn "
                   "the cell a quarter anticlockwise before he reaches the top: as the magnet lets go he falls "
                   "sideways into the slot. Turned the other way he falls onto the spiked right wall; turned over, "
                   "onto the spiked ceiling. The solution is hand-made: the search at beam 6 and 12 keeps the "
                   "states that ride at once into the beam.")
    L.cell(back=3)
    L.wall(160, 128, 16, 224)           # the wall that seals the shaft on the right
    L.wall(44, 200, 56)                 # the start ledge
    L.hero(40, 180)
    L.portal_pair((120, 220), (196, 196), names=("Portal_1", "Portal_2"))
    L.force_field(208, 168, rotation=0, magnetic=True, length=64, name="Magnet_1")
    L.laser(200, 172, length=112, delay=3600, beam=3600, charge=2600, name="Enemy_Laser_1")
    L.wall(181, 144, 26)                # the spiral's shelf beside the top of the magnet
    L.thin_bar(168, 100, 194, 100)       # and its lintel
    spike_frame(L, "ceiling", "tr", "right", "br", "bl", "tl")
    L.spikes(176, 192, 40, rotation=90)  # the sealing wall's face in the shaft
    L.pill(28, 118, name="Pill_1")      # up the left wall, under the spiked brace
    L.pill_door(186, 120, length=32, move=(0, -40), name="PillDoor_1")
    L.spiral(176, 124)
    return L


LEVELS = {1: level_001, 2: level_002, 3: level_003, 4: level_004, 5: level_005}
