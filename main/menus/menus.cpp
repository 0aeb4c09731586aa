/*
 * Turns the name of the viewed menu screen into the step back from it, bringing the earlier screen
 * in from the left while the current one leaves; an unknown name does nothing.
 */
#include "main/menus/menus.hpp"

#include "engine/engine.hpp"
#include "main/results/results.hpp"
#include "main/shell/app.hpp"

namespace halt {

void leaveComicsByBackKey(App& app, int panel);

void backKeyOnMenu(App& app, const std::string& screen) {
    if (screen == "MENU_SETTINGS") {
        showMenuMain(app, false);
        hideMenuSettings(app, false);
    } else if (screen == "MENU_HELP") {
        showMenuMain(app, false);
        hideMenuHelp(app, false);
    } else if (screen == "MENU_ABOUT") {
        showMenuSettings(app, false);
        hideMenuAbout(app, false);
    } else if (screen == "MENU_WORLD") {
        showMenuMain(app, false);
        hideMenuChooseWorld(app, false);
    } else if (screen == "MENU_PRISON") {
        showMenuChooseWorld(app, false);
        hideMenuChoosePrison(app, false);
    } else if (screen.rfind("MENU_COMICS", 0) == 0 && screen.size() == 12) {
        // "MENU_COMICS" has 11 characters, so index 11 holds the single panel digit:
        // "MENU_COMICS3" gives 3.
        leaveComicsByBackKey(app, screen[11] - '0');
    } else if (screen == "MENU_OVER") {
        menuOverGoHome(app);
    }
}

}  // namespace halt
