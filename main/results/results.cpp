/*
 * Runs the panel shown when an attempt ends, from its awards and record to the next attempt or the
 * way home. showMenuOver settles the result, picks the face of the next button and slides the
 * panel in; when the slide ends, menuOverIsShown attaches the touch handler. A touch on again or
 * next takes the handler off and, half a second later, replayFromMenuOver loads the level named in
 * the menu record and slides the panel out. The functions pass their state through app.menu, above
 * all loadedLevelNumber, loadedLevelName, levelTries and nextButtonFace.
 */
#include "main/results/results.hpp"

#include "config/config.hpp"
#include "effects/lightning.hpp"
#include "engine/engine.hpp"
#include "main/gameplay/gameplay.hpp"
#include "main/level/level.hpp"
#include "main/menus/menu_screens.hpp"
#include "main/menus/menus.hpp"
#include "main/progress/progress.hpp"
#include "main/progress/settings.hpp"
#include "main/results/replays.hpp"
#include "main/services/services.hpp"
#include "main/shell/alerts.hpp"
#include "main/shell/app.hpp"

namespace halt {

namespace {

// With level 7 loaded and 8 the highest open one this is true; with 8 loaded it is false.
bool higherLevelOpen(const App& app) {
    int n = app.menu.loadedLevelNumber;
    if (app.menu.playBonusLevelsNow) return n < app.menu.highestBonusLevel;
    return n < app.worlds[static_cast<size_t>(app.currentWorld)].highestLevel;
}

// Face 1 leads on to an open level, face 4 offers to skip this one, and face 3 does nothing when
// touched. Face 4 needs the skip setting of this world, or of the bonus levels, to hold exactly
// the loaded level's number.
int chooseNextFace(const App& app) {
    if (higherLevelOpen(app)) return 1;
    if (isHighestOpenLevelBelowLast(app)) {
        std::string flag = app.menu.playBonusLevelsNow ? std::string("skip_bonus") : skipWorldKey(app.currentWorld);
        if (app.settingsStore.loadInt(flag) == app.menu.loadedLevelNumber) return 4;
    }
    return 3;
}

void menuOverTouchListener(App& app, const eng::SpritePtr& button, const eng::TouchEvent& touch) {
    MenuRecord& menu = app.menu;
    const std::string& n = button->name;
    if (n == "Button_Home_up") {
        menuOverGoHome(app);
        animateButtonPress(app, button);
        newLightning(app.engine(), 0, 210, touch.x, touch.y);
        playLightningSound(app);
    } else if (n == "Button_Again_up") {
        // The name in loadedLevelName is unchanged, so the same level loads again.
        ++menu.levelTries;
        // The handler comes off before the delay, so a second touch cannot queue another load.
        disableMenuOverButtons(app);
        app.delayedCall(500, [&app] { replayFromMenuOver(app); });
        pressFeedback(app, button, touch.x + 80, 0, touch);
    } else if (n == "Button_FF_up") {
        int face = menu.nextButtonFace;
        if (face == 3) return;
        if (face == 4) skipLevel(app);
        // Face 4 was chosen because no higher level was open, so this asks again after skipLevel.
        // If there is still none, the touch ends here and the panel stays usable.
        if (!higherLevelOpen(app)) return;
        ++menu.loadedLevelNumber;
        menu.levelTries = 0;
        disableMenuOverButtons(app);
        // replayFromMenuOver loads by name, so the name has to follow the new number.
        menu.loadedLevelName = levelFileName(app.currentWorld, menu.loadedLevelNumber);
        app.delayedCall(500, [&app] { replayFromMenuOver(app); });
        newLightning(app.engine(), 319, 290, touch.x, touch.y);
        playLightningSound(app);
        if (face == 1) animateButtonPress(app, button);
    }
}

}  // namespace

// The flag is set in the world record, which showMenuOver tests, and also saved, so the message is
// not repeated for this world. Signed-in players get the achievement only on clicking the alert;
// the others just get the message.
void showWorldCompletionAlert(App& app) {
    Localizer& L = app.localizer;
    int w = app.currentWorld;
    app.worlds[static_cast<size_t>(w)].finishedInfoShown = true;
    app.saveSetting(worldFinishedInfoShownKey(w), true);
    std::string title = L.getString("WORLD 0") + std::to_string(w) + L.getString(": all levels solved!");
    if (isSignedInForPlatform(app)) {
        const char* hint = app.platform == "IOS"       ? "Now upload world time - APPLE"
                           : app.platform == "ANDROID" ? "Now upload world time - GOOGLE"
                                                       : "Now upload world time";
        showGameAlert(app, title,
                      L.getString("Congratulations!") + " " + L.getString(hint) + "\n\n" +
                          L.getString("Play levels again to get better!"),
                      {L.getString("OK")}, [&app, w](const AlertEvent& e) {
                          if (e.action == "clicked") awardAchievement(app, worldFinishedKey(w));
                      });
    } else {
        showGameAlert(app, title, L.getString("Congratulations!") + " " + L.getString("Play levels again to get better!"),
                      {L.getString("OK")});
    }
}

// Awards and records are settled before the panel's layer is looked at, so they count even when
// there is no layer to show.
void showMenuOver(App& app) {
    MenuRecord& menu = app.menu;
    Localizer& L = app.localizer;
    MenuScreen& screen = menu.menuOver;
    menu.buttonAnimationIsOver = true;
    bool solved = menu.levelSolved;
    int time = menu.levelPlayingTimeSec;
    if (solved && time <= 2) awardAchievement(app, "escapedin2sec");
    // A watched replay is not the player's run: it sets no record.
    if (!app.replay.watching && recordBestTime(app, time)) {
        // Reached only for a new best time outside a watched run; while watching, recordBestTime
        // is not even called.
        storeBestRun(app, app.currentWorld, menu.loadedLevelNumber, time);
        // hideMenuOver later reads the cup's visibility to decide whether its particles need
        // stopping.
        if (menu.prisonStatsCup) menu.prisonStatsCup->isVisible = true;
        if (menu.gameOverText) menu.gameOverText->setText(formatTime(time, false) + " - " + L.getString("new record!"));
        if (app.engine().particles().emitter("E_Cup")) app.engine().particles().start("E_Cup");
        WorldRecord& w = app.worlds[static_cast<size_t>(app.currentWorld)];
        if (!w.finishedInfoShown && !menu.playBonusLevelsNow && menu.loadedLevelNumber == 25) showWorldCompletionAlert(app);
    } else {
        if (menu.prisonStatsCup) menu.prisonStatsCup->isVisible = false;
        if (menu.gameOverText) menu.gameOverText->setText(L.getString(solved ? "you did it!" : "game over!"));
    }
    // Equal counts mean that none was used, such as 3 left of 3. Without the test for more than 0,
    // a level that starts with none would give the award on every solve.
    if (solved && menu.noOfHaltsForLevelAtStart > 0 && menu.noOfHaltsForLevel == menu.noOfHaltsForLevelAtStart)
        awardAchievement(app, "escapedWithoutHalt");
    if (menu.gameOverText) {
        // The results board is 300 points wide.
        const bool ru = app.localizer.getCurrentLanguageName() == std::optional<std::string>("language_ru");
        fitText(*menu.gameOverText, ru ? 14 : 16, {280, 0});
        menu.gameOverText->anchorX = menu.gameOverText->anchorY = 0.5f;
        menu.gameOverText->x = 160;
        menu.gameOverText->y = 96;
    }
    // The face is stored because the touch listener acts on this value and does not choose again.
    menu.nextButtonFace = chooseNextFace(app);
    if (auto next = screen.button("Button_FF_up")) next->setFrame(menu.nextButtonFace);
    if (!screen.layer) return;
    screen.layer->isVisible = true;
    screen.layer->toFront();
    // The buttons react only after the 300 ms delay and the 600 ms slide, since the handler is
    // attached on completion.
    app.engine().tweenTo(screen.layer, {{eng::Prop::Y, 0}}, {.timeMs = 600, .delayMs = 300, .easing = eng::Easing::OutQuad,
                                                             .onComplete = [&app] { menuOverIsShown(app); }});
}

void menuOverIsShown(App& app) {
    MenuRecord& menu = app.menu;
    attachScreenHandler(app, menu.menuOver, menuOverTouchListener);
    menu.userIsViewing = "MENU_OVER";
    // Counted from the 0 that the next button sets, with one more for each touch on again, 50 is
    // reached in the 51st attempt.
    if (!menu.levelSolved && menu.levelTries >= 50) awardAchievement(app, "moreThan50Tries");
    int w = app.currentWorld, n = menu.loadedLevelNumber;
    bool promptLevel = !menu.playBonusLevelsNow &&
                       ((w == 1 && n == 17) || (w == 2 && n == 13) || (w == 3 && n == 5) || (w == 4 && n == 5));
    // The rating question comes only after a solved attempt at one of four levels, one per world,
    // and not once appRated is set.
    if (config::USER_CAN_RATE_APP && !menu.appRated && menu.levelSolved && promptLevel) {
        Localizer& L = app.localizer;
        showGameAlert(app, L.getString("App Store"), L.getString("Thank you for playing - SHORT"),
                      {L.getString("no thanks"), L.getString("rate halt")},
                      [&app](const AlertEvent& e) { if (e.action == "clicked") rateAppAlertListener(app, e.index); });
    }
}

// Clearing userIsViewing along with the handler means the panel no longer counts as the current
// screen while it slides away.
void disableMenuOverButtons(App& app) {
    detachScreenHandler(app.menu.menuOver);
    app.menu.userIsViewing.reset();
}

void hideMenuOver(App& app) {
    MenuRecord& menu = app.menu;
    if (menu.prisonStatsCup && menu.prisonStatsCup->isVisible && app.engine().particles().emitter("E_Cup"))
        app.engine().particles().stop("E_Cup");
    eng::GroupPtr layer = menu.menuOver.layer;
    if (!layer) return;
    // The callback holds its own copy of the layer pointer, so it does not depend on the menu
    // record when the slide ends.
    app.engine().tweenTo(layer, {{eng::Prop::Y, -200}}, {.timeMs = 600, .delayMs = 300, .easing = eng::Easing::OutQuad,
                                                         .onComplete = [layer] { layer->isVisible = false; }});
}

// The panel goes away even when loading fails; the hero and the game display are then left alone.
void replayFromMenuOver(App& app) {
    if (loadLevel(app, app.menu.loadedLevelName)) {
        resetHeroState(app);
        showGameUI(app);
    }
    hideMenuOver(app);
}

void menuOverGoHome(App& app) {
    disableMenuOverButtons(app);
    showMenuChoosePrison(app, false);
    hideMenuOver(app);
    if (app.engine().particles().emitter("E1")) app.engine().particles().start("E1");
    fadeOutWorldBackground(app, app.currentWorld);
}

}  // namespace halt
