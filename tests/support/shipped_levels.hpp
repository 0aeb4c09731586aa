// The levels the game ships: every Halt_Lvl_Www_NNN.plhs of the source
// resources with NNN from 1 (000 is a world's start scene), in world and level
// order. Content tests take one case per shipped level, so a new level is
// replayed and gated as soon as its file is in the tree.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

struct ShippedLevel {
    int world = 1;
    int n = 1;
    // "Halt_Lvl_W02_007"
    std::string file() const {
        char buf[32];
        std::snprintf(buf, sizeof buf, "Halt_Lvl_W%02d_%03d", world, n);
        return buf;
    }
    // "W02_007": the test case's name
    std::string caseName() const { return file().substr(9); }
    bool operator<(const ShippedLevel& o) const { return world != o.world ? world < o.world : n < o.n; }
};

// How a test case's parameter reads in ctest's list and in failures.
inline void PrintTo(const ShippedLevel& l, std::ostream* os) { *os << l.file(); }

// Whether this is the sanitizer build. Tests that judge the levels rather than
// the program (the gates, the idle minute) run in the normal build only: a
// sanitizer build plays several times slower and would find nothing there the
// normal build does not.
inline bool sanitizerBuild() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

inline std::vector<ShippedLevel> shippedLevels(const std::filesystem::path& resources) {
    std::vector<ShippedLevel> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(resources / "Levels", ec)) {
        const std::string name = e.path().filename().string();
        int w = 0, n = 0;
        char tail[8] = {};
        // Exactly "Halt_Lvl_W" two digits "_" three digits ".plhs".
        if (name.size() != 21 || std::sscanf(name.c_str(), "Halt_Lvl_W%2d_%3d.%5s", &w, &n, tail) != 3 ||
            std::string(tail) != "plhs" || n < 1)
            continue;
        out.push_back({w, n});
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace testsupport
