#!/usr/bin/env python3
"""Packs the drawn frames of every sheet (art/build/frames/<Sheet>/, written by
make_hero_sheet.py and make_level_sheet.py) into sheet images and sprite
sheet documents:

    resources/Images/<Sheet>.png, <Sheet>@2x.png, <Sheet>-hd.png
    resources/Levels/<document>.pshs

One layout in points serves both sizes: a sprite's rectangle is given in
pixels of the plain-size image, and the @2x / -hd image holds the same
layout at twice the size. Identical drawings share one rectangle. A packed
copy of every manifest is kept in art/build/sheets/ for inspection.

    tools/art/pack_sheets.py [--check]     (--check: verify, write nothing)
"""
import hashlib
import json
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import BUILD, FRAMES, RESOURCES  # noqa: E402

try:
    from PIL import Image
except ImportError:
    sys.exit("pack_sheets.py needs Pillow (Debian package python3-pil)")

PAD = 2                 # points between rectangles, so filtering never bleeds
WIDTHS = (256, 384, 512, 640, 768, 1024)
MAX_2X = 4096           # largest side of a @2x sheet image


def fail(msg):
    sys.exit(f"pack_sheets: {msg}")


def shelf_pack(boxes, width):
    """boxes: [(key, w, h)] -> ({key: (x, y)}, height). Tallest first, rows left to right."""
    order = sorted(boxes, key=lambda b: (-b[2], -b[1], b[0]))
    pos = {}
    x = y = PAD
    row_h = 0
    for key, w, h in order:
        if w + 2 * PAD > width:
            return None, None
        if x + w + PAD > width:
            x = PAD
            y += row_h + PAD
            row_h = 0
        pos[key] = (x, y)
        x += w + PAD
        row_h = max(row_h, h)
    return pos, y + row_h + PAD


def best_layout(boxes):
    best = None
    for width in WIDTHS:
        pos, height = shelf_pack(boxes, width)
        if pos is None or max(width, height) * 2 > MAX_2X or height > 2 * width:
            continue
        score = (width * height, abs(width - height))
        if best is None or score < best[0]:
            best = (score, width, height, pos)
    if best is None:
        fail("the frames do not fit in a sheet of " + str(MAX_2X) + " pixels at @2x")
    return best[1], best[2], best[3]


def save_png(im, path):
    """Sheets are saved with a palette of 256 colours and alpha (libimagequant,
    dithered): a quarter of the size, and nothing to see at play size."""
    q = im.quantize(colors=256, method=Image.Quantize.LIBIMAGEQUANT, dither=Image.Dither.FLOYDSTEINBERG)
    q.save(path, optimize=True)


def dump_document(doc):
    """The document as JSON with one sprite and one animation frame a line."""
    sh = doc["sheets"][0]
    lines = ['{', ' "version": 1,', ' "sheets": [', '  {',
             f'   "name": {json.dumps(sh["name"])},', f'   "image": {json.dumps(sh["image"])},', '   "sprites": [']
    lines += [f'    {json.dumps(s)}' + ("," if i + 1 < len(sh["sprites"]) else "") for i, s in enumerate(sh["sprites"])]
    lines += ['   ],', '   "animations": [']
    for ai, a in enumerate(sh["animations"]):
        lines.append(f'    {{"name": {json.dumps(a["name"])}, "frameMs": {json.dumps(a["frameMs"])}, '
                     f'"loop": {json.dumps(a["loop"])}, "frames": [')
        lines += [f'      {json.dumps(fr)}' + ("," if i + 1 < len(a["frames"]) else "") for i, fr in enumerate(a["frames"])]
        lines.append('    ]}' + ("," if ai + 1 < len(sh["animations"]) else ""))
    lines += ['   ]', '  }', ' ]', '}']
    text = "\n".join(lines) + "\n"
    if json.loads(text) != doc:
        fail("internal: the document text does not read back as written")
    return text


def load_manifest(sheet_dir):
    path = os.path.join(sheet_dir, "manifest.json")
    try:
        with open(path, encoding="utf-8") as f:
            man = json.load(f)
    except (OSError, ValueError) as e:
        fail(f"cannot read {path}: {e}")
    for key in ("sheet", "document", "sprites", "animations"):
        if key not in man:
            fail(f"{path}: missing {key}")
    return man


