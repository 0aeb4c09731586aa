// Object tags: the whole number every scene object carries, by name.
#pragma once

#include <iterator>

namespace halt {

// Each tag once, with its name: the enum below and the table the level tools
// read (halt --level-rules) both come from this list. 10 is not used.
#define HALT_OBJECT_TAGS(X)                                                                                  \
    X(DEFAULT_TAG, 0) X(HERO, 1) X(HERO_PART, 2) X(SPIRAL, 3) X(BUTTON_MAIN, 4) X(BUTTON_SETTINGS, 5)       \
    X(BUTTON_WORLD, 6) X(BUTTON_PRISON, 7) X(BUTTON_OVER, 8) X(HOSTILE, 9) X(LASER, 11) X(TRAP_BUTTON, 12)  \
    X(BUTTON_HELP, 13) X(BUTTON_ABOUT, 14) X(BUTTON_APPS, 15) X(BUTTON_COMICS, 16) X(LASER_COIL, 17)        \
    X(PILL, 18) X(PILL_DOOR, 19) X(BUTTON_TWITTER, 20) X(BUTTON_FACEBOOK, 21) X(FORCE_FIELD, 22)            \
    X(PORTAL, 23)

#define HALT_TAG_ENUMERATOR(name, value) name = value,
enum ObjectTag : int {
    HALT_OBJECT_TAGS(HALT_TAG_ENUMERATOR)
    NUMBER_OF_TAGS = 24,
};
#undef HALT_TAG_ENUMERATOR

struct ObjectTagName {
    ObjectTag tag;
    const char* name;
};

#define HALT_TAG_NAME(name, value) {name, #name},
inline constexpr ObjectTagName kObjectTagNames[] = {HALT_OBJECT_TAGS(HALT_TAG_NAME)};
#undef HALT_TAG_NAME

static_assert(kObjectTagNames[std::size(kObjectTagNames) - 1].tag < NUMBER_OF_TAGS);

}  // namespace halt
