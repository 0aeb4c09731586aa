#!/usr/bin/env python3
"""The 25 levels of world 1, written as scene files into resources/Levels/.

World 1 is the player's first hour. Each level teaches one thing or asks for
what came before in a new way; new objects get a level of their own before they
are combined, and a few easier levels give a breather.

The level square spans 0..256; the cell (`Level.cell()`) keeps everything within
128 points of the centre (128, 128), about which the player turns it. Inside the
frame the floor is y = 240, the ceiling y = 16, the walls x = 16 and x = 240; the
braces cut the corners where |x - 128| + |y - 128| > 181.

    python3 make_world1.py          # writes every level
    python3 make_world1.py 5 7      # writes levels 5 and 7
"""
import math
import sys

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
    L = Level(name(4), teaches="Hostiles: one touch and the prisoner bursts. Choose the safe way round.",
              note="Round the pillar to the right, gently: the left-hand way is guarded, and so is the corner.")
    L.cell()
    pillar(L, 80, 80, 176, 176)
    L.hostile(48, 128)                  # blocks the left-hand way round
    L.hostile(214, 214)                 # sits in the lower right corner
    L.hero(128, 68)
    L.spiral(128, 220)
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
    L = Level(name(7), requires=["halts"], halts=2, use_halts=2, teaches="Limited halts: two drops over the spikes, two halts.",
              note="Halt the first fall and land in the niche on the left; halt the second and land on the ledge "
                   "of the spiral on the right. There is no halt to spare.")
    L.cell()
    L.wall(208, 64, 64)                 # the start shelf, upper right
    L.wall(128, 58, 16, 84)             # hangs from the ceiling between start and niche
    L.wall(44, 144, 56)                 # the niche on the left wall
    L.wall(64, 128, 16, 16)             # with a lip
    L.wall(212, 200, 56)                # the spiral's ledge on the right wall
    L.hostile(128, 176)
    L.hostile(150, 116)
    spike_floor(L)
    L.hero(204, 44)
    L.spiral(214, 178)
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
    L = Level(name(9), requires=["halts"], halts=2, use_halts=1, teaches="Two lasers out of step: halt between them and wait.",
              note="Down the shaft past two lasers that take turns, then out at its foot to the right. Halt "
                   "between the beams while the lower one burns, and once more above the spikes.")
    L.cell()
    L.wall(56, 76, 80)                  # the start shelf
    L.wall(80, 162, 16, 140)            # the shaft's left wall
    L.wall(176, 103, 16, 174)           # and its right wall, open at the foot
    L.laser(128, 112, length=112, delay=0, beam=2600, charge=1200, name="Enemy_Laser_1")
    L.laser(128, 178, length=112, delay=1900, beam=2600, charge=1200, name="Enemy_Laser_2")
    L.spikes(104, 232, 32)              # the foot of the shaft
    L.spikes(136, 232, 32)
    L.spikes(168, 232, 16)
    L.hero(52, 56)
    L.spiral(200, 212)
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
    L = Level(name(13), requires=["field:ForceField_1"], teaches="Force fields: the field pushes the prisoner along its arrows.",
              note="Roll into the field at the foot of the right-hand shaft: it lifts the prisoner up to the "
                   "spiral.")
    L.cell()
    L.wall(176, 122, 16, 148)           # the shaft's left wall, open at its foot
    L.force_field(208, 168, speed=3, length=128)
    L.wall(96, 112, 128)                # the shelf the prisoner starts on
    L.hostile(96, 228)
    L.hero(60, 92)
    L.spiral(208, 40)
    return L


def level_014():
    L = Level(name(14), requires=["field:ForceField_1", "field:ForceField_2"], teaches="Force fields that push sideways, and a magnetic field that carries slowly.",
              note="The blue field flings the prisoner across the spikes; the slow magnetic field on the right "
                   "then carries him up to the spiral.")
    L.cell()
    L.wall(48, 100, 64)                 # the start shelf
    L.force_field(112, 168, rotation=90, speed=4, length=128)
    L.wall(212, 190, 56)                # the landing on the right
    L.wall(176, 96, 16, 96)             # the magnet's shaft, left wall
    L.force_field(212, 120, rotation=0, magnetic=True, length=128)
    L.wall(204, 32, 16, 16)             # a stop at the top of the shaft
    spike_floor(L)
    L.hero(44, 80)
    L.spiral(216, 36)
    return L


