#!/usr/bin/env python3
"""The menu screens' scene files (resources/Levels/Menu*.plhs): main menu,
settings (three store variants), help, about, world selection, prison menu
(two variants), comic and the results screen.

Each scene has one layer "MAIN_LAYER" that the game slides as a whole, so
positions here are places on the 320 x 480 screen with the layer at rest.
The layers are transparent but for their plates and boards: the menus stand
in front of the dark menu background with its smoke, the results screen in
front of the world. Buttons are frames of the menu sheet (SH_Menu.pshs),
each with its two-frame animation held still on frame 1; the game shows
frame 2 while a press is answered. Captions are not drawn here: the game
writes them onto the plates' fields in the player's language.

    tools/menus/make_menus.py          (writes all eleven files)
"""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS = os.path.join(ROOT, "resources", "Levels")

# Object tags of the menu buttons.
BUTTON_MAIN, BUTTON_SETTINGS, BUTTON_WORLD, BUTTON_PRISON, BUTTON_OVER = 4, 5, 6, 7, 8
BUTTON_HELP, BUTTON_ABOUT, BUTTON_COMICS = 13, 14, 16

SHEET_DOC, SHEET = "SH_Menu.pshs", "MenuSheet"
# What must be read or touched lies where both devices show it: the phone all
# of the 320 x 480 points, the tablet's wider screen only y 26.7 to 453.3.
SAFE_TOP, SAFE_BOTTOM = 28, 452
BACK = (44, 424)            # every back button: bottom left, under the thumb


class Menu:
    def __init__(self, file_name):
        self.file_name = file_name
        self.objects = []
        self.names = set()

    def _add(self, obj):
        if obj["name"] in self.names:
            raise ValueError(f"{self.file_name}: duplicate name {obj['name']}")
        self.names.add(obj["name"])
        self.objects.append(obj)
        return obj

    def button(self, name, tag, kind, x, y):
        """A button: frame 1 of the animation `kind`, held still."""
        return self._add({"name": name, "tag": tag,
                          "sheet": {"document": SHEET_DOC, "sheet": SHEET, "sprite": f"{kind}_1"},
                          "animation": {"name": kind, "play": False}, "x": x, "y": y})

    def sprite(self, name, sprite, x, y, animation=None, tag=0):
        obj = {"name": name, "sheet": {"document": SHEET_DOC, "sheet": SHEET, "sprite": sprite}, "x": x, "y": y}
        if tag:
            obj["tag"] = tag
        if animation:
            obj["animation"] = {"name": animation, "play": False}
        return self._add(obj)

    def image(self, name, image, w, h, x, y, tag=0):
        obj = {"name": name, "image": image, "width": w, "height": h, "x": x, "y": y}
        if tag:
            obj["tag"] = tag
        return self._add(obj)

    def scene(self):
        # The game takes the background colour away; it is clear all the same.
        return {"version": 1, "background": {"color": [0, 0, 0, 0]},
                "layers": [{"name": "MAIN_LAYER", "objects": self.objects}]}

    def write(self):
        path = os.path.join(LEVELS, self.file_name)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(self.scene(), f, indent=1)
            f.write("\n")
        return path


def sign(m, kind):
    """The hanging sign at the top of a screen, with the screen's pictogram."""
    m.image(f"Sign{kind}", f"Menu/Sign_{kind}.png", 112, 76, 160, 38)


# ---------------------------------------------------------------- screens
def main_menu():
    m = Menu("MenuMain.plhs")
    m.image("MenuLogo", "Menu/Logo.png", 304, 196, 160, 114)
    for i, (name, kind) in enumerate((("ButtonMenuMainStart", "ButtonPlay"), ("ButtonMenuMainHelp", "ButtonHelp"),
                                      ("ButtonMenuMainSettings", "ButtonOptions"), ("ButtonMenuMainApps", "ButtonApps"))):
        m.button(name, BUTTON_MAIN, kind, 160, 256 + 54 * i)
    # the badge that turns on the sequel button's corner (the game turns it)
    m.sprite("MoreAppsMarker", "MoreAppsMarker", 264, 396)
    return m


def settings(variant):
    """variant: "IOS" (MenuSettings), "ANDROID" (…GooglePlay) or "FIRE" (…Amazon)."""
    file_name = {"IOS": "MenuSettings.plhs", "ANDROID": "MenuSettingsGooglePlay.plhs",
                 "FIRE": "MenuSettingsAmazon.plhs"}[variant]
    m = Menu(file_name)
    sign(m, "Options")
    rows = [("ButtonMenuSettingsAchievements", "ButtonAchievements")]
    if variant == "ANDROID":
        rows = [("ButtonMenuSettingsAchievements", "ButtonAchievementsSocket"),
                ("ButtonMenuSettingsGooglePlus", "ButtonSignIn")]
    rows += [("ButtonMenuSettingsMusic", "ButtonSound"), ("ButtonMenuSettingsCredits", "ButtonCredits"),
             ("ButtonMenuSettingsReset", "ButtonReset"), ("ButtonMenuSettingsLanguage", "ButtonLanguage")]
    pitch = 50 if len(rows) > 5 else 54
    top = 110 if len(rows) > 5 else 118
    for i, (name, kind) in enumerate(rows):
        # the narrower sign-in plate keeps the column's left edge
        x = 130 if kind == "ButtonSignIn" else 160
        m.button(name, BUTTON_SETTINGS, kind, x, top + pitch * i)
        if kind == "ButtonAchievementsSocket":
            # the achievements sign in the plate's socket, greyed by the game
            # while the player is signed out (frame 2)
            m.sprite("Normal_Button_Achievement", "IconAchievement_1", 160 - 89.5, top + pitch * i,
                     animation="IconAchievement")
    m.button("ButtonMenuSettingsBack", BUTTON_SETTINGS, "ButtonBack", *BACK)
    return m


