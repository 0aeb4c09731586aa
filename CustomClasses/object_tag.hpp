// Object tags: the whole number every scene object carries, by name.
#pragma once

namespace halt {

enum ObjectTag : int {
    DEFAULT_TAG = 0,
    HERO = 1,
    HERO_PART = 2,
    SPIRAL = 3,
    BUTTON_MAIN = 4,
    BUTTON_SETTINGS = 5,
    BUTTON_WORLD = 6,
    BUTTON_PRISON = 7,
    BUTTON_OVER = 8,
    HOSTILE = 9,
    // 10 is not used.
    LASER = 11,
    TRAP_BUTTON = 12,
    BUTTON_HELP = 13,
    BUTTON_ABOUT = 14,
    BUTTON_APPS = 15,
    BUTTON_COMICS = 16,
    LASER_COIL = 17,
    PILL = 18,
    PILL_DOOR = 19,
    BUTTON_TWITTER = 20,
    BUTTON_FACEBOOK = 21,
    FORCE_FIELD = 22,
    PORTAL = 23,
    NUMBER_OF_TAGS = 24,
};

}  // namespace halt
