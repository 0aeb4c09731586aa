#!/usr/bin/env python3
"""Contact sheets of the drawn frames, for looking at the art while working
on it: one PNG per sheet under art/build/preview/, every sprite on a dark and
a light checker, named, at 2x (or the zoom given).

    tools/art/preview.py [SHEET ...] [--zoom Z] [--only PREFIX]
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import BUILD, FRAMES  # noqa: E402

try:
    from PIL import Image, ImageDraw
except ImportError:
    sys.exit("preview.py needs Pillow (Debian package python3-pil)")


def checker(w, h, dark):
    a, b = ((38, 36, 44), (48, 46, 56)) if dark else ((200, 200, 205), (230, 230, 235))
    im = Image.new("RGB", (w, h), a)
    d = ImageDraw.Draw(im)
    for y in range(0, h, 8):
        for x in range(0, w, 8):
            if (x // 8 + y // 8) % 2:
                d.rectangle([x, y, x + 7, y + 7], fill=b)
    return im


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("sheets", nargs="*")
    ap.add_argument("--zoom", type=int, default=1)
    ap.add_argument("--only", default="")
    ap.add_argument("--cols", type=int, default=10)
    args = ap.parse_args()
    names = args.sheets or sorted(os.listdir(FRAMES))
    out_dir = os.path.join(BUILD, "preview")
    os.makedirs(out_dir, exist_ok=True)
    for sheet in names:
        with open(os.path.join(FRAMES, sheet, "manifest.json"), encoding="utf-8") as f:
            man = json.load(f)
        sprites = [s for s in man["sprites"] if s["name"].startswith(args.only)]
        if not sprites:
            continue
        cw = max(s["w"] for s in sprites) * 2 * args.zoom + 8
        ch = max(s["h"] for s in sprites) * 2 * args.zoom + 20
        cols = min(args.cols, len(sprites))
        rows = (len(sprites) + cols - 1) // cols
        sheet_im = Image.new("RGB", (cols * cw, rows * ch * 2), (20, 20, 24))
        d = ImageDraw.Draw(sheet_im)
        for i, s in enumerate(sprites):
            im = Image.open(os.path.join(FRAMES, sheet, s["png2x"])).convert("RGBA")
            if args.zoom != 1:
                im = im.resize((im.width * args.zoom, im.height * args.zoom), Image.NEAREST)
            for dark in (True, False):
                x = (i % cols) * cw
                y = (i // cols) * ch * 2 + (0 if dark else ch)
                bg = checker(im.width, im.height, dark).convert("RGBA")
                bg.alpha_composite(im)
                sheet_im.paste(bg.convert("RGB"), (x + 4, y + 4))
                if dark:
                    d.text((x + 4, y + ch - 14), s["name"][:18], fill=(230, 230, 230))
        path = os.path.join(out_dir, f"{sheet}{('_' + args.only) if args.only else ''}.png")
        sheet_im.save(path)
        print(path)


if __name__ == "__main__":
    main()
