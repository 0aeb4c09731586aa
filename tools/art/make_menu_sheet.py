#!/usr/bin/env python3
"""Frames of the menu sheet "MenuSheet" (document SH_Menu.pshs): every button
of the menu screens and the results screen, two frames each (1 normal,
2 pressed; the results screen's next button has four faces), the loose icons
that the game greys, the marker that turns beside the sequel button and the
record cup. pack_sheets.py packs them.

Plates leave a sunken dark field where the game writes the caption in white;
the fields are placed for the caption anchors the game uses:

    plate (main menu, settings)   224 x 44  caption's right edge 78 right of the middle
    sign-in plate                 164 x 44  right edge 48 right of the middle
    bonus plate                   232 x 44  right edge 62 right of the middle, star on the right
    web plate (about)             218 x 44  caption centred 5 right of, 2 above the middle
    leaderboard plate             200 x 44  right edge 72 right of the middle
    cell door (level button)       56 x 64  number centred at (+8, -6), time at (+4, +10)
    world button                  148 x 128 caption's right edge at (+53, -36), time at (+36, -6)

Each plate's document is 8 points wider and taller than the plate, with the
plate's middle in its middle, so a sprite's position is the plate's middle.
"""
import base64
import io
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import Sheet  # noqa: E402
import menu_shapes as ms  # noqa: E402

try:
    from PIL import Image, ImageChops
except ImportError:
    sys.exit("make_menu_sheet.py needs Pillow (Debian package python3-pil)")

PLATE = (224, 44, (-66, 90), -89.5)          # w, h, caption field, icon socket x
SIGN_IN = (164, 44, (-36, 60), -59.5)
BONUS = (232, 44, (-106, 72), 93.5)
WEB = (218, 44, (-64, 76), -86.5)
BOARD = (200, 44, (-55, 84), -77.5)
COMIC_TEXT = (272, 100, (-128, 128))
ICON = 40                                    # loose icons cover a plate's socket
ROUND = 52                                   # back buttons
ROUND_BIG = 58                               # results buttons

MAIN_BUTTONS = {   # animation -> (pictogram, cap colour)
    "ButtonPlay": (ms.play_mark, "gold"),
    "ButtonHelp": (ms.question_mark, "steel"),
    "ButtonOptions": (ms.cog_mark, "steel"),
    "ButtonApps": (ms.hero_mark, "steel"),
    "ButtonAchievements": (lambda x, y: ms.cup_shape(x, y), "steel"),
    "ButtonSound": (ms.speaker_mark, "steel"),
    "ButtonCredits": (ms.info_mark, "steel"),
    "ButtonReset": (lambda x, y: ms.again_mark(x, y, ccw=True), "red"),
    "ButtonLanguage": (ms.globe_mark, "blue"),
}
EMBLEMS = {1: ms.torch_mark, 2: ms.cog_mark, 3: ms.snow_mark, 4: ms.flame_mark}


def two(sh, name, w, h, draw):
    """A button of two frames, normal and pressed, and its animation."""
    frames = [sh.frame(f"{name}_1", w, h, draw(False)), sh.frame(f"{name}_2", w, h, draw(True))]
    sh.animation(name, frames, 100, loop="once")


def plate_doc(geometry, icon, cap="steel", socket_only=False, right_deco=None):
    w, h, field, icon_x = geometry
    return lambda pressed: ms.plate(w, h, field, icon, icon_x, cap, pressed, p="p", socket_only=socket_only,
                                    right_deco=right_deco)


# ---------------------------------------------------------------- world pictures
def world_picture(world, crop=(0, 240, 320, 450)):
    """The prison behind its levels, as its world background shows it on the
    screen (without the level), cut to the picture of its button: a PNG data
    address at twice the picture's size."""
    import make_worlds as mw
    back, mid, top, floor, light = (mw.world1, mw.world2, mw.world3, mw.world4)[world - 1]()
    tmp = tempfile.mkdtemp(prefix="menu_world")
    try:
        ims = {}
        for name, text in (("Back", back), ("Mid", mid), ("Top", top), ("Floor", floor), ("Licht", light)):
            path = os.path.join(tmp, name + ".svg")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            subprocess.run(["rsvg-convert", "-z", "1", path, "-o", path[:-4] + ".png"], check=True)
            ims[name] = Image.open(path[:-4] + ".png").convert("RGBA")
    finally:
        shutil.rmtree(tmp)
    screen = Image.new("RGBA", (320, 480), (0, 0, 0, 255))
    for name, y in (("Back", 0), ("Mid", 0), ("Top", 0), ("Floor", 480 - ims["Floor"].height)):
        screen.alpha_composite(ims[name].crop((0, 0, 320, ims[name].height)), (0, y))
    # the light: 512 points square, its reference point 0.433 of its height
    # down, at (160, 192) of the screen
    lx, ly = 160 - 256, round(192 - 0.433333 * 512)
    big = Image.new("RGBA", (320 + 512, 480 + 512), (0, 0, 0, 0))
    big.alpha_composite(ims["Licht"], (lx + 256, ly + 256))
    light_layer = big.crop((256, 256, 256 + 320, 256 + 480))
    if world in (1, 4):
        a = light_layer.getchannel("A")
        rgb = Image.composite(light_layer.convert("RGB"), Image.new("RGB", light_layer.size), a)
        screen = Image.merge("RGBA", (*ImageChops.add(screen.convert("RGB"), rgb).split(), screen.getchannel("A")))
    else:
        screen.alpha_composite(light_layer)
    pic = screen.crop(crop).convert("RGB")
    pic = pic.resize((256, 168), Image.LANCZOS)
    buf = io.BytesIO()
    pic.save(buf, "PNG", optimize=True)
    return "data:image/png;base64," + base64.b64encode(buf.getvalue()).decode("ascii")


