#include "main/results/results.hpp"

#include "engine/engine.hpp"
#include "main/shell/app.hpp"

namespace halt {

// The results screen arrives with the menus; until then the level simply ends.
void showMenuOver(App& app) { app.engine().console().log("Level over: " + app.menu.loadedLevelName); }

}  // namespace halt
