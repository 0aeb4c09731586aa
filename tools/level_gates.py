#!/usr/bin/env python3
"""The gates a level passes before it ships, and the difficulty figures of a world.

    tools/level_gates.py blind 1-25              # no blind strategy solves a level of world 1
    tools/level_gates.py lesson 7 --world 1      # level 7 is not solved without what it requires
    tools/level_gates.py report --world 1        # the table of world 1 (markdown)

Blind play: a family of input strategies that never look at the game (idle;
constant turning either way at several speeds; quarter and half turns at fixed
intervals either way; rocking to and fro; seeded random turning), each played
for a minute of game time from the start of the level. A level that any of them
solves fails, unless its generator declares it a breather (at most three in a
world, none after level 20).

Lesson proof: each level declares what it requires (`Level(requires=[...])`:
"halts", "button:NAME", "pills", "portals", "field:NAME", "platform:NAME").
For each, the level is rewritten with that thing taken away (no halts; the
button's actions emptied; the pill doors shut for good; the portals taken out;
the field switched off; the platform standing still) and the solver searches
it with the budget that found the stored solution (solutions/search/); it must
find nothing. A level that grants halts must require them, or declare them a
spare.

Exit status 1 when a gate fails, with one line per failure naming the level
and the strategy or the requirement.
"""
import argparse
import contextlib
import copy
import json
import math
import os
import random
import shutil
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
import scenelib  # noqa: E402
import solve_level as solver  # noqa: E402
from solve_level import FRAME_MS, HALT_TAP  # noqa: E402

PLAY_MS = 60000             # each blind strategy plays a minute
SETTLE_MS = 3000            # then waits for a solve to reach the results screen
FAST = 300                  # degrees per second: a quick flick, within what the game follows
SKIPPED_TIME = 671          # the level time the game saves for a skipped level
MAX_BREATHERS = 3
LAST_BREATHER = 20
RANDOM_PLAYERS = range(1001, 1241)   # the seeded random players of the difficulty figures
GATE_RANDOM_SEEDS = range(1, 9)      # the seeded random turners of the blind gate


# ---------------------------------------------------------------- blind strategies
def rotate(deg, speed):
    """A turn by `deg` degrees at `speed` degrees per second."""
    frames = max(1, math.ceil(abs(deg) / speed * 1000 / FRAME_MS))
    return {"rotate": deg, "ms": round(frames * FRAME_MS)}


def play_ms(steps):
    return sum(s.get("ms", 0) if "rotate" in s else s.get("wait", 0) for s in steps)


def constant(speed, sign):
    steps, chunk = [], 30
    while play_ms(steps) < PLAY_MS:
        steps.append(rotate(sign * chunk, speed))
    return steps


def every(angle, interval, signs):
    """Turns by `angle` (the signs in turn) every `interval` ms."""
    steps, k = [], 0
    while play_ms(steps) < PLAY_MS:
        t = rotate(signs[k % len(signs)] * angle, FAST)
        steps += [t, {"wait": max(0, interval - t["ms"])}]
        k += 1
    return steps


def random_turns(seed, halts=False):
    """Seeded random turning: a random turn, then a random pause. With
    `halts`, a random player also halts now and then (a blind turn while halted)."""
    rng = random.Random(seed)
    steps = []
    while play_ms(steps) < PLAY_MS:
        deg = (15 + rng.random() * 165) * (1 if rng.random() < 0.5 else -1)
        speed = 40 + rng.random() * (FAST - 40)
        if halts and rng.random() < 0.15:
            steps += [HALT_TAP, rotate(deg, speed), {"wait": round(rng.random() * 800)}, HALT_TAP]
        else:
            steps.append(rotate(deg, speed))
        steps.append({"wait": round(rng.random() * 1500)})
    return steps


def blind_strategies():
    """The family of blind strategies: name -> steps after the start of play."""
    out = {"idle": [{"wait": PLAY_MS}]}
    ways = (("clockwise", 1), ("anticlockwise", -1))
    for speed in (20, 45, 90, 180, FAST):
        for way, sign in ways:
            out[f"constant {way} {speed} deg/s"] = constant(speed, sign)
    for angle in (90, 180):
        for interval in (1000, 2000, 3000, 5000):
            for way, sign in ways:
                out[f"{angle} deg {way} every {interval / 1000:g} s"] = every(angle, interval, [sign])
    for angle in (45, 90):
        for interval in (1000, 2500):
            for way, sign in ways:
                out[f"rocking {angle} deg from {way} every {interval / 1000:g} s"] = every(angle, interval,
                                                                                          [sign, -sign])
    for seed in GATE_RANDOM_SEEDS:
        out[f"random turning seed {seed}"] = random_turns(seed)
    return out


