"""Building blocks for Halt! scene files (.plhs, see docs/scene-format.md).

A level is drawn in scene coordinates: the cell spans 0..256 on both axes and
the level turns about its centre (128, 128). Everything the hero can reach must
stay within 128 points of that centre, so the cell's corners are braced off.
"""
import bisect
import heapq
import json
import math
import os
import subprocess

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS = os.path.join(ROOT, "resources", "Levels")

# The object tags and the level layer's place on screen belong to the game:
# `halt --level-rules` prints them from its own constants, and this module reads
# them from there the first time a tag is used (scenelib.HERO, scenelib.rules()).
# The program is $HALT_BINARY, else build/halt of the source tree; a tool with a
# --binary option calls use_binary() first.
TAG_NAMES = ("HERO", "SPIRAL", "HOSTILE", "LASER", "TRAP_BUTTON", "PILL", "PILL_DOOR", "FORCE_FIELD", "PORTAL")
_binary = None
_rules = None


def use_binary(path):
    """The halt program whose rules to read."""
    global _binary, _rules
    _binary, _rules = os.path.abspath(path), None


def halt_binary():
    return _binary or os.environ.get("HALT_BINARY") or os.path.join(ROOT, "build", "halt")


def rules():
    """{"tags": {name: number}, "layer": {"size", "centre", "playX", "playY", "startX"}} of the game."""
    global _rules
    if _rules is None:
        binary = halt_binary()
        if not os.path.exists(binary):
            raise SystemExit(f"no halt program at {binary}: build it first (cmake --build build --target halt), "
                             "or name it with HALT_BINARY")
        out = subprocess.run([binary, "--level-rules"], capture_output=True, text=True, check=True).stdout
        _rules = json.loads(out)
    return _rules


def tag(name):
    return rules()["tags"][name]


def __getattr__(name):
    # HERO, SPIRAL, ...: the game's tag of that name.
    if name in TAG_NAMES:
        return tag(name)
    raise AttributeError(f"module 'scenelib' has no attribute '{name}'")


SHEET = "SH_Level.pshs"
SHEET_NAME = "LevelAnimations"
HERO_RADIUS = 12
CELL_INNER = 16          # the frame's inner edge, from each side of the 256 cell
BRACE_DISTANCE = 128     # the corner braces' inner face from the centre


def sheet_sprite(name):
    return {"document": SHEET, "sheet": SHEET_NAME, "sprite": name}


# The wall material of each world's cells (frame, braces, interior walls and
# bars); moving parts are steel in every world. Only the images differ: the
# bodies are the same whatever the material.
WORLD_MATERIALS = {1: "Stone", 2: "Rust", 3: "Ice", 4: "Basalt"}
THIN = 8                 # a thin bar's thickness; walls and bars are 16 otherwise
PORTAL_COLOURS = ("Violet", "Aqua")


def world_of(file_name):
    """The world of a level file Halt_Lvl_Www_0ll.plhs; 1 for any other name."""
    base = os.path.basename(file_name)
    if base.startswith("Halt_Lvl_W") and base[10:12].isdigit():
        w = int(base[10:12])
        if w in WORLD_MATERIALS:
            return w
    return 1


def material_image(material, length, thick):
    """The image of a wall piece: the nearest length of the material, in the
    thin pieces for bars up to 10 points thick, stretched to fit."""
    piece = min([16, 32, 64, 128, 256], key=lambda s: abs(s - length))
    return f"Level/{material}_{piece}x{THIN if thick <= 10 else 16}.png"


BACK_VARIANTS = 4        # patterns of the back wall in every material


def level_of(file_name):
    """The level number of a level file Halt_Lvl_Www_0ll.plhs; 1 for any other name."""
    base = os.path.basename(file_name)
    digits = base[13:16] if base.startswith("Halt_Lvl_W") else ""
    return int(digits) if digits.isdigit() and int(digits) > 0 else 1


def cell_images(material, back=1):
    """The back wall (pattern 1 to BACK_VARIANTS) and the frame images of a
    material's cell."""
    frame = "Level/Cell_Frame_256.png" if material == "Stone" else f"Level/Cell_Frame_{material}_256.png"
    if back == 1:
        return ("Level/Cell_Back_256.png" if material == "Stone" else f"Level/Cell_Back_{material}_256.png"), frame
    return f"Level/Cell_Back_{material}_{back}_256.png", frame


