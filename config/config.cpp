/*
 * Turns a store name, a world or a level number into the fixed settings, ids and addresses the
 * game uses. The functions keep no state and build a new value on each call, so callers may change
 * what they get.
 */
#include "config/config.hpp"

#include <cstdio>

namespace halt::config {

StoreProfile storeProfile(const std::string& store) {
    if (store == "apple") return {"IOS", true};
    if (store == "google") return {"ANDROID", false};
    if (store == "amazon") return {"FIRE", false};
    return {"IOS", false};
}

std::vector<Achievement> achievements() {
    return {
        {"world01finished", "CgkI-halt-ach-01"},     {"world02finished", "CgkI-halt-ach-02"},
        {"world03finished", "CgkI-halt-ach-03"},     {"world04finished", "CgkI-halt-ach-04"},
        {"unlockedbonuslevels", "CgkI-halt-ach-05"}, {"escapedWithoutHalt", "CgkI-halt-ach-06"},
        {"curiousAboutApps", "CgkI-halt-ach-07"},    {"moreThan50Tries", "CgkI-halt-ach-08"},
        {"escapedin2sec", "CgkI-halt-ach-09"},
    };
}

std::vector<std::string> helpVideoLinks(int world) {
    // The vector gets one entry more than there are levels, 41 or 26, so that a level number is
    // its own index. Entry 0 stays empty.
    int last = world == 1 ? 40 : 25;
    std::vector<std::string> links(static_cast<size_t>(last) + 1);
    for (int level = 1; level <= last; ++level) {
        char buf[128];
        // Numbers are padded to two digits: world 1, level 7 gives "w01-l07".
        std::snprintf(buf, sizeof buf, "%s/w%02d-l%02d?hd=1", kVideoHost, world, level);
        links[static_cast<size_t>(level)] = buf;
    }
    return links;
}

}  // namespace halt::config

namespace halt::config {

// The zero is part of the text, so the pattern suits one-digit worlds: 3 gives "halt.world03".
std::string gameCenterLeaderboard(int world) { return "halt.world0" + std::to_string(world); }
std::string gameCircleLeaderboard(int world) { return "halt_world0" + std::to_string(world); }
std::string googlePlayLeaderboard(int world) { return "CgkI-halt-lb-0" + std::to_string(world); }

}  // namespace halt::config
