#!/usr/bin/env python3
"""Finds the player's inputs that solve a level and stores them.

The headless game is deterministic: the same program and the same script give
the same run. So the search simply plays candidate inputs from a fresh boot
(in `halt --headless --serve` script servers, which boot once and play each
input from the booted state; `--no-serve`: a `halt --headless --script -`
process per input), reads the dumps written along the way and keeps
the most promising ones, until a dump says "menu.levelSolved" is true. The
winner is written as solutions/Halt_Lvl_Www_NNN.json, an automation script that
starts the level on a fresh documents folder, answers the level's tip if one
opens, plays, and waits for the solve; the search that found it (beam, depth,
runs) goes to solutions/search/Halt_Lvl_Www_NNN.json, the budget the lesson
proof of tools/level_gates.py searches with.

    tools/solve_level.py 7                   # search level 7 of world 1, store the answer
    tools/solve_level.py 1-25 --replay       # replay every stored solution of world 1
    tools/solve_level.py 3 --world 2         # level 3 of world 2 (world 1's 26-50 are the bonus levels)
    tools/solve_level.py 4 --play '[{"rotate": 30, "ms": 300}, {"wait": 1500}]' --trace --shot /tmp/x.png

An input is a list of steps: {"rotate": DEG, "ms": MS} (clockwise turns are
positive), {"wait": MS} and halt taps ({"tap": "myAnimatedHaltButtonTouchCircle"}).
The search scores a state by the hero's distance to its next goal along the free
space of the level (pills first, then any waypoints the level names, then the
spiral), through portals; dead heroes are dropped.
"""
import argparse
import atexit
import concurrent.futures
import importlib
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
import scenelib  # noqa: E402

HALT_TAP = {"tap": "myAnimatedHaltButtonTouchCircle"}
TURN_DEG_PER_FRAME = 5.5        # a little under the game's 6-degree limit per move
FRAME_MS = 1000.0 / 60.0
DUMP_EVERY_MS = 100
INF = float("inf")


def level_name(world, n):
    return f"Halt_Lvl_W{world:02d}_{n:03d}"


def level_file(world, n):
    return level_name(world, n) + ".plhs"


def check_level_number(world, n):
    """World 1 has the bonus levels 26 to 50 besides its 25; the other worlds 25."""
    top = 50 if world == 1 else 25
    if not (1 <= world <= 4 and 1 <= n <= top):
        raise ValueError(f"no such level: world {world} level {n} (levels 1 to {top})")


def solution_path(world, n, out_dir=None):
    return os.path.join(out_dir or os.path.join(ROOT, "solutions"), level_name(world, n) + ".json")


def search_record_path(world, n, out_dir=None):
    return os.path.join(out_dir or os.path.join(ROOT, "solutions"), "search", level_name(world, n) + ".json")


def read_search_record(world, n, out_dir=None):
    """The beam and depth of the search that found the stored solution, or None."""
    try:
        with open(search_record_path(world, n, out_dir)) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def turn(deg, factor=1.0):
    """A turn by `deg` degrees (clockwise positive) as fast as a finger can."""
    frames = max(1, math.ceil(abs(deg) / TURN_DEG_PER_FRAME * factor))
    return {"rotate": deg, "ms": round(frames * FRAME_MS)}


# ---------------------------------------------------------------- running the game
def scratch_dir():
    """Where the games' documents folders go: memory where the system has a
    folder of it (the script servers put them back after every game), else the
    temp folder."""
    shm = "/dev/shm"
    return shm if os.path.isdir(shm) and os.access(shm, os.W_OK | os.X_OK) else None


DUMP_MARKER = "@dump "


def split_dumps(output):
    """The dumps a game wrote to its output (each a line after the marker;
    None for one cut short) and the rest of the output."""
    dumps, rest = [], []
    for line in output.split("\n"):
        if line.startswith(DUMP_MARKER):
            try:
                dumps.append(json.loads(line[len(DUMP_MARKER):]))
            except ValueError:
                dumps.append(None)
        elif line:
            rest.append(line)
    return dumps, "".join(r + "\n" for r in rest)