def level_015():
    L = Level(name(15), requires=["portals"], teaches="Portals: in at one, out at its partner.",
              note="The spiral's half of the cell has no door. Roll into the violet portal and come out in the "
                   "other half.")
    L.cell()
    L.wall(128, 128, 16, 224)           # the cell is split in two
    L.wall(50, 120, 68)                 # the start shelf
    L.portal(60, 216, "Portal_2", name="Portal_1")
    L.wall(200, 96, 64)                 # a shelf in the other half
    L.portal(200, 64, "Portal_1", name="Portal_2")
    L.portal_animations()
    L.hero(44, 100)
    L.spiral(190, 216)
    return L


def level_016():
    L = Level(name(16), requires=["portals"], spare_halts=True, halts=1, teaches="Portals and lasers together: time the jump.",
              note="The portal on the upper floor leads to the lower hall, where a laser stands between the "
                   "prisoner and the spiral. Enter the portal while the beam rests, then get up onto the spiral's "
                   "ledge on the right wall; spikes hang under it, and the frame is spiked above.")
    L.cell()
    L.wall(128, 128, 224)               # the floor between the two halls
    L.wall(60, 100, 88)                 # a step in the upper hall
    L.portal(204, 96, "Portal_2", name="Portal_1")
    L.portal(58, 208, "Portal_1", name="Portal_2")
    L.laser(128, 184, rotation=90, length=112, delay=2000, beam=3000, charge=1800)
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
    L = Level(name(18), requires=["button:TrapButton_1", "button:TrapButton_2"], teaches="Buttons that stop a laser and turn a force field about.",
              note="The field in the right-hand shaft pushes down. The button on the shelf switches the laser "
                   "off; the one on the floor turns the field round, and it lifts the prisoner to the spiral.",
              via=["TrapButton_1", "TrapButton_2"])
    L.cell()
    L.wall(176, 108, 16, 184)           # the shaft's left wall, open at its foot
    L.force_field(208, 116, rotation=180, speed=3, length=128, name="ForceField_1")
    L.wall(72, 112, 112)                # the start shelf
    L.trap_button(100, 96, laserStop=["Enemy_Laser_1"])
    L.laser(128, 184, rotation=90, length=112, delay=0, beam=100000, charge=100, name="Enemy_Laser_1")
    L.trap_button(152, 232, turn180=["ForceField_1"])
    L.hero(44, 92)
    L.spiral(208, 36)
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
    L = Level(name(20), requires=["halts"], halts=2, teaches="Ghost and lasers: halting buys time, and the ghost uses it.",
              note="Along the middle floor, down past the first laser, back along the bottom past the second to "
                   "the spiral. The ghost leaves its corner as soon as the prisoner drops.")
    L.cell()
    L.wall(192, 72, 96)                 # the start shelf, from the right wall
    L.wall(72, 60, 16, 88)              # the ghost's corner
    L.ghost(40, 56, speed=35, spin=4)
    L.wall(88, 140, 144)                # the middle floor, open on the right
    L.laser(192, 140, length=112, delay=1000, beam=2600, charge=1400, name="Enemy_Laser_1")
    L.laser(112, 184, rotation=90, length=112, delay=3000, beam=2600, charge=1400, name="Enemy_Laser_2")
    L.hero(210, 52)
    L.spiral(70, 216)
    return L


def level_021():
    L = Level(name(21), requires=["halts", "button:TrapButton_1", "pills"], halts=1, teaches="A button starts the lift; two pills open the door.",
              note="The button on the shelf starts the lift over the spikes. Take the pill on the floor, ride the "
                   "lift to the one up high, and the door of the spiral's room slides into the wall.")
    L.cell()
    L.wall(56, 150, 80)                 # the start shelf
    L.trap_button(84, 134, pathStartSprites=["Lift_1"])
    L.platform(136, 214, 48, [(0, -112)], speed=40, mode="backAndForth", name="Lift_1")
    L.spikes(136, 232, 64)
    L.spikes(186, 232, 34)
    L.pill(136, 44)
    L.pill(66, 226)
    L.pill_door(176, 84, length=32, move=(0, -40))
    L.wall(176, 44, 16, 48)             # the spiral's room: its wall, the door slides into it
    L.wall(208, 108, 80)                # and its floor
    L.hero(40, 130)
    L.spiral(212, 78)
    return L


