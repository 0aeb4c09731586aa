#!/usr/bin/env python3
"""The 25 levels of world 1 and the 25 bonus levels (26 to 50), written as
scene files into resources/Levels/.

World 1 is the player's first hour. Each level teaches one thing or asks for
what came before in a new way; new objects get a level of their own before they
are combined, and a few easier levels give a breather.

The level square spans 0..256; the cell (`Level.cell()`) keeps everything within
128 points of the centre (128, 128), about which the player turns it. Inside the
frame the floor is y = 240, the ceiling y = 16, the walls x = 16 and x = 240; the
braces cut the corners where |x - 128| + |y - 128| > 181.

The bonus levels, for players who have seen everything, are made in parts
(world1_levels_NN_MM.py with NN from 26, each a dict LEVELS of level number ->
maker), as the levels of worlds 2 to 4 are.

    python3 make_world1.py          # writes every level
    python3 make_world1.py 5 7      # writes levels 5 and 7
"""
import math
import sys

import world_parts
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W01_{n:03d}.plhs"


# Spikes along the inside of the frame: each side in pieces, so a level can
# leave its safe stretches bare. Sides: the four walls and the four braces.
FRAME_SPIKES = {
    "floor": [((x, 232), 0, 34) for x in (76, 110, 146, 180)],
    "ceiling": [((x, 24), 180, 34) for x in (76, 110, 146, 180)],
    "left": [((24, y), 90, 34) for y in (76, 110, 146, 180)],
    "right": [((232, y), -90, 34) for y in (76, 110, 146, 180)],
    "bl": [((35, 216), 45, 54)],
    "br": [((221, 216), -45, 54)],
    "tl": [((35, 40), 135, 54)],
    "tr": [((221, 40), -135, 54)],
}


def spike_frame(L, *sides, skip=()):
    """Spikes on the given sides of the frame (all eight when none are named);
    `skip` names pieces to leave bare, as "left:0" (the pieces of a wall run
    top to bottom or left to right)."""
    for side in sides or FRAME_SPIKES:
        for i, ((x, y), rot, w) in enumerate(FRAME_SPIKES[side]):
            if f"{side}:{i}" not in skip:
                L.spikes(x, y, w, rotation=rot)


# ---------------------------------------------------------------- 1-7: the controls
def level_001():
    L = Level(name(1), breather=True, teaches="Turning the cell: gravity follows, the prisoner rolls.",
              note="Tip the cell to the right: the prisoner rolls off his shelf, over the low wall, into the corner "
                   "with the spiral.")
    L.cell()
    L.wall(64, 100, 96)                 # the shelf the prisoner starts on
    L.wall(136, 196, 16, 88)            # a low wall between the two halves
    L.hero(44, 80)
    L.spiral(184, 214)
    return L


def level_002():
    L = Level(name(2), requires=["halts"], halts=3, use_halts=1,
              teaches="The halt button: halt the fall beside the side room, turn, let go.",
              note="The prisoner starts on a shelf at the top of a spiked shaft; halfway down, the shaft opens to "
                   "the right into a room whose far end is a funnel round the spiral. Tip him off the shelf and he "
                   "falls past the room far too fast to turn in: halt while he is in front of the opening, turn "
                   "the cell a quarter clockwise, and let go, and he falls sideways into the funnel. Turned "
                   "without a halt he comes in falling and lands on the spiked floor of the room.")
    L.cell()
    L.thin_bar(16, 76, 58, 76)          # the start shelf, from the left wall
    L.wall(112, 58, 16, 84)             # the shaft's right wall, above the opening
    L.wall(112, 222, 16, 36)            # and below it
    L.thin_bar(120, 100, 240, 100)      # the room's roof
    L.wall(168, 204, 112)               # the room's floor
    L.thin_bar(176, 104, 238, 136)      # the funnel round the spiral
    L.thin_bar(176, 196, 238, 164)
    L.spikes(138, 188, 36)              # the room's floor is spiked by the opening
    L.spikes(96, 58, 80, rotation=-90)  # the shaft's right wall above the opening
    L.spikes(96, 222, 32, rotation=-90)  # and below it
    spike_frame(L, "ceiling", "left", "bl", "floor", skip=("ceiling:1", "ceiling:2", "ceiling:3", "left:0",
                                                                 "floor:1", "floor:2", "floor:3"))
    L.hero(38, 60)
    L.spiral(224, 150)
    return L


def level_003():
    L = Level(name(3), requires=["halts"], halts=2, teaches="Turning both ways: rock the cell to zigzag down.",
              note="Tip right along the top shelf and drop onto the one below, then tip left and drop onto the bare "
                   "block; the walls are spiked, so the wrong way kills. The spiral hangs under the top shelf above "
                   "the block: halt, turn the cell over and let go.")
    L.cell()
    L.wall(83, 84, 134)                 # the top shelf, from the left wall
    L.wall(173, 150, 134)               # the second shelf, from the right wall
    L.wall(72, 204, 48)                 # the bare block at the foot
    L.wall(48, 100, 16, 16)             # the spiral's pocket under the top shelf
    L.wall(96, 100, 16, 16)
    spike_frame(L)
    L.hero(54, 64)
    L.spiral(72, 104)
    return L


