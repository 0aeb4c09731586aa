"""What the world generators share: the level makers of a world collected from
its part modules (worldW_levels_NN_MM.py, each a dict LEVELS of level number
-> maker), the hints the tools read from a made level, and the command line
that writes levels."""
import importlib
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def collect(world):
    """Level number -> maker, from every part module of the world."""
    prefix = f"world{world}_levels_"
    levels = {}
    for part in sorted(f[:-3] for f in os.listdir(HERE) if f.startswith(prefix) and f.endswith(".py")):
        levels.update(importlib.import_module(part).LEVELS)
    return levels


def hints_of(L):
    """What the tools need to know about a made level: the solver's waypoints
    before the spiral and the halts its solution must show, and for the level
    gates what the level requires and whether it is a breather."""
    return {"via": L.via, "use_halts": L.use_halts, "requires": L.requires, "breather": L.breather,
            "spare_halts": L.spare_halts, "halts": L.halts, "teaches": L.teaches}


def write(levels, argv):
    """Writes the levels named in argv (all when none), each path on a line."""
    wanted = {int(a) for a in argv}
    for n in sorted(levels):
        if not wanted or n in wanted:
            print(levels[n]().write())