def solved_in(dump, world, n):
    """Whether the level was solved (not skipped) at some point of the run."""
    if not dump:
        return False
    t = (dump.get("settings") or {}).get(f"leveltime_{world}_{n}")
    return (t is not None and t != -1 and t != SKIPPED_TIME) or bool((dump.get("menu") or {}).get("levelSolved"))


def play_blind(runner, start, plays, world, n):
    """Whether each of the plays (steps after the start) solves the level. The
    games share their start: the script servers play it once for them all."""
    dump = {"dump": True, "fields": [f"settings.leveltime_{world}_{n}", "menu.levelSolved"]}
    results = runner.run_shared(start, [steps + [{"wait": SETTLE_MS}, dump] for steps in plays], timeout=300)
    for rc, dumps, out in results:
        if rc != 0 or not dumps or dumps[0] is None:
            raise RuntimeError(f"world {world} level {n}: a blind run failed: {out.strip()[-400:]}")
    return [solved_in(dumps[0], world, n) for _rc, dumps, _out in results]


def play_blind_all(runner, world, starts, jobs, plays):
    """Whether each job (level, play) solves its level, in batches of one
    level's games, a few for each of the games run at once."""
    size = max(1, math.ceil(len(jobs) / (2 * runner.jobs)))
    batches = []
    for i in range(0, len(jobs), size):
        for n in dict.fromkeys(j[0] for j in jobs[i:i + size]):
            batches.append([j for j in jobs[i:i + size] if j[0] == n])
    results = runner.map(lambda b: play_blind(runner, starts[b[0][0]], [plays(j) for j in b], world, b[0][0]),
                         batches)
    return [ok for rs in results for ok in rs]


def blind_solvers(runner, world, levels, strategies):
    """For each level, the names of the strategies that solve it."""
    starts = {n: runner.start_steps(world, n, solver.has_tip(runner, world, n)) for n in levels}
    jobs = [(n, name) for n in levels for name in strategies]
    results = play_blind_all(runner, world, starts, jobs, lambda j: strategies[j[1]])
    out = {n: [] for n in levels}
    for (n, name), ok in zip(jobs, results):
        if ok:
            out[n].append(name)
    return out


def blind_gate(runner, world, levels, hints_of):
    """Faults of the blind-play gate."""
    faults = []
    hints = {n: hints_of(world, n) for n in levels}
    # The breathers are counted over the whole world, whichever levels are played.
    breathers = [n for n in range(1, 26) if hints_of(world, n).get("breather")]
    if len(breathers) > MAX_BREATHERS:
        faults.append(f"world {world}: {len(breathers)} breathers ({breathers}); at most {MAX_BREATHERS}")
    for n in breathers:
        if n > LAST_BREATHER:
            faults.append(f"world {world} level {n}: a breather after level {LAST_BREATHER}")
    solved = blind_solvers(runner, world, levels, blind_strategies())
    for n in levels:
        if solved[n] and not hints[n].get("breather"):
            for name in solved[n]:
                faults.append(f"world {world} level {n}: solved by the blind strategy '{name}'")
    return faults, solved


# ---------------------------------------------------------------- the lesson proof
def scene_objects(scene):
    for layer in scene.get("layers", []):
        yield from layer.get("objects", [])