def pillar(L, x0, y0, x1, y1, kind="Stone"):
    """A solid block of stacked 16-point walls."""
    y = y0
    while y < y1 - 0.5:
        h = min(16, y1 - y)
        L.wall((x0 + x1) / 2, y + h / 2, x1 - x0, h, kind=kind)
        y += h


def level_004():
    L = Level(name(4), requires=["halts"], halts=2, use_halts=1, via=[(206, 176)],
              teaches="Hostiles: one touch and the prisoner bursts. Halt above them and fly out of the well.",
              note="A spiked well with hostiles at its foot, and a wide tunnel leading up and away from its side "
                   "to the spiral under the hall floor. Drop off the lip into the well, halt low down before the "
                   "hostiles, turn the cell most of the way over and let go: the prisoner flies up the tunnel and "
                   "slides along its roof into the spiral. Another hostile waits on the hall floor for whoever "
                   "rolls the wrong way.")
    L.cell()
    L.wall(104, 72, 176)                # the hall floor and its lip over the well
    L.wall(160, 89, 16, 18)             # the well's left wall, over the mouth of the tunnel
    L.wall(160, 212, 16, 56)            # and under it
    L.bar(176, 200, 64, 88)             # the tunnel's floor
    L.hostile(100, 53)                  # on the hall floor
    L.hostile(180, 228)                 # the foot of the well
    L.hostile(203, 219)
    spike_frame(L, "br")
    L.spikes(232, 94, 70, rotation=-90)  # the well's right wall
    L.spikes(232, 162, 66, rotation=-90)
    L.spikes(176, 89, 18, rotation=90)  # its left wall, over the tunnel
    L.spikes(176, 208, 48, rotation=90)  # and under it
    L.spikes(140, 142, 58, rotation=45)  # the tunnel's floor
    L.hero(186, 52)
    L.spiral(100, 94)
    return L


def spiked_bar(L, x1, y1, x2, y2, side=1, piece=48, inset=0):
    """A thin bar from (x1, y1) to (x2, y2), spiked along one face in rows of
    about `piece`: side 1 is the face on the right going from the first point
    to the second (on the screen), -1 the other; `inset` leaves that much bare
    at both ends."""
    L.thin_bar(x1, y1, x2, y2)
    length = math.hypot(x2 - x1, y2 - y1)
    ux, uy = (x2 - x1) / length, (y2 - y1) / length
    nx, ny = -uy * side, ux * side
    rotation = round(math.degrees(math.atan2(nx, -ny)), 3)
    off = 4 + 8                         # half the bar and half a row of spikes
    run = length - 2 * inset
    n = max(1, round(run / piece))
    for i in range(n):
        f = inset + (i + 0.5) * run / n
        L.spikes(round(x1 + ux * f + nx * off, 2), round(y1 + uy * f + ny * off, 2), round(run / n, 2),
                 rotation=rotation)


def level_005():
    L = Level(name(5), requires=["halts"], halts=2,
              teaches="Turning fast: the ghost comes out of its pen once the prisoner leaves his cradle.",
              note="A spiked chimney leans across the cell from the prisoner's cradle at its foot to the spiral "
                   "under the ceiling, and the ghost waits outside its doorway, held by the cradle. Halt, turn the "
                   "cell until the chimney points straight down, and let go, and he falls straight up it into the "
                   "spiral, ahead of the ghost, which comes in through the doorway as soon as he leaves. Turned "
                   "without a halt he rolls out of the cradle and drifts onto the spikes.")
    L.cell()
    # The chimney's axis leans 30 degrees off the upright, from the cradle at (80, 214).
    ax, ay = 80, 214
    dx, dy = 0.5, -math.sqrt(3) / 2     # up the chimney
    nx, ny = -dy, dx                    # across it, to the right

    def at(t, v):
        return round(ax + t * dx + v * nx, 2), round(ay + t * dy + v * ny, 2)

    # The cradle: a V whose arms meet under the prisoner, 45 degrees either side of the axis.
    half = 40                           # the chimney's half width, to the middle of its walls
    t0 = -16 * math.sqrt(2)
    tip, foot = at(t0, 0), t0 + half
    L.thin_bar(*tip, *at(foot, half))
    L.thin_bar(*tip, *at(foot, -half))
    top = (ay - 20 - half / 2) / -dy    # where the left wall meets the ceiling
    spiked_bar(L, *at(foot, -half), *at(top, -half), inset=6)   # the left wall, up to the ceiling
    L.thin_bar(*at(foot, half), *at(36, half))                  # the right wall, below the doorway
    brace = (181 - 8 - (ax - 128) - (128 - ay) - half * (nx - ny)) / (dx - dy)
    spiked_bar(L, *at(72, half), *at(brace, half), side=-1, inset=4)  # and above it, up to the brace
    L.ghost(150, 214, speed=25, spin=3)
    L.hero(ax, ay)
    L.spiral(*at(190, 0))
    return L