class Level:
    def __init__(self, file_name, halts=0, offscreen=False, note="", teaches="", via=(), use_halts=0,
                 requires=(), breather=False, spare_halts=False, world=None):
        self.file_name = file_name
        # The world whose wall material the cell is built of: from the file
        # name (Halt_Lvl_Www_0ll.plhs; the bonus levels are world 1's), else 1.
        self.world = world or world_of(file_name)
        self.material = WORLD_MATERIALS.get(self.world, WORLD_MATERIALS[1])
        self.halts = halts
        self.offscreen = offscreen
        self.note = note
        self.teaches = teaches      # what the level is for, one line (docs/levels.md)
        self.via = list(via)        # names or points the solver must pass before the spiral
        self.use_halts = use_halts  # the stored solution shows at least this many halts
        # What the level cannot be solved without, for the lesson proof
        # (tools/level_gates.py): "halts", "button:NAME" (its actions emptied),
        # "pills" (the pill doors stay shut), "portals" (taken out),
        # "field:NAME" (switched off), "platform:NAME" (standing still).
        self.requires = list(requires)
        self.breather = breather        # an easy level on purpose: blind play may solve it
        self.spare_halts = spare_halts  # halts granted as a spare, not needed
        self.objects = []
        self.names = set()
        self._counter = {}
        self._portal_pairs = 0

    # ---------------------------------------------------------------- helpers
    def _name(self, base):
        n = self._counter.get(base, 0) + 1
        self._counter[base] = n
        return f"{base}_{n}"

    def _add(self, obj):
        if obj["name"] in self.names:
            raise ValueError(f"{self.file_name}: duplicate name {obj['name']}")
        self.names.add(obj["name"])
        self.objects.append(obj)
        return obj

    # ---------------------------------------------------------------- the cell
    def cell(self, back=None):
        """The cell's back wall, its frame and the four corner braces, with one
        static chain body along the inside (an octagon). The back wall's
        pattern (1 to BACK_VARIANTS) goes round with the level number, so
        neighbouring levels differ; `back` chooses one."""
        if back is None:
            back = (level_of(self.file_name) - 1) % BACK_VARIANTS + 1
        if not 1 <= back <= BACK_VARIANTS:
            raise ValueError(f"{self.file_name}: no back wall {back} (1 to {BACK_VARIANTS})")
        back, frame = cell_images(self.material, back)
        self._add({"name": "CellBack", "image": back, "width": 256, "height": 256, "x": 128, "y": 128})
        half = 128 - CELL_INNER          # 112: the inner square's half side
        cut = BRACE_DISTANCE * math.sqrt(2) - half  # where a brace meets a side
        pts = []
        for sx, sy in ((1, -1), (1, 1), (-1, 1), (-1, -1)):
            # Two points per corner, walking clockwise.
            if sx * sy < 0:
                pts += [(sx * cut, sy * half), (sx * half, sy * cut)]
            else:
                pts += [(sx * half, sy * cut), (sx * cut, sy * half)]
        self._add({"name": "CellFrame", "image": frame, "width": 256, "height": 256,
                   "x": 128, "y": 128,
                   "body": {"type": "static", "friction": 0.4,
                            "shapes": [{"type": "chain", "loop": True,
                                        "points": [[round(x, 2), round(y, 2)] for x, y in pts]}]}})
        # The braces are drawn as bars of the world's material across the corners.
        d = BRACE_DISTANCE + 8
        for i, (sx, sy) in enumerate(((1, -1), (1, 1), (-1, 1), (-1, -1)), 1):
            ang = math.degrees(math.atan2(sy, sx))
            self._add({"name": f"CellBrace_{i}", "image": material_image(self.material, 64, 16), "width": 64, "height": 16,
                       "x": round(128 + d * math.cos(math.radians(ang)), 2),
                       "y": round(128 + d * math.sin(math.radians(ang)), 2),
                       "rotation": ang + 90})

    # ---------------------------------------------------------------- walls
    def wall(self, x, y, w, h=16, kind="Stone", rotation=0, name=None):
        """A static wall of w x h points centred at (x, y); the image is the
        nearest piece of the world's material ("Stone", the default) or of steel
        ("Steel"), stretched to fit; a wall up to 10 points thick gets the thin
        pieces of the material."""
        length = max(w, h)
        if kind == "Stone":
            img = material_image(self.material, length, min(w, h))
        else:
            piece = min([32, 64, 128, 256], key=lambda s: abs(s - length))
            img = f"Level/{kind}_{piece}x16.png"
        obj = {"name": name or self._name("Wall"), "image": img, "width": w, "height": h, "x": x, "y": y,
               "body": {"type": "static", "friction": 0.4}}
        if w < h:  # an upright wall: the image is a bar turned by 90 degrees
            obj.update({"image": img, "width": h, "height": w, "rotation": 90 + rotation,
                        "body": {"type": "static", "friction": 0.4}})
        elif rotation:
            obj["rotation"] = rotation
        return self._add(obj)

    def bar(self, x1, y1, x2, y2, thick=16, kind="Stone", name=None):
        """A straight static wall from (x1, y1) to (x2, y2), `thick` points wide."""
        length = math.hypot(x2 - x1, y2 - y1)
        ang = math.degrees(math.atan2(y2 - y1, x2 - x1))
        return self.wall(round((x1 + x2) / 2, 2), round((y1 + y2) / 2, 2), round(length, 2), thick, kind=kind,
                         rotation=round(ang, 3), name=name)

    def thin_bar(self, x1, y1, x2, y2, kind="Stone", name=None):
        """A thin static bar (8 points) from (x1, y1) to (x2, y2), at any slant:
        a ledge, a peg row or a rail. Mind the 30-point gaps: a thin bar leaves
        more room beside it than a wall does."""
        return self.bar(x1, y1, x2, y2, thick=THIN, kind=kind, name=name)

    def slant(self, x, y, length, angle, thick=16, kind="Stone", name=None):
        """A slanted static bar of `length` centred at (x, y), turned `angle`
        degrees clockwise from lying flat (positive angles fall to the right):
        a ramp, a chute wall or a deflector."""
        a = math.radians(angle)
        dx, dy = length / 2 * math.cos(a), length / 2 * math.sin(a)
        return self.bar(x - dx, y - dy, x + dx, y + dy, thick=thick, kind=kind, name=name)

    def spikes(self, x, y, w=64, rotation=0):
        """A row of deadly spikes (a hostile)."""
        piece = 64 if w > 40 else 32
        return self._add({"name": self._name("Spikes"), "tag": tag("HOSTILE"), "image": f"Level/Spikes_{piece}x16.png",
                          "width": w, "height": 16, "x": x, "y": y, "rotation": rotation,
                          "body": {"type": "static", "shapes": [{"type": "box", "width": w - 4, "height": 10,
                                                                 "x": 0, "y": 3}]}})

    # ---------------------------------------------------------------- the hero and the exit
    def hero(self, x, y):
        self._add({"name": "Blob", "tag": tag("HERO"), "sheet": sheet_sprite("Blob"), "x": x, "y": y,
                   "animation": {"name": "HeroBlob", "play": False},
                   "body": {"type": "dynamic", "density": 1.0, "friction": 0.5, "bounce": 0.25,
                            "shapes": [{"type": "circle", "radius": HERO_RADIUS}]}})

    def spiral(self, x, y):
        self._add({"name": "Spiral", "tag": tag("SPIRAL"), "sheet": sheet_sprite("Spiral"), "x": x, "y": y,
                   "body": {"type": "static", "sensor": True, "shapes": [{"type": "circle", "radius": 10}]},
                   "custom": {"class": "LevelParameter",
                              "values": {"paramNoOfHalts": self.halts,
                                         "paramStartLevelPhysicsOffscreen": self.offscreen}}})
        self._add({"name": "SpiralWhite", "sheet": sheet_sprite("SpiralWhite"), "x": x, "y": y, "blend": "add"})

    # ---------------------------------------------------------------- hazards
    def hostile(self, x, y, name=None):
        return self._add({"name": name or self._name("Hostile"), "tag": tag("HOSTILE"), "image": "Level/Hostile.png",
                          "width": 28, "height": 28, "x": x, "y": y,
                          "body": {"type": "static", "shapes": [{"type": "circle", "radius": 11}]}})

    def ghost(self, x, y, speed=0, spin=0, gravity_off=True, name=None):
        return self._add({"name": name or self._name("Ghost"), "tag": tag("HOSTILE"), "image": "Level/Ghost.png",
                          "width": 32, "height": 32, "x": x, "y": y,
                          "body": {"type": "dynamic", "density": 0.3, "friction": 0.1,
                                   "shapes": [{"type": "circle", "radius": 12}]},
                          "custom": {"class": "MassiveGhost",
                                     "values": {"isGhost": True, "ghostSpeed": speed, "doRotation": spin,
                                                "gravityOff": gravity_off}}})

    def laser(self, x, y, rotation=0, length=112, delay=0, beam=1000, charge=1000, name=None):
        """A laser beam of `length` points centred at (x, y); rotation 0 runs it
        left to right."""
        anim = f"Laser_{length}"
        return self._add({"name": name or self._name("Enemy_Laser"), "tag": tag("LASER"),
                          "sheet": sheet_sprite(f"{anim}_01"), "x": x, "y": y, "rotation": rotation,
                          "animation": {"name": anim, "play": False},
                          "body": {"type": "static", "sensor": True,
                                   "shapes": [{"type": "box", "width": length - 16, "height": 6}]},
                          "custom": {"class": "LaserParameter",
                                     "values": {"delayTime": delay, "beamTime": beam, "chargeTime": charge}}})

    # ---------------------------------------------------------------- devices
    def trap_button(self, x, y, rotation=0, pressed=False, name=None, **lists):
        values = {"isPressed": pressed}
        for k, v in lists.items():
            values[k] = [list(v)]
        return self._add({"name": name or self._name("TrapButton"), "tag": tag("TRAP_BUTTON"),
                          "sheet": sheet_sprite("TrapButton"), "x": x, "y": y, "rotation": rotation,
                          "animation": {"name": "TrapButton", "play": False},
                          "body": {"type": "static", "sensor": True,
                                   "shapes": [{"type": "box", "width": 26, "height": 10, "x": 0, "y": 2}]},
                          "custom": {"class": "TrapButton", "values": values}})

    def platform(self, x, y, w, points, speed=40, mode="backAndForth", start=False, name=None, kind="Steel"):
        """A moving platform: a kinematic wall that follows `points` (relative to
        where it stands)."""
        sizes = [32, 64, 128, 256]
        piece = min(sizes, key=lambda s: abs(s - w))
        return self._add({"name": name or self._name("Platform"), "image": f"Level/{kind}_{piece}x16.png",
                          "width": w, "height": 16, "x": x, "y": y,
                          "body": {"type": "kinematic", "friction": 0.8},
                          "path": {"points": [[0, 0]] + [list(p) for p in points], "speed": speed, "mode": mode,
                                   "startAtLaunch": start}})

    def gate(self, x, y, w, h, points, speed=60, mode="once", start=False, name=None):
        """A steel gate: a kinematic bar of w x h points (upright when h > w) that
        moves along `points` (relative to where it stands) once started."""
        length = max(w, h)
        piece = min([32, 64, 128, 256], key=lambda s: abs(s - length))
        obj = {"name": name or self._name("Gate"), "image": f"Level/Steel_{piece}x16.png",
               "width": length, "height": min(w, h), "x": x, "y": y,
               "body": {"type": "kinematic", "friction": 0.6},
               "path": {"points": [[0, 0]] + [list(p) for p in points], "speed": speed, "mode": mode,
                        "startAtLaunch": start}}
        if h > w:
            obj["rotation"] = 90
        return self._add(obj)

    def pill(self, x, y, name=None):
        return self._add({"name": name or self._name("Pill"), "tag": tag("PILL"), "image": "Level/Pill.png",
                          "width": 24, "height": 16, "x": x, "y": y,
                          "body": {"type": "static", "sensor": True, "shapes": [{"type": "circle", "radius": 9}]}})

    def pill_door(self, x, y, length=64, rotation=0, move=(0, -64), speed=60, name=None):
        piece = 64 if length > 40 else 32
        return self._add({"name": name or self._name("PillDoor"), "tag": tag("PILL_DOOR"),
                          "image": f"Level/PillDoor_16x{piece}.png", "width": 16, "height": length,
                          "x": x, "y": y, "rotation": rotation,
                          "body": {"type": "kinematic", "friction": 0.4},
                          "path": {"points": [[0, 0], list(move)], "speed": speed, "mode": "once"}})

    def force_field(self, x, y, rotation=0, speed=8, magnetic=False, length=64, name=None):
        anim = f"ForceField_32x{length}"
        return self._add({"name": name or self._name("ForceField"), "tag": tag("FORCE_FIELD"),
                          "sheet": sheet_sprite(f"{anim}_01"),
                          "x": x, "y": y, "rotation": rotation,
                          "animation": {"name": anim, "play": True},
                          "body": {"type": "static", "sensor": True,
                                   "shapes": [{"type": "box", "width": 28, "height": length - 4}]},
                          "custom": {"class": "ForceField", "values": {"speed": speed, "magnetic": magnetic}}})

    def portal(self, x, y, target, rotation=0, colour="Violet", name=None):
        if colour not in PORTAL_COLOURS:
            raise ValueError(f"{self.file_name}: no portal colour {colour!r} (one of {', '.join(PORTAL_COLOURS)})")
        return self._add({"name": name or self._name("Portal"), "tag": tag("PORTAL"),
                          "sheet": sheet_sprite(f"Portal{colour}"), "x": x, "y": y, "rotation": rotation,
                          "animation": {"name": f"Portal{colour}", "play": True},
                          "body": {"type": "static", "sensor": True,
                                   "shapes": [{"type": "box", "width": 4, "height": 40}]},
                          "custom": {"class": "TargetPortal", "values": {"portalSprite": target}}})

    def portal_pair(self, a, b, rotation_a=0, rotation_b=None, colour=None, names=None):
        """Two portals that lead into each other, at a = (x, y) and b = (x, y),
        in one colour: the first pair of a level violet, the second aqua, and
        so on (or `colour`). Adds the passage animations once. Returns the two
        portals."""
        k = self._portal_pairs
        self._portal_pairs += 1
        colour = colour or PORTAL_COLOURS[k % len(PORTAL_COLOURS)]
        na, nb = names or (self._name("Portal"), self._name("Portal"))
        pa = self.portal(a[0], a[1], nb, rotation=rotation_a, colour=colour, name=na)
        pb = self.portal(b[0], b[1], na, rotation=rotation_a if rotation_b is None else rotation_b, colour=colour, name=nb)
        self.portal_animations()
        return pa, pb

    def portal_animations(self):
        if "HeroPortalIn" in self.names:
            return
        for n in ("HeroPortalIn", "HeroPortalOut"):
            self._add({"name": n, "sheet": sheet_sprite(n), "x": -3000, "y": 0, "visible": False,
                       "animation": {"name": n, "play": False}})

    # ---------------------------------------------------------------- writing
    def scene(self):
        return {"version": 1,
                "background": {"color": [0, 0, 0]},
                "layers": [{"name": "MAIN_LAYER", "objects": self.objects}]}

    def write(self):
        path = os.path.join(LEVELS, self.file_name)
        with open(path, "w") as f:
            json.dump(self.scene(), f, indent=1)
            f.write("\n")
        return path


