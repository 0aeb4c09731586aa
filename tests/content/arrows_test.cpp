// The game's rooms include one way: a file includes game headers of its own
// level of the order or of a lower one, never of a higher one (the order is
// drawn in docs/architecture.md). Read from the sources, so a new include that
// runs back up fails here before it grows into a knot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/include_line.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(HALT_SOURCE_RESOURCES).parent_path();

struct Level {
    const char* prefix;  // a file, or a folder ending in '/'
    int rank;
    // Files of this rank may include only their own folder's headers at this
    // rank (the effects, the property classes and the string tables stand side
    // by side and know nothing of one another).
    bool ownFolderOnly = false;
};

// The most specific prefix of a path decides its level.
const std::vector<Level> kOrder = {
    {"config/", 1},
    {"CustomClasses/", 2, true},
    {"localisation/", 2, true},
    {"effects/", 2, true},
    // The stores the records hold.
    {"main/progress/settings.", 3},
    {"main/services/services.hpp", 3},
    {"main/services/local_profile.", 3},
    // The application object and its records.
    {"main/shell/", 4},
    // The rules of progress and of the game service.
    {"main/progress/", 5},
    {"main/services/", 5},
    // The play loop: menus, a level, its play and its results call one another.
    {"main/level/", 6},
    {"main/gameplay/", 6},
    {"main/results/", 6},
    {"main/menus/", 6},
    // The service's answers turn into alerts and views, as the menus do.
    {"main/services/services.cpp", 6},
    {"main/services/profile_views.", 6},
    // The sibling game's advert over the main menu, and the network-time check.
    {"main/services/cross_promotion.", 6},
    // What puts the game together: the application's set-up, the boot stages,
    // the session and the program.
    {"main/shell/app.cpp", 7},
    {"main/shell/boot.cpp", 7},
    {"main/shell/session.", 7},
    {"main/shell/watch.", 7},
    {"main/halt_main.cpp", 7},
};

const Level* levelOf(const std::string& path) {
    const Level* best = nullptr;
    for (const Level& l : kOrder)
        if (path.rfind(l.prefix, 0) == 0 && (!best || std::string(l.prefix).size() > std::string(best->prefix).size()))
            best = &l;
    return best;
}

std::string folderOf(const std::string& path) { return path.substr(0, path.find('/') + 1); }

const char* const kTopFolders[] = {"main", "CustomClasses", "localisation", "effects", "config"};

struct Include {
    std::string file, header;
    int line;
};

std::vector<std::string> gameFiles() {
    std::vector<std::string> out;
    for (const char* top : kTopFolders)
        for (const auto& e : fs::recursive_directory_iterator(kSource / top)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".cpp" || ext == ".hpp"))
                out.push_back(e.path().lexically_relative(kSource).generic_string());
        }
    return out;
}

// Whether `header` lies in one of the game's folders ("main/level/level.hpp").
bool isGameHeader(const std::string& header) {
    for (const std::string folder : kTopFolders)
        if (header.size() > folder.size() + 1 && header.rfind(folder + "/", 0) == 0) return true;
    return false;
}

std::vector<Include> gameIncludes(const std::string& file) {
    std::vector<Include> out;
    std::ifstream in(kSource / file);
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        const auto header = testsupport::includedHeader(text);
        if (header && isGameHeader(*header)) out.push_back({file, *header, n});
    }
    return out;
}

// What is wrong with one include, or nothing.
std::string fault(const std::string& file, const std::string& header) {
    const Level* from = levelOf(file);
    const Level* to = levelOf(header);
    if (!from) return file + " has no place in the order";
    if (!to) return file + " includes " + header + ", which has no place in the order";
    if (to->rank > from->rank) return file + " includes " + header + " of a higher level";
    if (to->rank == from->rank && from->ownFolderOnly && folderOf(header) != folderOf(file))
        return file + " includes " + header + " of a room beside its own";
    return {};
}

TEST(Arrows, EveryGameFileHasAPlaceInTheOrder) {
    const auto files = gameFiles();
    ASSERT_FALSE(files.empty()) << "no game sources under " << kSource;
    for (const std::string& f : files) EXPECT_NE(levelOf(f), nullptr) << f;
}

TEST(Arrows, NoGameFileIncludesAHeaderOfAHigherLevel) {
    for (const std::string& f : gameFiles())
        for (const Include& inc : gameIncludes(f)) {
            const std::string why = fault(inc.file, inc.header);
            EXPECT_TRUE(why.empty()) << inc.file << ":" << inc.line << ": " << why;
        }
}

TEST(Arrows, NoLowerFolderIncludesAHeaderOfMain) {
    for (const std::string& f : gameFiles()) {
        if (f.rfind("main/", 0) == 0) continue;
        for (const Include& inc : gameIncludes(f))
            EXPECT_NE(inc.header.rfind("main/", 0), 0u) << inc.file << ":" << inc.line << " includes " << inc.header;
    }
}

// The rule itself, on the arrows this order exists to keep out.
TEST(Arrows, TheRuleRefusesBackArrows) {
    struct Case {
        const char* file;
        const char* header;
        bool allowed;
    };
    for (const Case& c : {
             Case{"effects/particles_setup.cpp", "main/gameplay/gameplay.hpp", false},
             Case{"effects/particles_setup.cpp", "main/shell/app.hpp", false},
             Case{"config/config.cpp", "main/shell/records.hpp", false},
             Case{"effects/lightning.cpp", "localisation/localizer.hpp", false},
             Case{"effects/lightning.cpp", "config/config.hpp", true},
             Case{"effects/lightning.cpp", "effects/vector2d.hpp", true},
             Case{"main/shell/records.hpp", "main/menus/menus.hpp", false},
             Case{"main/progress/settings.hpp", "main/shell/app.hpp", false},
             Case{"main/progress/progress.cpp", "main/shell/app.hpp", true},
             Case{"main/progress/progress.cpp", "main/level/level.hpp", false},
             Case{"main/level/level.cpp", "main/results/results.hpp", true},
             Case{"main/menus/menu_common.cpp", "main/shell/session.hpp", false},
             Case{"main/shell/boot.cpp", "main/menus/menus.hpp", true},
         })
        EXPECT_EQ(fault(c.file, c.header).empty(), c.allowed) << c.file << " -> " << c.header;
}

}  // namespace
