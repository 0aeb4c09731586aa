// One frame of play on the heaviest level: the whole headless frame (game
// rules, physics, animations, particles), the same with a software-drawn frame,
// and Box2D's bare step of the same world, in one run.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/bench_support.hpp"
#include "main/level/level.hpp"

namespace {

struct Playing {
    benchsupport::BootedGame game;
    std::unique_ptr<halt::Session>& s = game.s;
    std::string file;
    Playing() {
        file = benchsupport::heaviestLevelFile();
        // World 1 and the level's number, started as the level menu would.
        int number = std::stoi(file.substr(file.size() - 8, 3));
        s->app->currentWorld = 1;
        s->app->menu.loadedLevelNumber = number;
        halt::startSelectedLevel(*s->app);
        while (s->app->menu.userIsViewing != std::optional<std::string>("GAME_SCREEN")) s->engine->step();
        for (int i = 0; i < 30; ++i) s->engine->step();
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