def main():
    sh = Sheet("MenuSheet", "SH_Menu.pshs")

    # plates of the main menu and the settings
    for name, (icon, cap) in MAIN_BUTTONS.items():
        w, h = PLATE[0] + 8, PLATE[1] + 8
        two(sh, name, w, h, plate_doc(PLATE, icon, cap))
    w, h = PLATE[0] + 8, PLATE[1] + 8
    # the achievements plate of the Google Play settings: its socket stays
    # empty for the loose icon the game greys
    two(sh, "ButtonAchievementsSocket", w, h, plate_doc(PLATE, None, socket_only=True))
    two(sh, "ButtonSignIn", SIGN_IN[0] + 8, SIGN_IN[1] + 8, plate_doc(SIGN_IN, ms.pad_mark, "green"))
    two(sh, "ButtonBonus", BONUS[0] + 8, BONUS[1] + 8, plate_doc(BONUS, ms.star_mark, "gold"))
    two(sh, "ButtonWeb", WEB[0] + 8, WEB[1] + 8, plate_doc(WEB, ms.link_mark))
    two(sh, "ButtonLeaderboard", BOARD[0] + 8, BOARD[1] + 8, plate_doc(BOARD, ms.podium_mark, "gold"))
    two(sh, "ButtonLeaderboardSocket", BOARD[0] + 8, BOARD[1] + 8, plate_doc(BOARD, None, socket_only=True))

    # loose icons: frame 1 active, frame 2 greyed
    for name, shape in (("IconAchievement", ms.cup_shape), ("IconCrown", ms.crown_shape)):
        frames = [sh.frame(f"{name}_1", ICON, ICON, ms.icon_disc(ICON, lambda x, y, s=shape: s(x, y, 1.05), p="ia")),
                  sh.frame(f"{name}_2", ICON, ICON,
                           ms.icon_disc(ICON, lambda x, y, s=shape: s(x, y, 1.05, grey=True), grey=True, p="ig"))]
        sh.animation(name, frames, 100, loop="once")

    # round buttons
    two(sh, "ButtonBack", ROUND, ROUND, lambda pr: ms.round_button(ROUND, ms.back_mark, pr, p="bk"))
    two(sh, "ButtonHome", ROUND_BIG, ROUND_BIG, lambda pr: ms.round_button(ROUND_BIG, ms.cells_mark, pr, p="hm"))
    two(sh, "ButtonAgain", ROUND_BIG, ROUND_BIG, lambda pr: ms.round_button(ROUND_BIG, ms.again_mark, pr, p="ag"))
    nxt = [sh.frame("ButtonNext_1", ROUND_BIG, ROUND_BIG, ms.round_button(ROUND_BIG, ms.next_mark, False, p="nx", cap="green")),
           sh.frame("ButtonNext_2", ROUND_BIG, ROUND_BIG, ms.round_button(ROUND_BIG, ms.next_mark, True, p="nx", cap="green")),
           sh.frame("ButtonNext_3", ROUND_BIG, ROUND_BIG, ms.round_button(ROUND_BIG, ms.next_mark, False, p="nx", dim=True)),
           sh.frame("ButtonNext_4", ROUND_BIG, ROUND_BIG, ms.round_button(ROUND_BIG, ms.skip_mark, False, p="nx", cap="gold"))]
    sh.animation("ButtonNext", nxt, 100, loop="once")

    # level buttons
    two(sh, "ButtonCellDoor", 56, 64, lambda pr: ms.cell_door(pr))

    # world buttons
    for world in range(1, 5):
        href = world_picture(world)
        two(sh, f"ButtonWorld{world:02d}", 148, 128,
            lambda pr, h=href, e=EMBLEMS[world]: ms.world_button(h, e, pr))

    # the comic's text plates (the comic gives no press feedback: both frames alike)
    cw, ch, field = COMIC_TEXT
    text_plate = ms.plate(cw, ch, field, p="ct")
    sh.animation("ButtonComicText", [sh.frame("ButtonComicText_1", cw + 8, ch + 8, text_plate),
                                     sh.frame("ButtonComicText_2", cw + 8, ch + 8, text_plate)], 100, loop="once")

    sh.frame("MoreAppsMarker", 30, 30, ms.marker(30))
    sh.frame("PrisonStatsCup", 48, 56, ms.big_cup())
    sh.finish()


if __name__ == "__main__":
    main()
