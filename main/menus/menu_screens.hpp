// Pieces the menu screens share, inside the menus.
#pragma once

#include <string>

#include "main/shell/records.hpp"

namespace eng {
struct TouchEvent;
}

namespace halt {

class App;

// A screen's touch handler: called for a touch that begins on one of its
// buttons while the button gate is open.
using ScreenHandler = void (*)(App& app, const eng::SpritePtr& button, const eng::TouchEvent& touch);

// The standard slides: in from the right (forward) or the left, out to the left
// (forward) or the right; the handler is registered once the screen has arrived.
void standardShow(App& app, MenuScreen& screen, bool forward, const char* screenName, ScreenHandler handler,
                  double delayMs = 300);
void standardHide(App& app, MenuScreen& screen, bool forward);
void attachScreenHandler(App& app, MenuScreen& screen, ScreenHandler handler);
void detachScreenHandler(MenuScreen& screen);
// The first run of digits in a name ("ButtonMenuChoosePrisonLevel07" gives 7), or -1.
int firstNumberIn(const std::string& name);
// "world01 bonus" where the bonus levels were opened by a rating, else "bonus levels".
std::string bonusButtonKey(const App& app);

}  // namespace halt
