// Frame cost against the number of dynamic bodies: 10, 100 and 300 small boxes
// falling into one closed cell of the level's size, so the physics budget of a
// frame (0.33 ms) can be read in bodies. The whole engine frame, nothing drawn.
#include <benchmark/benchmark.h>

#include "bench/bench_support.hpp"
#include "engine/backend.hpp"
#include "engine/engine.hpp"

namespace {

void BM_FrameWithBodiesInOneCell(benchmark::State& state) {
    eng::EngineConfig cfg;
    cfg.device = eng::DeviceInfo::forKind("phone");
    cfg.device.resourceDir = HALT_SOURCE_RESOURCES;
    eng::Engine engine(eng::makeHeadlessBackend(), cfg);
    engine.console().setEcho(false);
    auto cell = eng::newGroup(&engine.stage());
    eng::Physics& physics = engine.physics();
    // Four walls of a 280 x 280 point cell.
    eng::BodyDef wall;
    wall.type = eng::BodyType::Static;
    for (auto [x, y, w, h] : {std::array<float, 4>{160, 60, 280, 10}, {160, 340, 280, 10}, {20, 200, 10, 280},
                              {300, 200, 10, 280}}) {
        auto r = eng::newRect(cell.get(), x, y, w, h);
        physics.addBody(*r, wall);
    }
    const int n = static_cast<int>(state.range(0));
    eng::BodyDef box;
    for (int i = 0; i < n; ++i) {
        auto r = eng::newRect(cell.get(), 40.0f + static_cast<float>(i % 20) * 12, 80.0f + static_cast<float>(i / 20) * 12, 8, 8);
        physics.addBody(*r, box);
    }
    physics.start();
    // Let the pile settle into its usual contacts first.
    for (int i = 0; i < 120; ++i) engine.step();
    uint64_t a0 = benchsupport::allocationCount(), frames = 0;
    for (auto _ : state) {
        engine.step();
        ++frames;
    }
    state.counters["bodies"] = n;
    state.counters["allocsPerFrame"] =
        static_cast<double>(benchsupport::allocationCount() - a0) / static_cast<double>(std::max<uint64_t>(frames, 1));
}

}  // namespace

BENCHMARK(BM_FrameWithBodiesInOneCell)
    ->Arg(10)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);
