// A whole headless game on a copy of the resources (with the test levels of
// tests/data/levels and tests/data/gameplay added), on a fresh documents folder.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "main/shell/session.hpp"
#include "tests/support/temp_dir.hpp"

namespace testsupport {

struct Game {
    TempDir docs, res;
    std::unique_ptr<halt::Session> s;
    Game() {
        namespace fs = std::filesystem;
        fs::copy(HALT_SOURCE_RESOURCES, res.path(), fs::copy_options::recursive);
        for (const char* dir : {"levels", "gameplay"})
            for (auto& e : fs::directory_iterator(fs::path(HALT_TEST_DATA) / dir))
                fs::copy_file(e.path(), res.path() / "Levels" / e.path().filename(),
                              fs::copy_options::overwrite_existing);
    }
    void start(const std::string& store = "none", const std::string& device = "phone") {
        halt::LaunchOptions o;
        o.headless = true;
        o.store = store;
        o.device = device;
        o.documents = docs.str();
        o.resources = res.str();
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
        run(R"([{"waitUntil": {"bootStage": 6}}])");
        app().currentWorld = 1;
        app().menu.loadedLevelNumber = number;
        app().menu.loadedLevelName = levelFile;
        loadLevelFile(levelFile);
        run(R"([{"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 4000}])");
    }
    void loadLevelFile(const std::string& file);
};

}  // namespace testsupport
