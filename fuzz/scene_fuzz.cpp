// Fuzz target: a level scene file as the game loads it: read and checked,
// built onto the stage, held to the level rules, run for a frame, removed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "fuzz/fuzz_support.hpp"
#include "main/level/level_rules.hpp"
#include "tests/support/resource_copy.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzsupport::Scratch scratch;
    static std::unique_ptr<eng::Engine> engine = [] {
        std::filesystem::create_directories(scratch.path() / "res");
        testsupport::copyResourcesForLevels(scratch.path() / "res");
        eng::EngineConfig cfg;
        cfg.device = eng::DeviceInfo::forKind("phone");
        cfg.device.resourceDir = scratch.file("res");
        cfg.device.documentsDir = scratch.file("docs");
        auto e = std::make_unique<eng::Engine>(eng::makeHeadlessBackend(), cfg);
        e->console().setEcho(false);
        halt::useGameScenes(e->scenes());
        return e;
    }();
    scratch.write("res/Levels/Halt_Lvl_W01_999.plhs", fuzzsupport::bytes(data, size));
    std::vector<std::string> faults;
    eng::ScenePtr scene = halt::buildLevelScene(*engine, "Halt_Lvl_W01_999.plhs", faults);
    if (scene) {
        engine->step();
        scene->removeSelf();
    }
    return 0;
}
