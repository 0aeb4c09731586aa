#!/usr/bin/env python3
"""Checks every scene file of resources/Levels before the game ever loads it.

For every .plhs file: the JSON shape of the fields the game reads (layers,
objects, images and sheet frames that exist, bodies, shapes, paths, custom
property records of the game's six classes). For every level scene
(Halt_Lvl_Www_0ll.plhs with ll from 001): the layer "MAIN_LAYER" with exactly
one "Spiral" carrying LevelParameter, one "SpiralWhite" and one "Blob" with a
body; LaserParameter on every laser, TrapButton on every trap button,
ForceField on every force field, TargetPortal on every portal naming a sprite of
the same level; "HeroPortalIn" and "HeroPortalOut" where there are portals;
every name in a trap button's lists present in the level. And the turning rule:
the cell is closed around the centre (128, 128), every place the hero's centre
can reach (through free space and portals) keeps the whole hero within the
cell's reach of the centre, the hero starts clear of every wall, and no object
the hero can touch lies outside the cell.

For every .pshs file: sheets, sprites and animation frames that exist.

    tools/check_levels.py                 # all of resources/Levels
    tools/check_levels.py --quiet FILE... # only these files, faults only

Prints per level the objects it uses. Exit status 1 when anything is wrong,
with one line per fault naming the file and the object.
"""
import argparse
import json
import math
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
import scenelib  # noqa: E402
from scenelib import (FORCE_FIELD, HERO, HERO_RADIUS, HOSTILE, LASER, PILL, PILL_DOOR, PORTAL,  # noqa: E402
                      SPIRAL, TRAP_BUTTON)

LEVEL_FILE = re.compile(r"^Halt_Lvl_W(\d\d)_0(\d\d)\.plhs$")
VARIANTS = ("", "@2x", "-hd", "@3x", "@4x")
CENTRE = (128.0, 128.0)
# The braced cell (scenelib.Level.cell) puts its inner faces 112 points from the
# centre at the sides and 128 at the corners; where they meet, a point of the
# frame stands 131.5 points out. Nothing the hero touches may stand farther.
REACH = 132.0
# The hero's centre keeps its radius from every wall, so in the cell's corners it
# stays within 119 points of the centre; a level whose free space lets it go
# farther has a hole or an open side.
HERO_CENTRE_REACH = REACH - HERO_RADIUS - 1.0
# Openings this wide (points) let the hero in but not through: he wedges.
WEDGE = (2 * HERO_RADIUS - 2.0, 2 * HERO_RADIUS + 2.5)

CLASSES = {
    "LevelParameter": {"paramStartLevelPhysicsOffscreen": "flag", "paramNoOfHalts": "number"},
    "TrapButton": {"isPressed": "flag", "pathStartSprites": "list", "pathPauseSprites": "list",
                   "resetTrapButtons": "list", "setTrapButtons": "list", "laserStart": "list",
                   "laserStop": "list", "turn180": "list"},
    "LaserParameter": {"delayTime": "number", "beamTime": "number", "chargeTime": "number"},
    "MassiveGhost": {"isGhost": "flag", "ghostSpeed": "number", "doRotation": "number", "gravityOff": "flag"},
    "ForceField": {"speed": "number", "magnetic": "flag"},
    "TargetPortal": {"portalSprite": "string"},
}
TAG_CLASS = {LASER: "LaserParameter", TRAP_BUTTON: "TrapButton", FORCE_FIELD: "ForceField", PORTAL: "TargetPortal"}
TAG_NAMES = {1: "hero", 3: "spiral", HOSTILE: "hostile", LASER: "laser", TRAP_BUTTON: "trap button",
             PILL: "pill", PILL_DOOR: "pill door", FORCE_FIELD: "force field", PORTAL: "portal"}

COMMON = {"name", "type", "x", "y", "rotation", "scaleX", "scaleY", "alpha", "visible"}
SPRITE = COMMON | {"tag", "image", "width", "height", "sheet", "anchor", "blend", "animation", "body", "path",
                   "custom"}
