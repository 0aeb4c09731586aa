// Cost of one headless frame: 2,000 display objects in nested groups and 200
// running tweens, without drawing and with a software-drawn frame of
// screenshot size.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/backend.hpp"
#include "engine/engine.hpp"

namespace {

struct Scene {
    std::unique_ptr<eng::Engine> engine;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<eng::Renderer> renderer;

    Scene() {
        eng::EngineConfig cfg;
        cfg.device = eng::DeviceInfo::forKind("phone");
        // Set after forKind, since that assignment replaces the whole device description, this
        // folder included.
        cfg.device.resourceDir = HALT_SOURCE_RESOURCES;
        engine = std::make_unique<eng::Engine>(eng::makeHeadlessBackend(), cfg);
        engine->console().setEcho(false);
        // 20 groups of 10 groups of 10 objects, three levels deep.
        int made = 0;
        for (int i = 0; i < 20; ++i) {
            auto outer = eng::newGroup(&engine->stage());
            outer->x = 16.0f * i;
            outer->rotation = 3.0f * i;
            for (int j = 0; j < 10; ++j) {
                auto inner = eng::newGroup(outer.get());
                inner->y = 48.0f * j;
                inner->xScale = 0.9f;
                for (int k = 0; k < 10; ++k, ++made) {
                    eng::ObjectPtr o;
                    // k of 0, 3, 6 and 9 gives circles, so each inner group holds 4 circles and 6
                    // rectangles: 800 and 1,200 in all.
                    if (k % 3 == 0) {
                        auto c = eng::newCircle(inner.get(), 4.0f * k, 0, 6);
                        c->fillColor = {1, 0.5f, 0.2f, 1};
                        o = c;
                    } else {
                        auto r = eng::newRect(inner.get(), 4.0f * k, 10, 12, 8);
                        r->fillColor = {0.2f, 0.6f, 1, 0.8f};
                        o = r;
                    }
                    // made counts across all groups and each inner group adds ten, so this picks
                    // the k = 0 circle of every inner group: 2,000 / 10 = 200 tweens.
                    if (made % 10 == 0)
                        engine->tweenTo(o, {{eng::Prop::Rotation, 360}, {eng::Prop::Alpha, 0.3f}},
                                        {.timeMs = 1500, .easing = eng::Easing::InOutSine, .iterations = 0, .reflect = true});
                }
            }
        }
        const auto& a = engine->contentArea();
        surface = SDL_CreateRGBSurfaceWithFormat(0, a.pixelW, a.pixelH, 32, SDL_PIXELFORMAT_RGBA32);
        // Draws into the surface's memory, so no window is needed; the surface must outlive this
        // renderer.
        sdlRenderer = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<eng::Renderer>(sdlRenderer);
    }
    ~Scene() {
        // Reset by hand because members are destroyed only after this body, when the SDL renderer
        // it was built on would already be gone. The surface goes last, as the SDL renderer's
        // target.
        renderer.reset();
        SDL_DestroyRenderer(sdlRenderer);
        SDL_FreeSurface(surface);
    }
};

void BM_FrameWithoutDrawing(benchmark::State& state) {
    // Built before the loop, so set-up stays out of the timing. The same scene runs through all
    // iterations, each one stepping on from the last.
    Scene s;
    for (auto _ : state) s.engine->step();
    state.counters["tweens"] = static_cast<double>(s.engine->tweens().count());
}

void BM_FrameWithSoftwareDrawing(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        s.engine->step();
        // Drawn after the step, so the picture shows the state that step has just produced.
        s.renderer->draw(s.engine->stage(), s.engine->contentArea());
    }
    // Read once after the loop, so it is the count of the last frame drawn, not a sum.
    state.counters["drawn"] = s.renderer->lastDrawCount();
}

}  // namespace

// Nine repetitions, each with a fresh Scene; the console shows only their aggregates, such as mean
// and median.
BENCHMARK(BM_FrameWithoutDrawing)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);
BENCHMARK(BM_FrameWithSoftwareDrawing)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);


