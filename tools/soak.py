#!/usr/bin/env python3
"""Plays seeded random input on every level in one long sanitized headless run.

Usage: tools/soak.py HALT_BINARY MINUTES [--seed N] [--work DIR] [--resources DIR]

The run is made of rounds. A round plays every level of the resource folder
once (levels 1 to 25 of every world whose level files exist, and world 1's
bonus levels), in a seeded random order: the level starts, then random turns,
taps, halts, pauses, back keys and restarts follow, with waits between them,
and the script's `leaveLevel` step ends the attempt from whatever state it
reached. Each round ends at the same point (the first level just started) and
writes a dump there. A short
first run measures how long a round takes; the real run is then one process
with as many rounds as fit into MINUTES.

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
            steps.append({"rotate": rng.uniform(-200, 200), "ms": rng.randint(80, 900)})
        elif kind < 0.55:
            steps.append({"press": "Space", "ms": rng.randint(16, 700)})
        elif kind < 0.70:
            # Away from the pause button in the top corner.
            steps.append({"tap": [rng.uniform(0, CONTENT_W), rng.uniform(80, CONTENT_H)]})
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


def build_script(seed, rounds, work, levels):
    """The steps of `rounds` rounds, and the attempts each round makes."""
    rng = random.Random(seed)
    steps = [{"waitUntil": {"userIsViewing": "MENU_MAIN"}, "timeout": 20000}]
    attempts = []
    for r in range(rounds):
        order = list(levels)
        rng.shuffle(order)
        n = 0
        for world, level in order:
            a = attempt_steps(rng, world, level)
            n += sum(1 for s in a if "startLevel" in s)
            steps += a
        # The same resting point every round, where the live counts are compared.
        steps += [{"startLevel": list(levels[0])}, {"wait": 3000},
                  {"dump": os.path.join(work, "round_%04d.json" % r)}, LEAVE]
        attempts.append(n + 1)
    steps.append({"quit": True})
    return steps, attempts


SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer")


def run(binary, resources, levels, seed, rounds, work, timeout_s):
    script, attempts = build_script(seed, rounds, work, levels)
    script_file = os.path.join(work, "soak_script.json")
    with open(script_file, "w") as f:
        json.dump(script, f)
    docs = os.path.join(work, "docs")
    os.makedirs(docs, exist_ok=True)
    cmd = [binary, "--headless", "--seed", str(seed), "--documents", docs, "--network", "off",
           "--resources", resources, "--script", script_file]
    start = time.monotonic()
    with open(os.path.join(work, "stdout.log"), "w") as out, open(os.path.join(work, "stderr.log"), "w") as err:
        try:
            proc = subprocess.run(cmd, stdout=out, stderr=err, timeout=timeout_s)
            status = proc.returncode
        except subprocess.TimeoutExpired:
            status = None
    elapsed = time.monotonic() - start
    with open(os.path.join(work, "stderr.log"), errors="replace") as f:
        stderr = f.read()
    return status, elapsed, stderr, attempts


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

    # A short run of one round measures the time a round takes.
    probe = os.path.join(work, "probe")
    os.makedirs(probe, exist_ok=True)
    status, probe_s, stderr, _ = run(args.binary, resources, levels, args.seed + 1000, 1, probe, 900)
    check_run(status, stderr, "the probe round")
    rounds = max(3, int((budget - probe_s) / probe_s))
    print("soak: a round takes %.1f s; playing %d rounds (seed %d) in %s" % (probe_s, rounds, args.seed, work))

    main_dir = os.path.join(work, "run")
    os.makedirs(main_dir, exist_ok=True)
    status, elapsed, stderr, attempts = run(args.binary, resources, levels, args.seed, rounds, main_dir, 3 * rounds * probe_s + 120)
    check_run(status, stderr, "the soak run")

    dumps = [os.path.join(main_dir, "round_%04d.json" % r) for r in range(rounds)]
    stamps = [os.stat(d).st_mtime for d in dumps]
    lives = []
    for d in dumps:
        with open(d) as f:
            lives.append(json.load(f)["live"])
    # Attempts per second of each round but the first (which also boots).
    rates = [attempts[r] / max(stamps[r] - stamps[r - 1], 1e-6) for r in range(1, rounds)]
    k = max(1, len(rates) // 4)
    first_rate = sum(rates[:k]) / k
    last_rate = sum(rates[-k:]) / k
    print("soak: %d rounds, %d attempts in %.0f s; attempts per second: first rounds %.2f, last rounds %.2f"
          % (rounds, sum(attempts), elapsed, first_rate, last_rate))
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
