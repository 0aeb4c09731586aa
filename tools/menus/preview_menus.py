#!/usr/bin/env python3
"""Pictures of the menu screens as the player sees them, for looking at the
menus while working on them: each scene of resources/Levels/Menu*.plhs drawn
at 2x with its layer at rest, over the dark menu background with a little
smoke (the results screen over a world), with sample captions where the game
writes them (Cherry Bomb, white; times small and grey). One PNG per screen
under art/build/preview/menus/ and an overview of them all.

    tools/menus/preview_menus.py [--lang en|de] [--world N] [--frame 2]

--frame 2 shows every button pressed. Needs Pillow (python3-pil).
"""
import argparse
import json
import os
import re
import subprocess
import sys

try:
    from PIL import Image, ImageDraw, ImageFont
except ImportError:
    sys.exit("preview_menus.py needs Pillow (Debian package python3-pil)")

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "resources")
OUT = os.path.join(ROOT, "art", "build", "preview", "menus")
Z = 2


def font_file(pattern, fallback):
    try:
        out = subprocess.run(["fc-match", "-f", "%{file}", pattern], capture_output=True, text=True, check=True).stdout
        return out or fallback
    except (OSError, subprocess.CalledProcessError):
        return fallback


CAPTION_FONT = font_file("Cherry Bomb", "/usr/share/fonts/opentype/cherrybomb/CherryBomb-Regular.otf")
TIME_FONT = font_file("Arial", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")


def strings(lang):
    with open(os.path.join(RES, f"language_{lang}.xml"), encoding="utf-8") as f:
        return dict(re.findall(r'<string name="([^"]+)">([^<]*)</string>', f.read()))


class Sheets:
    def __init__(self):
        self.docs = {}
        self.images = {}

    def frame(self, doc, sheet, sprite, frame_no=None, anim=None):
        if doc not in self.docs:
            with open(os.path.join(RES, "Levels", doc), encoding="utf-8") as f:
                self.docs[doc] = json.load(f)
        sh = next(s for s in self.docs[doc]["sheets"] if s["name"] == sheet)
        if anim and frame_no:
            a = next(a for a in sh["animations"] if a["name"] == anim)
            fr = a["frames"][min(frame_no, len(a["frames"])) - 1]
            sprite = fr["sprite"] if isinstance(fr, dict) else fr
        rect = next(s["rect"] for s in sh["sprites"] if s["name"] == sprite)
        img = self.image(sh["image"])
        x, y, w, h = rect
        return img.crop((x * Z, y * Z, (x + w) * Z, (y + h) * Z))

    def image(self, name):
        if name not in self.images:
            base, ext = os.path.splitext(name)
            self.images[name] = Image.open(os.path.join(RES, "Images", f"{base}@2x{ext}")).convert("RGBA")
        return self.images[name]


def menu_background(world=None):
    if world:
        im = Image.new("RGBA", (320 * Z, 480 * Z), (0, 0, 0, 255))
        folder = os.path.join(RES, "Images", f"World{world:02d}")
        for name, y in (("Back", 0), ("Mid", 0), ("Top", 0), ("Floor", 352)):
            strip = Image.open(os.path.join(folder, f"{name}@2x.png")).convert("RGBA")
            im.alpha_composite(strip.crop((0, 0, 320 * Z, strip.height)), (0, y * Z))
        return im
    im = Image.new("RGBA", (320 * Z, 480 * Z), (0, 0, 0, 255))
    smoke = Image.open(os.path.join(RES, "Images", "_Particles", "smoke@2x.png")).convert("RGBA")
    for (x, y, s, a) in ((60, 140, 3.2, 0.22), (250, 300, 3.8, 0.2), (120, 420, 2.8, 0.18), (280, 80, 2.4, 0.16)):
        p = smoke.resize((int(smoke.width * s / 2), int(smoke.height * s / 2)))
        alpha = p.getchannel("A").point(lambda v: int(v * a))
        p.putalpha(alpha)
        im.alpha_composite(p, (int(x * Z - p.width / 2), int(y * Z - p.height / 2)))
    return im


def draw_scene(path, sheets, lang, frame_no, world, layer_x=0):
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    name = os.path.basename(path)
    over = name == "MenuOver.plhs"
    width = 320 * (3 if name == "MenuComics.plhs" else 1)
    bg = menu_background(world if over else None)
    canvas = Image.new("RGBA", (width * Z, 480 * Z), (0, 0, 0, 255))
    for i in range(width // 320):
        canvas.alpha_composite(bg, (i * 320 * Z, 0))
    layer = next(l for l in scene["layers"] if l["name"] == "MAIN_LAYER")
    placed = {}
    for obj in layer["objects"]:
        if "sheet" in obj:
            s = obj["sheet"]
            anim = obj.get("animation", {}).get("name")
            im = sheets.frame(s["document"], s["sheet"], s["sprite"], frame_no if anim else None, anim)
        else:
            im = sheets.image(obj["image"]).resize((int(obj["width"] * Z), int(obj["height"] * Z)), Image.LANCZOS)
        ax, ay = obj.get("anchor", [0.5, 0.5])
        x = (obj["x"] + layer_x) * Z - im.width * ax
        y = obj["y"] * Z - im.height * ay
        canvas.alpha_composite(im, (round(x), round(y)))
        placed[obj["name"]] = (obj["x"] + layer_x, obj["y"], obj.get("tag", 0))
    captions(ImageDraw.Draw(canvas), placed, strings(lang), name)
    return canvas


def captions(d, placed, st, scene):
    """The captions as the game places them (sample values for times)."""
    f16 = ImageFont.truetype(CAPTION_FONT, 16 * Z)
    f14 = ImageFont.truetype(CAPTION_FONT, 14 * Z)
    t10 = ImageFont.truetype(TIME_FONT, 10 * Z)
    white, grey = (255, 255, 255, 255), (200, 200, 200, 255)

    def text(x, y, s, font=f16, anchor="rm", fill=white):
        d.text((x * Z, y * Z), s, font=font, anchor=anchor, fill=fill)

    right78 = {"ButtonMenuMainStart": "play", "ButtonMenuMainHelp": "help", "ButtonMenuMainSettings": "options",
               "ButtonMenuSettingsAchievements": "achievements", "ButtonMenuSettingsMusic": "sfx on",
               "ButtonMenuSettingsCredits": "credits", "ButtonMenuSettingsReset": "reset game",
               "ButtonMenuSettingsLanguage": "language"}
    for name, (x, y, tag) in placed.items():
        if name in right78:
            text(x + 78, y, st[right78[name]])
        elif name == "ButtonMenuMainApps":
            text(x + 78, y, "HALT! 2")
        elif name == "ButtonMenuSettingsGooglePlus":
            text(x + 48, y, st["log in"])
        elif name.startswith("ButtonMenuChooseWorld0"):
            text(x + 53, y - 36, st["world" + name[-2:]])
            text(x + 36, y - 6, "0:41:07" if name.endswith("1") else "-:--:--", t10, "mm", grey)
        elif name == "ButtonMenuChooseWorldBonusLevels":
            text(x + 62, y, st["bonus levels"])
        elif name == "ButtonMenuAboutTarnwick":
            text(x + 5, y - 2, st["tarnwick domain"], anchor="mm")
        elif name == "ButtonMenuChoosePrisonGameCenter":
            text(x + 72, y, st["leaderboards"])
        elif re.match(r"ButtonMenuChoosePrison\D*\d", name):
            level = int(re.search(r"\d+", name).group())
            open_ = level <= 7
            text(x + 8, y - 6, f"{level:02d}", anchor="mm", fill=white if open_ else (128, 128, 128, 255))
            text(x + 4, y + 10, ("01:27" if level < 7 else "--:--") if open_ else "--:--", t10, "mm",
                 (140, 140, 140, 255) if open_ else (128, 128, 128, 255))
        elif name.startswith("ButtonMenuComicsText"):
            wrapped = wrap(st["comicText" + name[-1]], f14, 220 * Z)
            d.multiline_text((x * Z, y * Z), wrapped, font=f14, anchor="mm", align="center", fill=white)
    if scene == "MenuAbout.plhs":
        for i in range(1, 14):
            y = 68 + 16 * i + 7 * ((i - 1) // 2) + (2 if i == 13 else 0)
            text(160, y, st[f"credits text {i}"], f14, "mm", white if i % 2 else (0, 0, 0, 255))
    if scene == "MenuOver.plhs":
        text(160, 96, "0:27 - " + st["new record!"], anchor="mm")


def wrap(s, font, width):
    lines, line = [], ""
    for word in s.split():
        trial = (line + " " + word).strip()
        if font.getlength(trial) <= width or not line:
            line = trial
        else:
            lines.append(line)
            line = word
    lines.append(line)
    return "\n".join(lines)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--lang", default="en")
    ap.add_argument("--world", type=int, default=1)
    ap.add_argument("--frame", type=int, default=1)
    ap.add_argument("scenes", nargs="*")
    args = ap.parse_args()
    os.makedirs(OUT, exist_ok=True)
    sheets = Sheets()
    names = args.scenes or sorted(f for f in os.listdir(os.path.join(RES, "Levels")) if f.startswith("Menu"))
    shots = []
    for name in names:
        im = draw_scene(os.path.join(RES, "Levels", name), sheets, args.lang, args.frame, args.world)
        out = os.path.join(OUT, f"{name[:-5]}_{args.lang}.png")
        im.convert("RGB").save(out)
        shots.append((name, im))
        print(out)
    # overview at 1x
    single = [(n_, im.resize((im.width // Z, im.height // Z), Image.LANCZOS)) for n_, im in shots]
    cols = 6
    rows = [single[i:i + cols] for i in range(0, len(single), cols)]
    wide = max(sum(im.width + 6 for _, im in r) for r in rows)
    sheet = Image.new("RGB", (wide, len(rows) * 486), (30, 30, 34))
    for ri, r in enumerate(rows):
        x = 0
        for _, im in r:
            sheet.paste(im.convert("RGB"), (x, ri * 486))
            x += im.width + 6
    out = os.path.join(OUT, f"all_{args.lang}_f{args.frame}.png")
    sheet.save(out)
    print(out)


if __name__ == "__main__":
    main()