def help_menu():
    m = Menu("MenuHelp.plhs")
    # the page at 0.95 of its drawn size, so it clears the tablet's top and the back button
    m.image("RuzuvurTutorial", "Menu/Tutorial.png", 285, 361, 160, 214)
    m.button("ButtonMenuHelpBack", BUTTON_HELP, "ButtonBack", *BACK)
    return m


def about():
    m = Menu("MenuAbout.plhs")
    # the board the game writes the thirteen credit lines on (y 84 to 320)
    m.image("CreditsBoard", "Menu/CreditsBoard.png", 296, 344, 160, 172)
    m.button("ButtonMenuAboutTarnwick", BUTTON_ABOUT, "ButtonWeb", 160, 376)
    m.button("ButtonMenuAboutBack", BUTTON_ABOUT, "ButtonBack", *BACK)
    return m


def choose_world():
    m = Menu("MenuChooseWorld.plhs")
    sign(m, "Worlds")
    for w, (x, y) in enumerate(((84, 150), (236, 150), (84, 284), (236, 284)), start=1):
        m.button(f"ButtonMenuChooseWorld{w:02d}", BUTTON_WORLD, f"ButtonWorld{w:02d}", x, y)
    m.button("ButtonMenuChooseWorldBonusLevels", BUTTON_WORLD, "ButtonBonus", 160, 378)
    m.button("ButtonMenuChooseWorldBack", BUTTON_WORLD, "ButtonBack", *BACK)
    return m


def choose_prison(google_play):
    m = Menu("MenuChoosePrisonGooglePlay.plhs" if google_play else "MenuChoosePrison.plhs")
    sign(m, "Prison")
    # 25 cell doors, five by five; the first number in each name is the level
    for level in range(1, 26):
        row, col = divmod(level - 1, 5)
        m.button(f"ButtonMenuChoosePrisonLevel{level:02d}", BUTTON_PRISON, "ButtonCellDoor",
                 40 + 60 * col, 104 + 66 * row)
    gx, gy = 200, BACK[1]
    if google_play:
        m.button("ButtonMenuChoosePrisonGameCenter", BUTTON_PRISON, "ButtonLeaderboardSocket", gx, gy)
        m.sprite("GamecenterGPCrown", "IconCrown_1", gx - 77.5, gy, animation="IconCrown")
    else:
        m.button("ButtonMenuChoosePrisonGameCenter", BUTTON_PRISON, "ButtonLeaderboard", gx, gy)
    m.button("ButtonMenuChoosePrisonBack", BUTTON_PRISON, "ButtonBack", *BACK)
    return m


def comics():
    """Three panels side by side, 320 points apart: panel k shows while the
    layer stands at x = -320 (k - 1)."""
    m = Menu("MenuComics.plhs")
    for k in range(1, 4):
        x = 160 + 320 * (k - 1)
        # the panels at 0.96 of their drawn size, to leave room for the caption
        m.image(f"ComicPanel{k}", f"Menu/ComicPanel{k}.png", 284, 303, x, 183, tag=BUTTON_COMICS)
        m.button(f"ButtonMenuComicsText{k}", BUTTON_COMICS, "ButtonComicText", x, 394)
    return m


def results():
    """The results screen slides down from y = -200, so everything lies in the
    top 200 points; the board's plate and the cup start below the tablet's cut
    at the top. The game writes the result centred at (160, 96) and lets the
    cups fly from (160, 110)."""
    m = Menu("MenuOver.plhs")
    m.image("ResultsBoard", "Menu/ResultsBoard.png", 300, 200, 160, 100)
    m.sprite("PrisonStatsCup", "PrisonStatsCup", 160, 57)
    m.button("Button_Home_up", BUTTON_OVER, "ButtonHome", 96, 152)
    m.button("Button_Again_up", BUTTON_OVER, "ButtonAgain", 160, 152)
    m.button("Button_FF_up", BUTTON_OVER, "ButtonNext", 224, 152)
    return m


def all_menus():
    return [main_menu(), settings("IOS"), settings("ANDROID"), settings("FIRE"), help_menu(), about(),
            choose_world(), choose_prison(False), choose_prison(True), comics(), results()]


if __name__ == "__main__":
    for menu in all_menus():
        print(menu.write())
