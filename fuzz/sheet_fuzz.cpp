// Fuzz target: a sprite sheet document (.pshs), read and checked against the
// game's resource folder.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "engine/src/scene_plan.hpp"
#include "fuzz/fuzz_support.hpp"
#include "main/level/level_rules.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzsupport::Scratch scratch;
    static std::unique_ptr<eng::Engine> engine = [] {
        eng::EngineConfig cfg;
        cfg.device = eng::DeviceInfo::forKind("phone");
        cfg.device.resourceDir = HALT_SOURCE_RESOURCES;
        cfg.device.documentsDir = scratch.file("docs");
        auto e = std::make_unique<eng::Engine>(eng::makeHeadlessBackend(), cfg);
        e->console().setEcho(false);
        // Called once, before the first plan, on the same scenes object that planSheetDocument is
        // handed for each input.
        halt::useGameScenes(e->scenes());
        return e;
    }();
    // The document and error list are made anew for each input, so neither carries over anything
    // from the one before. The result is dropped: a refused sheet is an expected outcome here, not
    // a failure of the target.
    eng::SheetDocument doc;
    std::vector<std::string> errors;
    (void)eng::planSheetDocument(engine->scenes(), "Levels/SH_Fuzz.pshs", fuzzsupport::bytes(data, size), doc, errors);
    return 0;
}