BODY = {"type", "shapes", "density", "friction", "bounce", "sensor", "fixedRotation", "gravityScale", "bullet",
        "linearDamping", "angularDamping", "active"}
SHAPE = {"circle": {"radius", "x", "y"}, "box": {"width", "height", "x", "y", "angle"},
         "polygon": {"points"}, "chain": {"points", "loop"}}
SHAPE_COMMON = {"type", "density", "friction", "bounce", "sensor"}


def is_num(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool) and math.isfinite(v)


def is_point(p):
    return isinstance(p, list) and len(p) == 2 and all(is_num(c) for c in p)


class Report:
    def __init__(self):
        self.faults = []

    def fault(self, file, obj, problem):
        self.faults.append(f"{file}: {obj}: {problem}" if obj else f"{file}: {problem}")


# ---------------------------------------------------------------- sheet documents
def read_json(path, report, name):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except OSError as e:
        report.fault(name, "", f"cannot be read: {e.strerror}")
    except ValueError as e:
        report.fault(name, "", f"is not valid JSON: {e}")
    return None


def image_exists(images_dir, name):
    if not isinstance(name, str) or not name or name.startswith("/") or ".." in name.split("/"):
        return False
    root, ext = os.path.splitext(name)
    return any(os.path.isfile(os.path.join(images_dir, root + v + ext)) for v in VARIANTS)


def check_sheet_document(path, images_dir, report):
    """Answers {sheet: {"sprites": set, "animations": set}} of a .pshs file."""
    name = os.path.basename(path)
    doc = read_json(path, report, name)
    out = {}
    if doc is None:
        return out
    if not isinstance(doc, dict) or not isinstance(doc.get("sheets"), list) or not doc["sheets"]:
        report.fault(name, "", "needs a non-empty list 'sheets'")
        return out
    for i, sheet in enumerate(doc["sheets"]):
        where = f"sheet {i + 1}"
        if not isinstance(sheet, dict) or not isinstance(sheet.get("name"), str):
            report.fault(name, where, "needs a name")
            continue
        where = f"sheet '{sheet['name']}'"
        if not image_exists(images_dir, sheet.get("image")):
            report.fault(name, where, f"image '{sheet.get('image')}' does not exist")
        sprites = [s.get("name") for s in sheet.get("sprites", []) if isinstance(s, dict)]
        if not sprites:
            report.fault(name, where, "has no sprites")
        for s in sheet.get("sprites", []):
            rect = s.get("rect") if isinstance(s, dict) else None
            if not (isinstance(rect, list) and len(rect) == 4 and all(isinstance(c, int) for c in rect)):
                report.fault(name, f"{where}, sprite '{s.get('name') if isinstance(s, dict) else s}'",
                             "needs a rect of four whole numbers")
        anims = set()
        for a in sheet.get("animations", []):
            if not isinstance(a, dict) or not isinstance(a.get("name"), str):
                report.fault(name, where, "an animation needs a name")
                continue
            anims.add(a["name"])
            for k, fr in enumerate(a.get("frames", [])):
                ref = fr.get("sprite") if isinstance(fr, dict) else fr
                ok = (isinstance(ref, str) and ref in sprites) or (
                    isinstance(ref, int) and not isinstance(ref, bool) and 1 <= ref <= len(sprites))
                if not ok:
                    report.fault(name, f"{where}, animation '{a['name']}'", f"frame {k + 1} names no sprite")
        out[sheet["name"]] = {"sprites": set(sprites), "animations": anims}
    return out


