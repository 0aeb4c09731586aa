#!/usr/bin/env python3
"""Plays seeded random input on every level in long sanitized headless runs.

Usage: tools/soak.py HALT_BINARY MINUTES [--seed N] [--work DIR] [--resources DIR]

The run is made of rounds. A round plays every level of the resource folder
once (levels 1 to 25 of every world whose level files exist, and world 1's
bonus levels), in a seeded random order: the level starts, then random turns,
taps, halts, pauses, back keys and restarts follow, with waits between them,
and the script's `leaveLevel` step ends the attempt from whatever state it
reached. Each round ends at the same point (the first level just started) and
writes a dump there. A short first run of two rounds measures how long a round takes; the
real run then plays as many rounds as fit into MINUTES, in one process as long
as its script fits the game's script limit (4 MB, about 340 rounds), else in
several processes in a row on the same documents folder.

It fails on a sanitizer report, a crash, a failing step, a hang (the run takes
far longer than the rounds should), when the attempts per second of the last
rounds fall below 70 % of the first ones, or when the dump's live counts at
the end of the rounds are not those of the first round.
"""
import argparse
import json
import os
import random
import re
import subprocess
import sys
import tempfile
import time

LIVE_KEYS = ("tweens", "timers", "frameListeners", "displayObjects", "runningEmitters", "particles")
CONTENT_W, CONTENT_H = 320, 480
# Where the pause button sits, and the again button once the game is paused.
PAUSE_BUTTON, AGAIN_BUTTON = [298, 27], [298, 120]


# Leaves the level from any state; a death, a restart and the way to the
# results take a few seconds of game time.
LEAVE = {"leaveLevel": True, "timeout": 30000}
# The game refuses a script larger than 4 MB; a little is kept in hand.
MAX_SCRIPT_BYTES = 4 * 1024 * 1024 - 4096


def find_levels(resources):
    """(world, level) of every level file in the resource folder: levels 1 to 25
    of every world, and world 1's bonus levels after them."""
    found = []
    for name in os.listdir(os.path.join(resources, "Levels")):
        m = re.fullmatch(r"Halt_Lvl_W(\d\d)_(\d\d\d)\.plhs", name)
        if not m:
            continue
        world, level = int(m.group(1)), int(m.group(2))
        if 1 <= world <= 4 and (1 <= level <= 25 or (world == 1 and level > 25)):
            found.append((world, level))
    return sorted(found)


def attempt_steps(rng, world, level):
    """One attempt at a level: start it, then random input."""
    steps = [{"startLevel": [world, level]}, {"wait": rng.randint(900, 1600)}]
    for _ in range(rng.randint(4, 14)):
        kind = rng.random()
        if kind < 0.35:
            steps.append({"rotate": round(rng.uniform(-200, 200), 1), "ms": rng.randint(80, 900)})
        elif kind < 0.55:
            steps.append({"press": "Space", "ms": rng.randint(16, 700)})
        elif kind < 0.70:
            # Away from the pause button in the top corner.
            steps.append({"tap": [rng.randint(0, CONTENT_W), rng.randint(80, CONTENT_H)]})
        elif kind < 0.78:
            steps.append({"press": "P", "ms": 16})
            steps.append({"wait": rng.randint(0, 400)})
            steps.append({"press": "P", "ms": 16})
        elif kind < 0.86:
            steps.append({"key": "back"})
            steps.append({"wait": rng.randint(100, 400)})
            steps.append({"key": "back"})
        elif kind < 0.93:
            # A restart, the player's way: pause, then play again. Taps at the
            # buttons' places, which miss harmlessly when the buttons are away
            # (the hero died, the spiral was reached, a dialog is open).
            steps += [{"tap": PAUSE_BUTTON}, {"wait": 500}, {"tap": AGAIN_BUTTON}, {"wait": 2500}]
        else:
            steps.append({"system": "suspend"})
            steps.append({"wait": rng.randint(0, 200)})
            steps.append({"system": "resume"})
        steps.append({"wait": rng.randint(0, 600)})
    # Whatever the input led to (the spiral, a death, a pause, a dialog, the
    # help offer), the attempt ends on a menu that takes the next start.
    steps.append(LEAVE)
    return steps


def build_rounds(seed, rounds, levels):
    """The steps of each round (without its dump) and the attempts it makes."""
    rng = random.Random(seed)
    out = []
    for _ in range(rounds):
        order = list(levels)
        rng.shuffle(order)
        steps = []
        for world, level in order:
            steps += attempt_steps(rng, world, level)
        # The same resting point every round, where the live counts are compared.
        steps += [{"startLevel": list(levels[0])}, {"wait": 3000}]
        out.append((steps, sum(1 for st in steps if "startLevel" in st)))
    return out


def script_text(rounds, first, work):
    """One process's script: the boot, the rounds numbered from `first`, each
    with its dump at the resting point, then the end."""
    steps = [{"waitUntil": {"userIsViewing": "MENU_MAIN"}, "timeout": 20000}]
    for i, (round_steps, _) in enumerate(rounds):
        steps += round_steps
        steps += [{"dump": dump_file(work, first + i)}, LEAVE]
    steps.append({"quit": True})
    return json.dumps(steps, separators=(",", ":"))


def dump_file(work, r):
    return os.path.join(work, "round_%04d.json" % r)