def spike_floor(L, braces=True):
    """Spikes along the whole floor of the cell and up the two lower braces."""
    L.spikes(76, 232, 34)
    L.spikes(110, 232, 34)
    L.spikes(146, 232, 34)
    L.spikes(180, 232, 34)
    if braces:
        L.spikes(35, 216, 54, rotation=45)
        L.spikes(221, 216, 54, rotation=-45)


def level_006():
    L = Level(name(6), requires=["halts"], halts=3, use_halts=1,
              teaches="A hard one: halts, hostiles and a ghost together. (The tip tells how to skip a level.)",
              note="Drop off the shelf and halt above the spikes, turn, and fly under the hanging wall to the ledge "
                   "of the spiral. The ghost under the shelf follows as soon as the prisoner moves.")
    L.cell()
    L.wall(208, 72, 64)                 # the start shelf, upper right
    L.ghost(214, 102, speed=30, spin=-3)  # waits under it
    L.wall(96, 60, 16, 88)              # hangs from the ceiling
    L.wall(36, 168, 40)                 # the spiral's ledge on the left wall
    L.hostile(128, 168)
    L.hostile(84, 206)
    L.hostile(190, 198)
    L.hostile(56, 96)
    spike_floor(L)
    L.hero(208, 52)
    L.spiral(34, 146)
    return L


def level_007():
    L = Level(name(7), requires=["halts"], halts=2, use_halts=2, via=[(210, 150), (56, 152)],
              teaches="Limited halts: two corners in mid-air, two halts.",
              note="The way down from the hall bends twice, and every wall of it is spiked. Drop into the shaft, "
                   "halt in the first bend before the spiked floor, turn the cell a quarter anticlockwise and let go "
                   "along the passage; halt again in the second bend before the spiked wall, turn back and let go "
                   "down into the spiral's pit. There is no halt to spare.")
    L.cell()
    pillar(L, 16, 64, 176, 112)         # the hall floor, the roof of the passage below
    L.wall(186, 72, 20)                 # the lip of the hall floor over the shaft
    L.wall(164, 200, 136)               # the passage floor
    L.wall(104, 216, 16, 48)            # the pit's right wall
    # The shaft and the first bend, on the right.
    L.spikes(184, 96, 32, rotation=90)
    L.spikes(232, 120, 48, rotation=-90)
    L.spikes(232, 168, 48, rotation=-90)
    L.spikes(204, 184, 56)
    # The passage: spiked roof and floor.
    L.spikes(136, 120, 80, rotation=180)
    L.spikes(136, 184, 80)
    # The second bend, on the left: its roof and its wall.
    L.spikes(56, 120, 80, rotation=180)
    L.spikes(24, 148, 72, rotation=90)
    L.hero(128, 52)
    L.spiral(76, 224)
    return L


# ---------------------------------------------------------------- 8-16: hazards and devices
def level_008():
    L = Level(name(8), requires=["halts"], halts=1, via=[(30, 188)],
              teaches="Lasers: wait until the beam is off, then pass.",
              note="A low gallery, spiked above and below, runs from the prisoner's bare corner at the foot of the "
                   "left wall to the spiral at the far end, and an upright laser stands across it. Turn the cell a "
                   "quarter anticlockwise and he rolls into the corner under the kerb; halt there, turn the cell "
                   "half round and let go while the beam rests, and he falls straight along the gallery, through "
                   "the laser's line, into the spiral. Turned without a halt he rolls onto the spiked floor or up "
                   "under the spiked roof; only a straight fall from the corner fits between the spikes.")
    L.cell()
    L.thin_bar(16, 158, 240, 158)       # the gallery's roof
    L.spikes(86, 170, 68, rotation=180)  # spiked beneath
    L.spikes(154, 170, 68, rotation=180)
    L.spikes(210, 170, 44, rotation=180)
    L.spikes(232, 176, 12, rotation=-90)  # and down the far wall to the spiral's corner
    L.thin_bar(16, 176, 44, 162)        # the kerb that stops him rolling up the left wall
    L.wall(150, 232, 108)               # the gallery's floor, raised and spiked
    L.spikes(122, 216, 52)
    L.spikes(178, 216, 52)
    L.laser(128, 190, rotation=90, length=112, delay=0, beam=3000, charge=1500)
    L.slant(84, 84, 96, 20)             # the upper half is shut: a slanted beam and a pillar under the ceiling
    L.wall(184, 80, 16, 128)
    L.hero(76, 228)
    L.spiral(226, 190)
    return L


