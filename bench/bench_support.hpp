// What the benchmarks share: the heaviest level and a booted headless game.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "main/shell/session.hpp"

namespace benchsupport {

// The level file with the most objects (world start scenes left out).
inline std::string heaviestLevelFile() {
    namespace fs = std::filesystem;
    std::string best;
    size_t most = 0;
    for (auto& e : fs::directory_iterator(fs::path(HALT_SOURCE_RESOURCES) / "Levels")) {
        std::string n = e.path().filename().string();
        if (n.rfind("Halt_Lvl_W", 0) != 0 || n.find("_000.") != std::string::npos) continue;
        std::ifstream f(e.path());
        auto j = nlohmann::json::parse(f, nullptr, false);
        if (j.is_discarded()) continue;
        size_t count = 0;
        for (auto& layer : j["layers"]) count += layer["objects"].size();
        if (count > most) most = count, best = n;
    }
    return best;
}

// A headless game on its own documents folder, removed afterwards.
struct BootedGame {
    std::filesystem::path docs =
        std::filesystem::temp_directory_path() / ("halt-bench-" + std::to_string(std::random_device{}()));
    std::unique_ptr<halt::Session> s;
    // Makes the game; with `toMenu`, runs it to the last boot stage.
    explicit BootedGame(bool toMenu = true) {
        halt::LaunchOptions o;
        o.headless = true;
        o.documents = docs.string();
        o.resources = HALT_SOURCE_RESOURCES;
        std::string err;
        s = halt::Session::create(o, err);
        s->engine->console().setEcho(false);
        while (toMenu && s->app->bootStage() < 6) s->engine->step();
    }
    ~BootedGame() {
        s.reset();
        std::filesystem::remove_all(docs);
    }
};

}  // namespace benchsupport
