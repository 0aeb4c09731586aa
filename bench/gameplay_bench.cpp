// One frame of play on the heaviest level: the whole headless frame (game
// rules, physics, animations, particles), the same with a software-drawn frame,
// and Box2D's bare step of the same world, in one run.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "main/level/level.hpp"
#include "main/shell/session.hpp"

namespace {

std::string heaviestLevelFile() {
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

struct Playing {
    std::filesystem::path docs;
    std::unique_ptr<halt::Session> s;
    std::string file;
    Playing() {
        docs = std::filesystem::temp_directory_path() / ("halt-bench-play-" + std::to_string(std::random_device{}()));
        halt::LaunchOptions o;
        o.headless = true;
        o.documents = docs.string();
        o.resources = HALT_SOURCE_RESOURCES;
        std::string err;
        s = halt::Session::create(o, err);
        s->engine->console().setEcho(false);
        while (s->app->bootStage() < 6) s->engine->step();
        file = heaviestLevelFile();
        // World 1 and the level's number, started as the level menu would.
        int number = std::stoi(file.substr(file.size() - 8, 3));
        s->app->currentWorld = 1;
        s->app->menu.loadedLevelNumber = number;
        halt::startSelectedLevel(*s->app);
        while (s->app->menu.userIsViewing != std::optional<std::string>("GAME_SCREEN")) s->engine->step();
        for (int i = 0; i < 30; ++i) s->engine->step();
    }
    ~Playing() {
        s.reset();
        std::filesystem::remove_all(docs);
    }
};

void BM_PlayFrame(benchmark::State& state) {
    Playing p;
    for (auto _ : state) p.s->engine->step();
    state.SetLabel(p.file);
}

void BM_PlayFrameWithSoftwareDrawing(benchmark::State& state) {
    Playing p;
    const auto& a = p.s->engine->contentArea();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, a.pixelW, a.pixelH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    {
        eng::Renderer renderer(r);
        for (auto _ : state) {
            p.s->engine->step();
            renderer.draw(p.s->engine->stage(), a);
        }
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

void BM_BareBox2DStep(benchmark::State& state) {
    Playing p;
    for (auto _ : state) p.s->engine->physics().stepWorldOnly();
}

}  // namespace

BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);
BENCHMARK(BM_PlayFrameWithSoftwareDrawing)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);