def level_009():
    L = Level(name(9), requires=["halts"], halts=2, use_halts=1, via=[(56, 190)],
              teaches="Two lasers out of step: pass the first while it rests, halt below it and wait for the second.",
              note="Down the spiked shaft on the left, past the laser across it, into the bend over the spiked floor: "
                   "halt there, turn the cell a quarter clockwise and let go, and the prisoner flies along the low "
                   "passage to the spiral at its end. The laser across the passage burns while the shaft's rests: "
                   "halt, wait until it goes out, then let go.")
    L.cell()
    L.laser(56, 110, length=112, delay=0, beam=3000, charge=2000, name="Enemy_Laser_1")
    L.laser(160, 196, rotation=90, length=112, delay=2500, beam=3000, charge=2000, name="Enemy_Laser_2")
    pillar(L, 96, 64, 240, 152)         # the hall floor, the roof of the passage
    L.bar(176, 24, 232, 56, thick=8)    # a slanted bar under the hall's ceiling
    spike_frame(L, "left", "bl", "floor", "br")
    L.spikes(88, 120, 64, rotation=-90)  # the shaft's right wall
    L.hero(150, 52)
    L.spiral(222, 178)
    return L


def level_010():
    L = Level(name(10), breather=True, teaches="A breather: tip the prisoner through the pegs into the right cup.",
              note="A field of pegs. Let the prisoner bounce down and tip the cell to steer him into the cup of "
                   "the spiral.")
    L.cell()
    L.wall(128, 52, 48)                 # the start shelf, top middle
    for row, y in enumerate((96, 140, 184)):
        xs = (59, 105, 151, 197) if row % 2 == 0 else (82, 128, 174)
        for x in xs:
            L.wall(x, y, 16, 16)
    L.wall(104, 212, 16, 40)            # the cups along the floor
    L.wall(152, 212, 16, 40)
    L.hero(128, 32)
    L.spiral(186, 214)
    return L


def level_011():
    L = Level(name(11), requires=["pills"], teaches="Pills and doors: the last pill opens every pill door.",
              note="The door of the spiral's room opens once the pill is taken: first fetch it from the upper "
                   "left. Spikes line the ceiling, the right wall and the lower left corner, so turn only as far "
                   "as the way needs.")
    L.cell()
    L.wall(200, 160, 80)                # the roof of the spiral's room
    L.pill_door(168, 208, length=64, move=(0, -64))
    L.wall(80, 112, 16, 80)             # a pillar in the way up to the pill
    L.pill(40, 92)
    spike_frame(L, "ceiling", "tl", "tr", "right", "bl", skip=("right:3",))
    L.hero(120, 228)
    L.spiral(200, 212)
    return L


def level_012():
    L = Level(name(12), requires=["halts", "pills"], halts=2, teaches="Three pills, and one of them hangs over the spikes.",
              note="Collect all three pills; the third floats above the spikes, so halt beside it. Then the door "
                   "in the ceiling opens and the prisoner falls up into the loft of the spiral.")
    L.cell()
    L.wall(71, 72, 78)                  # the ceiling of the hall, left of the door
    L.wall(185, 72, 78)                 # and right of it
    L.pill_door(128, 72, length=36, rotation=90, move=(-40, 0))
    L.wall(102, 40, 16, 48)             # the walls of the spiral's loft
    L.wall(154, 40, 16, 48)
    L.wall(48, 150, 64)                 # a shelf on the left
    L.wall(208, 150, 64)                # and the start shelf on the right
    L.pill(40, 134)
    L.pill(212, 96)
    L.pill(128, 196)
    spike_floor(L, braces=False)
    L.hero(208, 130)
    L.spiral(128, 36)
    return L


def level_013():
    L = Level(name(13), requires=["field:ForceField_1"],
              teaches="Force fields: the field pushes the prisoner along its arrows.",
              note="The spiral's loft has one door, high in the side of the spiked lift shaft. Roll gently into the "
                   "field at the foot of the shaft and keep the cell upright: it lifts him, and at the top of his "
                   "rise a tilt to the left tips him through the door. Turned over, he falls up the shaft far too "
                   "fast and meets the spikes at its top; tilted on the way up, he meets its walls.")
    L.cell()
    L.wall(224, 128, 32, 136)           # the solid rock right of the shaft
    L.wall(144, 28, 16, 24)             # the shaft's left wall above the loft's door,
    L.wall(144, 153, 16, 86)            # and below it, open at the foot
    L.wall(76, 118, 120)                # the loft's floor, the ceiling of the hall below
    L.bar(40, 190, 96, 150, thick=10)   # a slanted bar in the hall
    L.force_field(186, 176, speed=1.25, length=128)
    L.spikes(180, 24, 56, rotation=180)  # the top of the shaft
    L.spikes(160, 30, 24, rotation=90)   # its walls
    L.spikes(160, 120, 64, rotation=90)
    L.spikes(200, 82, 64, rotation=-90)
    L.spikes(200, 126, 24, rotation=-90)
    L.wall(202, 184, 14, 112)           # a kerb up the foot of the shaft's right wall
    L.spikes(76, 134, 100, rotation=180)  # under the loft's floor
    spike_frame(L, "left", "bl", "tl", "tr", skip=("left:0", "left:1"))
    L.hero(140, 228)
    L.spiral(52, 98)
    return L


