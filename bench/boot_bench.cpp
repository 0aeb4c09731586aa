// The boot's own work: module load and every stage up to the start of stage 6,
// headless, on a fresh documents folder. The gaps between stages are virtual
// time and cost nothing here, so the figure is the loading work itself.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "main/shell/session.hpp"

namespace {

void BM_BootToStageSix(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path docs = fs::temp_directory_path() / ("halt-bench-boot-" + std::to_string(std::random_device{}()));
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(docs);
        state.ResumeTiming();
        halt::LaunchOptions o;
        o.headless = true;
        o.documents = docs.string();
        o.resources = HALT_SOURCE_RESOURCES;
        std::string err;
        auto s = halt::Session::create(o, err);
        s->engine->console().setEcho(false);
        while (s->app->bootStage() < 6) s->engine->step();
        benchmark::DoNotOptimize(s->app->bootStage());
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
    fs::remove_all(docs);
}

}  // namespace

BENCHMARK(BM_BootToStageSix)->Unit(benchmark::kMillisecond)->Repetitions(9)->DisplayAggregatesOnly(true);
