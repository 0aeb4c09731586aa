"""World 2, levels 1 to 5: the machine room opens. Each level brings one piece
of the machinery worked by trap buttons, alone: a button that pauses the lift,
a second button that sets a paused path going again, a button that starts
pressed until another re-arms it, a button that locks another, and a button
that fires a laser."""
from make_world1 import spike_frame
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W02_{n:03d}.plhs"


# ---------------------------------------------------------------- 1: the lift's brake
def level_001():
    L = Level(name(1), requires=["button:TrapButton_1"], via=[(136, 178), (121, 100)],
              teaches="A button pauses the lift: stop it where you need it.",
              note="The lift runs up and down a shaft from the floor of the start room to the spiked ceiling. Roll "
                   "onto it while it is down at the floor, then lean the prisoner against the left wall of the "
                   "shaft as he rides up: he brushes the button there and the lift stops level with the spiral's "
                   "loft. Tip him right into the loft. Ridden on, the lift crushes him into the ceiling spikes; "
                   "leaning right, he meets the spiked right wall of the shaft or the spikes under the lintel of "
                   "the loft's mouth; missed, the lift leaves him the spiked pit under it.")
    L.cell()
    L.wall(100, 83, 16, 134)            # the shaft's left wall, open at its foot
    L.wall(62, 200, 92)                 # the start room's floor, up to the shaft
    L.wall(184, 35, 16, 38)             # the shaft's right wall above the loft
    L.wall(184, 177, 16, 126)           # and below it, spiked on its face
    for y in (138, 174):
        L.spikes(168, y, 36, rotation=-90)
    L.wall(208, 62, 64)                 # the loft's ceiling
    L.wall(208, 122, 64)                # the loft's floor
    L.spikes(188, 78, 24, rotation=180)  # under the lintel of the loft's mouth
    L.spikes(142, 24, 64, rotation=180)  # the shaft's ceiling
    spike_frame(L, "tl")                # the start room's upper corner
    L.spikes(84, 232, 48)               # the pit under the lift
    L.spikes(142, 232, 64)
    L.platform(142, 120, 44, [(0, 80), (0, -68)], speed=55, mode="loop", start=True, name="Lift_1")
    L.trap_button(116, 75, rotation=90, pathPauseSprites=["Lift_1"], name="TrapButton_1")
    L.hero(64, 180)
    L.spiral(218, 98)
    return L


# ---------------------------------------------------------------- 2: stop and go
def level_002():
    L = Level(name(2), requires=["button:TrapButton_2"], via=[(200, 124)],
              teaches="A second button sets the paused lift going again.",
              note="The lift runs up and down the shaft on the right. The button at the lip of the start ledge "
                   "stops it: roll over it as the lift comes level with the door (or a little below it), and roll "
                   "on across the lift to the button on the far wall, which sets it going again. Ride it to the "
                   "top and roll off through the window into the loft of the spiral. Stopped too high, the lift "
                   "shuts the door or leaves it open onto the spiked foot of the shaft; stopped too low, the far "
                   "button is out of reach. Fallen up the shaft, the prisoner meets spikes at its top, on its walls "
                   "and under the window's lintel.")
    L.cell()
    L.wall(120, 144, 128)               # the start ledge, running into the shaft's door
    L.wall(176, 94, 16, 12)             # the shaft's left wall above the door
    L.wall(176, 196, 16, 88)            # and below it
    L.wall(142, 80, 84)                 # the loft's floor, out to the shaft
    L.wall(100, 52, 16, 72)             # the loft's back wall
    L.wall(160, 22, 48, 12)             # the lintel of the loft's window
    L.spikes(164, 34, 40, rotation=180)
    L.spikes(122, 24, 28, rotation=180)  # the loft's roof
    L.spikes(196, 24, 24, rotation=180)  # the shaft's top
    spike_frame(L, "tr", "br")
    L.spikes(232, 52, 32, rotation=-90)  # the far wall of the shaft, high up
    L.spikes(192, 90, 20, rotation=90)  # the near wall of the shaft, under the window
    L.spikes(196, 232, 24)              # the shaft's foot
    spike_frame(L, "bl")                # the hall under the ledge
    L.platform(218, 128, 40, [(0, 56), (0, -56)], speed=50, mode="loop", start=True, name="Lift_1")
    L.trap_button(158, 128, pathPauseSprites=["Lift_1"], name="TrapButton_1")
    L.trap_button(232, 122, rotation=-90, pathStartSprites=["Lift_1"], name="TrapButton_2")
    L.hero(72, 124)
    L.spiral(126, 58)
    return L