def level_014():
    L = Level(name(14), requires=["field:Magnet_1"],
              teaches="A magnetic field carries the prisoner slowly along its arrows; turning the cell hardly moves him while it does.",
              note="Roll off the end of the shelf into the chute: it drops him into the spiked shaft. Alone he "
                   "would fall all the way onto the spikes at its foot, far too fast to turn aside; the magnetic "
                   "field under the chute catches him and lowers him slowly, and however the cell turns meanwhile "
                   "it holds him on its arrows (gravity only drifts him a little, so a turn made too early still "
                   "takes him into the spikes). Turn the cell a quarter clockwise just before he comes out at its "
                   "foot, and he falls sideways into the passage of the spiral.")
    L.cell()
    L.wall(198, 68, 84)                 # the shelf, ending over the chute
    L.bar(100, 76, 108, 112, thick=10, kind="Steel")  # the chute into the shaft
    L.bar(156, 76, 148, 112, thick=10, kind="Steel")
    L.wall(92, 158, 16, 164)            # the shaft's left wall,
    L.wall(164, 128, 16, 104)           # and its right wall, over the passage
    L.wall(206, 188, 68, 16)            # the passage's ceiling
    L.force_field(128, 166, rotation=180, magnetic=True, length=64, name="Magnet_1")
    L.spikes(108, 150, 96, rotation=90)   # the shaft's walls
    L.spikes(148, 134, 84, rotation=-90)
    L.spikes(128, 232, 56)              # and its foot
    spike_frame(L, "ceiling", "tl", "tr", "left", "bl")
    spike_frame(L, "floor", skip=("floor:1", "floor:2", "floor:3"))
    L.hero(192, 48)
    L.spiral(196, 226)
    return L


def level_015():
    L = Level(name(15), requires=["portals"], teaches="Portals: in at one, out at its partner; the side he goes in by decides the way he comes out.",
              note="The floor between the halls is solid, and the lower hall is spiked all round but for the "
                   "spiral's niche in the left wall. Rolled straight left into the violet portal, the prisoner "
                   "comes out of the aqua one moving right, into the spiked wall: he must go in from the portal's "
                   "far side. Turn the cell over anticlockwise, fast, and he is thrown over the portal onto the "
                   "bare ceiling; turn it back clockwise and he drops into the bare corner behind the portal and "
                   "rolls in from its left. He comes out moving left, along the lane to the niche, but too slowly "
                   "to fly that far: turn the cell anticlockwise until the left wall is the floor while he "
                   "passes, and he falls along the lane into the niche.")
    L.cell()
    L.wall(128, 128, 224)               # the floor between the two halls
    L.portal(76, 96, "Portal_2", name="Portal_1")
    L.portal(208, 180, "Portal_1", rotation=180, colour="Aqua", name="Portal_2")
    L.bar(16, 156, 80, 156, thick=12, kind="Steel")  # the spiral's niche in the left wall
    L.bar(16, 204, 80, 204, thick=12, kind="Steel")
    for x in (48, 112, 176):
        L.spikes(x, 144, 64, rotation=180)  # under the floor between the halls
    # The upper hall's ceiling, its upper left corner and its left wall are bare: the way round the portal.
    spike_frame(L, "tr", "bl", "br", "floor", "right")
    L.portal_animations()
    L.hero(180, 108)
    L.spiral(38, 180)
    return L


def level_016():
    L = Level(name(16), requires=["portals"], spare_halts=True, halts=1, teaches="Portals and lasers together: time the jump.",
              note="The portal on the upper floor leads to the lower hall, where a laser stands between the "
                   "prisoner and the spiral, burning 3.4 s of every 5.7 (and at the start). The spiral sits above "
                   "the ledge on the right wall, under the floor between the halls. Out of the portal, halt short "
                   "of the beam, turn the cell over and let go, and pass while the beam rests: he rolls along the "
                   "underside of the floor into the spiral. Spikes hang under the ledge, and the frame is spiked "
                   "above.")
    L.cell()
    L.wall(128, 128, 224)               # the floor between the two halls
    L.wall(60, 100, 88)                 # a step in the upper hall
    L.portal(204, 96, "Portal_2", name="Portal_1")
    L.portal(58, 208, "Portal_1", name="Portal_2")
    L.laser(128, 184, rotation=90, length=112, delay=2000, beam=4500, charge=1200)  # burns 3.4 s of every 5.7
    spike_frame(L, "ceiling", "tl", "tr", "left", "right", "br", "bl", skip=("left:0", "right:2", "right:3"))
    L.wall(212, 190, 56)                # the spiral's ledge on the right wall of the lower hall
    L.spikes(212, 206, 40, rotation=180)  # hanging under it
    L.portal_animations()
    L.hero(52, 80)
    L.spiral(214, 168)
    return L


