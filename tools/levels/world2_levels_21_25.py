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
              note="The vault of the spiral hangs under the parting floor by the right wall, shut by a steel floor, "
                   "and its button on the lower floor starts pressed. Tip left along the parting floor over the "
                   "button there: it re-arms the vault's button and starts the laser across the lower hall. Drop "
                   "down the hole at the left end; the kerb below holds the prisoner while the beam burns. When it "
                   "rests, tip right over the kerb and along the floor, through the laser's line and over the "
                   "vault's button, which slides the vault's floor away; let him settle in the corner under the "
                   "vault and turn the cell over clockwise, so that he rises along the right wall into the spiral. "
                   "Turned over anticlockwise he rides the vault's floor to the spiked corner; the underside of the "
                   "parting floor, the ceiling and the upper braces are spiked.")
    L.cell()
    L.wall(150, 128, 180)               # the parting floor, with the hole at its left end
    L.slant(132, 60, 64, -20, thick=8)  # a deflector hanging in the upper hall
    L.hero(216, 108)
    L.trap_button(106, 112, resetTrapButtons=["TrapButton_2"], laserStart=["Enemy_Laser_1"], name="TrapButton_1")
    # A long beam and a short rest: he must wait it out on the kerb and cross as soon as it goes dark.
    L.laser(134, 188, rotation=90, length=112, delay=NEVER, beam=7000, charge=1500, name="Enemy_Laser_1")
    # The vault hangs under the parting floor, its floor a steel gate.
    L.wall(172, 158, 8, 44)
    L.gate(204, 184, 72, 8, [(-72, 0)], name="Gate_1")
    L.trap_button(160, 232, pressed=True, pathStartSprites=["Gate_1"], name="TrapButton_2")
    L.slant(92, 232, 34, -25, thick=8)  # the kerb that holds him below the hole
    spike_frame(L, "ceiling", "tl", "tr")
    L.spikes(120, 144, 80, rotation=180)   # the parting floor's underside, left of the vault
    L.spiral(206, 158)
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
    # A slow saw: it is down the shaft for most of its round and back in its pocket only after a wait.
    saw(L, 156, 44, [(62, 0), (62, 136)], 35, "Saw_1")
    L.trap_button(24, 196, rotation=90, turn180=["Magnet_1"], name="TrapButton_1")
    L.trap_button(168, 232, pathPauseSprites=["Saw_1"], name="TrapButton_2")
    spike_frame(L, "ceiling", "tl", "left", skip=("left:2", "left:3"))
    L.spikes(80, 144, 56, rotation=180)     # the parting floor's underside, away from the left wall
    L.spikes(160, 80, 48, rotation=180)     # the pocket floor's underside
    L.spiral(214, 42)
    return L


def level_023():
    L = Level(name(23), halts=1, requires=["halts", "button:TrapButton_2"],
              via=["TrapButton_2", "TrapButton_1"],
              teaches="The decoy: re-arm the niche's button up in the loft, then halt in the fall beside it, before the "
                      "floor button locks it.",
              note="The prisoner starts on a stub at the top of a spiked shaft; its foot holds a button that locks "
                   "the button in the niche halfway down, and that one starts pressed. Turn the cell over "
                   "anticlockwise: he rises along the left wall to the ceiling and rolls along it through the "
                   "doorway into the loft, where the button hanging from the ceiling re-arms the niche's button and "
                   "starts the laser across the shaft. Turn back a little and he rolls along the ceiling to the "
                   "left wall; turn upright clockwise and he slides down it onto his stub and drops into the shaft "
                   "while the laser rests. Halt beside the niche, turn a quarter clockwise, let go: he falls onto "
                   "the niche's button, which lowers the door under it, and a small tilt back lets him roll "
                   "through into the spiral's room. Falling past the niche he lands on the button at the foot, "
                   "which locks the niche's for good; the niche's floor, the loft's floor and the shaft's walls are "
                   "spiked.")
    L.cell(back=3)
    # The shaft, closed at the foot, with the niche of the button on its right.
    L.wall(64, 128, 16, 224)            # its left wall
    L.wall(160, 76, 16, 40)             # its right wall above the niche, under the doorway of the loft
    L.wall(160, 220, 16, 40)            # and below it
    L.wall(196, 96, 88, 16)             # the roof of the niche and of the spiral's room, the loft's floor
    L.wall(196, 192, 88, 16)            # their floor
    L.wall(192, 120, 16, 32)            # the back of the niche, with the button
    L.gate(192, 160, 16, 48, [(0, 56)], name="Gate_1")   # and the door under it
    L.trap_button(184, 120, rotation=-90, pressed=True, pathStartSprites=["Gate_1"], name="TrapButton_1")
    L.thin_bar(72, 72, 96, 72)          # the stub the prisoner starts on
    L.hero(84, 56)
    L.trap_button(112, 232, setTrapButtons=["TrapButton_1"], name="TrapButton_3")
    # The loft over the spiral's room: its button hangs from the ceiling and starts the shaft's laser.
    L.trap_button(200, 24, rotation=180, resetTrapButtons=["TrapButton_1"], laserStart=["Enemy_Laser_1"],
                  name="TrapButton_2")
    L.laser(112, 96, length=112, delay=NEVER, beam=3000, charge=2500, name="Enemy_Laser_1")
    L.spikes(80, 164, 136, rotation=90)     # the shaft's walls
    L.spikes(144, 76, 40, rotation=-90)
    L.spikes(144, 220, 40, rotation=-90)
    L.spikes(168, 176, 32)              # the niche's floor
    L.spikes(186, 80, 36)               # the loft's floor
    L.spiral(220, 148)
    return L


