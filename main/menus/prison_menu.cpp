// The prison menu: the levels of one world (or the bonus levels) with their
// numbers and best times, the leaderboard button and the way back.
#include <cstdio>

#include "engine/engine.hpp"
#include "main/gameplay/gameplay.hpp"
#include "main/level/level.hpp"
#include "main/menus/menu_screens.hpp"
#include "main/menus/menus.hpp"
#include "main/progress/progress.hpp"
#include "main/progress/settings.hpp"
#include "main/services/services.hpp"
#include "main/shell/alerts.hpp"
#include "main/shell/app.hpp"

namespace halt {

namespace {

eng::Color grey(int level) {
    float g = static_cast<float>(level) / 255.0f;
    return {g, g, g, 1};
}

// Requiring a number above 0 also shuts out buttons whose names hold no digits, for which
// firstNumberIn gives -1.
bool isLevelButton(const eng::SpritePtr& b) {
    return b->name != "ButtonMenuChoosePrisonBack" && b->name != "ButtonMenuChoosePrisonGameCenter" &&
           firstNumberIn(b->name) > 0;
}

// Handles the back and leaderboard buttons by name, each with its own return, and treats what
// remains as a level by the number in its name.
void menuChoosePrisonTouchListener(App& app, const eng::SpritePtr& button, const eng::TouchEvent& touch) {
    MenuRecord& menu = app.menu;
    const std::string& n = button->name;
    Localizer& L = app.localizer;
    if (n == "ButtonMenuChoosePrisonBack") {
        showMenuChooseWorld(app, false);
        hideMenuChoosePrison(app, false);
        pressFeedback(app, button, 0, 210, touch);
        return;
    }
    if (n == "ButtonMenuChoosePrisonGameCenter") {
        if (menu.playBonusLevelsNow) return;
        // An unfinished world leads only to the notice below. For a finished one, a signed-in
        // player submits the time, while others get a notice on iOS or the login on Android.
        if (isWorldFinished(app, app.currentWorld)) {
            if (app.services.isSignedIn || isGameCircleReady(app)) {
                pressFeedback(app, button, 319, 240, touch);
                // The world time goes to the world's leaderboard.
                submitWorldTime(app, sumOfLevelTimes(app, app.currentWorld));
            } else if (app.platform == "IOS") {
                showGameAlert(app, L.getString("Fail"), L.getString("User is not logged into Game Center"),
                              {L.getString("OK")});
            } else if (app.platform == "ANDROID") {
                app.services.service().login(true, [&app](const eng::ServiceEvent& e) {
                    requestGooglePlayLoginCallback4Halt(app, e);
                });
            }
        } else {
            showGameAlert(app, L.getString(app.platform == "IOS" ? "Game Center" : "leaderboards"),
                          L.getString("Solve all levels first"), {L.getString("OK")});
        }
        return;
    }
    int number = firstNumberIn(n);
    if (number <= 0) return;
    // The bonus levels are numbered after the first 25: button 03 stands for level 3 in a world
    // and for level 28 among the bonus levels.
    int level = menu.playBonusLevelsNow ? number + 25 : number;
    // A closed level gives no feedback at all, and its buttons stay attached.
    if (!isLevelOpen(app, app.currentWorld, level, menu.playBonusLevelsNow)) return;
    // The gate opens again after 200 ms but the level starts after 300, so without this a second
    // press in between could choose another level.
    detachScreenHandler(menu.menuChoosePrison);
    menu.loadedLevelNumber = level;
    pressFeedback(app, button, touch.x + 50, 0, touch);
    app.delayedCall(300, [&app, level] {
        // Only the first level of world 1 goes through the comics; a bonus level never does.
        if (app.currentWorld == 1 && level == 1 && !app.menu.playBonusLevelsNow) showMenuComics(app);
        else startSelectedLevel(app);
    });
}

}  // namespace

// Brings the buttons, numbers and times in line with the current world or the bonus levels. It
// changes only existing texts, so it can run whenever the progress or the sign-in changes.
void updatePrisonButtons(App& app) {
    MenuRecord& menu = app.menu;
    MenuScreen& screen = menu.menuChoosePrison;
    Localizer& L = app.localizer;
    for (auto& b : screen.buttons) {
        if (b->name == "ButtonMenuChoosePrisonBack") continue;
        // Looked up with count first, because the index operator would add an empty entry for a
        // button without a caption.
        auto text = screen.buttonText.count(b->name) ? screen.buttonText[b->name] : nullptr;
        auto time = screen.buttonTime.count(b->name) ? screen.buttonTime[b->name] : nullptr;
        if (b->name == "ButtonMenuChoosePrisonGameCenter") {
            bool show = !menu.playBonusLevelsNow;
            b->isVisible = show;
            if (text) {
                text->isVisible = show;
                text->setText(L.getString(app.platform == "IOS" ? "game center button" : "leaderboards"));
                // Fitted after the text is set, since the fit measures the new words.
                fitCaption(screen, b->name);
                text->anchorX = 1;
                text->anchorY = 0.5f;
                text->x = b->x + 72;
                text->y = b->y;
            }
            // Being signed in is enough to light the button; GameCircle being ready counts only
            // once the world is finished.
            const bool active = app.services.isSignedIn || (isGameCircleReady(app) && isWorldFinished(app, app.currentWorld));
            if (text) text->color = active ? eng::Color{1, 1, 1, 1} : grey(128);
            if (menu.menuChoosePrisonGP_Crown) menu.menuChoosePrisonGP_Crown->setFrame(active ? 1 : 2);
            continue;
        }
        if (!isLevelButton(b)) continue;
        int level = firstNumberIn(b->name) + (menu.playBonusLevelsNow ? 25 : 0);
        // Bonus buttons beyond the last bonus level disappear with their texts: with a maximum of
        // 40, button 16 would be level 41 and is hidden.
        bool exists = !menu.playBonusLevelsNow || level <= menu.bonusLevelsMaxLevel;
        b->isVisible = exists;
        if (text) text->isVisible = exists;
        if (time) time->isVisible = exists;
        bool open = isLevelOpen(app, app.currentWorld, level, menu.playBonusLevelsNow);
        char number[8];
        // Pads to two digits, so level 7 reads "07"; the size argument keeps the result inside the
        // buffer.
        std::snprintf(number, sizeof number, "%02d", level);
        if (text) {
            text->setText(number);
            text->color = open ? eng::Color{1, 1, 1, 1} : grey(128);
        }
        if (time) {
            // The stored time is read only for an open level; a closed one shows dashes.
            time->setText(open ? formatTime(app.settingsStore.loadInt(levelTimeKey(app.currentWorld, level)), false)
                               : "--:--");
            time->color = open ? grey(140) : grey(128);
        }
    }
}

void showMenuChoosePrison(App& app, bool forward) {
    MenuRecord& menu = app.menu;
    MenuScreen& screen = menu.menuChoosePrison;
    menu.buttonAnimationIsOver = true;
    // Has to run before the leaderboard button is treated below, because it sets that button's
    // visibility by the bonus flag alone.
    updatePrisonButtons(app);
    const WorldRecord& w = app.worlds[static_cast<size_t>(app.currentWorld)];
    // Repeats the award for a world whose finish was already announced, so a player who signs in
    // later still gets it. Bonus levels don't count.
    if ((app.services.isSignedIn || isGameCircleReady(app)) && w.finishedInfoShown && !menu.playBonusLevelsNow && w.highestLevel == w.maxLevel &&
        isWorldFinished(app, app.currentWorld))
        awardAchievement(app, worldFinishedKey(app.currentWorld));
    if (auto gc = screen.button("ButtonMenuChoosePrisonGameCenter")) {
        const bool shownAnyway = app.platform == "ANDROID" || isGameCircleReady(app);
        // On Android, or with GameCircle ready, the button shows even to a player who is not
        // signed in; elsewhere it needs the sign-in.
        const bool show = !menu.playBonusLevelsNow && (shownAnyway || app.services.isSignedIn);
        gc->isVisible = show;
        if (screen.buttonText.count(gc->name)) screen.buttonText[gc->name]->isVisible = show;
        if (menu.menuChoosePrisonGP_Crown) menu.menuChoosePrisonGP_Crown->isVisible = show;
    }
    if (!screen.layer) return;
    screen.layer->x = forward ? 320 : -320;
    screen.layer->alpha = 1;
    screen.layer->isVisible = true;
    screen.layer->toFront();
    // A slide of its own instead of standardShow, because coming back waits 600 ms rather than 300
    // and the arrival also resets levelTries.
    app.engine().tweenTo(screen.layer, {{eng::Prop::X, 0}},
                         {.timeMs = 600, .delayMs = forward ? 300.0 : 600.0, .easing = eng::Easing::OutQuad,
                          .onComplete = [&app] {
                              attachScreenHandler(app, app.menu.menuChoosePrison, menuChoosePrisonTouchListener);
                              app.menu.userIsViewing = "MENU_PRISON";
                              app.menu.levelTries = 0;
                          }});
}

void hideMenuChoosePrison(App& app, bool forward) { standardHide(app, app.menu.menuChoosePrison, forward); }

}  // namespace halt
