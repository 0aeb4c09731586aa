// One frame of play on the heaviest level during turning play: the whole
// headless frame (game rules, physics, animations, particles), and the same
// with a software-drawn frame. The bare Box2D yardstick for these is measured
// interleaved with the game frame in the target table (bench/targets.cpp).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/bench_support.hpp"

namespace {

void BM_TurningPlayFrame(benchmark::State& state) {
    benchsupport::Playing p;
    benchsupport::TurningFinger finger;
    finger.begin(*p.s->engine);
    for (auto _ : state) {
        finger.rock(*p.s->engine);
        p.s->engine->step();
    }
    state.SetLabel(p.file);
}

void BM_TurningPlayFrameWithSoftwareDrawing(benchmark::State& state) {
    benchsupport::Playing p;
    benchsupport::TurningFinger finger;
    finger.begin(*p.s->engine);
    const auto& a = p.s->engine->contentArea();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, a.pixelW, a.pixelH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    {
        eng::Renderer renderer(r);
        for (auto _ : state) {
            finger.rock(*p.s->engine);
            p.s->engine->step();
            renderer.draw(p.s->engine->stage(), a);
        }
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

}  // namespace

BENCHMARK(BM_TurningPlayFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);
BENCHMARK(BM_TurningPlayFrameWithSoftwareDrawing)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);