# ---------------------------------------------------------------- scene files
class SceneCheck:
    def __init__(self, path, levels_dir, images_dir, sheets, report):
        self.path = path
        self.file = os.path.basename(path)
        self.levels_dir = levels_dir
        self.images_dir = images_dir
        self.sheets = sheets            # document name -> sheets (cached)
        self.report = report
        self.names = {}                 # unique name -> object
        self.layers = {}

    def fault(self, obj, problem):
        self.report.fault(self.file, obj, problem)

    def sheet(self, doc):
        if doc not in self.sheets:
            p = os.path.join(self.levels_dir, doc) if isinstance(doc, str) else ""
            self.sheets[doc] = check_sheet_document(p, self.images_dir, self.report) \
                if isinstance(doc, str) and os.path.isfile(p) else None
        return self.sheets[doc]

    def run(self):
        scene = read_json(self.path, self.report, self.file)
        if scene is None:
            return None
        if not isinstance(scene, dict):
            self.fault("", "must be a JSON object")
            return None
        for k in scene:
            if k not in ("version", "background", "layers"):
                self.fault("", f"unknown field '{k}'")
        if scene.get("version", 1) != 1:
            self.fault("", "only version 1 is known")
        bg = scene.get("background")
        if bg is not None and not (isinstance(bg, dict) and isinstance(bg.get("color"), list)
                                   and len(bg["color"]) in (3, 4) and all(is_num(c) and 0 <= c <= 1
                                                                          for c in bg["color"])):
            self.fault("background", "needs a color of 3 or 4 numbers from 0 to 1")
        layers = scene.get("layers")
        if not isinstance(layers, list):
            self.fault("", "needs a list 'layers'")
            return None
        for i, layer in enumerate(layers):
            if not isinstance(layer, dict) or not isinstance(layer.get("name"), str) or not layer["name"]:
                self.fault(f"layers[{i}]", "needs a name")
                continue
            self.unique(layer["name"], layer, f"layers[{i}]")
            self.layers[layer["name"]] = layer
            objs = layer.get("objects", [])
            if not isinstance(objs, list):
                self.fault(f"layer '{layer['name']}'", "'objects' must be a list")
                continue
            for j, o in enumerate(objs):
                self.object(o, f"layers[{i}].objects[{j}]", top=True)
        return scene

    def unique(self, name, obj, where):
        if name in self.names:
            self.fault(f"'{name}'", f"the name is used twice ({where})")
        self.names[name] = obj

    def object(self, o, where, top, in_parallax=False):
        if not isinstance(o, dict):
            self.fault(where, "must be an object")
            return
        name = o.get("name")
        if not isinstance(name, str) or not name:
            self.fault(where, "needs a name")
            name = where
        else:
            self.unique(name, o, where)
        who = f"'{name}'"
        kind = o.get("type", "sprite")
        for k in ("x", "y", "rotation", "scaleX", "scaleY", "alpha"):
            if k in o and not is_num(o[k]):
                self.fault(who, f"field '{k}' must be a number")
        if "visible" in o and not isinstance(o["visible"], bool):
            self.fault(who, "field 'visible' must be true or false")
        if kind in ("group", "parallax"):
            allowed = COMMON | {"objects"} | ({"speed", "direction", "wrap", "paused"} if kind == "parallax" else set())
            for k in o:
                if k not in allowed:
                    self.fault(who, f"unknown field '{k}'")
            for c in o.get("objects", []):
                self.object(c, f"{who}.objects", top=False, in_parallax=kind == "parallax")
            return
        if kind != "sprite":
            self.fault(who, f"unknown type '{kind}'")
            return
        for k in o:
            if k not in SPRITE and not (in_parallax and k == "parallaxRatio"):
                self.fault(who, f"unknown field '{k}'")
        if "tag" in o and not (isinstance(o["tag"], int) and not isinstance(o["tag"], bool) and o["tag"] >= 0):
            self.fault(who, "field 'tag' must be a whole number, 0 or more")
        has_image, has_sheet = "image" in o, "sheet" in o
        if has_image == has_sheet:
            self.fault(who, "needs exactly one of 'image' and 'sheet'")
        if has_image:
            if not image_exists(self.images_dir, o["image"]):
                self.fault(who, f"image '{o['image']}' does not exist")
            for k in ("width", "height"):
                if not (is_num(o.get(k)) and o[k] > 0):
                    self.fault(who, f"field '{k}' must be a number above 0")
        if has_sheet:
            sh = o["sheet"]
            if not (isinstance(sh, dict) and all(isinstance(sh.get(k), str) for k in ("document", "sheet", "sprite"))):
                self.fault(who, "field 'sheet' needs document, sheet and sprite")
            else:
                doc = self.sheet(sh["document"])
                if doc is None:
                    self.fault(who, f"sheet document '{sh['document']}' does not exist")
                elif sh["sheet"] not in doc:
                    self.fault(who, f"no sheet '{sh['sheet']}' in '{sh['document']}'")
                else:
                    if sh["sprite"] not in doc[sh["sheet"]]["sprites"]:
                        self.fault(who, f"no sprite '{sh['sprite']}' in sheet '{sh['sheet']}'")
                    anim = o.get("animation")
                    if anim is not None:
                        if not isinstance(anim, dict) or not isinstance(anim.get("name"), str):
                            self.fault(who, "field 'animation' needs a name")
                        elif anim["name"] not in doc[sh["sheet"]]["animations"]:
                            self.fault(who, f"no animation '{anim['name']}' in sheet '{sh['sheet']}'")
        elif "animation" in o:
            self.fault(who, "an animation needs a sheet frame")
        if "body" in o:
            if not top:
                self.fault(who, "a body is only allowed on a sprite that lies straight in a layer")
            self.body(o["body"], who)
        if "path" in o:
            p = o["path"]
            if not isinstance(p, dict) or not isinstance(p.get("points"), list) or len(p["points"]) < 2 \
                    or not all(is_point(q) for q in p["points"]):
                self.fault(who, "field 'path.points' needs 2 or more [x, y] points")
            elif not (is_num(p.get("speed")) and p["speed"] > 0):
                self.fault(who, "field 'path.speed' must be a number above 0")
            elif p.get("mode", "once") not in ("once", "loop", "backAndForth"):
                self.fault(who, f"field 'path.mode': unknown mode '{p.get('mode')}'")
        if "custom" in o:
            self.custom(o["custom"], who)

    def body(self, b, who):
        if not isinstance(b, dict):
            self.fault(who, "field 'body' must be an object")
            return
        for k in b:
            if k not in BODY:
                self.fault(who, f"unknown field 'body.{k}'")
        if b.get("type") not in ("static", "kinematic", "dynamic"):
            self.fault(who, "field 'body.type' must be static, kinematic or dynamic")
        for s in b.get("shapes", []):
            t = s.get("type") if isinstance(s, dict) else None
            if t not in SHAPE:
                self.fault(who, f"a shape of unknown type '{t}'")
                continue
            for k in s:
                if k not in SHAPE[t] | SHAPE_COMMON:
                    self.fault(who, f"unknown field '{k}' in a {t} shape")
            if t in ("polygon", "chain"):
                pts = s.get("points")
                need = 3 if (t == "polygon" or s.get("loop")) else 2
                if not isinstance(pts, list) or len(pts) < need or not all(is_point(q) for q in pts) \
                        or (t == "polygon" and len(pts) > 8):
                    self.fault(who, f"a {t} shape needs {need} or more [x, y] points")
            for k in ("radius", "width", "height"):
                if k in s and not (is_num(s[k]) and s[k] > 0):
                    self.fault(who, f"the shape's '{k}' must be a number above 0")

    def custom(self, c, who):
        if not isinstance(c, dict) or not isinstance(c.get("class"), str):
            self.fault(who, "field 'custom' needs a class")
            return
        props = CLASSES.get(c["class"])
        values = c.get("values", {})
        if not isinstance(values, dict):
            self.fault(who, "field 'custom.values' must be an object")
            return
        if props is None:
            return  # a class the game does not know leaves the sprite without a record
        for k, v in values.items():
            kind = props.get(k)
            if kind is None:
                self.fault(who, f"{c['class']} has no property '{k}'")
            elif kind == "number" and not is_num(v):
                self.fault(who, f"{c['class']}.{k} must be a number")
            elif kind == "flag" and not isinstance(v, bool):
                self.fault(who, f"{c['class']}.{k} must be true or false")
            elif kind == "string" and not isinstance(v, str):
                self.fault(who, f"{c['class']}.{k} must be a string")
            elif kind == "list" and not (isinstance(v, list) and len(v) >= 1 and isinstance(v[0], list)
                                         and all(isinstance(n, str) for n in v[0])):
                self.fault(who, f"{c['class']}.{k} must be a list of names, stored as [[\"A\", \"B\"]]")


