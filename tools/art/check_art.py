#!/usr/bin/env python3
"""Checks the built art against what the game relies on: the sprites and
animations of the two sheet documents with their frame counts and frame
notifications, and every image under resources/Images/ with its @2x and -hd
variants at exactly twice its size. Prints one line per fault and exits 1 if
there is any.

    tools/art/check_art.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import RESOURCES  # noqa: E402

try:
    from PIL import Image
except ImportError:
    sys.exit("check_art.py needs Pillow (Debian package python3-pil)")

faults = []

# document -> sheet -> sprites that must exist, and animations:
# name -> (sprite shown before it plays or None, least frame count, {frame: user info})
NEEDS = {
    "SH_Hero.pshs": ("HeroAnimations", ["Lid_8", "Lid_8_halted", "Auge_1_Stand", "Halt_Button_Original", "Glimmer_1",
                                        "WhiteTouch"], {
        "HeroEyeAnim": ("Lid_8", 100, {}),
        "HeroExplodes": ("Auge_1_Stand", 2, {}),
        "HaltTheButton": ("Halt_Button_Original", 7, {5: {"notifHaltButton": "Halted"}}),
        "ButtonGlimmer": ("Glimmer_1", 2, {}),
    }),
    "SH_Level.pshs": ("LevelAnimations", ["Blob", "Spiral", "SpiralWhite", "TrapButton", "HeroPortalIn",
                                          "HeroPortalOut"], {
        "Laser_112": ("Laser_112", 36, {32: {"notifLaserLoop": 666}, 35: {"notifLaserLoop": 33}}),
        "Laser_224": ("Laser_224", 36, {32: {"notifLaserLoop": 666}, 35: {"notifLaserLoop": 33}}),
        "TrapButton": ("TrapButton", 2, {}),
        "HeroPortalIn": ("HeroPortalIn", 14, {}),
        "HeroPortalOut": ("HeroPortalOut", 14, {}),
        "HeroBlob": ("Blob", 2, {}),
    }),
}

# Plain images the game names itself, with their size in points.
IMAGES = {
    "_Particles/smoke": (128, 128), "_Particles/ParticleCup": (22, 27), "_Particles/HeroPooof": (16, 16),
    "_Particles/ParticleRingStart": (32, 32),
}
for w in range(1, 5):
    IMAGES[f"World{w:02d}/Licht"] = (512, 512)


def fault(msg):
    faults.append(msg)


def check_document(doc_name, sheet_name, sprites, anims):
    path = os.path.join(RESOURCES, "Levels", doc_name)
    try:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
    except (OSError, ValueError) as e:
        fault(f"{doc_name}: cannot read: {e}")
        return
    sheets = {s.get("name"): s for s in doc.get("sheets", [])}
    sheet = sheets.get(sheet_name)
    if sheet is None:
        fault(f"{doc_name}: no sheet {sheet_name}")
        return
    img = os.path.join(RESOURCES, "Images", sheet["image"])
    rects = {s["name"]: s["rect"] for s in sheet["sprites"]}
    try:
        w, h = Image.open(img).size
        for name, (x, y, rw, rh) in rects.items():
            if x + rw > w or y + rh > h:
                fault(f"{doc_name}: sprite {name} reaches outside {sheet['image']}")
    except OSError as e:
        fault(f"{doc_name}: {sheet['image']}: {e}")
    for s in sprites:
        if s not in rects:
            fault(f"{doc_name}: no sprite {s}")
    have = {a["name"]: a for a in sheet.get("animations", [])}
    for name, (first, count, infos) in anims.items():
        a = have.get(name)
        if a is None:
            fault(f"{doc_name}: no animation {name}")
            continue
        frames = [fr if isinstance(fr, dict) else {"sprite": fr} for fr in a["frames"]]
        if len(frames) < count:
            fault(f"{doc_name}: {name} has {len(frames)} frames, needs {count}")
        if first and first in rects and frames and rects[frames[0]["sprite"]] != rects[first]:
            fault(f"{doc_name}: {name} frame 1 does not show {first}")
        for i, fr in enumerate(frames, start=1):
            want = infos.get(i)
            got = fr.get("userInfo")
            if want != got and (want or got):
                fault(f"{doc_name}: {name} frame {i} carries {got}, expected {want}")
            if fr["sprite"] not in rects:
                fault(f"{doc_name}: {name} frame {i} names missing sprite {fr['sprite']}")


def check_images():
    root = os.path.join(RESOURCES, "Images")
    plain = []
    for d, _, files in os.walk(root):
        for f in files:
            if f.endswith(".png") and not f.endswith("@2x.png") and not f.endswith("-hd.png"):
                plain.append(os.path.relpath(os.path.join(d, f), root)[:-4])
    for rel in sorted(plain):
        base = os.path.join(root, rel)
        w, h = Image.open(base + ".png").size
        for suffix in ("@2x", "-hd"):
            try:
                w2, h2 = Image.open(base + suffix + ".png").size
            except OSError:
                fault(f"Images/{rel}: no {suffix} variant")
                continue
            if (w2, h2) != (2 * w, 2 * h):
                fault(f"Images/{rel}{suffix}: {w2}x{h2}, expected {2 * w}x{2 * h}")
        if rel in IMAGES and IMAGES[rel] != (w, h):
            fault(f"Images/{rel}: {w}x{h}, expected {IMAGES[rel][0]}x{IMAGES[rel][1]}")
    for rel in IMAGES:
        if rel not in plain:
            fault(f"Images/{rel}: missing")
    return len(plain)


def main():
    for doc, (sheet, sprites, anims) in NEEDS.items():
        check_document(doc, sheet, sprites, anims)
    count = check_images()
    for f in faults:
        print("check_art:", f)
    if faults:
        sys.exit(1)
    print(f"check_art: 2 sheet documents and {count} images (each with @2x and -hd) as the game needs them")


if __name__ == "__main__":
    main()