# ---------------------------------------------------------------- 3: the button that waits
def level_003():
    L = Level(name(3), requires=["button:TrapButton_2"], via=["TrapButton_2"],
              teaches="A button that starts pressed does nothing until another button re-arms it.",
              note="The button beside the trapdoor of the spiral's room starts pressed. Turn the cell a quarter "
                   "anticlockwise: the prisoner rolls off the left end of the shelf onto the left wall and up it to "
                   "the button there, which re-arms the one by the trapdoor. Turn back and roll right over the "
                   "re-armed button: the trapdoor slides open, and he drops through it into the spiral. Turned too "
                   "far he meets the spiked ceiling and corners; the hall under the shelf is spiked.")
    L.cell()
    L.wall(112, 136, 112)               # the shelf, open to the hall below at its left end
    L.wall(236, 136, 8)                 # the stub right of the trapdoor
    L.gate(200, 136, 64, 16, [(-64, 0)], speed=180, name="Trapdoor_1")
    L.wall(160, 192, 16, 96)            # the spiral's room, under the trapdoor
    L.trap_button(150, 120, pressed=True, pathStartSprites=["Trapdoor_1"], name="TrapButton_1")
    L.trap_button(24, 80, rotation=90, resetTrapButtons=["TrapButton_1"], name="TrapButton_2")
    spike_frame(L, "ceiling", "tl", "tr")
    spike_frame(L, "floor", "bl", skip=("floor:3",))  # the spiked hall
    L.hero(80, 116)
    L.spiral(204, 214)
    return L


# ---------------------------------------------------------------- 4: first things first
def level_004():
    L = Level(name(4), requires=["button:TrapButton_1", "button:TrapButton_2"], via=["TrapButton_1", "TrapButton_2"],
              teaches="A button that locks another: press them in the right order.",
              note="Two portcullises shut the tunnel of the spiral's vault, and each button raises one. The button "
                   "on the floor by the vault also locks the one under the shelf, so the shelf comes first: turn "
                   "the cell over clockwise, so that the prisoner falls up against the right wall onto the button "
                   "in the corner under the shelf (the rest of its underside is spiked). Turn on the same way until "
                   "he falls back to the floor and rolls left over the floor button to the block, then turn the "
                   "cell back a quarter, a hair more if he has come to rest against the block, so that he rolls up "
                   "the block's face and falls into the tunnel. The spikes on the end of the vault's roof hang low "
                   "over the tunnel's mouth: turned much past the quarter, he rolls up into them. Rolled left "
                   "first, the shelf's button is locked for good.")
    L.cell()
    L.thin_bar(124, 120, 236, 120)      # the shelf; its underside is spiked but in the corner
    L.spikes(160, 130, 64, rotation=180)
    L.trap_button(220, 128, rotation=180, pathStartSprites=["Portcullis_1"], name="TrapButton_1")
    L.trap_button(128, 232, pathStartSprites=["Portcullis_2"], setTrapButtons=["TrapButton_1"],
                  name="TrapButton_2")
    L.wall(60, 168, 88)                 # the vault's roof
    L.wall(76, 224, 56, 32)             # the block under its tunnel
    L.gate(92, 192, 16, 32, [(0, -40)], name="Portcullis_1")
    L.gate(68, 192, 16, 32, [(0, -40)], name="Portcullis_2")
    spike_frame(L, "ceiling", "tl", "tr", "left", skip=("left:2", "left:3"))
    L.spikes(112, 172, 19, rotation=90)  # the end of the vault's roof, hanging low over the tunnel's mouth
    L.hero(184, 228)
    L.spiral(34, 186)
    return L


# ---------------------------------------------------------------- 5: the tripwire
def level_005():
    L = Level(name(5), requires=["button:TrapButton_1"], via=["TrapButton_1"],
              teaches="A button that fires a laser: set off the trap, then wait the beam out.",
              note="Tip the prisoner left off the start shelf: he falls down the left wall into the cup at its "
                   "foot and onto the button on the brace, which slides the trapdoor of the spiral's loft open and "
                   "fires the laser under the middle wall, the only way across. It burns about a second after the "
                   "press, too soon to get out of the cup and past it. Turn the cell a little past a quarter "
                   "clockwise, so that he climbs the cup's wall and rolls out against the middle wall, and wait "
                   "there while the beam burns; when it rests, tip him under the wall and across to the corner "
                   "behind the sill, and turn the cell over clockwise: he falls up through the trapdoor into the "
                   "loft. The ceiling beside the loft and its corners are spiked.")
    L.cell()
    L.wall(128, 92, 16, 152)            # the middle wall, open at its foot
    L.thin_bar(56, 88, 120, 88)         # the start shelf against it
    L.laser(128, 184, rotation=90, length=112, delay=5000000, beam=3000, charge=1500, name="Enemy_Laser_1")
    L.thin_bar(76, 196, 76, 240)        # the cup at the foot of the drop
    L.trap_button(40, 212, rotation=45, pathStartSprites=["Trapdoor_1"], laserStart=["Enemy_Laser_1"],
                  name="TrapButton_1")
    L.wall(166, 104, 60)                # the loft's floor, and its trapdoor by the right wall
    L.gate(218, 104, 44, 16, [(-44, 0)], name="Trapdoor_1")
    L.thin_bar(164, 238, 180, 238)      # the sill of the corner under the trapdoor
    spike_frame(L, "ceiling", "tl", "tr", skip=("ceiling:0", "ceiling:1"))
    L.hero(100, 72)
    L.spiral(214, 60)
    return L


LEVELS = {1: level_001, 2: level_002, 3: level_003, 4: level_004, 5: level_005}