# ---------------------------------------------------------------- 17-25: trap buttons, then everything
def level_017():
    L = Level(name(17), requires=["button:TrapButton_1"], teaches="Trap buttons: roll over the button and the gate slides away.",
              note="Tip right off the top shelf onto the middle one, then back left onto the button at its open end "
                   "without rolling over the edge onto the spikes. The button slides the trapdoor off the spiral's "
                   "room; tip right again and drop in.", via=["TrapButton_1"])
    L.cell()
    L.wall(88, 80, 144)                 # the top shelf, open on the right
    L.wall(136, 140, 80)                # the middle shelf, open on the left
    L.gate(200, 140, 48, 16, [(-48, 0)], name="Gate_1")  # the trapdoor in it
    L.wall(232, 140, 16)
    L.trap_button(112, 124, pathStartSprites=["Gate_1"])
    L.wall(152, 194, 16, 92)            # the room's left wall
    spike_frame(L, "floor", "bl", skip=("floor:3",))
    spike_frame(L, "left", skip=("left:0",))
    spike_frame(L, "ceiling", "tl", "tr")
    L.hero(40, 60)
    L.spiral(204, 214)
    return L


def level_018():
    L = Level(name(18), requires=["button:TrapButton_1", "button:TrapButton_2"],
              teaches="Buttons that stop a laser and turn a force field about.",
              note="The field in the right-hand shaft pushes down, and the button that turns it about sits in the "
                   "lower left behind a laser that never rests. Drop from the shelf onto the floor button: the "
                   "laser goes out. Roll left past its coil into the corner for the second button, then right "
                   "along the floor into the foot of the shaft, and the field lifts the prisoner to the spiral. "
                   "The ceiling, the upper left wall, the corner's wall and the brace at the shaft's foot are "
                   "spiked: tilt, and turn no further than the way needs.",
              via=["TrapButton_1", "TrapButton_2"])
    L.cell()
    L.wall(176, 100, 16, 168)           # the shaft's left wall, open at its foot
    L.force_field(208, 168, rotation=180, speed=4, length=128, name="ForceField_1")
    L.wall(60, 72, 88)                  # the start shelf
    L.wall(72, 104, 8, 48)              # the corner's wall, down to the laser
    L.laser(72, 184, rotation=90, length=112, delay=0, beam=100000, charge=100, name="Enemy_Laser_1")
    L.trap_button(120, 232, laserStop=["Enemy_Laser_1"], name="TrapButton_1")
    L.trap_button(40, 204, rotation=45, turn180=["ForceField_1"], name="TrapButton_2")
    spike_frame(L, "ceiling", "tl", "br", skip=("ceiling:3",))
    spike_frame(L, "left", skip=("left:0", "left:3"))
    L.hero(64, 52)
    L.spiral(212, 32)
    return L


def level_019():
    L = Level(name(19), breather=True, teaches="A breather: portals in a loop. Keep out of the funnel, or tip him out of it.",
              note="The funnel feeds the floor portal, which sends the prisoner back in at the ceiling, again and "
                   "again. Fly him across to the right instead, or tip the cell while he falls, and he lands on "
                   "the right-hand slope by the spiral.")
    L.cell()
    L.wall(56, 80, 80)                  # the start shelf
    L.bar(16, 150, 100, 210)            # the funnel
    L.bar(240, 150, 156, 210)
    L.portal(128, 222, "Portal_2", rotation=90, name="Portal_1")
    L.portal(128, 44, "Portal_1", rotation=90, name="Portal_2")
    L.portal_animations()
    L.hero(44, 60)
    L.spiral(218, 124)
    return L


def level_020():
    L = Level(name(20), requires=["halts"], halts=2, teaches="Ghost and lasers: halt in the fall, turn, and go in while the beam rests.",
              note="Tip right off the shelf into the neck of the spiked shaft. The shaft's door to the spiral's room "
                   "is halfway down its right wall: halt as the prisoner falls past it, turn the cell a quarter "
                   "clockwise and let go, and he flies in. Time it: the laser in the room rests for under two "
                   "seconds in every six, and the ghost leaves its pen above the room soon after the start, so go "
                   "at once.", via=[(144, 120)])
    L.cell()
    L.wall(72, 72, 80)                  # the start shelf
    L.wall(104, 156, 16, 168)           # the shaft's left wall
    L.wall(121, 88, 16, 48)             # its neck
    L.wall(167, 88, 16, 48)
    L.wall(184, 120, 16, 112)           # its right wall, above the door
    L.wall(184, 232, 16, 16)            # and below it
    L.wall(216, 120, 48)                # the room's roof
    for y in (128, 160, 192, 224):      # the shaft's walls are spiked below the neck
        L.spikes(120, y, 32, rotation=90)
    for y in (128, 160):
        L.spikes(168, y, 32, rotation=-90)
    L.spikes(144, 232, 64)
    L.laser(204, 184, rotation=90, length=112, delay=0, beam=4300, charge=1800, name="Enemy_Laser_1")
    L.wall(184, 24, 16, 16)             # the ghost's pen above the room, open to the left at the top
    L.ghost(216, 92, speed=20, spin=4)
    L.hero(56, 52)
    L.spiral(220, 200)
    return L


