// Fuzz target: the script reader of the automation interface.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/automation.hpp"
#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Declared before the engine because the engine's setup takes its paths from it, and because
    // statics are destroyed in reverse order, so the folder object outlives the engine.
    static fuzzsupport::Scratch scratch;
    static std::unique_ptr<eng::Engine> engine = [] {
        eng::EngineConfig cfg;
        cfg.device = eng::DeviceInfo::forKind("phone");
        cfg.device.resourceDir = scratch.file("res");
        cfg.device.documentsDir = scratch.file("docs");
        auto e = std::make_unique<eng::Engine>(eng::makeHeadlessBackend(), cfg);
        e->console().setEcho(false);
        return e;
    }();
    // Made anew for each input, while the engine is kept from the first one on.
    eng::Automation automation(*engine);
    std::string error;
    (void)automation.load(fuzzsupport::bytes(data, size), error);
    return 0;
}
