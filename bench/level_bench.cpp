// Building a level from its scene file and tearing it down again, for the
// heaviest level there is (the one with the most objects).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "main/level/level.hpp"
#include "main/shell/session.hpp"

namespace {

std::string heaviestLevel() {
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

void BM_LoadAndRemoveHeaviestLevel(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path docs = fs::temp_directory_path() / ("halt-bench-level-" + std::to_string(std::random_device{}()));
    halt::LaunchOptions o;
    o.headless = true;
    o.documents = docs.string();
    o.resources = HALT_SOURCE_RESOURCES;
    std::string err;
    auto s = halt::Session::create(o, err);
    s->engine->console().setEcho(false);
    while (s->app->bootStage() < 6) s->engine->step();
    std::string file = heaviestLevel();
    for (auto _ : state) {
        bool ok = halt::loadLevel(*s->app, file);
        halt::removeLevel(*s->app);
        benchmark::DoNotOptimize(ok);
    }
    state.SetLabel(file);
    s.reset();
    fs::remove_all(docs);
}

}  // namespace

BENCHMARK(BM_LoadAndRemoveHeaviestLevel)->Unit(benchmark::kMillisecond)->Repetitions(9)->DisplayAggregatesOnly(true);