def take_away(scene, requirement):
    """The level scene with `requirement` taken away."""
    s = copy.deepcopy(scene)
    kind, _sep, name = requirement.partition(":")
    objs = list(scene_objects(s))
    named = [o for o in objs if o.get("name") == name]
    if kind != "halts" and kind not in ("pills", "portals") and not named:
        raise ValueError(f"requires '{requirement}', but the level has no object '{name}'")
    if kind == "halts":
        for o in objs:
            if (o.get("custom") or {}).get("class") == "LevelParameter":
                o["custom"]["values"]["paramNoOfHalts"] = 0
    elif kind == "button":
        values = named[0]["custom"]["values"]
        for k in list(values):
            if k != "isPressed":
                del values[k]
    elif kind == "pills":
        doors = [o for o in objs if o.get("tag") == scenelib.tag("PILL_DOOR")]
        if not doors:
            raise ValueError("requires 'pills', but the level has no pill door")
        for o in doors:
            o["path"]["points"] = [[0, 0], [0, 0]]
    elif kind == "portals":
        portal = scenelib.tag("PORTAL")
        for layer in s["layers"]:
            layer["objects"] = [o for o in layer["objects"] if o.get("tag") != portal]
    elif kind == "field":
        named[0]["custom"]["values"].update({"speed": 0, "magnetic": False})
    elif kind == "platform":
        named[0]["path"]["points"] = [[0, 0], [0, 0]]
    else:
        raise ValueError(f"unknown requirement '{requirement}'")
    return s


def _link_or_copy(src, dst):
    try:
        os.link(src, dst)
    except OSError:
        shutil.copy2(src, dst)


@contextlib.contextmanager
def resources_with(resources, level_file, scene):
    """A resource folder like `resources` with one level file replaced. The game
    takes no file from outside its resource folder, so the folder is a copy
    (hard links where the file system allows)."""
    work = tempfile.mkdtemp(prefix="halt-lesson-")
    try:
        res = os.path.join(work, "resources")
        shutil.copytree(resources, res, copy_function=_link_or_copy)
        target = os.path.join(res, "Levels", level_file)
        os.remove(target)
        with open(target, "w") as f:
            json.dump(scene, f)
        yield res
    finally:
        shutil.rmtree(work, ignore_errors=True)


def lesson_faults(runner_for, world, n, hints, resources, solutions, scale=(1, 0), log=lambda *_: None):
    """Faults of the lesson proof of one level. `scale` widens the budget: (beam
    factor, extra depth)."""
    faults = []
    tag = f"world {world} level {n}"
    requires = hints.get("requires", [])
    if hints.get("halts", 0) > 0 and "halts" not in requires and not hints.get("spare_halts"):
        faults.append(f"{tag}: grants {hints['halts']} halts but neither requires them nor declares them spare")
    if not requires:
        # A breather may be only turning; any other level proves what it teaches.
        if not hints.get("breather"):
            faults.append(f"{tag}: declares nothing it requires")
        return faults
    record = solver.read_search_record(world, n, solutions)
    if not record:
        return faults + [f"{tag}: no search record (solutions/search/); solve it again with tools/solve_level.py"]
    beam, depth = record["beam"] * scale[0], record["depth"] + scale[1]
    file = solver.level_file(world, n)
    with open(os.path.join(resources, "Levels", file)) as f:
        scene = json.load(f)
    for req in requires:
        try:
            variant = take_away(scene, req)
        except ValueError as e:
            faults.append(f"{tag}: {e}")
            continue
        with resources_with(resources, file, variant) as res:
            runner = runner_for(res)
            tip = solver.has_tip(runner, world, n)
            h = dict(hints, use_halts=0)
            problem = solver.Problem(world, n, h, os.path.join(res, "Levels"))
            found = solver.search(problem, runner, tip, beam=beam, depth=depth, log=log)
            # Its resource folder goes with the block, so its script servers go now.
            runner.close()
        if found:
            faults.append(f"{tag}: solved without '{req}' (beam {beam}, depth {found.depth}): "
                          f"{json.dumps(found.steps)}")
    return faults


# ---------------------------------------------------------------- the figures
def random_play_rate(runner, world, n, halts):
    starts = {n: runner.start_steps(world, n, solver.has_tip(runner, world, n))}
    results = play_blind_all(runner, world, starts, [(n, seed) for seed in RANDOM_PLAYERS],
                             lambda j: random_turns(j[1], halts=halts > 0))
    return sum(results) / len(results)


def par_seconds(play_ms_):
    """The par time: the stored solution's time with a margin, in whole seconds."""
    return math.ceil(play_ms_ / 1000 * 1.3 + 2)