# ---------------------------------------------------------------- level rules
def custom_of(o, cls):
    c = o.get("custom")
    if isinstance(c, dict) and c.get("class") == cls and isinstance(c.get("values", {}), dict):
        return c.get("values", {})
    return None


def check_level(chk, scene, report):
    """The rules every level scene follows. Answers a summary of its objects."""
    main = chk.layers.get("MAIN_LAYER")
    if main is None:
        chk.fault("", "has no layer 'MAIN_LAYER'")
        return None
    in_main = {}
    for o, *_rest in scenelib.walk_objects({"layers": [main]}):
        if isinstance(o, dict) and isinstance(o.get("name"), str):
            in_main[o["name"]] = o
    names = chk.names
    for n in ("Spiral", "SpiralWhite", "Blob"):
        if n not in in_main:
            chk.fault(f"'{n}'", "missing from the layer 'MAIN_LAYER'")
    spiral, blob = in_main.get("Spiral"), in_main.get("Blob")
    params = custom_of(spiral, "LevelParameter") if spiral else None
    if spiral and params is None:
        chk.fault("'Spiral'", "carries no LevelParameter")
    if spiral and spiral.get("tag") != SPIRAL:
        chk.fault("'Spiral'", f"must have tag {SPIRAL}")
    if blob and not isinstance(blob.get("body"), dict):
        chk.fault("'Blob'", "has no body")
    elif blob and blob["body"].get("type") != "dynamic":
        chk.fault("'Blob'", "needs a dynamic body")
    if blob and blob.get("tag") != HERO:
        chk.fault("'Blob'", f"must have tag {HERO}")
    counts = {}
    portals = []
    for n, o in names.items():
        if not isinstance(o, dict) or "layers" in o:
            continue
        tag = o.get("tag", 0)
        if tag in TAG_CLASS and custom_of(o, TAG_CLASS[tag]) is None:
            chk.fault(f"'{n}'", f"a {TAG_NAMES[tag]} (tag {tag}) must carry {TAG_CLASS[tag]}")
        if tag == HOSTILE:
            if (custom_of(o, "MassiveGhost") or {}).get("isGhost"):
                kind = "ghost"
            else:
                kind = "spike row" if "Spikes" in str(o.get("image", "")) else "hostile"
        elif tag == 0 and "path" in o and isinstance(o.get("body"), dict):
            kind = "moving wall"
        else:
            kind = TAG_NAMES.get(tag)
        if kind and tag not in (HERO, SPIRAL):
            counts[kind] = counts.get(kind, 0) + 1
        if tag == PORTAL:
            portals.append(n)
            target = (custom_of(o, "TargetPortal") or {}).get("portalSprite", "")
            if not target or target not in names or "layers" in names[target]:
                chk.fault(f"'{n}'", f"its portalSprite '{target}' names no sprite of the level")
        if tag == TRAP_BUTTON:
            values = custom_of(o, "TrapButton") or {}
            for lst in CLASSES["TrapButton"]:
                if lst == "isPressed" or not isinstance(values.get(lst), list) or not values[lst]:
                    continue
                for target in values[lst][0]:
                    if target and target not in names:
                        chk.fault(f"'{n}'", f"its {lst} names '{target}', which the level does not have")
    if portals:
        for n in ("HeroPortalIn", "HeroPortalOut"):
            if n not in in_main:
                chk.fault(f"'{n}'", "missing: a level with portals needs it")
    if any(k in counts for k in ("pill door",)) and "pill" not in counts:
        chk.fault("", "has pill doors but no pill to open them")
    halts = params.get("paramNoOfHalts", 0) if params else 0
    summary = {"halts": halts, **counts}
    if spiral is not None and blob is not None:
        check_turning_rule(chk, report)
    return summary


