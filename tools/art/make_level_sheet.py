#!/usr/bin/env python3
"""Frames of the level sheet "LevelAnimations" (document SH_Level.pshs): the
hero's body and its idle shimmer, the exit spiral and its glow, lasers, trap
buttons, force fields, portals and the hero passing a portal.
pack_sheets.py packs them."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import Sheet, svg  # noqa: E402
import hero_shapes as hs  # noqa: E402
import level_shapes as ls  # noqa: E402

LASER_LENGTHS = (112, 224)
LASER_MS = 33          # 30 charging frames: about one second of warning
PORTAL_FRAMES = 8
FIELD_FRAMES = 8


def blob(shine=0.0):
    d, b = hs.body("b", 12, 12, shine=shine)
    return svg(24, 24, b, d)


def main():
    sh = Sheet("LevelAnimations", "SH_Level.pshs")

    sh.frame("Blob", 24, 24, blob())
    idle = [sh.frame(f"Blob_{k + 1:02d}", 24, 24, blob(s))
            for k, s in enumerate((0.0, 0.25, 0.55, 0.8, 1.0, 0.8, 0.55, 0.25))]
    sh.animation("HeroBlob", idle, 120)

    sh.frame("Spiral", 40, 40, ls.spiral())
    sh.frame("SpiralWhite", 40, 40, ls.spiral_white())

    for length in LASER_LENGTHS:
        frames = [sh.frame(f"Laser_{length}_{f:02d}", length, ls.LASER_H, ls.laser(length, f)) for f in range(1, 37)]
        sh.frame(f"Laser_{length}", length, ls.LASER_H, ls.laser(length, 1))
        # frame 32: the beam turns solid; frame 35: back to the start of the loop at 33
        sh.animation(f"Laser_{length}", frames, LASER_MS,
                     user_info={32: {"notifLaserLoop": 666}, 35: {"notifLaserLoop": 33}})

    tb = [sh.frame("TrapButton_01", 32, 16, ls.trap_button(False)),
          sh.frame("TrapButton_02", 32, 16, ls.trap_button(True))]
    sh.frame("TrapButton", 32, 16, ls.trap_button(False))
    sh.animation("TrapButton", tb, 100, loop="once")

    for w, h in ((32, 64), (32, 128)):
        base = f"ForceField_{w}x{h}"
        frames = [sh.frame(f"{base}_{k + 1:02d}", w, h, ls.force_field(w, h, k, FIELD_FRAMES))
                  for k in range(FIELD_FRAMES)]
        sh.frame(base, w, h, ls.force_field(w, h, 0, FIELD_FRAMES))
        sh.animation(base, frames, 60)

    for colour in ls.PORTAL_COLOURS:
        base = f"Portal{colour}"
        frames = [sh.frame(f"{base}_{k + 1:02d}", 32, 48, ls.portal(colour, k, PORTAL_FRAMES))
                  for k in range(PORTAL_FRAMES)]
        sh.frame(base, 32, 48, ls.portal(colour, 0, PORTAL_FRAMES))
        sh.animation(base, frames, 70)

    for going_in, base in ((True, "HeroPortalIn"), (False, "HeroPortalOut")):
        frames = [sh.frame(f"{base}_{f:02d}", 48, 64, ls.portal_passage(f, going_in)) for f in range(1, 15)]
        sh.frame(base, 48, 64, ls.portal_passage(1, going_in))
        sh.animation(base, frames, 33, loop="once")

    sh.finish()


if __name__ == "__main__":
    main()
