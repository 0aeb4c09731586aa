// What the benchmarks share: the heaviest level and a booted headless game.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "main/level/level.hpp"
#include "main/menus/menus.hpp"
#include "main/shell/app.hpp"
#include "main/shell/session.hpp"

class b2World;

namespace benchsupport {

// Heap allocations made by the whole program so far (bench/alloc_counter.cpp).
uint64_t allocationCount();
// With HALT_BENCH_TRACE_ALLOCATIONS set, the turning-play row keeps the call
// stacks of the allocations of a few frames and prints them to stderr.
void traceAllocations(bool on);
void printAllocationTraces();

// The table of target figures, measured side by side in one run (bench/targets.cpp).
void printTargets();

inline double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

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

// The heaviest level started as the level menu would, its tip (if any)
// answered, and half a second played.
struct Playing {
    BootedGame game;
    std::unique_ptr<halt::Session>& s = game.s;
    std::string file;
    Playing() {
        // The main menu steps aside as the way to a level has it: it slides
        // off and is hidden, so it neither takes touches nor is drawn in play.
        for (int i = 0; i < 600 && s->app->menu.userIsViewing != std::optional<std::string>("MENU_MAIN"); ++i)
            s->engine->step();
        halt::hideMenuMain(*s->app);
        file = heaviestLevelFile();
        int number = std::stoi(file.substr(file.size() - 8, 3));
        s->app->currentWorld = 1;
        s->app->menu.loadedLevelNumber = number;
        halt::startSelectedLevel(*s->app);
        while (s->app->menu.userIsViewing != std::optional<std::string>("GAME_SCREEN")) s->engine->step();
        for (int i = 0; i < 30; ++i) {
            if (!s->app->menu.userIsViewingAlert.empty()) s->app->answerNewestAlert(1);
            s->engine->step();
        }
    }
    bool inPlay() const { return s->app->menu.gameIsPlayed && !s->app->menu.levelSolved; }
};

// A finger circling the light as the "rotate" script step does: it goes down
// straight above the level centre, then moves `degPerFrame` a frame.
struct TurningFinger {
    float cx = 160, cy = 192, r = 110;
    double deg = 0;
    void begin(eng::Engine& e) { e.queueTouch(eng::TouchPhase::Began, cx, cy - r, 1); }
    void move(eng::Engine& e, double degPerFrame) {
        deg += degPerFrame;
        double a = (-90.0 + deg) * 3.14159265358979 / 180.0;
        e.queueTouch(eng::TouchPhase::Moved, cx + r * static_cast<float>(std::cos(a)),
                     cy + r * static_cast<float>(std::sin(a)), 1);
    }
    // Rocks the level 7.5 degrees either way, 1.5 degrees a frame: turning
    // play that keeps the hero in play (a turn all the way round kills it on
    // the heaviest level, and the frames after that are no longer play).
    int rocked = 0;
    void rock(eng::Engine& e) { move(e, ((rocked++ + 5) / 10) % 2 ? -1.5 : 1.5); }
};

}  // namespace benchsupport
