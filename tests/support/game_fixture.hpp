// A whole headless game on its own resource folder (the levels copied, with the
// test levels of tests/data/levels and tests/data/gameplay added), on a fresh
// documents folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "main/menus/menus.hpp"
#include "main/shell/session.hpp"
#include "tests/support/resource_copy.hpp"
#include "tests/support/temp_dir.hpp"

namespace testsupport {

struct Game {
    TempDir docs, res;
    std::unique_ptr<halt::Session> s;
    Game() {
        namespace fs = std::filesystem;
        copyResourcesForLevels(res.path());
        for (const char* dir : {"levels", "gameplay"})
            for (auto& e : fs::directory_iterator(fs::path(HALT_TEST_DATA) / dir))
                fs::copy_file(e.path(), res.path() / "Levels" / e.path().filename(),
                              fs::copy_options::overwrite_existing);
    }
    // Command-line choices a test makes before start (service, network, ...);
    // `tweak` may change them further (locale, network, promo base).
    halt::LaunchOptions options;
    void start(const std::string& store = "none", const std::function<void(halt::LaunchOptions&)>& tweak = {}) {
        halt::LaunchOptions o = options;
        o.headless = true;
        o.store = store;
        o.documents = docs.str();
        o.resources = res.str();
        if (tweak) tweak(o);
        std::string err;
        s = halt::Session::create(o, err);
        ASSERT_TRUE(s) << err;
        s->engine->console().setEcho(false);
    }
    halt::App& app() { return *s->app; }
    eng::Engine& engine() { return *s->engine; }
    int run(const std::string& script) {
        std::string err;
        if (!s->automation->load(script, err)) {
            ADD_FAILURE() << err;
            return -1;
        }
        int st = s->automation->run();
        EXPECT_EQ(st, 0) << s->automation->error();
        return st;
    }
    nlohmann::json dump() { return s->automation->dump(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) s->engine->step();
    }
    // Boots, then plays the named level file as world 1 level `number` would be
    // played, until play starts.
    void play(const std::string& levelFile, int number = 4) {  // level 4 of world 1 has no tip
        start();
        // The main menu steps aside once it shows, as the way to a level would
        // have it: its buttons must not take touches that pass through the
        // level's controls.
        run(R"([{"waitUntil": {"userIsViewing": "MENU_MAIN"}, "timeout": 5000}])");
        halt::hideMenuMain(app());
        app().currentWorld = 1;
        app().menu.loadedLevelNumber = number;
        app().menu.loadedLevelName = levelFile;
        loadLevelFile(levelFile);
        run(R"([{"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 4000}])");
    }
    void loadLevelFile(const std::string& file);
};

}  // namespace testsupport