def check_turning_rule(chk, report):
    """Everything the hero can reach stays within reach of the centre."""
    try:
        geo = scenelib.LevelGeometry(chk.path)
    except (OSError, ValueError, KeyError, TypeError) as e:
        chk.fault("", f"cannot be read as a level: {e}")
        return
    cells = [s for s in geo.shapes if s.owner and s.kind == "chain" and len(s.points) > 3
             and s.points[0] == s.points[-1] and scenelib.point_in_poly(*CENTRE, s.points[:-1])]
    if not cells:
        chk.fault("", "has no closed cell around the centre (128, 128) (see scenelib.Level.cell)")
        return
    cell = cells[0]
    poly = cell.points[:-1]
    for p in poly:
        if math.hypot(p[0] - CENTRE[0], p[1] - CENTRE[1]) > REACH:
            chk.fault(f"'{cell.owner}'", f"the cell reaches {math.hypot(p[0] - 128, p[1] - 128):.1f} points "
                                         f"from the centre; at most {REACH:.0f} keeps it on screen when turned")
            break

    def inside(x, y):
        return scenelib.point_in_poly(x, y, poly)

    hx, hy = geo.hero
    if not inside(hx, hy):
        chk.fault("'Blob'", f"starts outside the cell at ({hx:g}, {hy:g})")
        return
    if cell.distance(hx, hy) < HERO_RADIUS - 0.5:
        chk.fault("'Blob'", f"starts inside the cell's wall ({HERO_RADIUS - cell.distance(hx, hy):.1f} points deep)")
    for s in geo.shapes:
        if s.tag == HERO or s is cell:
            continue
        if not s.sensor and s.body != "dynamic" and s.distance(hx, hy) < HERO_RADIUS - 0.5:
            chk.fault("'Blob'", f"starts inside '{s.owner}' ({HERO_RADIUS - s.distance(hx, hy):.1f} points deep)")
        # Nothing stands beyond the frame (16 points thick), and ghosts stay inside it.
        pts = [s.centre] if s.kind == "circle" else s.points
        far = s.farthest_from(*CENTRE)
        out = max((seg_gap(p, poly) for p in pts if not inside(*p)), default=0.0)
        if s.kind == "circle" and not inside(*s.centre):
            out = max(out, seg_gap(s.centre, poly) + s.radius)
        elif s.kind == "circle":
            out = max(out, s.radius - seg_gap(s.centre, poly))
        if s.body == "dynamic" and out > 0:
            chk.fault(f"'{s.owner}'", "a moving body must start inside the cell")
        elif far > REACH + 16 or out > 16:
            chk.fault(f"'{s.owner}'", f"sticks out of the cell (out to {far:.0f} points from the centre)")
        elif not any(inside(*p) for p in pts):
            chk.fault(f"'{s.owner}'", "lies outside the cell")
    # A gap a little wider than the hero wedges him fast.
    solid = [s for s in geo.shapes if not s.sensor and s.body == "static" and s.tag not in (HERO, HOSTILE)]
    for a_i, a in enumerate(solid):
        for b in solid[a_i + 1:]:
            if a.owner == b.owner:
                continue
            gap = shape_gap(a, b, solid)
            if WEDGE[0] <= gap <= WEDGE[1]:
                chk.fault(f"'{a.owner}'", f"leaves a gap of {gap:.1f} points to '{b.owner}': the hero "
                                          f"({2 * HERO_RADIUS} points) wedges there; make it 30 or close it")
    # Where can the hero's centre go? Through free space, pill doors open, and on
    # through every portal.
    free = geo.free_grid(doors_open=True, hazard_margin=0.0)
    seen, used_exits = flood(geo, free)
    far, where = 0.0, None
    reach_cells = []
    for j in range(scenelib.N):
        for i in range(scenelib.N):
            if seen[j][i]:
                x, y = (i + 0.5) * scenelib.CELL, (j + 0.5) * scenelib.CELL
                reach_cells.append((x, y))
                d = math.hypot(x - CENTRE[0], y - CENTRE[1])
                if d > far:
                    far, where = d, (x, y)
    if far > HERO_CENTRE_REACH + scenelib.CELL:
        chk.fault("'Blob'", f"can reach ({where[0]:.0f}, {where[1]:.0f}), {far:.0f} points from the centre: "
                            f"the hero would leave the turning cell")
    # The spiral, every pill and every trap button must be within the hero's touch.
    for name, (o, x, y, _rot) in geo.objects.items():
        tag = o.get("tag", 0) if isinstance(o, dict) else 0
        if tag not in (SPIRAL, PILL, TRAP_BUTTON) or not o.get("body"):
            continue
        shapes = [s for s in geo.shapes if s.owner == name]
        if shapes and not any(min(sh.distance(cx, cy) for sh in shapes) < HERO_RADIUS - 1
                              for cx, cy in reach_cells):
            chk.fault(f"'{name}'", "the hero cannot reach it")
    for name, (ex, ey) in used_exits:
        if not inside(ex, ey):
            chk.fault(f"'{name}'", f"the hero would come out of its partner at ({ex:.0f}, {ey:.0f}), outside "
                                   "the cell")