# ==================================================================== reading a scene back
# The solid world of a level scene, read back from its file: where the hero (a
# circle of radius 12) can be, what kills it, and how far it is from a goal along
# the free space. Used by tools/check_levels.py (the turning rule) and
# tools/solve_level.py (the search's distance map). A grid of 2-point cells over
# the 256 x 256 level square.


CELL = 2.0
SIZE = 256
N = int(SIZE / CELL)
CENTRE = (128.0, 128.0)


# ---------------------------------------------------------------- reading the scene
def sheet_sizes(levels_dir=LEVELS):
    """Content sizes of every sheet sprite, by (document, sheet, sprite)."""
    sizes = {}
    for name in os.listdir(levels_dir):
        if not name.endswith(".pshs"):
            continue
        try:
            with open(os.path.join(levels_dir, name)) as f:
                doc = json.load(f)
        except (OSError, ValueError):
            continue
        for sheet in doc.get("sheets", []):
            for spr in sheet.get("sprites", []):
                rect = spr.get("rect", [0, 0, 0, 0])
                size = spr.get("size", rect[2:4])
                sizes[(name, sheet.get("name"), spr.get("name"))] = (float(size[0]), float(size[1]))
    return sizes


def walk_objects(scene):
    """Every sprite of the scene's layers with its scene transform: yields
    (object, x, y, rotation, scaleX, scaleY, layer name, inside a group)."""
    def walk(objs, ox, oy, orot, layer, nested):
        for o in objs:
            x = ox + o.get("x", 0)
            y = oy + o.get("y", 0)
            rot = orot + o.get("rotation", 0)
            kind = o.get("type", "sprite")
            if kind in ("group", "parallax"):
                yield from walk(o.get("objects", []), x, y, rot, layer, True)
            else:
                yield o, x, y, rot, o.get("scaleX", 1), o.get("scaleY", 1), layer, nested

    for layer in scene.get("layers", []):
        yield from walk(layer.get("objects", []), layer.get("x", 0), layer.get("y", 0), 0, layer.get("name"), False)