def split_into_processes(rounds, work):
    """The rounds in runs of consecutive ones whose script fits the game's
    script limit: a long soak is played as several processes in a row."""
    parts, first, size = [], 0, len(script_text([], 0, work))
    for r, (round_steps, _) in enumerate(rounds):
        # The round's steps and its dump and leave steps, each after a comma.
        grows = len(json.dumps(round_steps + [{"dump": dump_file(work, r)}, LEAVE], separators=(",", ":"))) - 1
        if r > first and size + grows > MAX_SCRIPT_BYTES:
            parts.append((first, r - first))
            first, size = r, len(script_text([], 0, work))
        size += grows
    parts.append((first, len(rounds) - first))
    return parts


SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer")


def run(binary, resources, seed, script, work, docs, log, timeout_s):
    script_file = os.path.join(work, log + "_script.json")
    with open(script_file, "w") as f:
        f.write(script)
    os.makedirs(docs, exist_ok=True)
    cmd = [binary, "--headless", "--seed", str(seed), "--documents", docs, "--network", "off",
           "--resources", resources, "--script", script_file]
    start = time.monotonic()
    with open(os.path.join(work, log + "_stdout.log"), "w") as out, \
            open(os.path.join(work, log + "_stderr.log"), "w") as err:
        try:
            proc = subprocess.run(cmd, stdout=out, stderr=err, timeout=timeout_s)
            status = proc.returncode
        except subprocess.TimeoutExpired:
            status = None
    elapsed = time.monotonic() - start
    with open(os.path.join(work, log + "_stderr.log"), errors="replace") as f:
        stderr = f.read()
    return status, elapsed, stderr


def fail(msg, stderr=""):
    print("soak: FAILED: " + msg)
    if stderr:
        print(stderr[-4000:])
    sys.exit(1)


def check_run(status, stderr, what):
    if status is None:
        fail(what + " hung (no end within its time)", stderr)
    if any(m in stderr for m in SANITIZER_MARKS):
        fail(what + " had a sanitizer report", stderr)
    if status != 0:
        fail("%s ended with exit status %d" % (what, status), stderr)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("minutes", type=float)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--work", default=None)
    ap.add_argument("--resources", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources"))
    args = ap.parse_args()
    resources = os.path.abspath(args.resources)
    levels = find_levels(resources)
    if not levels:
        fail("no level files in " + os.path.join(resources, "Levels"))
    worlds = sorted({w for w, _ in levels})
    print("soak: %d levels of world %s" % (len(levels), ", ".join(str(w) for w in worlds)))
    work = args.work or tempfile.mkdtemp(prefix="halt-soak-")
    os.makedirs(work, exist_ok=True)
    budget = args.minutes * 60

    # A short run of two rounds measures the time a round takes: the time
    # between their dumps, without the boot.
    probe = os.path.join(work, "probe")
    os.makedirs(probe, exist_ok=True)
    probe_rounds = build_rounds(args.seed + 1000, 2, levels)
    status, probe_s, stderr = run(args.binary, resources, args.seed + 1000, script_text(probe_rounds, 0, probe),
                                  probe, os.path.join(probe, "docs"), "probe", 900)
    check_run(status, stderr, "the probe rounds")
    round_s = max(0.05, os.stat(dump_file(probe, 1)).st_mtime - os.stat(dump_file(probe, 0)).st_mtime)
    rounds = build_rounds(args.seed, max(3, int((budget - probe_s) / round_s)), levels)
    main_dir = os.path.join(work, "run")
    os.makedirs(main_dir, exist_ok=True)
    parts = split_into_processes(rounds, main_dir)
    print("soak: a round takes %.1f s; playing %d rounds (seed %d) in %d process%s in %s"
          % (round_s, len(rounds), args.seed, len(parts), "" if len(parts) == 1 else "es", work))

    # One documents folder for all: a later process goes on where the one before stopped.
    elapsed = 0.0
    for i, (first, n) in enumerate(parts):
        status, took, stderr = run(args.binary, resources, args.seed + i, script_text(rounds[first:first + n], first, main_dir),
                                   main_dir, os.path.join(main_dir, "docs"), "process_%02d" % i, 3 * n * round_s + 120)
        elapsed += took
        check_run(status, stderr, "soak process %d (rounds %d to %d)" % (i + 1, first + 1, first + n))

    attempts = [a for _, a in rounds]
    stamps = [os.stat(dump_file(main_dir, r)).st_mtime for r in range(len(rounds))]
    lives = []
    for r in range(len(rounds)):
        with open(dump_file(main_dir, r)) as f:
            lives.append(json.load(f)["live"])
    # Attempts per second of each round but the first of each process (which also boots).
    firsts = {first for first, _ in parts}
    rates = [attempts[r] / max(stamps[r] - stamps[r - 1], 1e-6) for r in range(1, len(rounds)) if r not in firsts]
    if not rates:
        fail("too few rounds to compare")
    k = max(1, len(rates) // 4)
    first_rate = sum(rates[:k]) / k
    last_rate = sum(rates[-k:]) / k
    print("soak: %d rounds, %d attempts in %.0f s; attempts per second: first rounds %.2f, last rounds %.2f"
          % (len(rounds), sum(attempts), elapsed, first_rate, last_rate))
    print("soak: live counts after round 1: %s" % json.dumps({k2: lives[0].get(k2) for k2 in LIVE_KEYS}))
    print("soak: live counts at the end:    %s" % json.dumps({k2: lives[-1].get(k2) for k2 in LIVE_KEYS}))
    if last_rate < 0.7 * first_rate:
        fail("attempts per second fell from %.2f to %.2f" % (first_rate, last_rate))
    drift = {key: (lives[0][key], lives[-1][key]) for key in lives[0] if lives[0][key] != lives[-1].get(key)}
    if drift:
        fail("live counts drifted between the first and the last round: %s" % json.dumps(drift))
    print("soak: passed")


if __name__ == "__main__":
    main()