def closest_points(a, b):
    """The nearest pair of points of two shapes, and their distance (negative
    radius dealt with for circles)."""
    def nearest_on(s, p):
        if s.kind == "circle":
            d = math.hypot(p[0] - s.centre[0], p[1] - s.centre[1]) or 1.0
            return (s.centre[0] + (p[0] - s.centre[0]) * s.radius / d, s.centre[1] + (p[1] - s.centre[1]) * s.radius / d)
        best, where = float("inf"), None
        for u, v in s.segments():
            dx, dy = v[0] - u[0], v[1] - u[1]
            L = dx * dx + dy * dy
            t = 0.0 if L == 0 else max(0.0, min(1.0, ((p[0] - u[0]) * dx + (p[1] - u[1]) * dy) / L))
            q = (u[0] + t * dx, u[1] + t * dy)
            d = math.hypot(p[0] - q[0], p[1] - q[1])
            if d < best:
                best, where = d, q
        return where

    def points(s):
        if s.kind == "circle":
            return [s.centre]
        return s.points
    best = (float("inf"), None, None)
    for x, y in ((a, b), (b, a)):
        for p in points(x):
            q = nearest_on(y, p)
            if x.kind == "circle":
                p = nearest_on(x, q)
            d = math.hypot(p[0] - q[0], p[1] - q[1])
            if d < best[0]:
                best = (d, p, q)
    return best


