#!/usr/bin/env python3
"""Checks the scene files of resources/Levels before the game ever loads them.

The game checks what it can know itself: `halt --check` reads every file as the
game loads it (the scene format, images and sheet frames that exist, bodies,
shapes, paths, custom records, sprite sheet documents) and, for a level, the
rules every level keeps (MAIN_LAYER with Spiral, SpiralWhite and Blob, the
records on lasers, trap buttons, force fields and portals, portal targets and
trap-button names that exist, HeroPortalIn and HeroPortalOut where there are
portals). This tool runs it and adds what only the level's geometry tells, the
turning rule: the cell is closed around the centre (128, 128), every place the
hero's centre can reach (through free space and portals) keeps the whole hero
within the cell's reach of the centre, the hero starts clear of every wall, and
no object the hero can touch lies outside the cell.

    tools/check_levels.py                 # all of resources/Levels
    tools/check_levels.py --quiet FILE... # only these files, faults only
    tools/check_levels.py --world 2       # the levels of world 2 (world 1: 1-25 and the bonus 26-50)
    tools/check_levels.py --world 1 --levels 3,7-9

Prints per level the objects it uses. Exit status 1 when anything is wrong,
with one line per fault naming the file and the object. The game program is
--binary, else $HALT_BINARY, else build/halt.
"""
import argparse
import json
import math
import os
import re
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
import scenelib  # noqa: E402
from scenelib import HERO_RADIUS  # noqa: E402

LEVEL_FILE = re.compile(r"^Halt_Lvl_W(\d\d)_0(\d\d)\.plhs$")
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

# How the summary of a level calls the objects of a tag.
KIND_NAMES = {"HOSTILE": "hostile", "LASER": "laser", "TRAP_BUTTON": "trap button", "PILL": "pill",
              "PILL_DOOR": "pill door", "FORCE_FIELD": "force field", "PORTAL": "portal"}


class Report:
    def __init__(self):
        self.faults = []

    def fault(self, file, obj, problem):
        self.faults.append(f"{file}: {obj}: {problem}" if obj else f"{file}: {problem}")


class LevelCheck:
    """The faults of one level file."""

    def __init__(self, path, report):
        self.path = path
        self.file = os.path.basename(path)
        self.report = report

    def fault(self, obj, problem):
        self.report.fault(self.file, obj, problem)


def run_game_checks(binary, files):
    """The faults `halt --check` finds, one line each."""
    try:
        r = subprocess.run([binary, "--check", *files], capture_output=True, text=True)
    except OSError as e:
        raise SystemExit(f"cannot run {binary}: {e.strerror}")
    if r.returncode not in (0, 1):
        raise SystemExit(f"{binary} --check failed ({r.returncode}): {r.stderr.strip()}")
    return [line for line in r.stdout.splitlines() if line]


def summarise(scene):
    """What a level uses, by kind, and its halts."""
    tags = {scenelib.tag(name): kind for name, kind in KIND_NAMES.items()}
    hostile, params, counts = scenelib.tag("HOSTILE"), {}, {}
    for o, *_rest in scenelib.walk_objects(scene):
        tag = o.get("tag", 0)
        custom = o.get("custom") or {}
        values = custom.get("values") or {}
        if custom.get("class") == "LevelParameter":
            params = values
        if tag == hostile:
            if custom.get("class") == "MassiveGhost" and values.get("isGhost"):
                kind = "ghost"
            else:
                kind = "spike row" if "Spikes" in str(o.get("image", "")) else "hostile"
        elif tag == 0 and "path" in o and isinstance(o.get("body"), dict):
            kind = "moving wall"
        else:
            kind = tags.get(tag)
        if kind:
            counts[kind] = counts.get(kind, 0) + 1
    return {"halts": params.get("paramNoOfHalts", 0), **counts}


def check_turning_rule(chk, report):
    """Everything the hero can reach stays within reach of the centre."""
    HERO, HOSTILE, SPIRAL, PILL, TRAP_BUTTON = (scenelib.tag(n) for n in ("HERO", "HOSTILE", "SPIRAL", "PILL",
                                                                           "TRAP_BUTTON"))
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
    ap.add_argument("--binary", help="the halt program (default: $HALT_BINARY, else build/halt)")
    ap.add_argument("--quiet", action="store_true", help="print faults only")
    ap.add_argument("--world", type=int, help="only the level files of this world")
    ap.add_argument("--levels", help="with --world: only these levels (7, 1-25 or 3,5,9)")
    args = ap.parse_args(argv)
    if args.levels and not args.world:
        ap.error("--levels needs --world")
    if args.binary:
        scenelib.use_binary(args.binary)
    binary = scenelib.halt_binary()
    if not os.path.exists(binary):
        ap.error(f"no program at {binary}: build it first (cmake --build build --target halt)")
    levels_dir = os.path.join(args.resources, "Levels")
    files = args.files or sorted(os.path.join(levels_dir, f) for f in os.listdir(levels_dir)
                                 if f.endswith((".plhs", ".pshs")))
    if args.world:
        wanted = None
        if args.levels:
            wanted = set()
            for part in args.levels.split(","):
                a, _sep, b = part.partition("-")
                wanted.update(range(int(a), int(b or a) + 1))
        picked = []
        for f in files:
            m = LEVEL_FILE.match(os.path.basename(f))
            if m and int(m.group(1)) == args.world and int(m.group(2)) > 0 and \
                    (wanted is None or int(m.group(2)) in wanted):
                picked.append(f)
        if wanted:
            have = {int(LEVEL_FILE.match(os.path.basename(f)).group(2)) for f in picked}
            for n in sorted(wanted - have):
                report_missing = f"Halt_Lvl_W{args.world:02d}_{n:03d}.plhs: no such level file in {levels_dir}"
                print(report_missing, file=sys.stderr)
            if wanted - have:
                return 1
        files = picked
    report = Report()
    report.faults += run_game_checks(binary, files)
    for path in files:
        name = os.path.basename(path)
        m = LEVEL_FILE.match(name)
        if not m or int(m.group(2)) == 0:
            continue
        if any(f"'{name}'" in f or f"/{name}'" in f for f in report.faults):
            continue  # the game refuses it: its geometry is not worth a look
        before = len(report.faults)
        with open(path, encoding="utf-8") as f:
            scene = json.load(f)
        check_turning_rule(LevelCheck(path, report), report)
        if not args.quiet:
            state = "ok" if len(report.faults) == before else "FAULTY"
            print(f"{name}: {state}: {describe(summarise(scene))}")
    for f in report.faults:
        print(f, file=sys.stderr)
    if report.faults:
        print(f"{len(report.faults)} fault(s) in {len(files)} file(s)", file=sys.stderr)
        return 1
    if not args.quiet:
        print(f"{len(files)} file(s) checked, no faults")
    return 0


if __name__ == "__main__":
    sys.exit(main())
