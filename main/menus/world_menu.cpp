// World selection: the four prisons with their world times, and the bonus levels.
#include "config/config.hpp"
#include "engine/engine.hpp"
#include "main/gameplay/gameplay.hpp"
#include "main/menus/menu_screens.hpp"
#include "main/menus/menus.hpp"
#include "main/progress/progress.hpp"
#include "main/services/services.hpp"
#include "main/shell/alerts.hpp"
#include "main/shell/app.hpp"

namespace halt {

namespace {

// The bonus levels open at once unless this build asks for a rating first.
bool ratingLetsThrough(const App& app) {
    // Platforms other than IOS and ANDROID, such as FIRE, get past the two early returns in no
    // language, so there appRated alone decides.
    if (app.platform == "IOS" || !config::USER_CAN_RATE_APP) return true;
    auto lang = app.localizer.getCurrentLanguageName().value_or("");
    // On ANDROID only a Russian or Japanese game goes on to the appRated check.
    if (app.platform == "ANDROID" && lang != "language_ru" && lang != "language_ja") return true;
    return app.menu.appRated;
}

void chooseWorld(App& app, int world) {
    app.currentWorld = world;
    app.saveSetting("lastWorldPlayed", world);
}

// The bonus flag is cleared on every press, so a world button always leads to normal levels and
// only the bonus branch turns it on again.
void menuChooseWorldTouchListener(App& app, const eng::SpritePtr& button, const eng::TouchEvent& touch) {
    app.menu.playBonusLevelsNow = false;
    const std::string& n = button->name;
    // Row 0 is a filler so that the world number is the index. For worlds 1 and 2 the first value
    // is added to the touch's x, for 3 and 4 it is the x itself: a touch at 100 gives 160 for
    // world 2, while world 4 gives 319 wherever it is touched.
    static const float kBolt[5][2] = {{}, {-30, 0}, {60, 0}, {0, 130}, {319, 100}};
    for (int w = 1; w <= 4; ++w) {
        if (n != "ButtonMenuChooseWorld0" + std::to_string(w)) continue;
        chooseWorld(app, w);
        showMenuChoosePrison(app, true);
        hideMenuChooseWorld(app, true);
        float bx = w <= 2 ? touch.x + kBolt[w][0] : kBolt[w][0];
        pressFeedback(app, button, bx, kBolt[w][1], touch);
        return;
    }
    if (n == "ButtonMenuChooseWorldBonusLevels") {
        if (!ratingLetsThrough(app)) {
            Localizer& L = app.localizer;
            // The press ends here whatever the player answers, so the bonus levels need another
            // press once appRated is set. The listener holds app by reference, so app must outlive
            // the alert.
            showGameAlert(app, L.getString("get bonus levels"), L.getString("Thank you for playing - LONG"),
                          {L.getString("no thanks"), L.getString("rate halt")},
                          [&app](const AlertEvent& e) { if (e.action == "clicked") rateAppAlertListener(app, e.index); });
            return;
        }
        // Bonus levels keep their times under world 1, from leveltime_1_26 upwards, so
        // currentWorld has to be 1 before one is played.
        chooseWorld(app, 1);
        app.menu.playBonusLevelsNow = true;
        showMenuChoosePrison(app, true);
        hideMenuChooseWorld(app, true);
        pressFeedback(app, button, 319, 200, touch);
        awardAchievement(app, "unlockedbonuslevels");
    } else if (n == "ButtonMenuChooseWorldBack") {
        showMenuMain(app, false);
        hideMenuChooseWorld(app, false);
        pressFeedback(app, button, 0, 180, touch);
    }
}

}  // namespace

// The times are worked out anew on each showing, so a best time made since the last visit appears.
// A world whose button or time text is missing is skipped.
void showMenuChooseWorld(App& app, bool forward) {
    MenuScreen& screen = app.menu.menuChooseWorld;
    for (int w = 1; w <= app.menu.maxNoOfWorlds; ++w) {
        std::string name = "ButtonMenuChooseWorld0" + std::to_string(w);
        auto it = screen.buttonTime.find(name);
        auto b = screen.button(name);
        if (it == screen.buttonTime.end() || !b) continue;
        auto t = worldTime(app, w);
        it->second->setText(t ? formatTime(*t, true) : "-:--:--");
        it->second->x = b->x + 36;
        it->second->y = b->y - 6;
    }
    standardShow(app, screen, forward, "MENU_WORLD", menuChooseWorldTouchListener);
}

void hideMenuChooseWorld(App& app, bool forward) { standardHide(app, app.menu.menuChooseWorld, forward); }

void rateApp(App& app) {
    const char* target = app.platform == "ANDROID" ? config::kGooglePlayPackage
                         : app.platform == "FIRE"  ? config::kAmazonPackage
                                                   : config::kAppleAppId;
    // Opening the store page is what counts as rated; on failure the flag stays as it was and the
    // player can try again.
    if (app.engine().platform().showStorePage(target)) {
        app.menu.appRated = true;
        app.saveSetting("appRated", true);
        return;
    }
    Localizer& L = app.localizer;
    showGameAlert(app, L.getString("Network Error"), L.getString("Please check your internet connection"),
                  {L.getString("OK")});
}

// The index follows the order of the alert's buttons, starting at 1: 1 declines, 2 goes to the
// store. On IOS declining also sets appRated.
void rateAppAlertListener(App& app, int index) {
    if (index == 1) {
        if (app.platform == "IOS") {
            app.menu.appRated = true;
            app.saveSetting("appRated", true);
        }
    } else if (index == 2) {
        rateApp(app);
    }
}

}  // namespace halt
