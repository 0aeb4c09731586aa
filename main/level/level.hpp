// Level loading, set-up and teardown, and the world backgrounds behind the levels.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace halt {

class App;

// "Halt_Lvl_W" + world + "_0" + level + ".plhs", both numbers with two digits.
std::string levelFileName(int world, int level);
// "ParallaxWorld" + ww + ".plhs" and "Halt_Lvl_W" + ww + "_000.plhs".
std::string worldBackgroundFileName(int world);
std::string worldStartSceneFileName(int world);

// --- one level
void loadCurrentLevel(App& app);
// False (with a console line, nothing built) when the file is missing or broken
// or the level breaks the rules a level must keep.
bool loadLevel(App& app, const std::string& fileName);
void startLevelPlay(App& app);
void leaveLevel(App& app, bool restart);
void restartLevel(App& app);
void closeLevelAndShowResults(App& app);
void removeLevel(App& app);
// The loaded level as a dump shows it: null when none is loaded.
nlohmann::json levelDump(App& app);

// --- the world backgrounds
void startSelectedLevel(App& app);
void loadWorldBackground(App& app);
void buildWorldBackground(App& app);
void afterWorldBackgroundLoaded(App& app);
void showWorldAndLoadLevel(App& app);
void fadeOutWorldBackground(App& app, int world);
void loadWorldStartScene(App& app, int world);
void removeWorldStartScene(App& app, int world);
void removeWorldBackground(App& app, int world);

}  // namespace halt
