#!/usr/bin/env python3
"""Plain images of the level pieces under art/Images/Level/: the wall pieces
of every world's material (thick and thin) and steel pieces, bars, the cell's border and back wall, spikes, and a still image
of every level object (the animated ones also live in SH_Level.pshs)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import svg, write_image_svg  # noqa: E402
import hero_shapes as hs  # noqa: E402
import level_shapes as ls  # noqa: E402


def piece(fn, w, h, **kw):
    d, b = fn(w, h, **kw)
    return svg(w, h, b, d)


def main():
    out = {}
    # The wall material of every world (Stone is world 1's), in the thick
    # pieces of walls and the cell frame and in the thin pieces of bars.
    for material, fn in ls.MATERIALS.items():
        for w in (16, 32, 64, 128, 256):
            out[f"{material}_{w}x16"] = piece(fn, w, 16, seed=w)
            out[f"{material}_{w}x8"] = piece(fn, w, 8, seed=w + 500)
        if material != "Stone":
            out[f"Cell_Frame_{material}_256"] = ls.material_frame(material)
            out[f"Cell_Back_{material}_256"] = ls.material_back(material)
        for k in range(2, ls.BACK_VARIANTS + 1):
            out[f"Cell_Back_{material}_{k}_256"] = ls.back_variant(material, k)
    for w in (32, 64, 128, 256):
        out[f"Steel_{w}x16"] = piece(ls.steel, w, 16)
    for w in (64, 128):
        out[f"Bar_{w}x8"] = piece(ls.bar, w, 8)
    for w in (32, 64):
        out[f"Spikes_{w}x16"] = piece(ls.spikes, w, 16)
    out["Cell_Frame_256"] = ls.cell_frame()
    out["Cell_Back_256"] = ls.cell_back()
    d, b = hs.body("b", 12, 12)
    out["Blob"] = svg(24, 24, b, d)
    out["Spiral"] = ls.spiral()
    out["SpiralWhite"] = ls.spiral_white()
    out["Hostile"] = ls.hostile()
    out["Ghost"] = ls.ghost()
    out["Pill"] = ls.pill()
    out["PillDoor_16x64"] = ls.pill_door(16, 64)
    out["PillDoor_16x32"] = ls.pill_door(16, 32)
    out["TrapButton"] = ls.trap_button(False)
    out["TrapButton_Pressed"] = ls.trap_button(True)
    out["ForceField_32x64"] = ls.force_field(32, 64)
    out["ForceField_32x128"] = ls.force_field(32, 128)
    for colour in ls.PORTAL_COLOURS:
        out[f"Portal{colour}"] = ls.portal(colour)
    for name, text in out.items():
        write_image_svg(f"Level/{name}", text)
    print(f"level images: {len(out)}")


if __name__ == "__main__":
    main()
