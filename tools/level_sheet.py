#!/usr/bin/env python3
"""A contact sheet of level starts: screenshots the start of every level of a
world in the headless game and tiles them into one PNG, each with its level
number, so that the cells of a world can be compared side by side.

    tools/level_sheet.py                            # world 1, levels 1-25, /tmp/halt-levels-w01.png
    tools/level_sheet.py 1-25 --world 1 --out sheet.png --device tablet
    tools/level_sheet.py 8,9,16 --wait 2500 --columns 3

Each level is played from a fresh boot as the solver plays it: the level
starts, a tip is answered, and after --wait milliseconds of play (500 by
default) the screen is taken. The screenshots go to --shots (a temporary
folder by default, removed afterwards). Needs a built game (build/halt or
--binary) and Pillow (Debian package python3-pil).
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))

try:
    from PIL import Image, ImageDraw, ImageFont
except ImportError:
    sys.exit("level_sheet.py needs Pillow (Debian package python3-pil; /usr/bin/python3 has it)")

from solve_level import check_level_number, parse_levels  # noqa: E402

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
RUN_TIMEOUT = 120     # seconds for one level's start


def play(binary, resources, device, steps, work):
    """Runs one script in a headless game of its own; (exit status, output)."""
    # A documents folder of its own for every run: a tip once shown is stored
    # as seen, and the next run must open it again.
    docs = tempfile.mkdtemp(prefix="docs-", dir=work)
    cmd = [binary, "--headless", "--device", device, "--documents", docs, "--resources", resources, "--script", "-"]
    try:
        p = subprocess.run(cmd, input=json.dumps(steps), capture_output=True, text=True, timeout=RUN_TIMEOUT)
    except (OSError, subprocess.TimeoutExpired) as e:
        return -1, str(e)
    return p.returncode, p.stdout + p.stderr


def level_start(binary, resources, device, world, n, wait_ms, shot):
    """Screenshots level n of a world wait_ms after its play starts; None, or
    the reason it could not."""
    work = tempfile.mkdtemp(prefix="halt-sheet-")
    try:
        start = [{"startLevel": [world, n]}, {"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 20000}]
        # A level with a tip opens it first; the player answers it before playing.
        probe = os.path.join(work, "probe.json")
        rc, out = play(binary, resources, device, start + [{"dump": probe}], work)
        if rc != 0:
            return f"level {n} does not start: {out.strip()[-300:]}"
        with open(probe) as f:
            tip = bool(json.load(f).get("alerts"))
        steps = start + ([{"answer": 1}] if tip else []) + [{"wait": wait_ms}, {"screenshot": shot}]
        rc, out = play(binary, resources, device, steps, work)
        if rc != 0 or not os.path.exists(shot):
            return f"level {n}: no screenshot: {out.strip()[-300:]}"
        return None
    except (OSError, ValueError) as e:
        return f"level {n}: {e}"
    finally:
        shutil.rmtree(work, ignore_errors=True)


def tile(shots, columns, width, title):
    """The screenshots (level number, path) side by side, each scaled to
    `width` pixels with its number in the top left corner."""
    images = []
    for n, path in shots:
        im = Image.open(path).convert("RGB")
        h = round(im.height * width / im.width)
        images.append((n, im.resize((width, h), Image.LANCZOS)))
    cell_h = max(im.height for _n, im in images)
    rows = (len(images) + columns - 1) // columns
    gap, head = 6, 28
    sheet = Image.new("RGB", (columns * (width + gap) + gap, head + rows * (cell_h + gap) + gap), (24, 24, 28))
    draw = ImageDraw.Draw(sheet)
    try:
        font = ImageFont.truetype(FONT, max(12, width // 10))
        small = ImageFont.truetype(FONT, 16)
    except OSError:
        font = small = ImageFont.load_default()
    draw.text((gap, 5), title, fill=(230, 230, 230), font=small)
    for i, (n, im) in enumerate(images):
        x = gap + (i % columns) * (width + gap)
        y = head + gap + (i // columns) * (cell_h + gap)
        sheet.paste(im, (x, y))
        label = str(n)
        box = draw.textbbox((0, 0), label, font=font)
        draw.rectangle((x, y, x + box[2] - box[0] + 10, y + box[3] - box[1] + 10), fill=(0, 0, 0))
        draw.text((x + 5 - box[0], y + 5 - box[1]), label, fill=(255, 214, 80), font=font)
    return sheet


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("levels", nargs="?", default="1-25", help="level numbers: 1-25 (default), 7 or 3,5,9")
    ap.add_argument("--world", type=int, default=1, help="the world (1 to 4; world 1 also has the bonus levels 26-50)")
    ap.add_argument("--binary", default=os.environ.get("HALT_BINARY") or os.path.join(ROOT, "build", "halt"))
    ap.add_argument("--resources", default=os.path.join(ROOT, "resources"))
    ap.add_argument("--device", choices=("phone", "tablet"), default="phone")
    ap.add_argument("--wait", type=int, default=500, help="milliseconds of play before the screenshot (500)")
    ap.add_argument("--columns", type=int, default=5)
    ap.add_argument("--width", type=int, default=320, help="width of one level's picture in pixels (320)")
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--shots", help="keep the single screenshots in this folder")
    ap.add_argument("--out", help="the sheet (default /tmp/halt-levels-wWW.png)")
    args = ap.parse_args(argv)
    try:
        levels = parse_levels(args.levels)
        for n in levels:
            check_level_number(args.world, n)
    except ValueError as e:
        ap.error(str(e))
    if not 0 <= args.wait <= 600000:
        ap.error("--wait lies between 0 and 600000 ms")
    if not (1 <= args.columns <= 50 and 32 <= args.width <= 2000 and 1 <= args.jobs <= 64):
        ap.error("--columns 1 to 50, --width 32 to 2000, --jobs 1 to 64")
    binary = os.path.abspath(args.binary)
    if not os.path.exists(binary):
        sys.exit(f"no halt program at {binary}: build it first, or name it with --binary")
    out = args.out or os.path.join(tempfile.gettempdir(), f"halt-levels-w{args.world:02d}.png")
    shots_dir = args.shots or tempfile.mkdtemp(prefix="halt-sheet-shots-")
    os.makedirs(shots_dir, exist_ok=True)
    try:
        paths = {n: os.path.join(os.path.abspath(shots_dir), f"Halt_Lvl_W{args.world:02d}_{n:03d}.png") for n in levels}
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            faults = list(pool.map(lambda n: level_start(binary, os.path.abspath(args.resources), args.device,
                                                         args.world, n, args.wait, paths[n]), levels))
        for f in faults:
            if f:
                print(f, file=sys.stderr)
        done = [(n, paths[n]) for n, f in zip(levels, faults) if not f]
        if not done:
            return 1
        title = f"World {args.world}, levels {args.levels}, {args.device}, {args.wait} ms after the start"
        tile(done, min(args.columns, len(done)), args.width, title).save(out)
        print(out)
        return 1 if any(faults) else 0
    finally:
        if not args.shots:
            shutil.rmtree(shots_dir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
