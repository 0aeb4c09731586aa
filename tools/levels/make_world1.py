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
import sys

from scenelib import Level


def name(n):
    return f"Halt_Lvl_W01_{n:03d}.plhs"


# ---------------------------------------------------------------- 1-7: the controls
def level_001():
    L = Level(name(1), teaches="Turning the cell: gravity follows, the prisoner rolls.",
              note="Tip the cell to the right: the prisoner rolls off his shelf, over the low wall, into the corner "
                   "with the spiral.")
    L.cell()
    L.wall(64, 100, 96)                 # the shelf the prisoner starts on
    L.wall(136, 196, 16, 88)            # a low wall between the two halves
    L.hero(44, 80)
    L.spiral(184, 214)
    return L


def level_002():
    L = Level(name(2), halts=3, use_halts=1, teaches="The halt button: freeze in mid-air, turn, let go.",
              note="Roll left off the floor and drop down the shaft; halt in front of the window, turn the cell so "
                   "the window is below, and let go.")
    L.cell()
    L.wall(172, 100, 136)               # the floor the prisoner starts on
    L.wall(96, 116, 16, 48)             # the shaft's wall, above the window
    L.wall(96, 222, 16, 36)             # and below it
    L.spikes(74, 232, 32)               # spikes at the foot of the shaft
    L.spikes(34, 215, 52, rotation=45)  # and on the corner brace
    L.hero(200, 80)
    L.spiral(188, 216)
    return L


def level_003():
    L = Level(name(3), teaches="Turning both ways: rock the cell to zigzag down.",
              note="Three shelves, open at alternate ends: tip right, left, right and left again.")
    L.cell()
    L.wall(83, 84, 134)                 # shelf A, from the left wall
    L.wall(173, 136, 134)               # shelf B, from the right wall
    L.wall(83, 188, 134)                # shelf C, from the left wall
    L.hero(40, 64)
    L.spiral(84, 220)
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


def level_005():
    L = Level(name(5), teaches="Turning fast: a ghost leaves its pen and chases the prisoner.",
              note="Off the far end of the long shelf and back along the floor to the spiral, quickly: passing "
                   "below the pen lets the ghost out.")
    L.cell()
    L.wall(60, 84, 88)                  # the start shelf
    L.wall(168, 56, 16, 80)             # the pen: its left wall
    L.wall(184, 104, 48)                # and its floor, open on the right
    L.ghost(204, 50, speed=40, spin=3)
    L.wall(112, 160, 192)               # the long shelf across the middle
    L.hero(40, 64)
    L.spiral(70, 216)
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
    L = Level(name(6), halts=3, use_halts=1,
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
    L = Level(name(7), halts=2, use_halts=2, teaches="Limited halts: two drops over the spikes, two halts.",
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
    L = Level(name(8), teaches="Lasers: wait until the beam is off, then pass.",
              note="The laser across the gap beams two seconds in every three and a half; it only burns once it "
                   "has fully lit. Drop through while it rests.")
    L.cell()
    L.wall(48, 140, 64)                 # the floor of the upper half, left
    L.wall(208, 140, 64)                # and right
    L.laser(128, 140, length=112, delay=600, beam=2000, charge=1500)
    L.wall(128, 64, 16, 96)             # splits the upper half
    L.hero(52, 120)
    L.spiral(186, 216)
    L.wall(128, 212, 16, 56)            # a low wall on the floor
    return L


def level_009():
    L = Level(name(9), halts=2, teaches="Two lasers out of step: halt between them and wait.",
              note="Down the shaft past two lasers that take turns. Halt between them while the lower one burns.")
    L.cell()
    L.wall(48, 76, 64)                  # the start shelf
    L.wall(88, 164, 16, 152)            # the shaft's left wall
    L.wall(168, 148, 16, 184)           # and its right wall
    L.laser(128, 112, length=112, delay=0, beam=1600, charge=1600, name="Enemy_Laser_1")
    L.laser(128, 190, length=112, delay=1600, beam=1600, charge=1600, name="Enemy_Laser_2")
    L.spikes(128, 232, 64)              # the foot of the shaft
    L.wall(204, 148, 56)                # a shelf in the right-hand room
    L.hostile(204, 128)
    L.hero(40, 56)
    L.spiral(202, 220)
    return L


def level_010():
    L = Level(name(10), teaches="A breather: keep turning one way and the walls wind the prisoner in.",
              note="A snail shell of walls: turn the cell round and round, always the same way, to the spiral in "
                   "the middle.")
    L.cell()
    # The shell: an open square winding inwards, clockwise from the upper left.
    L.bar(40, 52, 216, 52)
    L.bar(208, 44, 208, 212)
    L.bar(200, 204, 60, 204)
    L.bar(52, 212, 52, 92)
    L.bar(44, 92, 168, 92)
    L.bar(160, 84, 160, 172)
    L.bar(168, 164, 96, 164)
    L.hero(34, 228)
    L.spiral(118, 130)
    return L


LEVELS = [level_001, level_002, level_003, level_004, level_005, level_006, level_007, level_008, level_009,
          level_010]


def hints(n):
    """What the solver needs to know about level n (waypoints before the spiral)."""
    L = LEVELS[n - 1]()
    return {"via": L.via, "use_halts": L.use_halts}


if __name__ == "__main__":
    wanted = {int(a) for a in sys.argv[1:]}
    for i, make in enumerate(LEVELS, 1):
        if not wanted or i in wanted:
            print(make().write())
