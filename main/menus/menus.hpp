// The menu screens.
#pragma once

#include <string>

namespace halt {

class App;

// The back key on a menu screen does what the screen's own back button does.
void backKeyOnMenu(App& app, const std::string& screen);

}  // namespace halt
