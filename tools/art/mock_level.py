#!/usr/bin/env python3
"""A still of one level cell over a world background, composed from the built
resources as the game stacks them (strips, light, turned level layer, upright
eye, halt button), for judging the art together. Writes
art/build/preview/mock_WorldNN_<zoom>x.png at 320 x 480 (zoom 1) and
640 x 960 (zoom 2).

    tools/art/mock_level.py [--world N] [--turn DEG] [--scroll X] [--light S] [--halted]
"""
import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import BUILD, RESOURCES  # noqa: E402

from PIL import Image, ImageChops, ImageDraw, ImageFont  # noqa: E402

IMG = os.path.join(RESOURCES, "Images")


class Res:
    def __init__(self, zoom):
        self.zoom = zoom
        self.sheets = {}

    def image(self, name):
        suffix = "" if self.zoom == 1 else "@2x"
        return Image.open(os.path.join(IMG, name + suffix + ".png")).convert("RGBA")

    def sprite(self, doc, sprite):
        if doc not in self.sheets:
            with open(os.path.join(RESOURCES, "Levels", doc), encoding="utf-8") as f:
                d = json.load(f)["sheets"][0]
            self.sheets[doc] = (d, self.image(d["image"][:-4]))
        d, im = self.sheets[doc]
        for s in d["sprites"]:
            if s["name"] == sprite:
                x, y, w, h = (v * self.zoom for v in s["rect"])
                return im.crop((x, y, x + w, y + h))
        raise KeyError(sprite)


def place(dst, im, cx, cy, zoom, rot=0.0, scale=1.0, alpha=1.0, add=False):
    """Draws im centred at (cx, cy) content points, turned rot degrees clockwise."""
    if scale != 1.0:
        im = im.resize((max(1, round(im.width * scale)), max(1, round(im.height * scale))), Image.BICUBIC)
    if rot:
        im = im.rotate(-rot, resample=Image.BICUBIC, expand=True)
    if alpha < 1.0:
        a = im.getchannel("A").point(lambda v: round(v * alpha))
        im.putalpha(a)
    x = round(cx * zoom - im.width / 2)
    y = round(cy * zoom - im.height / 2)
    if add:
        layer = Image.new("RGBA", dst.size, (0, 0, 0, 0))
        layer.paste(im, (x, y))
        black = Image.new("RGB", dst.size, (0, 0, 0))
        pre = Image.composite(layer.convert("RGB"), black, layer.getchannel("A"))
        rgb = ImageChops.add(dst.convert("RGB"), pre)
        dst.paste(rgb.convert("RGBA"))
        return
    layer = Image.new("RGBA", dst.size, (0, 0, 0, 0))
    layer.paste(im, (x, y))
    dst.alpha_composite(layer)


def tile_strip(dst, im, y, scroll, zoom):
    x = -((scroll * zoom) % im.width)
    while x < dst.width:
        dst.alpha_composite(im, (int(x), int(y * zoom))) if x >= 0 else dst.alpha_composite(im.crop((int(-x), 0, im.width, im.height)), (0, int(y * zoom)))
        x += im.width


# A sample cell in scene coordinates (0..256), as a level file would place it.
def level_objects(world):
    L = "SH_Level.pshs"
    return [
        ("img", "Level/Cell_Back_256", 128, 128, 0),
        ("img", "Level/Stone_128x16", 88, 88, 0),
        ("img", "Level/Steel_64x16", 200, 150, 0),
        ("img", "Level/Stone_64x16", 64, 176, 90),
        ("img", "Level/Spikes_64x16", 152, 232, 0),
        ("img", "Level/Bar_64x8", 176, 56, 0),
        ("sheet", L, "Laser_112_34", 160, 116, 0),
        ("sheet", L, "TrapButton_01", 40, 232, 0),
        ("sheet", L, "ForceField_32x64_03", 224, 200, 0),
        ("sheet", L, "PortalViolet_02", 120, 192, 0),
        ("sheet", L, "PortalViolet_05", 216, 40, 90),
        ("img", "Level/PillDoor_16x64", 24 + 8, 48, 0),
        ("img", "Level/Pill", 104, 140, 0),
        ("img", "Level/Hostile", 96, 216, 0),
        ("img", "Level/Ghost", 180, 188, 0),
        ("sheet", L, "Spiral", 52, 44, 0),
        ("sheet", L, "SpiralWhite", 52, 44, 0, "add"),
        ("img", "Level/Cell_Frame_256", 128, 128, 0),
        ("hero", 150, 76),
    ]