def level_021():
    L = Level(name(21), requires=["button:TrapButton_1", "pills"], teaches="A button starts the lift; two pills open the door.",
              note="The lift plugs the hole in the upper hall's floor. Tip left: the prisoner takes the first pill, "
                   "rolls over the button that starts the lift and rides it down into the lower hall, where the "
                   "second pill lies to the left (tip back before the spiked corner). The pills open the trapdoor of "
                   "the spiral's loft, which hangs under the hall's floor on the right: turn the cell over clockwise, "
                   "up the right wall and in. Turned the other way, he meets the spiked underside of the floor.",
              via=["TrapButton_1"])
    L.cell()
    L.wall(62, 128, 92)                 # the floor between the halls, left of the lift
    L.wall(194, 128, 92)                # and right of it
    L.platform(128, 128, 40, [(0, 96)], speed=50, mode="backAndForth", name="Lift_1")
    L.trap_button(160, 112, pathStartSprites=["Lift_1"], name="TrapButton_1")
    L.pill(190, 110)
    L.pill(72, 228)
    L.wall(156, 158, 8, 44)             # the loft of the spiral: its wall,
    L.wall(220, 188, 40)                # its floor, and the trapdoor beside it
    L.pill_door(180, 188, length=40, rotation=90, move=(40, 0))
    spike_frame(L, "ceiling", "tl", "tr")
    L.spikes(28, 209, 32, rotation=45)  # high on the lower left brace
    for x in (44, 78):                  # the upper hall's floor left of the lift
        L.spikes(x, 112, 32)
    for x in (40, 76):                  # and its underside
        L.spikes(x, 144, 32, rotation=180)
    L.hero(218, 108)
    L.spiral(216, 158)
    return L


def level_022():
    L = Level(name(22), requires=["portals", "field:Magnet"],
              teaches="Portal, lift and magnet: let the fields do the carrying, and mind the laser.",
              note="Roll off the shelf and down the thin slanted floor into the violet door by the parting wall, "
                   "under its roof, while the laser across the shaft rests: the prisoner shoots up out of the aqua portal "
                   "into the lift. Keep the cell upright while he rises, for the shaft is spiked on both sides; "
                   "the magnet at the top takes him and carries him to the spiral. A turn inside the shaft throws "
                   "him onto its spikes; turned over while he passes the portal, he falls up it without the lift, "
                   "but he always comes out of the shaft too fast for anything but the magnet to stop him short of "
                   "the spiked ceiling.")
    L.cell()
    L.wall(128, 128, 16, 224)           # the cell is split in two
    # The left half: a shelf, a bare floor and the violet door by the parting wall.
    L.wall(48, 120, 48)
    L.portal(104, 216, "Portal_2", name="Portal_1")
    L.wall(104, 170, 32)                # the door's roof: he must roll in from the left
    L.bar(26, 192, 120, 232, thick=8)   # a thin slanted floor running down to the door
    L.spikes(90, 24, 60, rotation=180)  # its ceiling,
    L.spikes(112, 60, 64, rotation=-90)  # the upper parting wall,
    spike_frame(L, "left", "tl", "bl")  # and the frame
    # The right half: the lift in a shaft between two spiked walls, the aqua portal at its foot.
    L.portal(171, 214, "Portal_1", rotation=270, colour="Aqua", name="Portal_2")
    L.force_field(171, 150, rotation=0, speed=3, length=128, name="ForceField_1")
    L.spikes(144, 150, 128, rotation=90)  # the parting wall's right face
    L.spikes(198, 150, 128, rotation=-90)  # and the shaft's other side
    L.laser(184, 140, length=112, delay=1500, beam=2500, charge=2000, name="Enemy_Laser_1")
    # The magnet under the ceiling carries him out of the shaft's top to the spiral.
    L.force_field(196, 42, rotation=90, magnetic=True, length=64, name="Magnet")
    L.spiral(208, 70)
    L.spikes(152, 232, 32)              # the floor,
    L.spikes(184, 232, 32)
    L.spikes(166, 24, 60, rotation=180)  # the ceiling,
    spike_frame(L, "right", "tr", "br")  # and the frame
    L.portal_animations()
    L.hero(44, 100)
    return L


def level_023():
    L = Level(name(23), requires=["pills"], teaches="Four pills round the pillar, and the corners are spiked.",
              note="Round the pillar for the four pills, one wall at a time: the corners of the frame are spiked, "
                   "so he must cross from wall to wall through the middle, never roll round a corner. Then the "
                   "door in the pillar opens and the spiral is inside.")
    L.cell()
    L.wall(128, 80, 96)                 # the pillar: its roof,
    L.wall(88, 128, 16, 80)             # its walls
    L.wall(168, 128, 16, 80)
    L.wall(104, 176, 48)                # and its floor, with the door beside
    L.pill_door(148, 176, length=32, rotation=90, move=(0, 40))
    L.pill(128, 36)
    L.pill(220, 128)
    L.pill(128, 220)
    L.pill(36, 128)
    spike_frame(L, "tl", "tr", "bl", "br")  # the corners: no rolling round the frame
    L.hero(128, 60)
    L.spiral(128, 128)
    return L


