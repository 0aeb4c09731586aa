"""Levels 6 to 10 of world 2, the machine room: what the first five taught about
the machinery (a button that pauses a path, one that resumes it, buttons that
start pressed and are re-armed, buttons that lock others, a button that starts
a laser) together with world 1's halts, hostiles, ghosts and pills.

Collected by make_world2.py; `python3 make_world2.py 6` writes level 6.
"""
from make_world1 import spike_frame
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W02_{n:03d}.plhs"


def riding_spikes(L, x, y, w, points, speed, name, rotation=180, start=False):
    """A row of spikes under a lift that rides along with it (the same path,
    started together): nothing can hide beneath the lift."""
    obj = L.spikes(x, y, w, rotation=rotation)
    L.names.discard(obj["name"])
    L.names.add(name)
    obj["name"] = name
    obj["body"]["type"] = "kinematic"
    obj["path"] = {"points": [[0, 0]] + [list(p) for p in points], "speed": speed, "mode": "backAndForth",
                   "startAtLaunch": start}
    return obj


def level_006():
    L = Level(name(6), requires=["halts", "button:TrapButton_1"], halts=2, use_halts=1,
              via=["TrapButton_1"],
              teaches="Halt on the rising lift: it carries the prisoner to the window at the top and leaves him there.",
              note="The prisoner starts on the lift, which runs up and down the shaft without stopping. The "
                   "window to the spiral's room is level with him only while the lift stands at the top, and "
                   "there it turns at once and throws him up past it. Halt while the lift rises: it pushes him "
                   "up to the top and goes down without him; turn the cell to the right and let go, and he "
                   "rolls through the window onto the button on the far wall, which slides the trapdoor out of "
                   "the little room's floor; turn back and drop down the chute to the spiral. Without a halt he "
                   "passes the window too fast to turn into it, and the walls round it are spiked.")
    L.cell(back=3)
    L.wall(104, 88, 16, 144)            # the shaft's left wall
    L.wall(184, 45, 16, 58)             # the shaft's right wall, above the window
    L.wall(184, 175, 16, 130)           # and under it
    L.wall(216, 66, 48)                 # the spiral's room beyond the window: its roof
    L.wall(200, 118, 16)                # and its floor, with a trapdoor
    L.gate(224, 118, 32, 16, [(-32, 0)], name="Trapdoor_1")
    L.trap_button(232, 92, rotation=-90, pathStartSprites=["Trapdoor_1"], name="TrapButton_1")
    L.wall(56, 176, 80)                 # the lower left: a shelf
    L.platform(144, 208, 64, [(0, -96)], speed=150, mode="backAndForth", start=True, name="Lift_1")
    riding_spikes(L, 144, 224, 64, [(0, -96)], speed=150, start=True, name="LiftSpikes_1")
    L.spikes(120, 80, 64, rotation=90)  # the top of the shaft's walls
    L.spikes(168, 52, 44, rotation=-90)  # round the window
    L.spikes(168, 130, 40, rotation=-90)
    L.spikes(144, 24, 64, rotation=180)  # and its ceiling
    spike_frame(L, "tl", "left", "ceiling", skip=("ceiling:2", "ceiling:3", "left:2", "left:3"))
    spike_frame(L, "br")
    L.hero(144, 188)
    L.spiral(218, 196)
    return L


def level_007():
    L = Level(name(7), requires=["button:TrapButton_1"], halts=1, spare_halts=True,
              via=["TrapButton_1"],
              teaches="The button that opens the door wakes the laser behind it: wait on the ledge until the beam goes out, then turn firmly into the room.",
              note="The button on the start shelf slides the door of the spiral's room open and starts the upright "
                   "laser across the room, which burns from about a second after the press until 4.2 s and then "
                   "rests 1.8 s of every 6. Tip right: the prisoner rolls over the button, off the shelf, glances "
                   "off the deflector and drops onto the short ledge by the shaft's left wall. Wait there while the "
                   "beam burns; when it goes out, turn the cell firmly clockwise (60 degrees or more) and he falls "
                   "across the shaft, over its spiked foot, through the door and past the laser's line to the "
                   "spiral on the far wall. A gentle tilt rolls him off the ledge onto the spikes, and crossing "
                   "while the beam burns kills him. Without the button the door stays shut. The halt is a spare.")
    L.cell(back=2)
    L.wall(44, 88, 56)                  # the start shelf
    L.wall(80, 164, 16, 152)            # the shaft's left wall, under the shelf
    L.wall(168, 79, 16, 126)            # the shaft's right wall above the door
    L.wall(168, 223, 16, 34)            # and below it
    L.gate(168, 174, 16, 64, [(0, -62)], speed=90, name="Door_1")
    L.wall(208, 112, 64)                # the room's roof
    L.trap_button(60, 72, laserStart=["Enemy_Laser_1"], pathStartSprites=["Door_1"], name="TrapButton_1")
    L.laser(196, 176, rotation=90, length=112, delay=5000000, beam=4200, charge=1800, name="Enemy_Laser_1")
    L.thin_bar(88, 204, 114, 204)       # the ledge by the door
    L.thin_bar(160, 100, 126, 136)      # a deflector over it
    L.spikes(152, 90, 100, rotation=-90)  # the shaft's right wall above the door
    L.spikes(152, 222, 30, rotation=-90)  # and below it
    L.spikes(124, 232, 72)              # the foot of the shaft
    spike_frame(L, "ceiling", "br", skip=("ceiling:0", "ceiling:3"))
    L.hero(30, 68)
    L.spiral(222, 176)
    return L


