"""Building blocks for Halt! scene files (.plhs, see docs/scene-format.md).

A level is drawn in scene coordinates: the cell spans 0..256 on both axes and
the level turns about its centre (128, 128). Everything the hero can reach must
stay within 128 points of that centre, so the cell's corners are braced off.
"""
import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS = os.path.join(ROOT, "resources", "Levels")

# Object tags.
HERO, SPIRAL, HOSTILE, LASER, TRAP_BUTTON, PILL, PILL_DOOR, FORCE_FIELD, PORTAL = 1, 3, 9, 11, 12, 18, 19, 22, 23

SHEET = "SH_Level.pshs"
SHEET_NAME = "LevelAnimations"
HERO_RADIUS = 12
CELL_INNER = 16          # the frame's inner edge, from each side of the 256 cell
BRACE_DISTANCE = 128     # the corner braces' inner face from the centre


def sheet_sprite(name):
    return {"document": SHEET, "sheet": SHEET_NAME, "sprite": name}


class Level:
    def __init__(self, file_name, halts=0, offscreen=False, note=""):
        self.file_name = file_name
        self.halts = halts
        self.offscreen = offscreen
        self.note = note
        self.objects = []
        self.names = set()
        self._counter = {}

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
    def cell(self):
        """The cell's back wall, its frame and the four corner braces, with one
        static chain body along the inside (an octagon)."""
        self._add({"name": "CellBack", "image": "Level/Cell_Back_256.png", "width": 256, "height": 256,
                   "x": 128, "y": 128})
        half = 128 - CELL_INNER          # 112: the inner square's half side
        cut = BRACE_DISTANCE * math.sqrt(2) - half  # where a brace meets a side
        pts = []
        for sx, sy in ((1, -1), (1, 1), (-1, 1), (-1, -1)):
            # Two points per corner, walking clockwise.
            if sx * sy < 0:
                pts += [(sx * cut, sy * half), (sx * half, sy * cut)]
            else:
                pts += [(sx * half, sy * cut), (sx * cut, sy * half)]
        self._add({"name": "CellFrame", "image": "Level/Cell_Frame_256.png", "width": 256, "height": 256,
                   "x": 128, "y": 128,
                   "body": {"type": "static", "friction": 0.4,
                            "shapes": [{"type": "chain", "loop": True,
                                        "points": [[round(x, 2), round(y, 2)] for x, y in pts]}]}})
        # The braces are drawn as stone bars across the corners.
        d = BRACE_DISTANCE + 8
        for i, (sx, sy) in enumerate(((1, -1), (1, 1), (-1, 1), (-1, -1)), 1):
            ang = math.degrees(math.atan2(sy, sx))
            self._add({"name": f"CellBrace_{i}", "image": "Level/Stone_64x16.png", "width": 64, "height": 16,
                       "x": round(128 + d * math.cos(math.radians(ang)), 2),
                       "y": round(128 + d * math.sin(math.radians(ang)), 2),
                       "rotation": ang + 90})

    # ---------------------------------------------------------------- walls
    def wall(self, x, y, w, h=16, kind="Stone", rotation=0, name=None):
        """A static wall of w x h points centred at (x, y); the image is the
        nearest stone or steel piece, stretched to fit."""
        length = max(w, h)
        sizes = [16, 32, 64, 128, 256] if kind == "Stone" else [32, 64, 128, 256]
        piece = min(sizes, key=lambda s: abs(s - length))
        img = f"Level/{kind}_{piece}x16.png"
        obj = {"name": name or self._name("Wall"), "image": img, "width": w, "height": h, "x": x, "y": y,
               "body": {"type": "static", "friction": 0.4}}
        if w < h:  # an upright wall: the image is a bar turned by 90 degrees
            obj.update({"image": img, "width": h, "height": w, "rotation": 90 + rotation,
                        "body": {"type": "static", "friction": 0.4}})
        elif rotation:
            obj["rotation"] = rotation
        return self._add(obj)

    def spikes(self, x, y, w=64, rotation=0):
        """A row of deadly spikes (a hostile)."""
        piece = 64 if w > 40 else 32
        return self._add({"name": self._name("Spikes"), "tag": HOSTILE, "image": f"Level/Spikes_{piece}x16.png",
                          "width": w, "height": 16, "x": x, "y": y, "rotation": rotation,
                          "body": {"type": "static", "shapes": [{"type": "box", "width": w - 4, "height": 10,
                                                                 "x": 0, "y": 3}]}})

    # ---------------------------------------------------------------- the hero and the exit
    def hero(self, x, y):
        self._add({"name": "Blob", "tag": HERO, "sheet": sheet_sprite("Blob"), "x": x, "y": y,
                   "animation": {"name": "HeroBlob", "play": False},
                   "body": {"type": "dynamic", "density": 1.0, "friction": 0.5, "bounce": 0.25,
                            "shapes": [{"type": "circle", "radius": HERO_RADIUS}]}})

    def spiral(self, x, y):
        self._add({"name": "Spiral", "tag": SPIRAL, "sheet": sheet_sprite("Spiral"), "x": x, "y": y,
                   "body": {"type": "static", "sensor": True, "shapes": [{"type": "circle", "radius": 10}]},
                   "custom": {"class": "LevelParameter",
                              "values": {"paramNoOfHalts": self.halts,
                                         "paramStartLevelPhysicsOffscreen": self.offscreen}}})
        self._add({"name": "SpiralWhite", "sheet": sheet_sprite("SpiralWhite"), "x": x, "y": y, "blend": "add"})

    # ---------------------------------------------------------------- hazards
    def hostile(self, x, y, name=None):
        return self._add({"name": name or self._name("Hostile"), "tag": HOSTILE, "image": "Level/Hostile.png",
                          "width": 28, "height": 28, "x": x, "y": y,
                          "body": {"type": "static", "shapes": [{"type": "circle", "radius": 11}]}})

    def ghost(self, x, y, speed=0, spin=0, gravity_off=True, name=None):
        return self._add({"name": name or self._name("Ghost"), "tag": HOSTILE, "image": "Level/Ghost.png",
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
        return self._add({"name": name or self._name("Enemy_Laser"), "tag": LASER,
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
        return self._add({"name": name or self._name("TrapButton"), "tag": TRAP_BUTTON,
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

    def pill(self, x, y, name=None):
        return self._add({"name": name or self._name("Pill"), "tag": PILL, "image": "Level/Pill.png",
                          "width": 24, "height": 16, "x": x, "y": y,
                          "body": {"type": "static", "sensor": True, "shapes": [{"type": "circle", "radius": 9}]}})

    def pill_door(self, x, y, length=64, rotation=0, move=(0, -64), speed=60, name=None):
        piece = 64 if length > 40 else 32
        return self._add({"name": name or self._name("PillDoor"), "tag": PILL_DOOR,
                          "image": f"Level/PillDoor_16x{piece}.png", "width": 16, "height": length,
                          "x": x, "y": y, "rotation": rotation,
                          "body": {"type": "kinematic", "friction": 0.4},
                          "path": {"points": [[0, 0], list(move)], "speed": speed, "mode": "once"}})

    def force_field(self, x, y, rotation=0, speed=8, magnetic=False, length=64, name=None):
        anim = f"ForceField_32x{length}"
        return self._add({"name": name or self._name("ForceField"), "tag": FORCE_FIELD,
                          "sheet": sheet_sprite(f"{anim}_01"),
                          "x": x, "y": y, "rotation": rotation,
                          "animation": {"name": anim, "play": True},
                          "body": {"type": "static", "sensor": True,
                                   "shapes": [{"type": "box", "width": 28, "height": length - 4}]},
                          "custom": {"class": "ForceField", "values": {"speed": speed, "magnetic": magnetic}}})

    def portal(self, x, y, target, rotation=0, colour="Violet", name=None):
        return self._add({"name": name or self._name("Portal"), "tag": PORTAL,
                          "sheet": sheet_sprite(f"Portal{colour}"), "x": x, "y": y, "rotation": rotation,
                          "animation": {"name": f"Portal{colour}", "play": True},
                          "body": {"type": "static", "sensor": True,
                                   "shapes": [{"type": "box", "width": 4, "height": 40}]},
                          "custom": {"class": "TargetPortal", "values": {"portalSprite": target}}})

    def portal_animations(self):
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
