#!/usr/bin/env python3
"""The four world backgrounds (ParallaxWorldww.plhs) and world start scenes
(Halt_Lvl_Www_000.plhs), from the strip layout in art/worlds-layout.json."""
import json
import os

from scenelib import LEVELS, ROOT

layout = json.load(open(os.path.join(ROOT, "art", "worlds-layout.json")))


def background(world):
    folder = f"World{world:02d}"
    strips = []
    for s in layout["strips"]:
        # Copies side by side wrap around a span of all of them, so the screen
        # is always covered while the strip scrolls.
        for copy, x in enumerate(layout["copiesAtX"]):
            strips.append({"name": f"{s['image']}_{copy + 1}", "image": f"{folder}/{s['image']}.png",
                           "width": s["width"], "height": s["height"], "x": x, "y": s["y"],
                           "parallaxRatio": s["parallaxRatio"]})
    light = layout["light"]
    return {
        "version": 1,
        "background": {"color": [0, 0, 0]},
        "layers": [{
            "name": "MAIN_LAYER",
            "objects": [
                {"type": "parallax", "name": "Parallax_1", "speed": 0, "direction": "left",
                 "wrap": layout["wrap"], "paused": True, "objects": strips},
                {"name": "Licht", "image": f"{folder}/{light['image']}.png", "width": light["width"],
                 "height": light["height"], "x": light["x"], "y": light["y"],
                 "anchor": light["anchor"],
                 "blend": layout["lightBlend"][folder]},
            ],
        }],
    }


def start_scene(world):
    # Kept loaded, hidden, while its world is the current one.
    return {"version": 1, "background": {"color": [0, 0, 0]},
            "layers": [{"name": "MAIN_LAYER", "objects": [
                {"name": f"WorldStart_{world:02d}", "image": f"World{world:02d}/Top.png", "width": 512,
                 "height": 64, "x": 160, "y": 32}]}]}


if __name__ == "__main__":
    for w in range(1, 5):
        for name, scene in ((f"ParallaxWorld{w:02d}.plhs", background(w)), (f"Halt_Lvl_W{w:02d}_000.plhs", start_scene(w))):
            path = os.path.join(LEVELS, name)
            with open(path, "w") as f:
                json.dump(scene, f, indent=1)
                f.write("\n")
            print(path)