def level_008():
    L = Level(name(8), requires=["halts", "button:TrapButton_1"], halts=2, use_halts=1,
              via=["TrapButton_1"],
              teaches="Pause the closing door while it is still half open, then halt in the shaft in front of it.",
              note="The steel door of the spiral's room, halfway down the spiked shaft, starts sliding shut as "
                   "play begins. Tip right at once: the prisoner rolls over the button, which stops the door where "
                   "it is, and along the hall floor into the shaft. Halt in front of the door as he falls past "
                   "it, turn a quarter anticlockwise and let go, and he flies into the room; turn on over to "
                   "lift him up the bare wall into the spiral in the room's upper corner. Without the button the "
                   "door is shut before he gets there; without a halt he falls past it onto the spikes.")
    L.cell(back=1)
    L.wall(96, 108, 160)                # the hall floor, over the spiral's room
    L.wall(168, 137, 16, 42)            # the shaft's left wall above the door
    L.wall(168, 223, 16, 34)            # and below it
    L.gate(168, 134, 16, 48, [(0, 48)], speed=12, start=True, name="Door_1")
    L.trap_button(72, 92, pathPauseSprites=["Door_1"], name="TrapButton_1")
    L.spikes(184, 137, 42, rotation=90)  # the shaft's left wall above the door
    L.spikes(184, 222, 32, rotation=90)  # and below it
    spike_frame(L, "right", skip=("right:0",))
    L.spikes(190, 232, 28)              # the foot of the shaft
    spike_frame(L, "br", "bl", "ceiling")
    L.spikes(110, 232, 108)             # the room's floor
    L.spikes(120, 124, 80, rotation=180)  # and the door's half of its roof
    L.hero(40, 88)
    L.spiral(36, 136)
    return L


def level_009():
    L = Level(name(9), requires=["halts", "button:TrapButton_2"], halts=3, use_halts=1,
              via=["TrapButton_2", "TrapButton_1"],
              teaches="Halt to fly straight through the spiked tunnel onto the button that re-arms the pressed one under it.",
              note="The lower button on the machine room's far wall, which slides the trapdoor out of the room's "
                   "floor, starts pressed; the green button above it re-arms it. The only way into the room is the "
                   "short tunnel from the shaft, spiked above and below, and the prisoner must fly straight along "
                   "it. Roll left off the shelf into the shaft, halt in front of the tunnel (the stored solution "
                   "halts once higher up and aims his fall at its mouth), turn the cell a quarter clockwise so "
                   "that the tunnel points down, and let go: he falls through it against the far wall, onto both "
                   "buttons, and the trapdoor opens; turn back and he drops past it into the cellar with the "
                   "spiral. Without a halt he comes into the tunnel slanted and meets its spikes; without the "
                   "green button the trapdoor never opens.")
    L.cell(back=4)
    L.wall(32, 140, 32, 152)            # the shaft's left wall
    L.wall(116, 108, 40, 24)            # its right wall above the tunnel to the machine room
    L.wall(116, 220, 40, 40)            # and below it
    L.wall(176, 88, 128)                # the start shelf, the machine room's roof
    L.wall(160, 200, 48)                # the machine room's floor, with its trapdoor
    L.gate(208, 200, 48, 16, [(-48, 0)], speed=120, name="Trapdoor_1")
    L.trap_button(232, 182, rotation=-90, pressed=True, pathStartSprites=["Trapdoor_1"], name="TrapButton_1")
    L.trap_button(232, 154, rotation=-90, resetTrapButtons=["TrapButton_1"], name="TrapButton_2")
    L.spikes(116, 128, 36, rotation=180)  # the tunnel's roof
    L.spikes(116, 192, 36)              # and its floor
    L.hero(200, 68)
    L.spiral(172, 226)
    return L


def level_010():
    L = Level(name(10), requires=["button:TrapButton_1"], breather=True,
              teaches="A breather: roll over the button and on through the gate it lifts, into the spiral's bay.",
              note="The prisoner starts on the floor of the lower hall. Tip the cell to the right (20 degrees is "
                   "enough, 90 quicker): he rolls over the button in the floor, which lifts the steel gate of the "
                   "bay in the lower right corner, and on into the bay and the spiral. The ceiling and its corners "
                   "are spiked.")
    L.cell(back=2)
    L.slant(112, 150, 120, 12, thick=8)     # a slanted beam over the hall
    L.thin_bar(176, 120, 240, 120)          # the bay's roof
    L.gate(184, 184, 16, 112, [(0, -72)], speed=100, name="Gate_1")
    L.trap_button(120, 232, pathStartSprites=["Gate_1"], name="TrapButton_1")
    spike_frame(L, "ceiling", "tl", "tr")
    L.hero(72, 228)
    L.spiral(216, 220)
    return L


LEVELS = {6: level_006, 7: level_007, 8: level_008, 9: level_009, 10: level_010}
