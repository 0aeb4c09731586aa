// Modal alerts: every message the game puts in front of the player. Dialogs
// may pile up; the newest is answered first, and the back key answers it as if
// its first button was pressed.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace halt {

class App;

struct AlertEvent {
    std::string action = "clicked";
    int index = 1;  // the released button, 1 for the first
};
using AlertListener = std::function<void(const AlertEvent&)>;

// Opens a dialog with a title, a text (may be empty) and one to three buttons;
// returns at once, the answer comes through the listener.
void showGameAlert(App& app, const std::string& title, const std::string& text,
                   const std::vector<std::string>& buttons, AlertListener listener = {});

}  // namespace halt
