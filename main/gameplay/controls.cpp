// The level clock, the pause and the in-game controls' slides.
#include <cstdio>

#include "engine/engine.hpp"
#include "main/gameplay/gameplay.hpp"
#include "main/level/level.hpp"
#include "main/progress/settings.hpp"
#include "main/results/replays.hpp"
#include "main/shell/app.hpp"

namespace halt {

// Runs the controls around a level in play. showGameUI zeroes the time, fills in the texts and
// slides the top group in, and the end of that slide calls startLevelPlay; hideGameUI slides
// everything out and closes the attempt's recording. In between, pauseGame and unPauseGame mirror
// each other through gamePaused, which the clock tick and the frame update read. Listeners are
// attached and removed by name, so both sides must use the same string.
std::string formatTime(int seconds, bool withHours) {
    // Tested before the clamp below, which would otherwise turn -1 into 00:00.
    if (seconds == -1) return "--:--";
    if (seconds < 0) seconds = 0;
    // For example, 3725 seconds give 62 whole minutes and 1 hour, printed as 1:02:05 with hours.
    int wholeMinutes = seconds / 60, hours = wholeMinutes / 60;
    char buf[32];
    if (withHours) {
        std::snprintf(buf, sizeof buf, "%d:%02d:%02d", hours, wholeMinutes % 60, seconds % 60);
        return buf;
    }
    // The remainder used below would print 3600 seconds as 00:00.
    if (wholeMinutes >= 60) return "60:00";
    std::snprintf(buf, sizeof buf, "%02d:%02d", wholeMinutes % 60, seconds % 60);
    return buf;
}

// Looks the time up by world and loaded level, so both must be set before the call. The number
// read is also kept in levelPlayingBestTimeSec.
void showBestTime(App& app) {
    app.menu.levelPlayingBestTimeSec = app.settingsStore.loadInt(levelTimeKey(app.currentWorld, app.menu.loadedLevelNumber));
    app.game.timeText1->setText(formatTime(app.menu.levelPlayingBestTimeSec, false));
}

void showPlayingTime(App& app) {
    GameRecord& game = app.game;
    game.timeText2->setText(formatTime(app.menu.levelPlayingTimeSec, false));
    // The same offsets as in createGameUI: with the display at x 40 and y 30 the text starts at
    // 16, 2.
    game.timeText2->x = game.gameTimeDisplay->x - 24;
    game.timeText2->y = game.gameTimeDisplay->y - 28;
}

// The timer goes on ticking during a pause; the tick then just does not count, and redraws the
// same time.
void levelClockTick(App& app) {
    if (!app.menu.gamePaused) {
        ++app.menu.levelPlayingTimeSec;
        // The cap agrees with formatTime, which shows 60:00 from 3600 seconds on.
        if (app.menu.levelPlayingTimeSec > 3600) app.menu.levelPlayingTimeSec = 3600;
    }
    showPlayingTime(app);
}

void startLevelClock(App& app) {
    // A timer left from an earlier start would make the clock count twice a second.
    stopLevelClock(app);
    app.menu.levelPlayingTimeTimer = app.delayedCall(1000, [&app] { levelClockTick(app); }, 0);
}

void stopLevelClock(App& app) {
    if (app.menu.levelPlayingTimeTimer) app.engine().timers().cancel(app.menu.levelPlayingTimeTimer);
    // Zero means that no timer is held, so stopping a stopped clock does nothing.
    app.menu.levelPlayingTimeTimer = 0;
}

void showGameUI(App& app) {
    eng::Engine& engine = app.engine();
    GameRecord& game = app.game;
    MenuRecord& menu = app.menu;
    // The again and stop buttons leave the pause without unPauseGame, so the flag and the two
    // buttons are set back here for the next attempt.
    menu.gamePaused = false;
    game.gamePauseButton->isVisible = true;
    game.gamePlayButton->isVisible = false;
    menu.levelPlayingTimeSec = 0;
    // Must follow the zeroing above, or the old time would slide in with the controls.
    showPlayingTime(app);
    showBestTime(app);
    // "Level 07".
    char number[8];
    std::snprintf(number, sizeof number, "%02d", menu.loadedLevelNumber);
    game.gameLevelDisplayText->setText(app.localizer.getString("level") + " " + number);
    // The caption is anchored at its right edge, so a longer word grows to the left, away from the
    // button.
    game.gameLevelDisplayText->x = game.gamePlayButton->x - 28;
    game.gameLevelDisplayText->y = game.gamePlayButton->y - 14;
    game.gameUIGroupTop->isVisible = true;
    game.gameUIGroupTop->toFront();
    game.haltButtonText->setText(std::to_string(menu.noOfHaltsForLevel));
    // The only road into play.
    engine.tweenTo(game.gameUIGroupTop, {{eng::Prop::Y, engine.contentArea().originY}},
                   {.timeMs = 600, .delayMs = 1500, .easing = eng::Easing::OutQuad,
                    .onComplete = [&app] { startLevelPlay(app); }});
    // Without halts the button's group is not slid in at all.
    if (menu.noOfHaltsForLevel >= 1) showHaltButton(app);
}

// Uses the same delay and duration as the top controls, so both slides take 1500 + 600 = 2100 ms
// from the same start.
void showHaltButton(App& app) {
    GameRecord& game = app.game;
    game.gameUIGroup->isVisible = true;
    game.gameUIGroup->toFront();
    app.engine().tweenTo(game.gameUIGroup, {{eng::Prop::Y, 0}},
                         {.timeMs = 600, .delayMs = 1500, .easing = eng::Easing::OutQuad});
}

// Also called by haltButtonTouchListener when the last halt is released. At y 160 the button's
// centre lies at 400 + 160 = 560, below the 480 units of the level screen. The group stays visible
// here; gameUIHidden switches it off.
void hideHaltButton(App& app) {
    app.engine().tweenTo(app.game.gameUIGroup, {{eng::Prop::Y, 160}},
                         {.timeMs = 600, .delayMs = 300, .easing = eng::Easing::OutQuad});
}

void hideGameUI(App& app) {
    eng::Engine& engine = app.engine();
    GameRecord& game = app.game;
    // Back to the parking place that createGameUI gave it, above the screen.
    game.deadZoneTouchCircle->x = 160;
    game.deadZoneTouchCircle->y = -192;
    game.deadZoneTouchCircle->removeTouchListener("deadZoneTouchListener");
    game.haltButtonDown = false;
    // 70 above the visible top is also the height from which the next showGameUI slides the group
    // in.
    engine.tweenTo(game.gameUIGroupTop, {{eng::Prop::Y, engine.contentArea().originY - 70}},
                   {.timeMs = 600, .delayMs = 300, .easing = eng::Easing::OutQuad,
                    .onComplete = [&app] { gameUIHidden(app); }});
    hideHaltButton(app);
    // An attempt left from the pause has not gone through unPauseGame, so the shade and label may
    // still be up.
    showPauseCover(app, false);
    game.keyHoldsHalt = false;
    endAttemptRecording(app);
}

void gameUIHidden(App& app) {
    app.game.gameUIGroupTop->isVisible = false;
    app.game.gameUIGroup->isVisible = false;
}

void hideTopControls(App& app) { app.game.gameUIGroupTop->isVisible = false; }

// One listener serves both buttons; gamePaused decides which way the touch switches.
bool pauseButtonTouchListener(App& app, const eng::TouchEvent& event) {
    if (event.phase != eng::TouchPhase::Began) return false;
    if (!app.menu.gamePaused) pauseGame(app);
    else unPauseGame(app);
    return true;
}

// Both buttons get the listener at once although one of them is hidden, so pausing can swap them
// without attaching anything.
void attachPauseButtons(App& app, bool on) {
    for (auto& b : {app.game.gamePauseButton, app.game.gamePlayButton}) {
        if (on) b->addTouchListener("pauseButtonTouchListener", [&app](const eng::TouchEvent& e) {
            return pauseButtonTouchListener(app, e);
        });
        else b->removeTouchListener("pauseButtonTouchListener");
    }
}

void attachHaltAndRotation(App& app, bool on) {
    GameRecord& game = app.game;
    if (on) {
        game.myAnimatedHaltButtonTouchCircle->addTouchListener(
            "haltButtonTouchListener", [&app](const eng::TouchEvent& e) { return haltButtonTouchListener(app, e); });
        // The level is turned by touching the light, which may not exist; the halt button works
        // without it.
        if (app.menu.parallaxLight)
            app.menu.parallaxLight->addTouchListener(
                "levelRotationTouchListener",
                [&app](const eng::TouchEvent& e) { return levelRotationTouchListener(app, e); });
    } else {
        game.myAnimatedHaltButtonTouchCircle->removeTouchListener("haltButtonTouchListener");
        if (app.menu.parallaxLight) app.menu.parallaxLight->removeTouchListener("levelRotationTouchListener");
    }
}

void attachPlayInputs(App& app) {
    startLevelClock(app);
    attachHaltAndRotation(app, true);
    attachPauseButtons(app, true);
}

void slideAgainAndStop(App& app, bool in) {
    eng::Engine& engine = app.engine();
    // With originX 0 the buttons rest at 298, in the column of the pause button, or at 342, where
    // their 44 wide pictures begin exactly at the right edge of 320. A negative originX, as on a
    // wider screen, moves both places outwards.
    float x = (in ? 298 : 342) - engine.contentArea().originX;
    for (auto& b : {app.game.gameStopButton, app.game.gamePlayAgainButton})
        engine.tweenTo(b, {{eng::Prop::X, x}}, {.timeMs = 400, .easing = eng::Easing::OutQuad});
}

// Besides stopping physics and the level loader, this takes the halt and rotation touches away, so
// the player cannot spend a halt or turn the level during the pause. The again and stop buttons
// are given their listeners here and lose them on resuming or leaving.
void pauseGame(App& app) {
    GameRecord& game = app.game;
    app.menu.gamePaused = true;
    app.engine().physics().pause();
    game.gamePauseButton->isVisible = false;
    game.gamePlayButton->isVisible = true;
    attachHaltAndRotation(app, false);
    slideAgainAndStop(app, true);
    game.gamePlayAgainButton->addTouchListener(
        "playAgainButtonTouchListener", [&app](const eng::TouchEvent& e) { return playAgainButtonTouchListener(app, e); });
    game.gameStopButton->addTouchListener(
        "stopButtonTouchListener", [&app](const eng::TouchEvent& e) { return stopButtonTouchListener(app, e); });
    if (app.level.levelLoader) app.level.levelLoader->pause();
    app.menu.userIsViewing = "GAME_PAUSE";
    showPauseCover(app, true);
}

// Removes the old label first in either case, so repeated calls never stack two labels. Before the
// shade has been made, nothing more happens.
void showPauseCover(App& app, bool on) {
    GameRecord& game = app.game;
    if (game.gamePausedText) game.gamePausedText->removeSelf();
    game.gamePausedText.reset();
    if (!game.gamePauseShade) return;
    game.gamePauseShade->isVisible = on;
    if (!on) return;
    // Made anew each time, in the player's language and font of the moment.
    game.gamePauseShade->toFront();
    game.gamePausedText = app.engine().resources().newText(&app.engine().stage(), app.localizer.getString("paused"),
                                                           160, 192, app.currentFont, 32);
    game.gamePausedText->color = {1, 1, 1, 1};
    game.gamePausedText->name = "gamePausedText";
    // The controls stay in front of the shade: the player resumes or leaves from there.
    game.gameUIGroupTop->toFront();
}

void unPauseGame(App& app) {
    GameRecord& game = app.game;
    // Resuming starts the frame clock afresh, so the first frame has no time step.
    app.menu.userIsViewing = "GAME_SCREEN";
    app.menu.gamePaused = false;
    game.oldTime.reset();
    app.engine().physics().start();
    game.gamePauseButton->isVisible = true;
    game.gamePlayButton->isVisible = false;
    attachHaltAndRotation(app, true);
    // Detached before the slide out begins, so a touch during its 400 ms no longer restarts or
    // leaves the level.
    detachAgainAndStop(app);
    if (app.level.levelLoader) app.level.levelLoader->resume();
    slideAgainAndStop(app, false);
    showPauseCover(app, false);
}

// Used on resuming and also by endOfPlay when an attempt ends through one of these two buttons.
void detachAgainAndStop(App& app) {
    app.game.gamePlayAgainButton->removeTouchListener("playAgainButtonTouchListener");
    app.game.gameStopButton->removeTouchListener("stopButtonTouchListener");
}

}  // namespace halt