class ScriptServer:
    """One `halt --headless --serve` process: it boots the game once and plays
    each script from that booted state in a child of its own, which is what a
    fresh process per script would give, at a fraction of the cost."""

    def __init__(self, binary, resources):
        self.docs = tempfile.mkdtemp(prefix="halt-serve-", dir=scratch_dir())
        self.log = tempfile.TemporaryFile(mode="w+")
        self.answered = 0
        self.proc = subprocess.Popen(
            [binary, "--headless", "--documents", self.docs, "--resources", resources, "--serve"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log, text=True, encoding="utf-8")

    def play(self, script, timeout):
        """The server's answer to one script; OSError when the server is gone."""
        return self.play_line({"script": script, "timeout": timeout})

    def play_shared(self, prefix, continuations, timeout):
        """The server's answer to a prefix and its continuations: a list of
        answers, one per continuation, or one answer with an "error" when the
        server refused the line; OSError when the server is gone."""
        answer = self.play_line({"prefix": prefix, "continuations": continuations, "timeout": timeout})
        return answer.get("answers", answer)

    def play_line(self, request):
        try:
            self.proc.stdin.write(json.dumps(request) + "\n")
            self.proc.stdin.flush()
            line = self.proc.stdout.readline()
        except (OSError, ValueError) as e:
            raise OSError(f"the script server stopped: {e}") from e
        if not line:
            self.log.seek(0)
            raise OSError("the script server stopped: " + self.log.read()[-1000:].strip())
        self.answered += 1
        return json.loads(line)

    def close(self):
        try:
            self.proc.stdin.close()
            self.proc.wait(timeout=10)
        except (OSError, subprocess.TimeoutExpired):
            self.proc.kill()
            self.proc.wait()
        self.log.close()
        shutil.rmtree(self.docs, ignore_errors=True)


class Runner:
    """Plays scripts in the headless game. With `serve` (the default, unless
    $HALT_SERVE is 0) each worker thread keeps a script server; scripts that do
    not start with a level start, and every script without `serve`, get a
    process of their own."""

    def __init__(self, binary, resources, jobs, serve=None):
        self.binary = binary
        self.resources = resources
        self.jobs = jobs
        self.runs = 0
        # Games that could not be played at all (the program missing or
        # replaced, a server gone, a hang): a verdict that leans on them
        # would not hold, so the gates count them.
        self.lost = 0
        self.serve = os.environ.get("HALT_SERVE", "1") != "0" if serve is None else serve
        # Games that begin alike are played from one copy of their common
        # beginning (run_shared), unless $HALT_SHARE is 0.
        self.shared = os.environ.get("HALT_SHARE", "1") != "0"
        self.pool = concurrent.futures.ThreadPoolExecutor(max_workers=jobs)
        self._local = threading.local()
        self._servers = []
        self._lock = threading.Lock()
        # The servers' documents folders go when the tool ends, however it ends.
        atexit.register(self.close)

    def start_steps(self, world, level, tip):
        steps = [{"startLevel": [world, level]}, {"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 20000}]
        if tip:
            steps.append({"answer": 1})
        return steps

    def run(self, steps, timeout=120):
        """Plays the steps from a fresh boot. Steps {"dump": True} (with
        "fields" to have only those fields written) and {"screenshot": PATH}
        are filled in; answers (status, dumps, output)."""
        script, count = self._with_dumps(steps)
        # The server boots to where a level start is first taken, so only a
        # script that starts a level plays there exactly as on its own.
        answer = self._play_served(script, timeout) if self._servable(script) else None
        if answer is not None:
            return self._result(answer, count)
        status, out = self._play_alone(script, timeout)
        if status is None:
            with self._lock:
                self.lost += 1
            return -1, [None] * count, out
        return self._result({"status": status, "stdout": out, "stderr": ""}, count)

    def run_shared(self, prefix, continuations, timeout=120):
        """Plays prefix + each continuation from a fresh boot, as run() would
        play each (the same answers, in order), but a script server plays the
        prefix once and each continuation from a fork of the game it left."""
        if not continuations:
            return []
        if not (self.shared and self._servable(prefix)):
            return [self.run(prefix + c, timeout) for c in continuations]
        head, head_count = self._with_dumps(prefix)
        tails, tail_counts = zip(*(self._with_dumps(c) for c in continuations))
        answers = self._play_served(head, timeout, list(tails))
        if isinstance(answers, dict) and "unknown field" in answers.get("error", ""):
            # A program from before prefixes: every game is played whole.
            self.shared = False
            answers = None
        if answers is None:
            return [self.run(prefix + c, timeout) for c in continuations]
        if isinstance(answers, dict):
            answers = [answers] * len(continuations)
        # The output of each answer holds the prefix's dumps before its own.
        return [self._result(a, head_count + n) for a, n in zip(answers, tail_counts)]

    def _servable(self, script):
        return self.serve and script and isinstance(script[0], dict) and "startLevel" in script[0]

    @staticmethod
    def _with_dumps(steps):
        """The steps with each {"dump": True} written as a line of the game's
        output (a file for each would cost more than the dump); the script and
        the number of dumps."""
        script, count = [], 0
        for s in steps:
            if s.get("dump") is True:
                script.append(dict(s, dump="-"))
                count += 1
            else:
                script.append(s)
        return script, count

    def _result(self, answer, count):
        """(status, dumps, output) of a game from its answer: the dumps are
        the lines of its output after the dump marker, and the output is the
        rest."""
        if "error" in answer:
            with self._lock:
                self.lost += 1
            return -1, [None] * count, f"{self.binary} --serve: {answer['error']}"
        with self._lock:
            self.runs += 1
        dumps, rest = split_dumps(answer["stdout"])
        dumps = (dumps + [None] * count)[:count]
        return answer["status"], dumps, rest + answer["stderr"]

    def _play_alone(self, script, timeout):
        work = tempfile.mkdtemp(prefix="halt-solve-", dir=scratch_dir())
        try:
            docs = os.path.join(work, "docs")
            os.mkdir(docs)
            cmd = [self.binary, "--headless", "--documents", docs, "--resources", self.resources, "--script", "-"]
            try:
                p = subprocess.run(cmd, input=json.dumps(script), capture_output=True, text=True, timeout=timeout)
            except (OSError, subprocess.TimeoutExpired) as e:
                # A run that cannot start or hangs counts as a run that found nothing.
                return None, f"{self.binary}: {e}"
            return p.returncode, p.stdout + p.stderr
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def _play_served(self, script, timeout, continuations=None):
        """The server's answer (with continuations: the list of answers, or one
        answer when the line was refused), or None when there is no server to
        ask (the script then runs on its own)."""
        server = getattr(self._local, "server", None)
        if server is None:
            server = ScriptServer(self.binary, self.resources)
            with self._lock:
                self._servers.append(server)
            self._local.server = server
        try:
            if continuations is not None:
                return server.play_shared(script, continuations, timeout)
            return server.play(script, timeout)
        except OSError as e:
            self._local.server = None
            if server.answered == 0:
                # A program that cannot serve at all: every script runs on its own from now on.
                print(f"solve_level: {e}; playing each script in a process of its own", file=sys.stderr)
                self.serve = False
            return None

    def close(self):
        """Ends the script servers (a Runner can be used again after it)."""
        with self._lock:
            servers, self._servers = self._servers, []
        for s in servers:
            s.close()
        self._local = threading.local()

    def map(self, fn, items):
        return list(self.pool.map(fn, items))


def level_point(d, name):
    """Where a named object of the level stands, in level coordinates (from its
    place on screen and the level's turn)."""
    o = (d.get("screen") or {}).get(name)
    lvl = d.get("level") or {}
    if not o or "rotation" not in lvl:
        return None
    # The layer's origin (the level centre) stands at (playX, playY) of the screen.
    layer = scenelib.rules()["layer"]
    cx, cy = layer["centre"]
    a = math.radians(-lvl["rotation"])
    dx, dy = o["x"] - layer["playX"], o["y"] - layer["playY"]
    return (cx + dx * math.cos(a) - dy * math.sin(a), cy + dx * math.sin(a) + dy * math.cos(a))


def state_of(d):
    """The parts of a dump the search looks at."""
    if d is None:
        return None
    lvl = d.get("level") or {}
    hero = lvl.get("hero") or {}
    menu = d.get("menu") or {}
    game = d.get("game") or {}
    return {
        "t": d.get("timeMs", 0),
        "x": hero.get("x", 0), "y": hero.get("y", 0), "vx": hero.get("vx", 0), "vy": hero.get("vy", 0),
        "rot": lvl.get("rotation", 0),
        "solved": bool(menu.get("levelSolved")),
        "dead": bool(game.get("playerIsDead")) or menu.get("levelTries", 0) > 0,
        "portal": bool(game.get("doPortalAnimation")),
        "halts": menu.get("noOfHaltsForLevel", 0),
        "halted": bool(game.get("haltButtonDown")),
        "visible": {k for k, v in (d.get("screen") or {}).items() if v.get("visible")},
        "clock": menu.get("levelPlayingTimeSec", 0),
    }


# ---------------------------------------------------------------- the search
def search_fields(problem):
    """The fields of a dump that state_of reads in the search: the screen only
    for the pills (all the search looks at of it), the rest whole or by name."""
    return (["timeMs", "level", "game", "menu.levelSolved", "menu.levelTries", "menu.noOfHaltsForLevel",
             "menu.levelPlayingTimeSec"] + [f"screen.{p}" for p in problem.geo.pills])


# A candidate's game ends at the first dump that shows him dead or the level
# solved (the search reads no further than that dump), instead of playing on.
STOP_AT_THE_END = [{"stopWhen": {"game.playerIsDead": True}}, {"stopWhen": {"menu.levelTries": 1}},
                   {"stopWhen": {"menu.levelSolved": True}}]


def unique_nodes(jobs):
    """The nodes of (node, act) jobs, each once, in order."""
    out = []
    for node, _act in jobs:
        if not any(n is node for n in out):
            out.append(node)
    return out


class Problem:
    """A level with its goals and distance maps."""

    def __init__(self, world, n, hints, levels_dir=None):
        self.world = world
        self.n = n
        self.geo = scenelib.LevelGeometry(os.path.join(levels_dir or scenelib.LEVELS, level_file(world, n)))
        self.free_closed = self.geo.free_grid(doors_open=False)
        self.free_open = self.geo.free_grid(doors_open=True)
        self.has_doors = any(o.get("tag") == scenelib.PILL_DOOR for o, *_r in self.geo.objects.values())
        self.waypoints = list(hints.get("via", []))
        self.use_halts = hints.get("use_halts", 0)
        self.timed = any(o.get("tag") == scenelib.LASER or "path" in o
                         or (o.get("custom") or {}).get("class") == "MassiveGhost"
                         for o, *_r in self.geo.objects.values())
        self.maps = {}
        self._dist_of = {}
        free_after = self.free_open if self.has_doors else self.free_closed
        self.maps["Spiral"] = (self.geo.distance_map(self.geo.spiral, 21, free_after), free_after)
        for p in self.geo.pills:
            self.maps[p] = (self.geo.distance_map(self.geo.position(p), 20, self.free_closed), self.free_closed)
        for w in self.waypoints:
            pos = self.geo.position(w) if isinstance(w, str) else tuple(w)
            free = self.free_closed
            self.maps[self._key(w)] = (self.geo.distance_map(pos, 16, free), free)

    @staticmethod
    def _key(w):
        return w if isinstance(w, str) else f"{w[0]},{w[1]}"

    def dist(self, key, x, y):
        # The distance is that of the cell the point lies in: many states share
        # a cell, so each cell's is looked up once.
        cell = (key, *self.geo.cell_of(x, y))
        d = self._dist_of.get(cell)
        if d is None:
            m, free = self.maps[key]
            d = self._dist_of[cell] = self.geo.lookup(m, free, x, y)
        return d

    def progress(self, st, via_done):
        """Advances the waypoints reached in this state; answers the new count."""
        while via_done < len(self.waypoints):
            w = self.waypoints[via_done]
            pos = self.geo.position(w) if isinstance(w, str) else tuple(w)
            if math.hypot(st["x"] - pos[0], st["y"] - pos[1]) <= 18:
                via_done += 1
            else:
                break
        return via_done

    def score(self, st, via_done):
        if st["portal"]:
            # On the way through a portal: as good as the best way out.
            best = INF
            for _n, _x, _y, _r, target in self.geo.portals:
                for ex, ey in self.geo.portal_exits(target):
                    best = min(best, self._score_at(st, ex, ey, via_done))
            return best
        return self._score_at(st, st["x"], st["y"], via_done)

    def _score_at(self, st, x, y, via_done):
        pills = [p for p in self.geo.pills if p in st["visible"]]
        if pills:
            return 3000 * len(pills) + min(self.dist(p, x, y) for p in pills)
        if via_done < len(self.waypoints):
            return 1500 * (len(self.waypoints) - via_done) + self.dist(self._key(self.waypoints[via_done]), x, y)
        return self.dist("Spiral", x, y)


class Found:
    """A solution the search found: its steps, its play time (ms), the depth
    (moves) it was found at and the games the search played."""

    def __init__(self, steps, play_ms, depth, runs):
        self.steps, self.play_ms, self.depth, self.runs = steps, play_ms, depth, runs


class Node:
    __slots__ = ("steps", "state", "via", "score")

    def __init__(self, steps, state, via, score):
        self.steps = steps
        self.state = state
        self.via = via
        self.score = score


def compact(steps):
    """Joins neighbouring waits."""
    out = []
    for s in steps:
        if "wait" in s and out and "wait" in out[-1] and len(out[-1]) == 1 and len(s) == 1:
            out[-1] = {"wait": out[-1]["wait"] + s["wait"]}
        else:
            out.append(dict(s))
    return [s for s in out if not ("wait" in s and s["wait"] == 0)]


def action_set(halts_left, turns, slow):
    acts = [[]]
    for d in turns:
        acts.append([turn(d)])
        if slow:
            acts.append([turn(d, 3.0)])
    if halts_left > 0:
        for d in turns:
            acts.append([HALT_TAP, turn(d), HALT_TAP])
    return acts


BEAM = 24
DEPTH = 14
# The solver tries the smallest beam first: a level found at a small beam gets
# a proof of that size, far cheaper than one at the largest.
BEAMS = (6, 12, 24)


def beam_list(text):
    """Beams as given on the command line: 24, or 6,12,24."""
    try:
        beams = [int(b) for b in text.split(",")]
    except ValueError:
        raise argparse.ArgumentTypeError(f"not a beam or a list of beams: {text!r}")
    if not beams or any(b < 1 for b in beams):
        raise argparse.ArgumentTypeError(f"beams are whole numbers from 1: {text!r}")
    return beams


def search(problem, runner, tip, beam=BEAM, depth=DEPTH, horizon_ms=2000, waits=tuple(range(0, 2001, 100)),
           turns=(-135, -90, -60, -30, -15, 15, 30, 60, 90, 135, 180), slow=True, time_weight=12.0, log=print):
    start = runner.start_steps(problem.world, problem.n, tip)
    rc, dumps, out = runner.run(start + [{"dump": True}])
    if rc != 0 or not dumps or dumps[0] is None:
        raise RuntimeError(f"level {problem.n} does not start: {out.strip()[-500:]}")
    st0 = state_of(dumps[0])
    t_play = st0["t"]
    runs0 = runner.runs
    root = Node([], st0, 0, problem.score(st0, 0))
    beam_nodes = [root]
    seen = set()
    best_solution = None
    k = horizon_ms // DUMP_EVERY_MS
    for level_depth in range(depth):
        jobs = []
        for node in beam_nodes:
            st = node.state
            # A halt is worth a tap only while the hero moves.
            halts = st["halts"] if not st["halted"] and math.hypot(st["vx"], st["vy"]) > 40 else 0
            for act in action_set(halts, turns, slow):
                if not act and level_depth > 0 and node.steps and "wait" in node.steps[-1]:
                    continue  # two plain waits in a row are one wait
                jobs.append((node, act))

        # Each candidate is start + node.steps + act, then k dumps 100 ms apart.
        # A node's candidates share their beginning: the script servers play it
        # once and each move from a copy of the game it left (in batches, so
        # that the games of one node still run side by side).
        dump = {"dump": True, "fields": search_fields(problem)}
        tail = STOP_AT_THE_END + [dump] + [{"wait": DUMP_EVERY_MS}, dump] * k
        batch = max(1, math.ceil(len(jobs) / (2 * runner.jobs)))
        batches = [jobs[i:i + batch] for i in range(0, len(jobs), batch)]
        batches = [[j for j in b if j[0] is node] for b in batches for node in unique_nodes(b)]

        def play(batch):
            node = batch[0][0]
            results = runner.run_shared(start + node.steps, [act + tail for _node, act in batch])
            return [(job, dumps) for job, (_rc, dumps, _out) in zip(batch, results)]

        children = []
        for (node, act), dumps in (r for rs in runner.map(play, batches) for r in rs):
            via = node.via
            states = [state_of(d) for d in dumps]
            for idx, st in enumerate(states):
                if st is None:
                    break
                via = problem.progress(st, via)
                if st["solved"] and st0["halts"] - st["halts"] < problem.use_halts:
                    break   # solved, but not the way the level is meant to teach
                if st["solved"]:
                    steps = compact(node.steps + act + [{"wait": idx * DUMP_EVERY_MS}])
                    # The solve came somewhere in the last wait: end on waiting for it instead.
                    if steps and "wait" in steps[-1]:
                        steps = steps[:-1]
                    total = st["t"] - t_play
                    if best_solution is None or total < best_solution[1]:
                        best_solution = (steps, total)
                    break
                if st["dead"]:
                    break
                wait = idx * DUMP_EVERY_MS
                if wait in waits:
                    sc = problem.score(st, via)
                    if sc == INF:
                        continue
                    child_steps = compact(node.steps + act + ([{"wait": wait}] if wait else []))
                    children.append(Node(child_steps, st, via, sc + time_weight * (st["t"] - t_play) / 1000))
        if best_solution:
            log(f"  level {problem.n}: solved at depth {level_depth + 1} in {best_solution[1] / 1000:.2f} s "
                f"of play ({runner.runs - runs0} runs)")
            return Found(best_solution[0], best_solution[1], level_depth + 1, runner.runs - runs0)
        children.sort(key=lambda c: c.score)
        beam_nodes = []
        for c in children:
            st = c.state
            sig = (round(st["x"] / 6), round(st["y"] / 6), round(st["vx"] / 60), round(st["vy"] / 60),
                   round((st["rot"] % 360) / 15) % 24, c.via, st["halts"],
                   len([p for p in problem.geo.pills if p in st["visible"]]),
                   # Where lasers, ghosts or platforms move on their own, when matters too.
                   round((st["t"] - t_play) / 400) if problem.timed else 0)
            if sig in seen:
                continue
            seen.add(sig)
            beam_nodes.append(c)
            if len(beam_nodes) >= beam:
                break
        if not beam_nodes:
            break
        b = beam_nodes[0]
        log(f"  level {problem.n} depth {level_depth + 1}: {len(children)} states, best {b.score:.0f} "
            f"at ({b.state['x']:.0f}, {b.state['y']:.0f}) rot {b.state['rot']:.0f} ({runner.runs} runs)")
    return None


# ---------------------------------------------------------------- solutions
def solution_script(start, steps, timeout_ms=20000):
    return start + steps + [{"waitUntil": {"menu.levelSolved": True}, "timeout": timeout_ms}]


def replay(runner, script):
    """Plays a stored solution; answers (solved, play time in ms, clock seconds, output)."""
    rc, dumps, out = runner.run(script[:2] + [{"dump": True}] + script[2:] + [{"dump": True}])
    if rc != 0 or len(dumps) < 2 or dumps[0] is None or dumps[1] is None:
        return False, None, None, out
    a, b = state_of(dumps[0]), state_of(dumps[1])
    return b["solved"], b["t"] - a["t"], b["clock"], out


def has_tip(runner, world, n):
    rc, dumps, out = runner.run(runner.start_steps(world, n, False) + [{"dump": True}])
    if rc != 0 or not dumps[0]:
        raise RuntimeError(f"level {n} does not start: {out.strip()[-500:]}")
    return bool(dumps[0].get("alerts"))


def level_hints(world, n):
    """What the level's generator (tools/levels/make_worldW.py, its hints())
    tells about level n: waypoints, halts the solution must show, what the level
    requires, whether it is a breather."""
    try:
        module = importlib.import_module(f"make_world{world}")
        return module.hints(n)
    except (ImportError, AttributeError, KeyError, IndexError):
        return {}


def parse_levels(text):
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            out += list(range(int(a), int(b) + 1))
        else:
            out.append(int(part))
    return out


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("levels", help="level numbers: 7, 1-25 or 3,5,9")
    ap.add_argument("--world", type=int, default=1, help="the world (1 to 4; world 1 also has the bonus levels 26-50)")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "halt"), help="the halt program (build/halt)")
    ap.add_argument("--resources", default=os.path.join(ROOT, "resources"))
    ap.add_argument("--out", default=os.path.join(ROOT, "solutions"), help="where solutions are stored")
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) - 1))
    ap.add_argument("--beam", type=beam_list, default=BEAMS,
                    help="the beams to try in turn, smallest first (default 6,12,24): the first that finds a "
                         "solution is recorded, and the level's lesson proof searches at that budget")
    ap.add_argument("--depth", type=int, default=DEPTH)
    ap.add_argument("--replay", action="store_true", help="replay the stored solutions instead of searching")
    ap.add_argument("--keep", action="store_true", help="search only levels whose stored solution fails")
    ap.add_argument("--play", help="play these steps (a JSON list) after the start and report")
    ap.add_argument("--trace", action="store_true", help="with --play: print the hero every 100 ms")
    ap.add_argument("--shot", help="with --play: a screenshot at the start of play and one at the end (-end)")
    ap.add_argument("--watch", action="append", default=[], help="with --trace: also print this object")
    ap.add_argument("--no-serve", action="store_true",
                    help="play every game in a process of its own instead of in script servers")
    args = ap.parse_args(argv)
    if not os.path.exists(args.binary):
        ap.error(f"no program at {args.binary}: build it first (cmake --build build --target halt)")
    scenelib.use_binary(args.binary)
    levels = parse_levels(args.levels)
    for n in levels:
        try:
            check_level_number(args.world, n)
        except ValueError as e:
            ap.error(str(e))
    runner = Runner(os.path.abspath(args.binary), os.path.abspath(args.resources), args.jobs,
                    serve=False if args.no_serve else None)
    try:
        return solve(args, runner, levels)
    finally:
        runner.close()


