#!/usr/bin/env python3
"""The levels of world 1, written as scene files into resources/Levels/."""
from scenelib import Level


def level_001():
    L = Level("Halt_Lvl_W01_001.plhs", note="Turn the cell: roll over the wall into the right-hand room.")
    L.cell()
    L.wall(70, 96, 96)                  # the shelf the hero starts on
    L.wall(136, 176, 16, 112)           # the wall between the two rooms
    L.hero(52, 76)
    L.spiral(196, 212)
    return L


def level_002():
    L = Level("Halt_Lvl_W01_002.plhs", halts=2,
              note="Spikes below: halt the hero over the ledge, then let it drop onto the spiral.")
    L.cell()
    L.wall(64, 72, 96)
    L.spikes(72, 232, 96)
    L.spikes(168, 232, 96)
    L.wall(190, 150, 64)                # the ledge of the spiral
    L.hero(48, 52)
    L.spiral(190, 126)
    return L


def level_003():
    L = Level("Halt_Lvl_W01_003.plhs", note="A laser guards the way down: pass it while it charges.")
    L.cell()
    L.wall(64, 100, 96)
    L.wall(192, 100, 96)
    L.laser(128, 140, rotation=0, length=112, delay=800, beam=1500, charge=1500)
    L.hero(60, 70)
    L.spiral(128, 208)
    return L


def level_004():
    L = Level("Halt_Lvl_W01_004.plhs",
              note="The button starts the lift; the pill opens the door to the spiral.")
    L.cell()
    L.wall(64, 120, 96)
    L.trap_button(64, 104, pathStartSprites=["Platform_1"])
    L.platform(168, 200, 64, [(0, -96)], speed=40, mode="backAndForth")
    L.pill(200, 64)
    L.wall(112, 184, 16, 96)
    L.pill_door(60, 216, length=32, rotation=90, move=(0, 48))
    L.spiral(40, 216)
    L.hero(64, 84)
    return L


def level_005():
    L = Level("Halt_Lvl_W01_005.plhs", note="The force field lifts the hero past the ghost.")
    L.cell()
    L.wall(128, 152, 160)
    L.force_field(64, 200, rotation=0, speed=6, length=64)
    L.ghost(190, 200, speed=20, spin=2)
    L.hero(100, 212)
    L.spiral(200, 60)
    return L


def level_006():
    L = Level("Halt_Lvl_W01_006.plhs", note="Through the violet portal into the closed room of the spiral.")
    L.cell()
    L.wall(128, 128, 16, 224)           # the cell is split in two
    L.portal(64, 200, "Portal_2", rotation=0, name="Portal_1")
    L.portal(200, 72, "Portal_1", rotation=0, colour="Violet", name="Portal_2")
    L.portal_animations()
    L.hero(64, 60)
    L.spiral(196, 212)
    return L


LEVELS = [level_001, level_002, level_003, level_004, level_005, level_006]

if __name__ == "__main__":
    for make in LEVELS:
        print(make().write())
