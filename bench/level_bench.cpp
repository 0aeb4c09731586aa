// Building a level from its scene file and tearing it down again, for the
// heaviest level there is (the one with the most objects).
#include <benchmark/benchmark.h>

#include "bench/bench_support.hpp"
#include "main/level/level.hpp"

namespace {

void BM_LoadAndRemoveHeaviestLevel(benchmark::State& state) {
    benchsupport::BootedGame g;
    std::string file = benchsupport::heaviestLevelFile();
    for (auto _ : state) {
        bool ok = halt::loadLevel(*g.s->app, file);
        halt::removeLevel(*g.s->app);
        benchmark::DoNotOptimize(ok);
    }
    state.SetLabel(file);
}

}  // namespace

BENCHMARK(BM_LoadAndRemoveHeaviestLevel)->Unit(benchmark::kMillisecond)->Repetitions(9)->DisplayAggregatesOnly(true);
