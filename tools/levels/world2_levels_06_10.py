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


def level_006():
    L = Level(name(6), requires=["halts", "button:TrapButton_1"], halts=2, use_halts=1,
              via=["TrapButton_1"],
              teaches="Pause the closing door while it is still half open, then halt in the shaft in front of it.",
              note="The steel door of the spiral's room, halfway down the spiked shaft, starts sliding shut as "
                   "play begins. Tip right at once: the prisoner rolls over the button, which stops the door where "
                   "it is, and along the hall floor into the shaft. Halt in front of the door as he falls past "
                   "it, turn a quarter anticlockwise and let go, and he flies into the room; turn on over to "
                   "lift him up the bare wall into the spiral in the room's upper corner. Without the button the "
                   "door is shut before he gets there; without a halt he falls past it onto the spikes.")
    L.cell()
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


LEVELS = {6: level_006}