def drawn_size(obj, sizes):
    if "image" in obj:
        return float(obj.get("width", 0)), float(obj.get("height", 0))
    sh = obj.get("sheet") or {}
    return sizes.get((sh.get("document"), sh.get("sheet"), sh.get("sprite")), (0.0, 0.0))


class Shape:
    """One collision shape in scene coordinates: a convex polygon, a circle,
    or a chain of segments."""

    def __init__(self, kind, points=None, centre=None, radius=0.0, owner="", tag=0, sensor=False, body="static"):
        self.kind = kind            # "poly", "circle", "chain"
        self.points = points or []
        self.centre = centre
        self.radius = radius
        self.owner = owner
        self.tag = tag
        self.sensor = sensor
        self.body = body

    def segments(self):
        if self.kind == "poly":
            n = len(self.points)
            return [(self.points[i], self.points[(i + 1) % n]) for i in range(n)]
        if self.kind == "chain":
            return list(zip(self.points, self.points[1:]))
        return []

    def bbox(self):
        if self.kind == "circle":
            cx, cy = self.centre
            return cx - self.radius, cy - self.radius, cx + self.radius, cy + self.radius
        xs = [p[0] for p in self.points]
        ys = [p[1] for p in self.points]
        return min(xs), min(ys), max(xs), max(ys)

    def distance(self, px, py):
        """Distance from a point to the shape (0 inside a polygon or circle)."""
        if self.kind == "circle":
            return max(0.0, math.hypot(px - self.centre[0], py - self.centre[1]) - self.radius)
        d = min(seg_distance(px, py, a, b) for a, b in self.segments())
        if self.kind == "poly" and point_in_poly(px, py, self.points):
            return 0.0
        return d

    def farthest_from(self, cx, cy):
        """The largest distance of any point of the shape from (cx, cy)."""
        if self.kind == "circle":
            return math.hypot(self.centre[0] - cx, self.centre[1] - cy) + self.radius
        return max(math.hypot(p[0] - cx, p[1] - cy) for p in self.points)