def compose(world, zoom, turn, scroll, light_scale, halted):
    res = Res(zoom)
    scr = Image.new("RGBA", (320 * zoom, 480 * zoom), (0, 0, 0, 255))
    base = f"World{world:02d}"
    with open(os.path.join(os.path.dirname(BUILD), "worlds-layout.json"), encoding="utf-8") as f:
        layout = json.load(f)
    for s in layout["strips"]:
        tile_strip(scr, res.image(f"{base}/{s['image']}"), s["y"] - s["height"] / 2, scroll * s["parallaxRatio"], zoom)
    add = layout["lightBlend"][base] == "add"
    lim = res.image(f"{base}/Licht")
    # the reference point (0.433333 of the height) stands at (160, 192)
    lcy = 192 + (0.5 - 0.433333) * 512 * light_scale
    place(scr, lim, 160, lcy, zoom, scale=light_scale, alpha=0.8, add=add)

    cell = Image.new("RGBA", (256 * zoom, 256 * zoom), (0, 0, 0, 0))
    hero_at = None
    for o in level_objects(world):
        if o[0] == "img":
            place(cell, res.image(o[1]), o[2], o[3], zoom, rot=o[4])
        elif o[0] == "sheet":
            place(cell, res.sprite(o[1], o[2]), o[3], o[4], zoom, rot=o[5], add=len(o) > 6)
        else:
            hero_at = (o[1], o[2])
            place(cell, res.sprite("SH_Level.pshs", "Blob"), o[1], o[2], zoom, rot=35)
    # the level layer stands at (160, 192), turned about the cell centre
    rot = cell.rotate(-turn, resample=Image.BICUBIC, expand=True)
    place(scr, rot, 160, 192, zoom)
    # the eye stays upright over the hero
    hx, hy = hero_at[0] - 128, hero_at[1] - 128
    a = math.radians(turn)
    ex = 160 + hx * math.cos(a) - hy * math.sin(a)
    ey = 192 + hx * math.sin(a) + hy * math.cos(a)
    place(scr, res.sprite("SH_Hero.pshs", "Lid_8_halted" if halted else "HeroEye_045"), ex, ey, zoom)
    # halt button with its count
    place(scr, res.sprite("SH_Hero.pshs", "HaltButton_05" if halted else "Halt_Button_Original"), 162, 400, zoom)
    if halted:
        place(scr, res.sprite("SH_Hero.pshs", "Glimmer_03"), 162, 396, zoom, add=True)
    d = ImageDraw.Draw(scr)
    try:
        font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 12 * zoom)
    except OSError:
        font = ImageFont.load_default()
    d.text((205 * zoom, 437 * zoom), "2", font=font, fill=(255, 255, 255), anchor="mm")
    return scr


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--world", type=int, default=0)
    ap.add_argument("--turn", type=float, default=14)
    ap.add_argument("--scroll", type=float, default=37)
    ap.add_argument("--light", type=float, default=1.6)
    ap.add_argument("--halted", action="store_true")
    args = ap.parse_args()
    out = os.path.join(BUILD, "preview")
    os.makedirs(out, exist_ok=True)
    worlds = [args.world] if args.world else [1, 2, 3, 4]
    for w in worlds:
        for zoom in (1, 2):
            im = compose(w, zoom, args.turn, args.scroll, args.light, args.halted)
            path = os.path.join(out, f"mock_World{w:02d}_{zoom}x.png")
            im.convert("RGB").save(path)
            print(path)


if __name__ == "__main__":
    main()
