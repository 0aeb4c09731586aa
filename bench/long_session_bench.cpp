// The cost of a frame of play after many level starts in one process: after
// 1000 starts it should be what it is after ten. The counters show what stays
// alive: tweens, timers, listeners, objects, sprites, bodies, the level's
// collision callbacks.
#include <benchmark/benchmark.h>

#include "bench/bench_support.hpp"
#include "engine/audio.hpp"
#include "engine/console.hpp"
#include "engine/particles.hpp"
#include "engine/physics.hpp"
#include "main/level/level.hpp"

namespace {

// Starts level 1 of world 1 as the level menu does, `n` times, each played
// until its play begins (the screen state still says "GAME_SCREEN" from the
// start before, so it cannot tell): a session that never ran the frames
// between its starts would measure their piled-up work instead.
void startLevelTimes(benchsupport::BootedGame& g, int n) {
    halt::App& app = *g.s->app;
    for (int i = 0; i < n; ++i) {
        if (app.level.levelLoader) halt::removeLevel(app);
        app.menu.gameIsPlayed = false;
        app.currentWorld = 1;
        app.menu.loadedLevelNumber = 1;
        app.menu.playBonusLevelsNow = false;
        halt::startSelectedLevel(app);
        for (int f = 0; f < 600 && !app.menu.gameIsPlayed; ++f) g.s->engine->step();
    }
}

void BM_FrameAfterLevelStarts(benchmark::State& state) {
    benchsupport::BootedGame g;
    startLevelTimes(g, static_cast<int>(state.range(0)));
    const auto framesBefore = g.s->engine->frameNumber();
    for (auto _ : state) g.s->engine->step();
    state.counters["tweens"] = static_cast<double>(g.s->engine->tweens().count());
    const nlohmann::json live = g.s->automation->liveCounts();
    state.counters["objects"] = live["displayObjects"].get<double>();
    state.counters["sprites"] = live["sceneSprites"].get<double>();
    state.counters["contactListeners"] = live["contactListeners"].get<double>();
    const auto& scene = g.s->app->level.levelLoader;
    state.counters["callbacks"] = scene ? static_cast<double>(scene->collisionCallbackCount()) : -1;
    state.counters["timers"] = live["timers"].get<double>();
    state.counters["listeners"] = live["frameListeners"].get<double>();
    state.counters["emitters"] = static_cast<double>(g.s->engine->particles().emitters().size());
    state.counters["console"] = static_cast<double>(g.s->engine->console().lines().size());
    state.counters["played"] = static_cast<double>(g.s->engine->audio().played().size());
    state.counters["bodies"] = static_cast<double>(g.s->engine->physics().bodyCount());
    // Frames run before the measured ones: the boot and every start's way in.
    state.counters["framesBefore"] = static_cast<double>(framesBefore);
}

}  // namespace

BENCHMARK(BM_FrameAfterLevelStarts)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond)->Iterations(3000);
