#!/usr/bin/env python3
"""Small levels the gameplay tests play (written to tests/data/gameplay/)."""
import json
import os

from scenelib import ROOT, Level

OUT = os.path.join(ROOT, "tests", "data", "gameplay")


def fixtures():
    L = Level("fall_on_spiral.plhs")
    L.cell(); L.hero(128, 60); L.spiral(128, 200)
    yield L

    L = Level("fall_on_hostile.plhs")
    L.cell(); L.hero(128, 60); L.hostile(128, 200); L.spiral(200, 60)
    yield L

    L = Level("resting.plhs", halts=2)
    L.cell(); L.wall(128, 100, 128); L.hero(128, 80); L.spiral(200, 200)
    L.laser(128, 180, length=112, delay=500, beam=1500, charge=300)
    yield L

    L = Level("trap_buttons.plhs")
    L.cell()
    L.wall(128, 120, 128)
    for i in range(1, 4):
        L.platform(40 + 48 * i, 200, 32, [(0, -20)], speed=20, mode="once", name=f"Platform_{i}")
    L.laser(128, 60, length=112, delay=0, beam=100000, charge=100, name="Enemy_Laser_1")
    L.force_field(200, 170, rotation=0, name="ForceField_1")
    L.trap_button(128, 104, name="Button_1", pathStartSprites=["Platform_1", "", "Platform_2", "Platform_3"],
                  laserStop=["Enemy_Laser_1"], turn180=["ForceField_1"])
    L.hero(128, 84)
    L.spiral(40, 60)
    yield L

    L = Level("trap_rings.plhs")
    L.cell()
    L.wall(128, 120, 128)
    names = []
    for i in range(12):
        n = f"Marked_{i + 1}"
        L.wall(32 + (i % 6) * 36, 180 + (i // 6) * 24, 16, 16, name=n)
        names.append(n)
    L.trap_button(128, 104, name="Button_1", pathPauseSprites=names)
    L.hero(128, 84)
    L.spiral(40, 60)
    yield L

    L = Level("pills.plhs")
    L.cell()
    for i, y in enumerate((90, 130, 170)):
        L.pill(128, y, name=f"Pill_{i + 1}")
    L.pill_door(60, 200, name="PillDoor_1")
    L.pill_door(200, 200, name="PillDoor_2")
    L.hero(128, 50)
    L.wall(128, 216, 64)
    L.spiral(40, 60)
    yield L

    L = Level("force_fields.plhs")
    L.cell()
    L.force_field(128, 180, rotation=0, speed=8, length=128, name="Push")
    L.force_field(200, 180, rotation=90, magnetic=True, length=128, name="Magnet")
    L.hero(128, 80)
    L.spiral(40, 60)
    yield L

    # Far too easy: any turn to the right rolls him off the shelf onto the
    # spiral. The level gates' test shows the blind-play gate failing on it.
    L = Level("easy_level.plhs")
    L.cell()
    L.wall(100, 150, 80)
    L.hero(100, 130)
    L.spiral(180, 220)
    yield L

    L = Level("portals.plhs")
    L.cell()
    L.portal(128, 128, "Portal_2", rotation=0, name="Portal_1")
    L.portal(200, 80, "Portal_1", rotation=0, colour="Aqua", name="Portal_2")
    L.portal_animations()
    L.hero(60, 200)
    L.wall(60, 224, 64)
    L.spiral(40, 60)
    yield L


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for L in fixtures():
        path = os.path.join(OUT, L.file_name)
        with open(path, "w") as f:
            json.dump(L.scene(), f, indent=1)
            f.write("\n")
        print(path)