def pack(sheet_dir, check):
    man = load_manifest(sheet_dir)
    name = man["sheet"]
    # unique pictures by pixel content of both sizes
    pictures = {}            # digest -> (w, h, im1, im2)
    sprite_pic = {}
    for s in man["sprites"]:
        p1 = os.path.join(sheet_dir, s["png"])
        p2 = os.path.join(sheet_dir, s["png2x"])
        try:
            im1 = Image.open(p1).convert("RGBA")
            im2 = Image.open(p2).convert("RGBA")
        except OSError as e:
            fail(f"{name}: sprite {s['name']}: {e}")
        if im1.size != (s["w"], s["h"]) or im2.size != (2 * s["w"], 2 * s["h"]):
            fail(f"{name}: sprite {s['name']} is {im1.size} / {im2.size}, expected {s['w']}x{s['h']} and twice that")
        digest = hashlib.sha1(im1.tobytes() + im2.tobytes() + bytes(str(im1.size), "ascii")).hexdigest()
        pictures.setdefault(digest, (s["w"], s["h"], im1, im2))
        sprite_pic[s["name"]] = digest
    width, height, pos = best_layout([(k, v[0], v[1]) for k, v in pictures.items()])
    sheet1 = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    sheet2 = Image.new("RGBA", (2 * width, 2 * height), (0, 0, 0, 0))
    for key, (w, h, im1, im2) in pictures.items():
        x, y = pos[key]
        sheet1.paste(im1, (x, y))
        sheet2.paste(im2, (2 * x, 2 * y))

    sprites = []
    for s in man["sprites"]:
        x, y = pos[sprite_pic[s["name"]]]
        sprites.append({"name": s["name"], "rect": [x, y, s["w"], s["h"]]})
    animations = []
    for a in man["animations"]:
        frames = [fr["sprite"] if "userInfo" not in fr else {"sprite": fr["sprite"], "userInfo": fr["userInfo"]}
                  for fr in a["frames"]]
        animations.append({"name": a["name"], "frameMs": a["frameMs"], "loop": a["loop"], "frames": frames})
    doc = {"version": 1, "sheets": [{"name": name, "image": name + ".png", "sprites": sprites, "animations": animations}]}

    img_base = os.path.join(RESOURCES, "Images", name)
    doc_path = os.path.join(RESOURCES, "Levels", man["document"])
    if check:
        for suffix in (".png", "@2x.png", "-hd.png"):
            if not os.path.exists(img_base + suffix):
                fail(f"{name}: {img_base + suffix} is missing")
        with open(doc_path, encoding="utf-8") as f:
            if json.load(f) != doc:
                fail(f"{doc_path} is out of date; run tools/build-art.sh")
        print(f"{name}: up to date")
        return
    os.makedirs(os.path.dirname(img_base), exist_ok=True)
    os.makedirs(os.path.dirname(doc_path), exist_ok=True)
    save_png(sheet1, img_base + ".png")
    save_png(sheet2, img_base + "@2x.png")
    shutil.copyfile(img_base + "@2x.png", img_base + "-hd.png")
    with open(doc_path, "w", encoding="utf-8") as f:
        f.write(dump_document(doc))
    os.makedirs(os.path.join(BUILD, "sheets"), exist_ok=True)
    with open(os.path.join(BUILD, "sheets", name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"manifest": man, "layout": {k: list(v) for k, v in pos.items()}, "size": [width, height]}, f, indent=1)
    print(f"{name}: {len(sprites)} sprites in {len(pictures)} rectangles, {width}x{height} "
          f"(@2x {2 * width}x{2 * height}), {len(animations)} animations -> {os.path.relpath(doc_path, RESOURCES)}")


def main():
    check = "--check" in sys.argv[1:]
    if not os.path.isdir(FRAMES):
        fail(f"no frames under {FRAMES}; run the make_*_sheet.py generators first")
    sheets = sorted(d for d in os.listdir(FRAMES) if os.path.isfile(os.path.join(FRAMES, d, "manifest.json")))
    if not sheets:
        fail(f"no sheet manifests under {FRAMES}")
    for d in sheets:
        pack(os.path.join(FRAMES, d), check)


if __name__ == "__main__":
    main()
