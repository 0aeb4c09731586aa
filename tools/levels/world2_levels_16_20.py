"""World 2, levels 16 to 20: machinery against the clock.

Buttons that turn force fields about, platforms that carry the prisoner past
lasers on their beat, a lift that a button stops under a laser, and fields
behind gates. The pace is set by the lasers and the paths: the player waits for
the machine, not for luck.
"""
from make_world1 import spike_frame
from scenelib import Level


def name(n):
    return f"Halt_Lvl_W02_{n:03d}.plhs"


def level_016():
    L = Level(name(16), requires=["button:TrapButton_1"],
              teaches="A button turns the field about: press it before you ride.",
              note="The field in the right-hand shaft pushes down towards its spiked foot, and the only way into the "
                   "shaft is the window halfway up its wall, with a ledge in front of it. The button lies on the "
                   "hall floor beyond a laser that burns about half the time. Off the shelf the prisoner lands on "
                   "the ledge: tip him back left, down past the laser while it rests and onto the button, and the "
                   "field turns about. Then up the hall's left side with the cell turned over, and tipped right, "
                   "across the hall and in at the window, and the field lifts him to the spiral. In at the window "
                   "before the button, he is pushed down onto the spikes.",
              via=["TrapButton_1"])
    L.cell()
    L.wall(176, 72, 16, 112)            # the shaft's wall above the window
    L.wall(176, 204, 16, 72)            # and below it
    L.force_field(212, 152, rotation=180, speed=4, length=128, name="ForceField_1")
    L.wall(64, 76, 96)                  # the start shelf
    L.wall(136, 176, 64)                # the window's ledge
    L.laser(96, 184, rotation=90, length=112, delay=1200, beam=3000, charge=1000, name="Enemy_Laser_1")
    L.trap_button(64, 232, turn180=["ForceField_1"], name="TrapButton_1")
    spike_frame(L, "ceiling", "tl", "tr", skip=("ceiling:3",))
    spike_frame(L, "floor", skip=("floor:0", "floor:2", "floor:3"))
    spike_frame(L, "br")
    L.hero(56, 56)
    L.spiral(212, 40)
    return L


def level_017():
    L = Level(name(17), requires=["button:TrapButton_1"],
              teaches="The button sends the lift down past two lasers: press it when the beams will let it by.",
              note="The lift stands at the top of a shaft with spiked walls and a spiked foot, level with the "
                   "start ledge; the button at the ledge's edge sends it down and up again for good, past two "
                   "lasers across the shaft that burn on a beat of their own. Pressed at once, the ride meets the "
                   "upper beam; wait on the ledge a second and a half, then tip him gently over the button onto "
                   "the lift, keep the cell level on the way down (the walls are spiked), and at the foot tip him "
                   "out through the low door into the spiral's room before the lift climbs again. The solution is "
                   "hand-made: the search at beam 6 to 12 keeps the states that ride at once or lie on a beam "
                   "that has not yet begun to burn, and loses the wait.",
              via=[(208, 204)])
    L.cell()
    L.wall(40, 112, 48)                 # the start ledge, level with the lift's upper stop
    L.wall(72, 176, 16, 128)            # the shaft's left wall
    L.wall(184, 92, 16, 152)            # its right wall, open at the foot into the spiral's room
    L.platform(128, 120, 64, [(0, 104)], speed=52, mode="backAndForth", name="Lift_1")
    L.trap_button(64, 104, pathStartSprites=["Lift_1"], name="TrapButton_1")
    L.spikes(120, 232, 80)              # the shaft's foot and its walls
    L.spikes(88, 184, 96, rotation=90)
    L.spikes(168, 152, 32, rotation=-90)
    # Two lasers across the shaft, out of step with each other and the lift.
    L.laser(128, 148, length=112, delay=0, beam=3400, charge=4000, name="Enemy_Laser_1")
    L.laser(128, 188, length=112, delay=2440, beam=2860, charge=4000, name="Enemy_Laser_2")
    spike_frame(L, "ceiling", "tr", "tl")
    spike_frame(L, "left", skip=("left:0", "left:1"))
    L.hero(34, 92)
    L.spiral(210, 220)
    return L


def level_018():
    L = Level(name(18), requires=["button:TrapButton_1"],
              teaches="Lean on the button as the lift rises: it stops at the door, and the laser there rests in its own time.",
              note="The prisoner starts on the lift at the foot of a shaft; it rises to the door in the shaft's "
                   "right wall and sinks again, on the very beat of the laser in the corridor behind the door, "
                   "which burns whenever the lift is up there. Keep the cell level past the spiked lower walls, "
                   "then lean him left against the wall: the button there stops the lift at the door. Wait for "
                   "the laser to rest, tip him out along the corridor, and at its end straighten the cell and he "
                   "drops onto the spiral's shelf. The solution is hand-made: the search at beam 6 keeps the "
                   "states nearest the door, which go through while the laser burns.",
              via=[(150, 84)])
    L.cell()
    L.wall(88, 42, 16, 52)              # the shaft's wall above the door
    L.wall(88, 170, 16, 140)            # and below it
    L.platform(48, 196, 48, [(0, -92)], speed=30, mode="backAndForth", start=True, name="Lift_1")
    L.trap_button(24, 66, rotation=90, pathPauseSprites=["Lift_1"], name="TrapButton_1")
    L.wall(148, 108, 104)               # the corridor's floor
    L.wall(168, 60, 144)                # and its roof
    L.laser(120, 84, rotation=90, length=112, delay=3580, beam=3000, charge=3133, name="Enemy_Laser_1")
    L.spikes(24, 146, 34, rotation=90)  # the shaft's lower walls
    L.spikes(72, 150, 36, rotation=-90)
    L.wall(216, 200, 48)                # the spiral's shelf under the corridor's end
    spike_frame(L, "floor", "br")
    L.hero(48, 176)
    L.spiral(216, 180)
    return L