def shape_gap(a, b, others=()):
    """The clear distance between two shapes (0 when they touch or overlap, or
    when a third shape fills the opening between them)."""
    if a.distance(*(b.centre if b.kind == "circle" else b.points[0])) == 0 or \
            b.distance(*(a.centre if a.kind == "circle" else a.points[0])) == 0:
        return 0.0
    d, p, q = closest_points(a, b)
    if p is None:
        return 0.0
    mid = ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
    if any(o is not a and o is not b and o.distance(*mid) < 1.0 for o in others):
        return 0.0
    return max(0.0, d)


def seg_gap(p, poly):
    n = len(poly)
    return min(scenelib.seg_distance(p[0], p[1], poly[i], poly[(i + 1) % n]) for i in range(n))


def exit_side(geo, name, cx, cy):
    """Where the hero comes out of the partner of portal `name` when it enters
    with its centre at (cx, cy): the side rule of the portals."""
    _o, px, py, r = geo.objects[name]
    a = (90 + math.degrees(math.atan2(cy - py, cx - px)) - r) % 360
    target = ((_o.get("custom") or {}).get("values") or {}).get("portalSprite", "")
    _q, qx, qy, q = geo.objects[target]
    d = math.radians(q + 180 if a <= 180 else q)
    return qx + 16 * math.cos(d), qy + 16 * math.sin(d)


