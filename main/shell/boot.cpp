// The boot: six stages chained by delayedCall behind a four-step loading bar.
#include <cmath>

#include "engine/engine.hpp"
#include "main/gameplay/gameplay.hpp"
#include "main/level/level.hpp"
#include "main/menus/menus.hpp"
#include "main/progress/progress.hpp"
#include "main/services/profile_views.hpp"
#include "main/services/services.hpp"
#include "main/shell/app.hpp"

namespace halt {

// Stores the bar in loadingBars_ under its own number, which is how later stages find it to show
// or remove it. The array has five places, so n must be 1 to 4; a second bar with the same n would
// replace the pointer to the first.
std::shared_ptr<eng::Image> App::newLoadingBar(int n, bool visible) {
    auto bar = engine_.resources().newImageRect(
        &engine_.stage(), "Images/_LoadingScreen/Loading_bar_" + std::to_string(n) + ".png", 128, 32);
    bar->x = 160;
    bar->y = 240;
    bar->isVisible = visible;
    bar->name = "Loading_bar_" + std::to_string(n);
    loadingBars_[static_cast<size_t>(n)] = bar;
    return bar;
}

void App::startBoot() {
    bootStage_ = 1;
    engine_.addSystemListener("onSystemEvent", [this](eng::SystemEventType t) { onSystemEvent(t); });
    newLoadingBar(1, true);
    // The language: the player's choice, else the device's.
    const eng::DeviceInfo& dev = engine_.device();
    // The code is bare here, such as "en". The localizer takes it with the prefix, "language_en",
    // while setCorrectFont takes it as it is.
    std::string code =
        languageCodeAtStart(settingsStore.loadString("language"), dev.localeLanguage, dev.localeCountry);
    localizer.setCurrentLanguage("language_" + code);
    setCorrectFont(code);
    setPromoPageAddress(*this);
    startUnixtimeDownload();
    // The next stage runs from a timer, after this one has returned. Each stage may therefore
    // count on what the earlier ones built, but not on anything later.
    delayedCall(bootGapMs(), [this] { loadStoredProgress(); });
}

void App::loadStoredProgress() {
    bootStage_ = 2;
    newLoadingBar(2, true);
    // Bars 3 and 4 are made hidden now, so that stages 3 and 4 only have to switch them visible.
    newLoadingBar(3, false);
    newLoadingBar(4, false);
    loadProgressIntoRecords(*this);
    recalculateHighestBonusLevel(*this);
    if (settingsStore.loadBool("soundOff")) {
        menu.sfxOn = false;
        menu.musicOn = false;
    }
    menu.buttonAnimationIsOver = true;
    loadSounds(engine_.audio(), engine_.resources(), sounds);
    int lastWorld = settingsStore.loadInt("lastWorldPlayed");
    // A stored world outside 1 to maxNoOfWorlds falls back to 1: with four worlds, 0 and 5 both
    // load world 1. Stage 3 applies the same rule to currentWorld, so change both together, or the
    // start scene and the background may belong to different worlds.
    loadWorldStartScene(*this, lastWorld >= 1 && lastWorld <= menu.maxNoOfWorlds ? lastWorld : 1);
    delayedCall(bootGapMs(), [this] { preloadWorldBackground(); });
}

void App::preloadWorldBackground() {
    bootStage_ = 3;
    currentWorld = settingsStore.loadInt("lastWorldPlayed");
    if (currentWorld < 1 || currentWorld > menu.maxNoOfWorlds) currentWorld = 1;
    if (loadingBars_[3]) loadingBars_[3]->isVisible = true;
    menu.preloadParallax = true;
    // Built in two steps 200 ms apart; 200 ms later (500 on "FIRE") the boot
    // goes on with stage 4.
    loadWorldBackground(*this);
}

void App::createHeroSprites() {
    bootStage_ = 4;
    // The halt:: prefix is needed: inside this member the plain name finds App::createHeroSprites,
    // which takes no arguments and hides the free function.
    halt::createHeroSprites(*this);
    createGameUI(*this);
    if (loadingBars_[4]) loadingBars_[4]->isVisible = true;
    delayedCall(bootGapMs(), [this] { buildMenus(); });
}

void App::buildMenus() {
    bootStage_ = 5;
    loadMenus(*this);
    setMenuTexts(*this);
    for (auto& bar : loadingBars_)
        if (bar) {
            // removeSelf takes the bar off the display and reset drops the pointer held here.
            // Place 0 is never filled, hence the null test.
            bar->removeSelf();
            bar.reset();
        }
    delayedCall(bootGapMs(), [this] { openMainMenu(); });
}

void App::openMainMenu() {
    bootStage_ = 6;
    showMenuMain(*this, true);
    setUpDialogs();
    if (engine_.particles().emitter("E1")) engine_.particles().start("E1");
    engine_.particles().setAutoUpdate(true);
    startMusicWhenMenuOpens(engine_, sounds, menu.musicOn,
                            [this](double ms, std::function<void()> fn) { delayedCall(ms, std::move(fn)); });
    // The listener hands back onKeyEvent's result, which tells the engine whether the game used
    // the key.
    if (platform != "IOS") engine_.addKeyListener("onKeyEvent", [this](const eng::KeyEvent& e) { return onKeyEvent(e); });
}

void App::setUpDialogs() {
    engine_.dialogs().loadTheme("themes/theme_7");
    const eng::DeviceInfo& dev = engine_.device();
    if (platform == "IOS") {
        isTablet = dev.model == "iPad" || dev.model == "iPad Simulator";
    } else {
        // Width in inches, above 4 for a tablet: 1536 pixels at 320 dpi give 4.8, a tablet; 1080
        // at 420 give about 2.6, a phone. The cast keeps the fraction, so 1400 at 320 (4.375) also
        // passes. The dpi test comes first to avoid dividing by zero.
        isTablet = dev.densityKnown && dev.dpi > 0 && static_cast<float>(dev.pixelW) / dev.dpi > 4;
    }
    GUIScale = isTablet ? 0.66f : 1.0f;
}

void App::onSystemEvent(eng::SystemEventType type) {
    switch (type) {
        case eng::SystemEventType::Start:
            startGameService(*this);
            break;
        case eng::SystemEventType::Suspend:
            // A level played when the app goes to the background comes back paused.
            if (menu.gameIsPlayed && !menu.gamePaused) pauseGame(*this);
            break;
        // This case does not call unPauseGame, so a level paused on suspend waits for the player.
        case eng::SystemEventType::Resume:
            if (platform == "ANDROID") engine_.platform().setDeviceOption("immersiveSticky", true);
            refreshBonusLevelsCaption(*this);
            break;
        case eng::SystemEventType::Exit: break;
    }
}

bool App::onKeyEvent(const eng::KeyEvent& event) {
    if (event.keyName != "back") return false;
    // A service view on screen closes by the key itself (its own listener).
    if (serviceViewIsOpen(*this) && menu.userIsViewingAlert.empty()) return false;
    // The press is claimed but does nothing; the action comes with the release, so holding the key
    // acts once.
    if (event.phase == "down") return true;
    if (event.phase != "up") return false;
    // An open alert takes the key first, as if its first button was pressed.
    if (!menu.userIsViewingAlert.empty()) {
        answerNewestAlert(1);
        return true;
    }
    // When no screen accepts input the name is empty, matches none of the three screens below and
    // goes to backKeyOnMenu.
    const std::string screen = menu.userIsViewing.value_or("");
    if (screen == "MENU_MAIN") engine_.platform().requestExit();
    else if (screen == "GAME_SCREEN") pauseGame(*this);
    else if (screen == "GAME_PAUSE") unPauseGame(*this);
    else backKeyOnMenu(*this, screen);
    return true;
}

}  // namespace halt
