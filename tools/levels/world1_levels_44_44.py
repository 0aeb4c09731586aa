#!/usr/bin/env python3
"""Bonus level 44 (world 1's background, no tips): the two pistons.

Two spiked pistons shut and open the one shaft down to the spiral, out of
step; the button at the far end of the room stops both at once, wherever they
are. Read their beats and press it in the moment when both are out.

    python3 make_world1.py 44     # writes this level (make_world1 collects this part)
"""
import copy

from make_world1 import name, spike_frame
from scenelib import Level


def _moving(obj, points, speed, mode):
    """Make a static piece of the level kinematic, running along `points`
    (relative to where it stands) from the start of play."""
    obj["body"] = copy.deepcopy(obj["body"])
    obj["body"]["type"] = "kinematic"
    obj["path"] = {"points": [[0, 0]] + [list(p) for p in points], "speed": speed, "mode": mode,
                   "startAtLaunch": True}
    return obj


def piston(L, x_open, x_shut, y, height, depth, period, phase, name):
    """A steel piston head `depth` wide and `height` tall with spikes on its
    face, running from open (face at `x_open`) to shut (face at `x_shut`) and
    back every `period` seconds, `phase` (0 to 1) into its round at the start
    (0: open, on its way in). Returns the names of its two parts."""
    side = 1 if x_shut < x_open else -1          # 1: it comes in from the right
    stroke = abs(x_open - x_shut)
    speed = 2 * stroke / period
    travel = (phase % 1.0) * 2 * stroke
    if travel < stroke:
        face = x_open - side * travel
        points = [(x_shut - face, 0), (x_open - face, 0), (0, 0)]
    else:
        face = x_shut + side * (travel - stroke)
        points = [(x_open - face, 0), (x_shut - face, 0), (0, 0)]
    block = L.gate(face + side * depth / 2, y, depth, height, [], name=f"{name}_Head")
    block["width"], block["height"] = depth, height
    block.pop("rotation", None)
    _moving(block, points, speed, "loop")
    spikes = L.spikes(face - side * 8, y, height, rotation=-90 * side)
    L.names.discard(spikes["name"])
    spikes["name"] = f"{name}_Spikes"
    L.names.add(spikes["name"])
    _moving(spikes, points, speed, "loop")
    return [block["name"], spikes["name"]]


def level_044():
    L = Level(name(44), requires=["button:TrapButton_1"],
              teaches="Two spiked pistons shut the shaft out of step; the button stops both at once: press it when "
                      "both are out, then drop through.",
              note="The prisoner starts on the floor of the room at the top. In the middle of its floor a narrow "
                   "shaft falls to the spiral, and two spiked pistons, one from each side, shut and open it, the "
                   "upper once a second, the lower every second and a half: both are out together for a moment "
                   "once every three seconds, too short for a fall past both. The button on the room's left wall "
                   "stops both pistons where they are. Watch them, roll him to the button so that he reaches it "
                   "while both are out, then tilt back and let him roll gently into the shaft; he falls past the "
                   "stopped pistons onto the spiral. Stopped with one of them in, he lies on it or dies on its "
                   "spikes. The room's ceiling and right-hand floor are spiked. The press has a window of about 0.4 s of "
                   "every three. Hand-made solution (the search at beams 6, 12 and 24 found nothing): record beam 6 "
                   "over its four moves.")
    L.cell(back=4)
    L.wall(64, 88, 96)                   # the room's floor, left of the shaft
    L.wall(192, 88, 96)                  # and right of it
    L.wall(64, 128, 96, 64)              # beside the upper piston, on the left
    L.wall(86, 224, 52, 32)              # below the lower piston's pocket
    L.wall(186, 184, 84, 48)             # below the upper piston's pocket
    L.wall(170, 224, 52, 32)
    parts = piston(L, 172, 114, 128, 64, 56, 1.0, 0.0, "Piston_1")
    parts += piston(L, 84, 142, 184, 48, 56, 1.5, 0.0, "Piston_2")
    L.trap_button(24, 68, rotation=90, pathPauseSprites=parts, name="TrapButton_1")
    L.spikes(192, 72, 80, rotation=0)    # the room's floor, right of the shaft
    spike_frame(L, "ceiling", "tr", "right", skip=("right:1", "right:2", "right:3"))
    L.hero(64, 68)
    L.spiral(128, 226)
    return L


LEVELS = {44: level_044}
