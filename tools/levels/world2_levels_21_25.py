"""Levels 21 to 25 of world 2, the machine room: its climax and finale.

Each cell is worked by several buttons at once: buttons that start, pause and
resume the cell's lifts and gates, buttons that start pressed until another
re-arms them, buttons that lock others, lasers a button starts and force fields
a button turns about, with halts, pills, hostiles and ghosts beside them.
Level 25 is the world's longest and hardest.
"""
import math

import scenelib
from scenelib import Level
from make_world1 import spike_frame


def name(n):
    return f"Halt_Lvl_W02_{n:03d}.plhs"


NEVER = 86400000        # a laser delay that no attempt lives to see: only a button starts it


def level_021():
    L = Level(name(21), requires=["button:TrapButton_1", "button:TrapButton_2"],
              via=["TrapButton_1", "TrapButton_2"],
              teaches="The locked switch: the button on the hall floor frees the vault's button and lights the laser.",
              note="The vault of the spiral hangs under the parting floor by the left wall, shut by a steel floor, "
                   "and its button on the lower floor starts pressed. Tip right along the parting floor over the "
                   "button there: it re-arms the vault's button and starts the laser across the lower hall. Drop "
                   "down the hole at the right end; the kerb below holds the prisoner while the beam burns. When it "
                   "rests, tip left over the kerb and along the floor, through the laser's line and over the vault's "
                   "button, which slides the vault's floor away; let him settle in the corner under the vault and "
                   "turn the cell over anticlockwise, so that he rises along the left wall into the spiral. Turned "
                   "over clockwise he rides the vault's floor to the spiked corner; the underside of the parting "
                   "floor, the ceiling and the upper braces are spiked.")
    L.cell()
    L.wall(106, 128, 180)               # the parting floor, with the hole at its right end
    L.slant(124, 60, 64, 20, thick=8)   # a deflector hanging in the upper hall
    L.hero(40, 108)
    L.trap_button(150, 112, resetTrapButtons=["TrapButton_2"], laserStart=["Enemy_Laser_1"], name="TrapButton_1")
    L.laser(122, 188, rotation=90, length=112, delay=NEVER, beam=4000, charge=2500, name="Enemy_Laser_1")
    # The vault hangs under the parting floor, its floor a steel gate.
    L.wall(84, 158, 8, 44)
    L.gate(52, 184, 72, 8, [(72, 0)], name="Gate_1")
    L.trap_button(96, 232, pressed=True, pathStartSprites=["Gate_1"], name="TrapButton_2")
    L.slant(164, 232, 34, 25, thick=8)  # the kerb that holds him below the hole
    spike_frame(L, "ceiling", "tl", "tr")
    L.spikes(136, 144, 80, rotation=180)   # the parting floor's underside, right of the vault
    L.spiral(50, 158)
    return L


def saw(L, x, y, points, speed, name, mode="backAndForth", start=True):
    """A round hostile that runs along `points` (relative to where it stands)
    from the start of play: the machine room's saw on its rail."""
    return L._add({"name": name, "tag": scenelib.tag("HOSTILE"), "image": "Level/Hostile.png",
                   "width": 28, "height": 28, "x": x, "y": y,
                   "body": {"type": "kinematic", "shapes": [{"type": "circle", "radius": 11}]},
                   "path": {"points": [[0, 0]] + [list(p) for p in points], "speed": speed,
                            "mode": mode, "startAtLaunch": start}})


def level_022():
    L = Level(name(22), requires=["button:TrapButton_1", "button:TrapButton_2"],
              via=["TrapButton_1", "TrapButton_2"],
              teaches="Park the saw: a button stops the saw in its pocket, another turns the magnet of the lift.",
              note="The spiral is at the top of the lift shaft by the right wall, whose magnet carries down, and a "
                   "saw runs up and down the shaft and into a pocket beside its top. Tip right along the parting "
                   "floor and drop into the lower hall; tip left into the corner of the lower brace and the left "
                   "wall, over the button there, which turns the magnet to carry up, and wait against the left "
                   "wall. When the saw goes into its pocket, tip back: the prisoner rolls down the brace and over "
                   "the floor button, which stops the saw where it is, and on through the doorway into the foot "
                   "of the shaft. Turn the cell over clockwise: he rises into the magnet, which carries him slowly "
                   "up to the spiral whichever way the cell stands. Stopped anywhere but in its pocket, the saw "
                   "blocks the shaft; left running, it comes back down the shaft long before the magnet has "
                   "carried him up. The ceiling, the upper left of the cell and the undersides of the floors are "
                   "spiked.")
    L.cell()
    L.wall(62, 120, 92)                 # the parting floor, with the way down at its right end
    L.hero(60, 100)
    # The lift shaft by the right wall: its wall, the magnet and the saw that runs up it into its pocket.
    L.wall(188, 136, 16, 128)
    L.wall(160, 64, 48, 16)             # the pocket's floor
    L.wall(136, 36, 16, 40)             # and its back
    L.force_field(218, 128, rotation=180, magnetic=True, length=128, name="Magnet_1")
    saw(L, 156, 44, [(62, 0), (62, 136)], 70, "Saw_1")
    L.trap_button(24, 196, rotation=90, turn180=["Magnet_1"], name="TrapButton_1")
    L.trap_button(168, 232, pathPauseSprites=["Saw_1"], name="TrapButton_2")
    spike_frame(L, "ceiling", "tl", "left", skip=("left:2", "left:3"))
    L.spikes(80, 144, 56, rotation=180)     # the parting floor's underside, away from the left wall
    L.spikes(160, 80, 48, rotation=180)     # the pocket floor's underside
    L.spiral(214, 42)
    return L


LEVELS = {21: level_021, 22: level_022}
