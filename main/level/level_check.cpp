/*
 * Runs a list of paths through the loading code the game itself uses, prints what that code finds
 * wrong and sums it up as 0 or 1. Each path is screened for existence, extension and folder, then
 * goes to a headless engine set up for its resource folder. The file name decides whether the
 * sheet reader, the level builder or the plain scene loader judges it. Engines live in a map for
 * the whole run, so files of one resource folder share one, and a level built for checking is
 * taken down before the next file.
 */
#include "main/level/level_check.hpp"

#include <filesystem>
#include <map>
#include <memory>

#include "config/config.hpp"
#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "engine/files.hpp"
#include "main/level/level_rules.hpp"

namespace halt {

namespace {

namespace fs = std::filesystem;

bool endsWith(const std::string& s, const std::string& end) {
    // The size test must come first: for a shorter s the unsigned subtraction would wrap around
    // and compare would throw.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A headless engine on one resource folder, with the game's scene set-up.
std::unique_ptr<eng::Engine> checkingEngine(const fs::path& resources, const std::string& device) {
    eng::EngineConfig cfg;
    cfg.device = eng::DeviceInfo::forKind(device);
    cfg.device.resourceDir = resources.string();
    cfg.contentW = config::kContentWidth;
    cfg.contentH = config::kContentHeight;
    auto engine = std::make_unique<eng::Engine>(eng::makeHeadlessBackend(), cfg);
    engine->console().setEcho(false);
    // Has to precede the first load: it sets the folders in which names are looked up and the
    // factory for the custom records that the level rules ask for.
    useGameScenes(engine->scenes());
    engine->physics().start();
    engine->physics().pause();
    return engine;
}

// The faults of one file of the scene folder, as the game finds them when it loads it.
std::vector<std::string> faultsOf(eng::Engine& engine, const std::string& name) {
    std::vector<std::string> faults;
    if (endsWith(name, ".pshs")) {
        engine.scenes().sheetDocument(name, &faults);
    } else if (isLevelSceneFile(name)) {
        // A level that passes is still standing on the stage, so it is taken down here; a refused
        // one comes back null with `faults` filled.
        if (eng::ScenePtr scene = buildLevelScene(engine, name, faults)) scene->removeSelf();
    } else if (!engine.scenes().loadScene(name)) {
        faults = engine.scenes().lastErrors();
    }
    return faults;
}

}  // namespace

int checkLevelFiles(const std::vector<std::string>& files, const std::string& device, std::ostream& out) {
    std::map<fs::path, std::unique_ptr<eng::Engine>> engines;  // one per resource folder
    bool anyFault = false;
    for (const std::string& file : files) {
        std::error_code ec;
        // Normalising gives two spellings of one folder, such as "a/../res" and "res", the same
        // map key, and making the path absolute gives a bare file name its parent folders.
        fs::path path = fs::absolute(file, ec).lexically_normal();
        if (ec || !eng::fileExists(path.string())) {
            out << file << ": no such file\n";
            anyFault = true;
            continue;
        }
        if (!endsWith(file, ".plhs") && !endsWith(file, ".pshs")) {
            out << file << ": neither a scene file (.plhs) nor a sprite sheet document (.pshs)\n";
            anyFault = true;
            continue;
        }
        if (path.parent_path().filename() != config::kLevelsFolder) {
            out << file << ": must lie in the \"" << config::kLevelsFolder
                << "\" folder of a resource folder, where the game reads it\n";
            anyFault = true;
            continue;
        }
        // For "/res/Levels/A.plhs" this is "/res", which is both the map key and the engine's
        // resource folder.
        fs::path resources = path.parent_path().parent_path();
        auto& engine = engines[resources];
        if (!engine) engine = checkingEngine(resources, device);
        for (const std::string& line : faultsOf(*engine, path.filename().string())) {
            out << line << "\n";
            anyFault = true;
        }
    }
    return anyFault ? 1 : 0;
}

}  // namespace halt