def level_022():
    L = Level(name(22), requires=["portals", "field:ForceField_1"], teaches="Portal, lift and magnet: let the fields do the carrying, and mind the laser.",
              note="Through the portal into the closed right half, wait for the laser across it to go out, then "
                   "up the force field; the magnetic field at the top carries the prisoner to the spiral.")
    L.cell()
    L.wall(128, 128, 16, 224)           # the cell is split in two
    L.wall(50, 100, 68)                 # the start shelf
    L.portal(76, 212, "Portal_2", name="Portal_1")
    L.portal(216, 196, "Portal_1", name="Portal_2")
    L.force_field(156, 160, speed=3, length=128)
    L.laser(188, 84, length=112, delay=500, beam=2400, charge=2000, name="Enemy_Laser_1")
    L.force_field(176, 36, rotation=90, magnetic=True, length=64, name="Magnet")
    L.portal_animations()
    L.hero(44, 80)
    L.spiral(206, 46)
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
    L = Level(name(24), requires=["halts", "button:TrapButton_1", "button:TrapButton_2"], halts=2, teaches="Hard: the button behind the laser, the gate of the vault, and a ghost.",
              note="The button at the foot of the right wall puts out the laser; the one in the corner behind it "
                   "slides the gate off the vault in the middle. Then over the top and down into the vault. The "
                   "ghost leaves its corner once the prisoner drops.",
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
    L.spikes(128, 24, 48, rotation=180)
    # The corner behind the laser.
    L.wall(44, 132, 56)
    L.laser(80, 184, rotation=90, length=112, delay=0, beam=100000, charge=100, name="Enemy_Laser_1")
    L.trap_button(40, 204, rotation=45, pathStartSprites=["Gate_1"], name="TrapButton_2")
    L.trap_button(184, 232, laserStop=["Enemy_Laser_1"], name="TrapButton_1")
    L.hero(212, 52)
    L.spiral(128, 150)
    return L


def level_025():
    L = Level(name(25), requires=["halts", "button:TrapButton_1", "pills", "portals"], halts=3, teaches="The finale: everything world 1 has taught, in one cell.",
              note="Down through the laser to the first pill, through the portal, onto the button that turns the "
                   "field about, up the field to the second pill with the ghost behind, and through the opened "
                   "door into the vault of the spiral.",
              via=["TrapButton_1"])
    L.cell()
    L.wall(44, 64, 56)                  # the start shelf
    L.wall(128, 192, 16, 96)            # the lower halves part here
    L.wall(96, 136, 64)                 # the floor of the upper left, its gap guarded by the laser
    L.laser(56, 136, length=112, delay=800, beam=2600, charge=1600, name="Enemy_Laser_1")
    L.wall(168, 136, 80)                # the floor of the upper right, open by the wall
    # The vault of the spiral, shut by the pill door on its right.
    L.pill_door(176, 76, length=56, move=(0, -44))
    L.wall(176, 32, 16, 32)
    L.wall(112, 64, 16, 96)
    L.wall(144, 112, 80)
    L.pill(214, 100)                    # in the pocket beside the vault
    L.force_field(224, 150, rotation=180, speed=3, length=128, name="ForceField_1")
    L.trap_button(184, 232, turn180=["ForceField_1"])
    L.pill(36, 196)
    L.portal(80, 216, "Portal_2", name="Portal_1")
    L.portal(160, 204, "Portal_1", name="Portal_2")
    L.ghost(150, 160, speed=35, spin=4)
    L.portal_animations()
    L.hero(52, 44)
    L.spiral(144, 76)
    return L


LEVELS = [level_001, level_002, level_003, level_004, level_005, level_006, level_007, level_008, level_009,
          level_010, level_011, level_012, level_013, level_014, level_015, level_016, level_017,
          level_018, level_019, level_020, level_021, level_022, level_023, level_024, level_025]


def hints(n):
    """What the tools need to know about level n: the solver's waypoints before
    the spiral and the halts its solution must show, and for the level gates
    what the level requires and whether it is a breather."""
    L = LEVELS[n - 1]()
    return {"via": L.via, "use_halts": L.use_halts, "requires": L.requires, "breather": L.breather,
            "spare_halts": L.spare_halts, "halts": L.halts, "teaches": L.teaches}


if __name__ == "__main__":
    wanted = {int(a) for a in sys.argv[1:]}
    for i, make in enumerate(LEVELS, 1):
        if not wanted or i in wanted:
            print(make().write())