def level_019():
    L = Level(name(19), requires=["button:TrapButton_2"],
              teaches="The conveyor under the gate runs the wrong way: turn it about before you drop through the "
                      "gate.",
              note="The prisoner starts in the upper hall, whose floor has a steel gate in the middle; under it a "
                   "chute drops onto a magnetic conveyor that runs along the spiked floor of the lower hall, towards "
                   "the spiked left-hand corner. The button on the floor left of the gate slides the gate away, the "
                   "button on the ceiling, between its spikes, turns the conveyor about. Turn the cell over briskly "
                   "and he falls from his cradle straight onto the ceiling button; right him again, roll him out of "
                   "the cradle, over the gate to the floor button and back into the open chute, and the conveyor "
                   "carries him right, slowly, whatever the cell does. It lets go at the far end over spikes: have "
                   "the cell turned over by then, and he falls up into the spiral's pocket under the upper hall's "
                   "floor. Through the gate before the ceiling button, he is carried into the spiked corner.",
              via=["TrapButton_2", "TrapButton_1"])
    L.cell()
    L.wall(48, 120, 64)                 # the upper hall's floor, left of the gate
    L.wall(192, 120, 96)                # and right of it, the roof of the spiral's pocket
    L.gate(112, 120, 64, 16, [(64, 0)], name="Gate_1")
    L.wall(80, 158, 16, 60)             # the chute's walls
    L.wall(144, 158, 16, 60)
    L.force_field(128, 204, rotation=270, speed=4, magnetic=True, length=128, name="ForceField_1")
    L.trap_button(40, 106, pathStartSprites=["Gate_1"], name="TrapButton_1")
    L.trap_button(164, 24, rotation=180, turn180=["ForceField_1"], name="TrapButton_2")
    spike_frame(L, "ceiling", "tl", "tr", skip=("ceiling:2", "ceiling:3"))
    spike_frame(L, "floor", "left", "bl", "br", skip=("left:0", "left:1"))
    L.thin_bar(150, 90, 150, 112)       # the cradle he starts in, under the ceiling button
    L.thin_bar(194, 90, 194, 112)
    L.hero(172, 100)
    L.spiral(216, 156)
    return L


def level_020():
    L = Level(name(20), requires=["button:TrapButton_1"],
              teaches="Turn the field about, pass the laser, and keep your balance on the lift that carries you "
                      "round the spikes.",
              note="The prisoner starts in the upper hall. The button on the wall just above him turns about the "
                   "field in the shaft under the spiral, which pushes down onto the spiked brace at its foot: a "
                   "quarter turn rolls him up the wall onto it, further and he reaches the spiked brace. Across the "
                   "hall an upright laser burns two seconds in every five; beyond it the right end of the floor is a "
                   "steel lift, and the button on the right wall beside it starts it down the shaft, left over the "
                   "spiked block and down again beside the field's shaft. Pressed against the wall, he stands at the "
                   "lift's right end when it starts: tip him back towards its middle at once and level the cell, or "
                   "he drops off when it turns left. At the foot of the ride tip him left under the shaft's wall "
                   "into the field, which lifts him into the spiral. Leaving the lift early, he lands on the spiked "
                   "block, the spiked face of the shaft's wall or the spiked floor. The solution is hand-made: the "
                   "search at beam 6 to 12 keeps the states that leave the lift early and fly over the block, and "
                   "loses the ride.",
              via=["TrapButton_1", "TrapButton_2", (108, 200)])
    L.cell()
    L.wall(96, 120, 160)                # the upper hall's floor; the shaft at its right end
    L.laser(112, 68, rotation=90, length=112, delay=500, beam=3000, charge=2000, name="Enemy_Laser_1")
    L.wall(72, 158, 16, 60)             # the wall between the lower hall and the field's shaft
    L.spikes(84, 158, 60, rotation=90)  # its face towards the lower hall
    L.wall(170, 212, 60, 56)            # the block in the lower hall, spiked on top
    L.spikes(170, 176, 60)
    # The lift is the floor's right end until its button sends it down, over the block and down again.
    L.platform(208, 120, 48, [(0, 48), (-100, 48), (-100, 100)], speed=30, mode="once", name="Lift_1")
    L.trap_button(232, 100, rotation=-90, pathStartSprites=["Lift_1"], name="TrapButton_2")
    L.trap_button(24, 72, rotation=90, turn180=["ForceField_1"], name="TrapButton_1")
    L.force_field(44, 196, rotation=180, speed=4, length=64, name="ForceField_1")
    spike_frame(L, "ceiling", "tl", "tr", "bl", "br")
    spike_frame(L, "floor")
    L.hero(40, 100)
    L.spiral(40, 146)
    return L


LEVELS = {16: level_016, 17: level_017, 18: level_018, 19: level_019, 20: level_020}