def flood(geo, free):
    """The cells the hero's centre can reach from its start, through portals too.
    Answers (cells, [(portal, exit point)] for every way out of a portal used)."""
    N = scenelib.N
    seen = [[False] * N for _ in range(N)]
    used = []
    start = geo.nearest_free(free, *geo.cell_of(*geo.hero))
    if start is None:
        return seen, used
    todo = [start]
    seen[start[1]][start[0]] = True
    taken = set()
    while todo:
        stack = todo
        todo = []
        while stack:
            i, j = stack.pop()
            for di, dj in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                a, b = i + di, j + dj
                if 0 <= a < N and 0 <= b < N and free[b][a] and not seen[b][a]:
                    seen[b][a] = True
                    stack.append((a, b))
        for name, _x, _y, _r, target in geo.portals:
            if target not in geo.objects:
                continue
            for i, j in geo.portal_entry_cells(free, name):
                if not seen[j][i]:
                    continue
                ex, ey = exit_side(geo, name, (i + 0.5) * scenelib.CELL, (j + 0.5) * scenelib.CELL)
                key = (name, round(ex), round(ey))
                if key in taken:
                    continue
                taken.add(key)
                used.append((name, (ex, ey)))
                c = geo.nearest_free(free, *geo.cell_of(ex, ey), reach=3)
                if c and not seen[c[1]][c[0]]:
                    seen[c[1]][c[0]] = True
                    todo.append(c)
    return seen, used


# ---------------------------------------------------------------- main
def describe(summary):
    parts = [f"{v} {k}{'s' if v != 1 else ''}" for k, v in sorted(summary.items()) if k != "halts"]
    halts = summary.get("halts", 0)
    parts.append(f"{halts:g} halt{'s' if halts != 1 else ''}" if halts else "no halts")
    return ", ".join(parts) if parts else "walls only"


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("files", nargs="*", help="scene files (default: every file of resources/Levels)")
    ap.add_argument("--resources", default=os.path.join(ROOT, "resources"))
    ap.add_argument("--quiet", action="store_true", help="print faults only")
    args = ap.parse_args(argv)
    levels_dir = os.path.join(args.resources, "Levels")
    images_dir = os.path.join(args.resources, "Images")
    files = args.files or sorted(os.path.join(levels_dir, f) for f in os.listdir(levels_dir)
                                 if f.endswith((".plhs", ".pshs")))
    report = Report()
    sheets = {}
    checked = 0
    for path in files:
        name = os.path.basename(path)
        if name.endswith(".pshs"):
            if name not in sheets:
                sheets[name] = check_sheet_document(path, images_dir, report)
            checked += 1
            continue
        before = len(report.faults)
        chk = SceneCheck(path, os.path.dirname(os.path.abspath(path)), images_dir, sheets, report)
        scene = chk.run()
        checked += 1
        m = LEVEL_FILE.match(name)
        if scene is None or not m or int(m.group(2)) == 0:
            continue
        summary = check_level(chk, scene, report)
        if not args.quiet and summary is not None:
            state = "ok" if len(report.faults) == before else "FAULTY"
            print(f"{name}: {state}: {describe(summary)}")
    for f in report.faults:
        print(f, file=sys.stderr)
    if report.faults:
        print(f"{len(report.faults)} fault(s) in {checked} file(s)", file=sys.stderr)
        return 1
    if not args.quiet:
        print(f"{checked} file(s) checked, no faults")
    return 0


if __name__ == "__main__":
    sys.exit(main())
