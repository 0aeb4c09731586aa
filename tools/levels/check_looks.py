#!/usr/bin/env python3
"""Checks that the looks of the levels are images only, and that every image
they name is there.

Every level of world 1 is built once in each world's material (the frame, the
braces, the walls and the bars of worlds 1 to 4, with the back wall patterns):
all but the images of its objects must be what the world-1 build gives, so the
bodies, and every stored solution, stay the same whatever the world. A fixture
level with thin and slanted bars and two portal pairs checks those pieces. The
builds are written to a temporary folder and read by the game (`halt --check`),
which refuses a scene whose images do not exist. One line per fault; exit
status 1 if there is any.

    tools/levels/check_looks.py [--binary build/halt] [--resources resources]
"""
import argparse
import copy
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scenelib  # noqa: E402
import make_world1  # noqa: E402


def without_images(scene):
    out = copy.deepcopy(scene)
    for layer in out["layers"]:
        for o in layer["objects"]:
            o.pop("image", None)
    return out


def images_of(scene):
    return {o["image"] for layer in scene["layers"] for o in layer["objects"] if "image" in o}


def build(make, world):
    """A level function's level as it is built in `world`."""
    real = scenelib.world_of
    scenelib.world_of = lambda _name: world
    try:
        return make()
    finally:
        scenelib.world_of = real


def fixture(faults):
    """A level with the newer pieces, and a check that each builds what it says."""
    L = scenelib.Level("Halt_Lvl_W03_007.plhs")
    L.cell()
    thin = L.thin_bar(40, 100, 120, 100)
    ramp = L.slant(160, 150, 80, 30)
    pa, pb = L.portal_pair((60, 200), (200, 60))
    pc, pd = L.portal_pair((100, 60), (160, 200), rotation_a=90)
    L.hero(60, 80)
    L.spiral(190, 210)
    back = next(o for o in L.objects if o["name"] == "CellBack")
    if L.material != "Ice" or back["image"] != "Level/Cell_Back_Ice_3_256.png":
        faults.append(f"fixture: world 3 level 7 is built of {L.material} on {back['image']}")
    if thin["image"] != "Level/Ice_64x8.png" or (thin["width"], thin["height"]) != (80, 8):
        faults.append(f"thin_bar: {thin['image']} {thin['width']} x {thin['height']}, not Ice_64x8 80 x 8")
    if abs(ramp["width"] - 80) > 0.01 or ramp["height"] != 16 or abs(ramp["rotation"] - 30) > 0.01 \
            or (ramp["x"], ramp["y"]) != (160, 150):
        faults.append(f"slant: {ramp['width']} x {ramp['height']} at ({ramp['x']}, {ramp['y']}) "
                      f"turned {ramp['rotation']}, not 80 x 16 at (160, 150) turned 30")
    links = [(p["custom"]["values"]["portalSprite"], p["sheet"]["sprite"]) for p in (pa, pb, pc, pd)]
    if links != [(pb["name"], "PortalViolet"), (pa["name"], "PortalViolet"),
                 (pd["name"], "PortalAqua"), (pc["name"], "PortalAqua")]:
        faults.append(f"portal_pair: the pairs lead and look as {links}")
    if pd.get("rotation") != 90:
        faults.append("portal_pair: the second portal does not take the first one's turn")
    animations = [o["name"] for o in L.objects if o["name"] in ("HeroPortalIn", "HeroPortalOut")]
    if animations != ["HeroPortalIn", "HeroPortalOut"]:
        faults.append(f"portal_pair: passage animations {animations}")
    # A bar's body is the box of its picture: the ends of the slant lie 40 points either side.
    a = math.radians(30)
    ends = [(160 + s * 40 * math.cos(a), 150 + s * 40 * math.sin(a)) for s in (-1, 1)]
    shapes = scenelib.body_shapes(ramp, ramp["x"], ramp["y"], ramp["rotation"], 1, 1, {})
    if len(shapes) != 1 or any(shapes[0].distance(x, y) > 0.01 for x, y in ends):
        faults.append("slant: its body does not reach the two ends")
    return L


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--binary", default=None, help="the halt program (build/halt, or $HALT_BINARY)")
    ap.add_argument("--resources", default=os.path.join(scenelib.ROOT, "resources"))
    args = ap.parse_args(argv)
    if args.binary:
        scenelib.use_binary(args.binary)
    binary = scenelib.halt_binary()
    faults = []
    work = tempfile.mkdtemp(prefix="halt-looks-")
    try:
        # halt --check reads a file against the resource folder whose Levels
        # folder holds it: a folder of the builds with copies of the level
        # images and sheets (the game follows no link out of its folder).
        resources = os.path.abspath(args.resources)
        levels = os.path.join(work, "Levels")
        os.mkdir(levels)
        shutil.copytree(os.path.join(resources, "Images", "Level"), os.path.join(work, "Images", "Level"))
        for name in os.listdir(os.path.join(resources, "Images")):
            if name.startswith("LevelAnimations"):
                shutil.copy(os.path.join(resources, "Images", name), os.path.join(work, "Images", name))
        for name in os.listdir(os.path.join(resources, "Levels")):
            if name.endswith(".pshs"):
                shutil.copy(os.path.join(resources, "Levels", name), os.path.join(levels, name))
        files = []
        for n, make in enumerate(make_world1.LEVELS, 1):
            plain = build(make, 1).scene()
            for world in sorted(scenelib.WORLD_MATERIALS):
                level = build(make, world)
                scene = level.scene()
                if without_images(scene) != without_images(plain):
                    faults.append(f"level {n} in world {world}: more than the images differ from world 1")
                for img in images_of(scene):
                    if not os.path.exists(os.path.join(resources, "Images", img)):
                        faults.append(f"level {n} in world {world}: no image {img}")
                if n <= 4:
                    # Four levels a world cover every back wall pattern for the game's own check.
                    path = os.path.join(levels, f"Halt_Lvl_W{world:02d}_{n:03d}.plhs")
                    with open(path, "w") as f:
                        json.dump(scene, f)
                    files.append(path)
        path = os.path.join(levels, "Halt_Lvl_W03_007.plhs")
        pieces = fixture(faults).scene()
        for img in sorted(images_of(pieces)):
            if not os.path.exists(os.path.join(resources, "Images", img)):
                faults.append(f"the fixture of the newer pieces: no image {img}")
        with open(path, "w") as f:
            json.dump(pieces, f)
        files.append(path)
        r = subprocess.run([binary, "--check", *files], capture_output=True, text=True)
        if r.returncode != 0:
            faults += [line for line in (r.stdout + r.stderr).splitlines() if line.strip()] or \
                      [f"{binary} --check: exit status {r.returncode}"]
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for f in faults:
        print(f)
    if not faults:
        print(f"looks: {len(make_world1.LEVELS)} levels in {len(scenelib.WORLD_MATERIALS)} materials, images only")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
