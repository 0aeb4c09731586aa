// Cost of the particles phase of one frame: 10 endless emitters with about 300
// particles alive between them (discs and rings that move, fade, grow and turn),
// some of them inside a turned layer.
#include <benchmark/benchmark.h>

#include "engine/backend.hpp"
#include "engine/engine.hpp"

namespace {

struct ParticleScene {
    std::unique_ptr<eng::Engine> engine;

    ParticleScene() {
        eng::EngineConfig cfg;
        cfg.device = eng::DeviceInfo::forKind("phone");
        cfg.device.resourceDir = HALT_SOURCE_RESOURCES;
        engine = std::make_unique<eng::Engine>(eng::makeHeadlessBackend(), cfg);
        engine->console().setEcho(false);
        auto& ps = engine->particles();
        eng::ParticleType t;
        t.image = "Images/_Particles/smoke.png";
        t.imageW = t.imageH = 32;
        t.startSpeed = 40;
        t.startAlpha = 0;
        t.fadeInSpeed = 2;
        t.fadeOutDelayMs = 500;
        t.fadeOutSpeed = -2;
        t.startScale = 1;
        t.startScaleVariation = 0.4f;
        t.scaleInSpeed = 0.3f;
        t.maxScale = 2;
        t.startRotationVariation = 360;
        t.rotationSpeed = 20;
        t.weight = 0.05f;
        t.shape = eng::EmissionShape::Disc;
        t.emissionRadius = 60;
        t.lifeMs = 1000;
        ps.defineType("Disc", t);
        // Ring keeps every setting of Disc but the shape and the radius, 20 instead of 60.
        t.shape = eng::EmissionShape::Ring;
        t.emissionRadius = 20;
        ps.defineType("Ring", t);

        auto layer = eng::newGroup(&engine->stage());
        layer->x = 160;
        layer->y = 240;
        layer->rotation = 30;
        for (int i = 0; i < 10; ++i) {
            eng::EmitterSettings s;
            // The names must match those given to defineType. Even i takes Disc and odd i Ring,
            // five emitters each.
            s.type = i % 2 ? "Ring" : "Disc";
            s.x = 30.0f * static_cast<float>(i);
            s.y = 40.0f * static_cast<float>(i);
            // Spreads the directions evenly round the circle, from 0 for the first emitter to 324
            // for the last.
            s.direction = 36.0f * static_cast<float>(i);
            s.repeats = true;
            s.ratePerSecond = 30;  // 30 alive per emitter at a life of 1 s
            s.durationMs = 99999;
            auto e = ps.newEmitter("E" + std::to_string(i), s);
            // Emitters 0 to 4 (three Disc, two Ring) go into the layer turned by 30 degrees, the
            // other five straight onto the stage.
            if (i < 5) layer->insert(e);
            else engine->stage().insert(e);
            ps.start(*e);
        }
        // Two seconds is twice the 1000 ms life, so the first particles have run out and new ones
        // replace old: 10 emitters x 30 a second x 1 s gives about 300 alive.
        ps.update(2000);  // steady state
    }
};

void BM_ParticlesUpdate(benchmark::State& state) {
    ParticleScene s;
    auto& ps = s.engine->particles();
    // Calls the particle update directly instead of engine->step(), so the rest of the frame's
    // work stays out of the figure. Each pass advances one frame's time.
    for (auto _ : state) ps.update(eng::Engine::kFrameMs);
    // Taken after the timed loop; a figure far from 300 means the load was not the intended one.
    state.counters["alive"] = static_cast<double>(ps.aliveCount());
    state.counters["images"] = static_cast<double>(ps.imagesMade());
}

}  // namespace

BENCHMARK(BM_ParticlesUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);