def seg_distance(px, py, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    L = dx * dx + dy * dy
    t = 0.0 if L == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / L))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def crossings(pts, py):
    """Where the polygon's edges cross the row at height py (x of each)."""
    n = len(pts)
    j = n - 1
    for i in range(n):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > py) != (yj > py):
            yield (xj - xi) * (py - yi) / (yj - yi + 1e-12) + xi
        j = i


def row_inside(pts, py):
    """point_in_poly along one row: a function of x that answers, for points
    at height py, what point_in_poly(x, py, pts) answers (the same crossings,
    counted once for the row)."""
    xs = sorted(crossings(pts, py))
    return lambda px: (len(xs) - bisect.bisect_right(xs, px)) % 2 == 1


def point_in_poly(px, py, pts):
    # Inside when an odd number of edges cross the row to the point's right.
    return sum(1 for x in crossings(pts, py) if px < x) % 2 == 1


def body_shapes(obj, x, y, rot, sx, sy, sizes):
    """The shapes of an object's body, in scene coordinates."""
    body = obj.get("body")
    if not body:
        return []
    w, h = drawn_size(obj, sizes)
    w *= sx
    h *= sy
    ax, ay = obj.get("anchor", [0.5, 0.5])
    mid = ((0.5 - ax) * w, (0.5 - ay) * h)
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))

    def tf(u, v):
        return (x + u * c - v * s, y + u * s + v * c)

    out = []
    shapes = body.get("shapes") or [{"type": "box"}]
    for sh in shapes:
        kind = sh.get("type")
        sensor = bool(sh.get("sensor", body.get("sensor", False)))
        common = dict(owner=obj.get("name", ""), tag=obj.get("tag", 0), sensor=sensor, body=body.get("type"))
        if kind == "box":
            bw, bh = sh.get("width", w), sh.get("height", h)
            bx, by = sh.get("x", mid[0]), sh.get("y", mid[1])
            a = math.radians(sh.get("angle", 0))
            ca, sa = math.cos(a), math.sin(a)
            pts = []
            for u, v in ((-bw / 2, -bh / 2), (bw / 2, -bh / 2), (bw / 2, bh / 2), (-bw / 2, bh / 2)):
                pts.append(tf(bx + u * ca - v * sa, by + u * sa + v * ca))
            out.append(Shape("poly", points=pts, **common))
        elif kind == "circle":
            r = sh.get("radius", min(w, h) / 2)
            cx, cy = tf(sh.get("x", mid[0]), sh.get("y", mid[1]))
            out.append(Shape("circle", centre=(cx, cy), radius=r, **common))
        elif kind == "polygon":
            out.append(Shape("poly", points=[tf(p[0], p[1]) for p in sh.get("points", [])], **common))
        elif kind == "chain":
            pts = [tf(p[0], p[1]) for p in sh.get("points", [])]
            if sh.get("loop") and pts:
                pts = pts + [pts[0]]
            out.append(Shape("chain", points=pts, **common))
    return out


