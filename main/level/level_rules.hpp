// What a level scene must hold beyond the scene format, where a level stands on
// the screen, and the one way a level scene is read, built and checked: the game
// loading a level and `halt --check` both go through buildLevelScene.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene.hpp"

namespace eng {
class Engine;
}

namespace halt {

// The level square spans 0..kLevelSize scene points on both axes and turns about
// its centre. While it is played, the layer's origin (the centre) stands at
// (kLevelLayerX, kLevelLayerY) of the content area; before the slide-in it waits
// off-screen at kLevelLayerStartX.
inline constexpr float kLevelSize = 256;
inline constexpr float kLevelCentre = kLevelSize / 2;
inline constexpr float kLevelLayerX = 160;
inline constexpr float kLevelLayerY = 192;
inline constexpr float kLevelLayerStartX = 520;

// One broken rule: the object ("sprite 'Blob'", empty for the level as a
// whole), the field of it (may be empty) and what is wrong.
struct LevelFault {
    std::string object;
    std::string field;
    std::string problem;
};

// Every rule of a level the built scene breaks, in the order of the checks.
std::vector<LevelFault> levelRuleFaults(const eng::Scene& scene);
// The line the game prints for a fault: "Level 'F': sprite 'Blob': field 'body': ...".
std::string levelFaultLine(const std::string& fileName, const LevelFault& fault);

// Reads the level scene (a name in the scene folder), builds it onto the stage
// with its collision dispatch on, and checks the level rules. Null when refused:
// then nothing of it stands, `faults` holds one line per fault (the lines the
// console shows) and the console ends with "Level F refused: ...".
eng::ScenePtr buildLevelScene(eng::Engine& engine, const std::string& fileName, std::vector<std::string>& faults);

// The scene folders and the custom record classes the game's scenes use.
void useGameScenes(eng::Scenes& scenes);

// Whether the game loads a scene file of this name as a level (menus, world
// backgrounds and world start scenes are scenes, not levels).
bool isLevelSceneFile(const std::string& fileName);

// The object tags and the layer geometry, for the level tools (halt --level-rules).
nlohmann::json levelRulesJson();

}  // namespace halt