def level_024():
    L = Level(name(24), requires=["button:TrapButton_1", "button:TrapButton_2"], teaches="Hard: the button behind the laser, the gate of the vault, and a ghost.",
              note="Drop down the right side onto the button at the foot of the right wall: the laser goes out. "
                   "Along the floor under the vault into the corner behind the laser and onto the button on the "
                   "brace, which slides the gate off the vault. Then back along the floor, up the right wall and "
                   "across the top, and down into the vault. The ceiling and the upper braces are spiked, so each "
                   "turn must stop where the way needs it; the ghost leaves its corner once the prisoner drops.",
              via=["TrapButton_1", "TrapButton_2"])
    L.cell()
    L.wall(216, 72, 48)                 # the start shelf, upper right
    L.wall(52, 60, 16, 88)              # the ghost's corner
    L.ghost(30, 92, speed=30, spin=-4)
    # The vault in the middle; its gate lies on top.
    L.wall(96, 144, 16, 64)
    L.wall(160, 144, 16, 64)
    L.wall(128, 184, 80)
    L.gate(128, 104, 48, 16, [(-48, 0)], name="Gate_1")
    spike_frame(L, "ceiling", "tr", "tl")
    # The corner behind the laser.
    L.wall(44, 132, 56)
    L.laser(80, 184, rotation=90, length=112, delay=0, beam=100000, charge=100, name="Enemy_Laser_1")
    L.trap_button(40, 204, rotation=45, pathStartSprites=["Gate_1"], name="TrapButton_2")
    L.trap_button(184, 232, laserStop=["Enemy_Laser_1"], name="TrapButton_1")
    L.hero(212, 52)
    L.spiral(128, 150)
    return L


def level_025():
    L = Level(name(25), requires=["portals"], via=["TrapButton_1"],
              teaches="The finale: everything world 1 has taught, in one cell.",
              note="The upper hall: off the shelf over the spiked floor, right over the button, which lifts the "
                   "gate of the portal's alcove, and on into the violet portal, with the ghost from under the "
                   "shelf behind. In the lower hall three magnets carry the prisoner slowly round: along under "
                   "the parting floor through the first pill, down the right-hand side through the laser, which "
                   "his entry into the portal must time, and, once he is tipped into the last one, along the "
                   "floor through the second pill to the pill door of the spiral's room, which opens slowly. In a magnet he still "
                   "sinks a little with gravity, so keep the cell about upright. Only the portals are proven: "
                   "the gate and the door are shut without the button and the pills, but the proof of those "
                   "plays the whole ride and costs the test too much.")
    L.cell()
    L.wall(128, 136, 224)               # the parting floor between the two halls
    # The upper hall.
    L.wall(56, 72, 64)                  # the start shelf
    L.ghost(40, 100, speed=8, spin=4)   # waits under it
    L.spikes(56, 120, 64)               # the floor under the shelf
    L.trap_button(128, 120, pathStartSprites=["Gate_1"])
    L.wall(204, 72, 40)                 # the roof of the portal's alcove
    L.gate(184, 104, 16, 48, [(0, -48)], name="Gate_1")
    L.portal(222, 104, "Portal_2", name="Portal_1")
    spike_frame(L, "ceiling", "tl", "tr")
    # The lower hall: three magnets from the aqua portal round to the pill door.
    L.portal(40, 157, "Portal_1", colour="Aqua", name="Portal_2")
    L.force_field(104, 170, rotation=90, magnetic=True, length=128, name="Magnet_1")
    L.force_field(206, 178, rotation=180, magnetic=True, length=64, name="Magnet_2")
    L.force_field(136, 226, rotation=270, magnetic=True, length=64, name="Magnet_3")
    L.pill(84, 166)
    L.pill(150, 226)
    L.laser(184, 212, length=112, delay=1500, beam=4000, charge=2000, name="Enemy_Laser_1")
    L.wall(56, 196, 56, 8)              # the spiral's room: its roof,
    L.pill_door(92, 216, length=48, move=(0, -44), speed=9)
    spike_frame(L, "bl", "br")
    spike_frame(L, "left", skip=("left:0", "left:1", "left:2"))
    spike_frame(L, "right", skip=("right:0", "right:1"))
    L.portal_animations()
    L.hero(52, 52)
    L.spiral(62, 222)
    return L


LEVELS = [level_001, level_002, level_003, level_004, level_005, level_006, level_007, level_008, level_009,
          level_010, level_011, level_012, level_013, level_014, level_015, level_016, level_017,
          level_018, level_019, level_020, level_021, level_022, level_023, level_024, level_025]


def all_levels():
    """Level number -> maker: the world's 25 and the bonus levels made so far.
    The bonus parts import this module's helpers, so they are collected only
    when asked for."""
    levels = dict(enumerate(LEVELS, 1))
    levels.update(world_parts.collect(1))
    return levels


def hints(n):
    """What the tools need to know about level n."""
    return world_parts.hints_of(all_levels()[n]())


if __name__ == "__main__":
    world_parts.write(all_levels(), sys.argv[1:])