class LevelGeometry:
    """The level as the search and the checks see it."""

    def __init__(self, path):
        with open(path) as f:
            self.scene = json.load(f)
        self.path = path
        sizes = sheet_sizes(os.path.dirname(path))
        self.objects = {}     # name -> (object, x, y, rotation)
        self.shapes = []
        for obj, x, y, rot, sx, sy, layer, nested in walk_objects(self.scene):
            name = obj.get("name", "")
            self.objects[name] = (obj, x, y, rot)
            self.shapes += body_shapes(obj, x, y, rot, sx, sy, sizes)
        self.spiral = self._pos("Spiral")
        self.hero = self._pos("Blob")
        self.pills = [n for n, (o, *_r) in self.objects.items() if o.get("tag") == tag("PILL")]
        self.portals = []     # (name, x, y, rotation, target name)
        for n, (o, x, y, rot) in self.objects.items():
            if o.get("tag") == tag("PORTAL"):
                target = ((o.get("custom") or {}).get("values") or {}).get("portalSprite", "")
                self.portals.append((n, x, y, rot, target))

    def _pos(self, name):
        if name not in self.objects:
            return None
        _o, x, y, _r = self.objects[name]
        return (x, y)

    def position(self, name):
        return self._pos(name)

    # ------------------------------------------------------------ the grid
    def solid(self, doors_open):
        """Shapes that stop the hero: every non-sensor body except the hero's,
        moving platforms and ghosts; pill doors unless open."""
        out = []
        for s in self.shapes:
            if s.sensor or s.tag == tag("HERO") or s.body == "dynamic":
                continue
            if s.tag == tag("HOSTILE"):
                continue   # hazards are kept apart
            if s.body == "kinematic" and (s.tag != tag("PILL_DOOR") or doors_open):
                continue
            out.append(s)
        return out

    def hazards(self):
        return [s for s in self.shapes if s.tag == tag("HOSTILE") and s.body != "dynamic"]

    def free_grid(self, doors_open=False, margin=HERO_RADIUS - 1.0, hazard_margin=HERO_RADIUS + 1.0):
        """True for each cell whose centre the hero's centre can occupy."""
        free = [[True] * N for _ in range(N)]
        # A closed chain around the level centre is the cell: nothing outside it counts.
        for s in self.shapes:
            if s.kind == "chain" and len(s.points) > 3 and s.points[0] == s.points[-1] \
                    and point_in_poly(CENTRE[0], CENTRE[1], s.points[:-1]):
                for j in range(N):
                    row = free[j]
                    inside = row_inside(s.points[:-1], (j + 0.5) * CELL)
                    for i in range(N):
                        if not inside((i + 0.5) * CELL):
                            row[i] = False
        for shapes, m in ((self.solid(doors_open), margin), (self.hazards(), hazard_margin)):
            if m <= 0:
                continue  # nothing is nearer than no distance
            for s in shapes:
                # Near a segment of the shape, or inside a polygon: each piece
                # looks only at the cells around it.
                pieces = [((a[0], a[1], b[0], b[1]), a, b) for a, b in s.segments()]
                if s.kind == "circle":
                    pieces = [(s.bbox(), None, None)]
                elif s.kind == "poly":
                    pieces.append((s.bbox(), None, None))
                for (x0, y0, x1, y1), a, b in pieces:
                    x0, x1 = min(x0, x1), max(x0, x1)
                    y0, y1 = min(y0, y1), max(y0, y1)
                    i0 = max(0, int((x0 - m) / CELL))
                    i1 = min(N - 1, int((x1 + m) / CELL) + 1)
                    j0 = max(0, int((y0 - m) / CELL))
                    j1 = min(N - 1, int((y1 + m) / CELL) + 1)
                    for j in range(j0, j1 + 1):
                        row = free[j]
                        py = (j + 0.5) * CELL
                        for i in range(i0, i1 + 1):
                            if not row[i]:
                                continue
                            px = (i + 0.5) * CELL
                            if a is not None:
                                near = seg_distance(px, py, a, b) < m
                            elif s.kind == "circle":
                                near = s.distance(px, py) < m
                            else:
                                near = point_in_poly(px, py, s.points)
                            if near:
                                row[i] = False
        return free

    @staticmethod
    def cell_of(x, y):
        return (min(N - 1, max(0, int(x / CELL))), min(N - 1, max(0, int(y / CELL))))

    @staticmethod
    def nearest_free(free, i, j, reach=6):
        best = None
        for dj in range(-reach, reach + 1):
            for di in range(-reach, reach + 1):
                a, b = i + di, j + dj
                if 0 <= a < N and 0 <= b < N and free[b][a]:
                    d = di * di + dj * dj
                    if best is None or d < best[0]:
                        best = (d, (a, b))
        return best[1] if best else None

    # ------------------------------------------------------------ distance maps
    def portal_exits(self, target_name):
        """The two points where the hero comes out of a portal: 16 points from
        its centre on either side."""
        if target_name not in self.objects:
            return []
        _o, x, y, rot = self.objects[target_name]
        out = []
        for a in (rot, rot + 180):
            out.append((x + 16 * math.cos(math.radians(a)), y + 16 * math.sin(math.radians(a))))
        return out

    def portal_entry_cells(self, free, name):
        shapes = [s for s in self.shapes if s.owner == name]
        cells = []
        for s in shapes:
            x0, y0, x1, y1 = s.bbox()
            for j in range(max(0, int((y0 - 14) / CELL)), min(N, int((y1 + 14) / CELL) + 1)):
                for i in range(max(0, int((x0 - 14) / CELL)), min(N, int((x1 + 14) / CELL) + 1)):
                    if free[j][i] and s.distance((i + 0.5) * CELL, (j + 0.5) * CELL) < HERO_RADIUS:
                        cells.append((i, j))
        return cells

    def distance_map(self, goal, goal_radius, free):
        """Geodesic distance (points) from every free cell to the goal circle,
        through free cells and through portals."""
        INF = float("inf")
        dist = [[INF] * N for _ in range(N)]
        gx, gy = goal
        seeds = []
        r = goal_radius + CELL
        for j in range(max(0, int((gy - r) / CELL)), min(N, int((gy + r) / CELL) + 1)):
            for i in range(max(0, int((gx - r) / CELL)), min(N, int((gx + r) / CELL) + 1)):
                if math.hypot((i + 0.5) * CELL - gx, (j + 0.5) * CELL - gy) <= goal_radius:
                    seeds.append((0.0, i, j))
        entries = [(self.portal_entry_cells(free, n), target) for n, _x, _y, _r, target in self.portals]
        for _round in range(4):
            heap = list(seeds)
            for _d, i, j in heap:
                dist[j][i] = min(dist[j][i], _d)
            heapq.heapify(heap)
            while heap:
                d, i, j = heapq.heappop(heap)
                if d > dist[j][i]:
                    continue
                for di, dj, c in ((1, 0, 1), (-1, 0, 1), (0, 1, 1), (0, -1, 1),
                                  (1, 1, 1.4142), (1, -1, 1.4142), (-1, 1, 1.4142), (-1, -1, 1.4142)):
                    a, b = i + di, j + dj
                    if 0 <= a < N and 0 <= b < N and free[b][a]:
                        nd = d + c * CELL
                        if nd < dist[b][a]:
                            dist[b][a] = nd
                            heapq.heappush(heap, (nd, a, b))
            changed = False
            new_seeds = []
            for cells, target in entries:
                best = INF
                for ex, ey in self.portal_exits(target):
                    ci = self.nearest_free(free, *self.cell_of(ex, ey), reach=4)
                    if ci:
                        best = min(best, dist[ci[1]][ci[0]])
                if best == INF:
                    continue
                for i, j in cells:
                    if best + CELL < dist[j][i]:
                        dist[j][i] = best + CELL
                        new_seeds.append((best + CELL, i, j))
                        changed = True
            if not changed:
                break
            seeds = new_seeds
        return dist

    def lookup(self, dist, free, x, y):
        i, j = self.cell_of(x, y)
        best = float("inf")
        for dj in range(-4, 5):
            for di in range(-4, 5):
                a, b = i + di, j + dj
                if 0 <= a < N and 0 <= b < N and dist[b][a] < float("inf"):
                    best = min(best, dist[b][a] + CELL * math.hypot(di, dj))
        return best