def solve(args, runner, levels):
    failed = []
    w = args.world
    for n in levels:
        tip = has_tip(runner, w, n)
        start = runner.start_steps(w, n, tip)
        if args.play is not None:
            steps = json.loads(args.play)
            script = start + ([{"screenshot": args.shot}] if args.shot else [])
            body = []
            for s in steps:
                if args.trace and "wait" in s and len(s) == 1:
                    left = s["wait"]
                    while left > 0:
                        body += [{"wait": min(DUMP_EVERY_MS, left)}, {"dump": True}]
                        left -= DUMP_EVERY_MS
                else:
                    body += [s, {"dump": True}] if args.trace else [s]
            script += body + [{"dump": True}]
            if args.shot:
                root, ext = os.path.splitext(args.shot)
                script.append({"screenshot": f"{root}-end{ext}"})
            rc, dumps, out = runner.run(script)
            for d in dumps:
                st = state_of(d)
                if st:
                    print(f"t={st['t']:8.0f} hero ({st['x']:6.1f}, {st['y']:6.1f}) v ({st['vx']:6.1f}, {st['vy']:6.1f})"
                          f" rot {st['rot']:7.1f} halts {st['halts']} {'SOLVED' if st['solved'] else ''}"
                          f"{'DEAD' if st['dead'] else ''}{' portal' if st['portal'] else ''}"
                          + "".join(f" {w} ({p[0]:.0f}, {p[1]:.0f})" for w in args.watch
                                    for p in [level_point(d, w)] if p))
            if rc != 0:
                print(out.strip()[-1000:])
            continue
        path = solution_path(w, n, args.out)
        if args.replay or args.keep:
            ok = False
            if os.path.exists(path):
                with open(path) as f:
                    ok, ms, clock, out = replay(runner, json.load(f))
                print(f"level {n:2d}: {'solved' if ok else 'NOT SOLVED'}"
                      + (f" in {ms / 1000:.2f} s of play (clock {clock} s)" if ok else ""))
            else:
                print(f"level {n:2d}: no stored solution")
            if ok or args.replay:
                if not ok:
                    failed.append(n)
                continue
        t0 = time.time()
        problem = Problem(w, n, level_hints(w, n), os.path.join(args.resources, "Levels"))
        found, beam = None, None
        for beam in args.beam:
            found = search(problem, runner, tip, beam=beam, depth=args.depth)
            if found:
                break
        if not found:
            print(f"level {n:2d}: no solution found ({runner.runs} runs, {time.time() - t0:.0f} s)")
            failed.append(n)
            continue
        script = solution_script(start, found.steps)
        ok, ms, clock, out = replay(runner, script)
        if not ok:
            print(f"level {n:2d}: the found input does not replay: {out.strip()[-300:]}")
            failed.append(n)
            continue
        os.makedirs(args.out, exist_ok=True)
        with open(path, "w") as f:
            json.dump(script, f, indent=1)
            f.write("\n")
        record = search_record_path(w, n, args.out)
        os.makedirs(os.path.dirname(record), exist_ok=True)
        with open(record, "w") as f:
            json.dump({"beam": beam, "depth": found.depth, "runs": found.runs,
                       "playMs": round(ms)}, f, indent=1)
            f.write("\n")
        print(f"level {n:2d}: solved in {ms / 1000:.2f} s of play (clock {clock} s), {path} "
              f"({time.time() - t0:.0f} s of search)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
