// Pieces the menu screens share, inside the menus.
#pragma once

#include <string>

#include "main/shell/records.hpp"

namespace eng {
class Text;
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
// The room a caption has on its button: the width (and, for the wrapped comic
// texts, the height) of the plate's sunken field, less a small margin. Zero
// for a button whose caption needs no limit.
struct CaptionRoom {
    float width = 0, height = 0;
};
CaptionRoom captionRoom(const std::string& button);
// Draws the text at `baseSize` and, where it does not fit `room`, one point
// smaller at a time until it does (down to 8 points).
void fitText(eng::Text& text, float baseSize, CaptionRoom room);
// Fits a button's caption into its room, from the size it was made at.
void fitCaption(MenuScreen& screen, const std::string& button);
// "world01 bonus" where the bonus levels were opened by a rating, else "bonus levels".
std::string bonusButtonKey(const App& app);

}  // namespace halt
