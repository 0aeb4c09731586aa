"""Shared helpers of the art generators: SVG documents, colours, seeded noise,
rasterising with rsvg-convert, and the frame collections that pack_sheets.py
turns into sprite sheets.

Every generator is deterministic: the same script writes the same SVG text, so
a rebuild only changes the images whose drawing code changed.
"""
import hashlib
import json
import math
import os
import random
import shutil
import subprocess
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "art")
ART_IMAGES = os.path.join(ART, "Images")
BUILD = os.path.join(ART, "build")
FRAMES = os.path.join(BUILD, "frames")
RESOURCES = os.path.join(ROOT, "resources")

# The game's palette: dark stone and steel lit by warm lamps; hazards red and
# orange, the exit gold, every device in a colour of its own.
PAL = {
    "ink": "#17151b",          # outlines
    "stone": "#4a4d57", "stone_hi": "#6d717d", "stone_lo": "#2c2e35", "mortar": "#1b1c21",
    "steel": "#7d8894", "steel_hi": "#c3ccd6", "steel_lo": "#3b424b",
    "warm": "#ffc46b", "warm_hi": "#ffe7b0",
    "hero": "#fbf1dc", "hero_mid": "#ecd9b4", "hero_lo": "#b89a72", "stripe": "#4b4756",
    "iris": "#3aa7c9", "iris_lo": "#1d5f80",
    "red": "#e8383d", "red_hi": "#ff8a7a", "red_lo": "#8c1420", "orange": "#ff8a1f",
    "gold": "#ffd43b", "gold_hi": "#fff3bf", "gold_lo": "#e08a00",
    "pill": "#ff5fa2", "pill_lo": "#b02a67",
    "lime": "#9be33a", "lime_lo": "#4d8a16",
    "field": "#4dabf7", "field_hi": "#d0ebff",
    "violet": "#a06bff", "violet_hi": "#e5d8ff", "violet_lo": "#4b2596",
    "aqua": "#2ee6d6", "aqua_hi": "#ccfff9", "aqua_lo": "#0b7c80",
    "ghost": "#e9e4ff", "ghost_lo": "#9a8fd1",
    "frost": "#a5d8ff", "frost_hi": "#e7f5ff",
}


def n(v):
    """A number as short SVG text."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{n(w)}" height="{n(h)}" '
            f'viewBox="0 0 {n(w)} {n(h)}">{d}{body}</svg>\n')


def lin(id_, stops, x1=0, y1=0, x2=0, y2=1, units=None):
    u = f' gradientUnits="{units}"' if units else ""
    s = "".join(_stop(st) for st in stops)
    return f'<linearGradient id="{id_}" x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}"{u}>{s}</linearGradient>'


def rad(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
    u = f' gradientUnits="{units}"' if units else ""
    f = ""
    if fx is not None:
        f = f' fx="{n(fx)}" fy="{n(fy)}"'
    s = "".join(_stop(st) for st in stops)
    return f'<radialGradient id="{id_}" cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"{f}{u}>{s}</radialGradient>'


def _stop(st):
    off, col = st[0], st[1]
    op = st[2] if len(st) > 2 else 1
    o = f' stop-opacity="{n(op)}"' if op != 1 else ""
    return f'<stop offset="{n(off)}" stop-color="{col}"{o}/>'


def blur(id_, sd, extra=0.5):
    e = n(-extra)
    s = n(1 + 2 * extra)
    return (f'<filter id="{id_}" x="{e}" y="{e}" width="{s}" height="{s}">'
            f'<feGaussianBlur stdDeviation="{n(sd)}"/></filter>')


def mix(c1, c2, t):
    """Blend two #rrggbb colours, t = 0 gives c1."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))


def jitter(col, rng, amount):
    """A colour moved by up to `amount` (0..1) towards black or white."""
    t = rng.uniform(-amount, amount)
    return mix(col, "#ffffff", t) if t > 0 else mix(col, "#000000", -t)


def star(cx, cy, r_out, r_in, points=4, rot=0.0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / points - 90)
        pts.append(f"{n(cx + r * math.cos(a))},{n(cy + r * math.sin(a))}")
    return "M" + " L".join(pts) + "Z"


def rng(seed):
    return random.Random(seed)


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write_image_svg(rel, text):
    """An image source under art/Images/; tools/build-art.sh rasterises it to
    resources/Images/ at 1x, @2x and -hd."""
    write_text(os.path.join(ART_IMAGES, rel + ".svg"), text)


def rasterise(svg_path, png_path, zoom):
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    subprocess.run(["rsvg-convert", "-z", str(zoom), svg_path, "-o", png_path], check=True)


class Sheet:
    """The frames of one sprite sheet, drawn as SVG and rasterised at 1x and 2x.

    Frames are named sprites of the sheet; identical drawings are stored once
    and the packer gives them one rectangle. Animations list sprite names with
    a duration in milliseconds and the frame's user info (the frame
    notification the game listens for)."""

    def __init__(self, name, document):
        self.name = name
        self.document = document
        self.dir = os.path.join(FRAMES, name)
        self.frames = {}       # sprite name -> {"w", "h", "key"}
        self.drawings = {}     # key -> svg text
        self.animations = []

    def frame(self, name, w, h, text):
        if name in self.frames:
            raise ValueError(f"{self.name}: sprite {name} drawn twice")
        key = hashlib.sha1(text.encode()).hexdigest()[:16]
        self.drawings[key] = text
        self.frames[name] = {"w": w, "h": h, "key": key}
        return name

    def animation(self, name, sprites, ms, loop="forever", user_info=None):
        """sprites: the frames in order, by sprite name; ms: the time each frame
        shows; loop: "forever" or "once"; user_info: {frame number (from 1):
        {key: value}}, the frame notifications the game listens for."""
        user_info = user_info or {}
        out = []
        for i, sprite in enumerate(sprites, start=1):
            if sprite not in self.frames:
                raise ValueError(f"{self.name}: animation {name} names unknown sprite {sprite}")
            entry = {"sprite": sprite}
            if i in user_info:
                entry["userInfo"] = user_info[i]
            out.append(entry)
        bad = [k for k in user_info if not 1 <= k <= len(sprites)]
        if bad:
            raise ValueError(f"{self.name}: animation {name} has user info on missing frames {bad}")
        if loop not in ("forever", "once"):
            raise ValueError(f"{self.name}: animation {name}: loop must be forever or once")
        self.animations.append({"name": name, "frameMs": ms, "loop": loop, "frames": out})

    def finish(self):
        if os.path.isdir(self.dir):
            shutil.rmtree(self.dir)
        os.makedirs(self.dir)
        jobs = []
        for key, text in self.drawings.items():
            path = os.path.join(self.dir, key + ".svg")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            jobs.append((path, os.path.join(self.dir, key + ".png"), 1))
            jobs.append((path, os.path.join(self.dir, key + "@2x.png"), 2))
        with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
            list(pool.map(lambda j: rasterise(*j), jobs))
        manifest = {
            "sheet": self.name,
            "document": self.document,
            "sprites": [
                {"name": k, "w": v["w"], "h": v["h"],
                 "png": v["key"] + ".png", "png2x": v["key"] + "@2x.png"}
                for k, v in self.frames.items()
            ],
            "animations": self.animations,
        }
        with open(os.path.join(self.dir, "manifest.json"), "w", encoding="utf-8") as f:
            json.dump(manifest, f, indent=1)
        print(f"{self.name}: {len(self.frames)} sprites, {len(self.drawings)} drawings, "
              f"{len(self.animations)} animations")