def report(runner, world, levels, hints_of, solutions):
    faults, blind = blind_gate(runner, world, levels, hints_of)
    rows = []
    for n in levels:
        h = hints_of(world, n)
        record = solver.read_search_record(world, n, solutions) or {}
        path = solver.solution_path(world, n, solutions)
        ms = None
        if os.path.exists(path):
            with open(path) as f:
                ok, ms, _clock, _out = solver.replay(runner, json.load(f))
            if not ok:
                ms = None
        rate = random_play_rate(runner, world, n, h.get("halts", 0))
        if blind[n]:
            few = ", ".join(f"'{b}'" for b in blind[n][:2]) + (", ..." if len(blind[n]) > 2 else "")
            who = "breather" if h.get("breather") else f"{len(blind[n])} of {len(blind_strategies())}: {few}"
        else:
            who = "breather (none)" if h.get("breather") else "none"
        rows.append({"level": n, "requires": ", ".join(h.get("requires", [])) or "-",
                     "depth": record.get("depth"), "time": ms, "par": par_seconds(ms) if ms else None,
                     "rate": rate, "blind": who})
    return rows, faults


def table(rows):
    lines = ["| level | requires | depth | solution | par | random play | blind strategies |",
             "|---|---|---|---|---|---|---|"]
    for r in rows:
        lines.append(f"| {r['level']} | {r['requires']} | {r['depth'] if r['depth'] is not None else '-'} | "
                     f"{r['time'] / 1000:.2f} s | {r['par']} s | {r['rate'] * 100:.1f} % | {r['blind']} |"
                     if r["time"] is not None else
                     f"| {r['level']} | {r['requires']} | - | no solution | - | {r['rate'] * 100:.1f} % | "
                     f"{r['blind']} |")
    return "\n".join(lines)


# ---------------------------------------------------------------- main
def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("what", choices=("blind", "lesson", "report"))
    ap.add_argument("levels", nargs="?", default="1-25", help="level numbers: 7, 1-25 or 3,5,9 (default 1-25)")
    ap.add_argument("--world", type=int, default=1)
    ap.add_argument("--binary", default=os.environ.get("HALT_BINARY") or os.path.join(ROOT, "build", "halt"))
    ap.add_argument("--resources", default=os.path.join(ROOT, "resources"))
    ap.add_argument("--solutions", default=os.path.join(ROOT, "solutions"))
    ap.add_argument("--jobs", type=int, default=2, help="games run at once")
    ap.add_argument("--no-serve", action="store_true",
                    help="play every game in a process of its own instead of in script servers")
    ap.add_argument("--wider", action="store_true",
                    help="lesson, report: search twice the beam and two moves deeper than the stored solution")
    args = ap.parse_args(argv)
    if not os.path.exists(args.binary):
        ap.error(f"no program at {args.binary}: build it first (cmake --build build --target halt)")
    scenelib.use_binary(args.binary)
    binary, resources = os.path.abspath(args.binary), os.path.abspath(args.resources)
    levels = solver.parse_levels(args.levels)
    for n in levels:
        try:
            solver.check_level_number(args.world, n)
        except ValueError as e:
            ap.error(str(e))
    serve = False if args.no_serve else None
    runner = solver.Runner(binary, resources, args.jobs, serve=serve)
    variant_runners = []

    def runner_for(res):
        variant_runners.append(solver.Runner(binary, res, args.jobs, serve=serve))
        return variant_runners[-1]
    t0 = time.time()
    if args.what == "blind":
        faults, _solved = blind_gate(runner, args.world, levels, solver.level_hints)
    elif args.what == "lesson":
        faults = []
        for n in levels:
            faults += lesson_faults(runner_for, args.world, n, solver.level_hints(args.world, n), resources,
                                    args.solutions, scale=(2, 2) if args.wider else (1, 0))
    else:
        rows, faults = report(runner, args.world, levels, solver.level_hints, args.solutions)
        print(table(rows))
        if args.wider:
            for n in levels:
                faults += lesson_faults(runner_for, args.world, n, solver.level_hints(args.world, n), resources,
                                        args.solutions, scale=(2, 2))
    runner.close()
    lost = runner.lost + sum(r.lost for r in variant_runners)
    if lost:
        faults.append(f"{lost} game(s) could not be played (the program failed to start, was replaced "
                      f"or hung): the {args.what} verdict does not hold; run it again")
    for f in faults:
        print(f, file=sys.stderr)
    print(f"{args.what}: world {args.world} levels {args.levels}: {len(faults)} fault(s), "
          f"{runner.runs + sum(r.runs for r in variant_runners)} games, "
          f"{time.time() - t0:.1f} s", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