GHOST_SPEED = 8


def level_024():
    L = Level(name(24), requires=["button:TrapButton_1", "button:TrapButton_2"],
              via=["TrapButton_1", "TrapButton_2"],
              teaches="Stop the lift at the loft: ride it leaning on the wall of the button that stops it.",
              note="The spiral lies in a low tunnel off the top of the lift shaft, its floor level with the lift "
                   "only for a moment as it passes. Tip right off the shelf and drop to the landing, then roll on "
                   "across the lift into the button at the foot of the shaft's right wall, which starts the lift "
                   "up and down. Tip left at once: the right wall is spiked higher up, so he must ride leaning on "
                   "the bare left wall, where the button near its top stops the lift just when its floor is level "
                   "with the tunnel's; tip right and he rolls along the tunnel into the spiral. Ridden any other "
                   "way the lift carries him past the tunnel's mouth, which is too low to slip into. The ghost "
                   "under the shelf comes down for a prisoner who waits on the landing; the ceiling and the upper "
                   "right brace are spiked.")
    L.cell(back=4)
    L.wall(32, 72, 32)                  # the start shelf, upper left
    L.hero(42, 52)
    L.ghost(32, 96, speed=GHOST_SPEED, spin=3)   # waits under the shelf
    L.wall(78, 232, 36, 16)             # the landing, level with the lift at the foot of the shaft
    L.wall(88, 100, 16, 168)            # the shaft's left wall, over the landing's doorway
    L.wall(168, 176, 16, 128)           # its right wall, under the loft
    L.wall(208, 120, 64, 16)            # the loft's floor
    L.wall(200, 76, 80, 16)             # and its roof: the loft is a low tunnel
    L.platform(128, 232, 60, [(0, -152)], speed=40, mode="backAndForth", name="Lift_1")
    L.trap_button(152, 212, rotation=-90, pathStartSprites=["Lift_1"], name="TrapButton_1")
    L.trap_button(104, 75, rotation=90, pathPauseSprites=["Lift_1"], name="TrapButton_2")
    L.spikes(152, 142, 56, rotation=-90)    # the shaft's right wall
    spike_frame(L, "ceiling", "tr")
    L.spiral(212, 98)
    return L


def level_025():
    L = Level(name(25), halts=1, spare_halts=True, requires=["button:TrapButton_1"],
              via=["Pill_1", "TrapButton_1", "TrapButton_2", "Pill_2"],
              teaches="The finale of the machine room: re-arm the vault's button, halt out of the decoy's way, time "
                      "the laser twice and fetch both pills.",
              note="The vault of the spiral hangs under the parting floor by the left wall, shut by a steel floor "
                   "that its pressed button on the lower floor slides away, and by a pill door above it. Tilt the "
                   "cell up to the left: the prisoner rolls up the left wall to the first pill; tilt back before "
                   "the spiked brace. Tip right along the parting floor over the button that re-arms the vault's "
                   "and lights the laser across the lower hall, and drop down the hole at the right end; the button "
                   "at its foot locks the vault's, so halt in the hole and wait there while the beam burns and the "
                   "ghost slides down the wall of its pen. When the beam rests, turn the cell a quarter "
                   "anticlockwise and let go: he flies down through the laser's line and over the vault's button "
                   "into the lower left corner. Hold him there while the laser burns again, then tip right, over "
                   "the ridge into the pocket under the hole for the second pill, which hangs over the locking "
                   "button (pressed now, it does no harm), and straight back over the ridge and through the "
                   "laser's line before it burns. From the corner turn the cell over anticlockwise: he rises along "
                   "the left wall into the vault. The ceiling, the upper braces and the underside of the parting "
                   "floor are spiked. Only the re-arming button is proven: the proof of the pills as well plays "
                   "the whole twelve moves twice and costs the test too much.")
    L.cell(back=3)
    L.wall(106, 128, 180)               # the parting floor, with the hole at its right end
    L.hero(44, 108)
    L.pill(28, 84, name="Pill_1")       # high on the left wall of the upper hall
    L.trap_button(150, 112, resetTrapButtons=["TrapButton_2"], laserStart=["Enemy_Laser_1"], name="TrapButton_1")
    # The ghost's pen under the ceiling at the upper right opens towards the hole.
    L.wall(176, 52, 16, 72)
    L.ghost(204, 52, speed=4, spin=3)
    L.laser(122, 188, rotation=90, length=112, delay=NEVER, beam=4000, charge=2500, name="Enemy_Laser_1")
    # The vault hangs under the parting floor by the left wall, shut by a steel gate and, above it, the
    # pill door.
    L.wall(84, 158, 8, 44)
    L.gate(52, 184, 72, 8, [(72, 0)], name="Gate_1")
    L.pill_door(48, 174, length=64, rotation=90, move=(72, 0), name="PillDoor_1")
    L.trap_button(96, 232, pressed=True, pathStartSprites=["Gate_1"], name="TrapButton_2")
    L.thin_bar(128, 237, 154, 227)      # the ridge below the hole, which holds him under it
    L.thin_bar(154, 227, 182, 237)
    L.trap_button(194, 228, rotation=-25, setTrapButtons=["TrapButton_2"], name="TrapButton_3")
    L.pill(198, 208, name="Pill_2")     # over the locking button
    spike_frame(L, "ceiling", "tl", "tr", skip=("ceiling:3",))
    L.spikes(136, 144, 80, rotation=180)   # the parting floor's underside, right of the vault
    L.spiral(36, 152)
    return L


LEVELS = {21: level_021, 22: level_022, 23: level_023, 24: level_024, 25: level_025}
