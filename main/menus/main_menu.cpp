// The main menu: play, help, options and the sibling game's advert.
#include "engine/engine.hpp"
#include "main/menus/menu_screens.hpp"
#include "main/menus/menus.hpp"
#include "main/services/cross_promotion.hpp"
#include "main/shell/app.hpp"

namespace halt {

namespace {

// Reached through attachScreenHandler, so it sees only a touch that begins on a button while the
// gate is open. pressFeedback ends each branch's button work because it closes the gate for 200
// ms, and a screen's show function may set it open again, as showMenuMain does.
void menuMainTouchListener(App& app, const eng::SpritePtr& button, const eng::TouchEvent& touch) {
    const std::string& n = button->name;
    if (n == "ButtonMenuMainStart") {
        showMenuChooseWorld(app, true);
        hideMenuMain(app);
        // The bolt starts at the top edge, 60 points right of the finger: a touch at x 100 draws
        // it from (160, 0) to x 100.
        pressFeedback(app, button, touch.x + 60, 0, touch);
    } else if (n == "ButtonMenuMainHelp") {
        hideMenuMain(app);
        showMenuHelp(app, true);
        pressFeedback(app, button, touch.x + 90, 0, touch);
        if (app.VIDEO_TUTORIAL) {
            // The black cover darkens everything behind the video.
            auto& cover = app.menu.background;
            cover->toFront();
            cover->isVisible = true;
            // Starting transparent lets the tween fade the cover in over one second.
            cover->alpha = 0;
            app.engine().tweenTo(cover, {{eng::Prop::Alpha, 1}}, {.timeMs = 1000, .easing = eng::Easing::OutQuad});
        }
    } else if (n == "ButtonMenuMainSettings") {
        hideMenuMain(app);
        showMenuSettings(app, true);
        pressFeedback(app, button, touch.x - 60, 0, touch);
    } else if (n == "ButtonMenuMainApps") {
        showAdForHalt2(app, false);
        awardAchievement(app, "curiousAboutApps");
        pressFeedback(app, button, touch.x - 30, 0, touch);
    }
}

}  // namespace

void removeMenuMainTouchListener(App& app) { detachScreenHandler(app.menu.menuMain); }
void addMenuMainTouchListener(App& app) { attachScreenHandler(app, app.menu.menuMain, menuMainTouchListener); }

void showMenuMain(App& app, bool fromStart) {
    MenuRecord& menu = app.menu;
    MenuScreen& screen = menu.menuMain;
    menu.buttonAnimationIsOver = true;
    if (auto& marker = menu.menuMainMoreAppsSpinner) {
        if (app.settingsStore.loadBool("hasVisitedCAP")) {
            marker->isVisible = false;
        } else {
            marker->isVisible = true;
            // The handle is kept so that hideMenuMain can rewind the rotation.
            menu.menuMainMoreAppsSpinnerTween = app.engine().tweenTo(
                marker, {{eng::Prop::Rotation, 360}}, {.timeMs = 10000, .easing = eng::Easing::Linear, .iterations = 0});
        }
    }
    if (!screen.layer) return;
    // From the start the menu fades in where it stands; on a return it slides in from the left,
    // already at 0.6 opacity.
    screen.layer->x = fromStart ? 0 : -320;
    screen.layer->alpha = fromStart ? 0 : 0.6f;
    screen.layer->isVisible = true;
    screen.layer->toFront();
    app.engine().tweenTo(screen.layer, {{eng::Prop::X, 0}, {eng::Prop::Alpha, 1}},
                         {.timeMs = 1000, .delayMs = 300, .easing = eng::Easing::OutQuad, .onComplete = [&app] {
                              // The buttons react only after arrival, 1.3 seconds after the call,
                              // and not while the advert is up; userIsViewing is set in both
                              // cases.
                              if (!app.game.H2AdIsVisible) addMenuMainTouchListener(app);
                              app.menu.userIsViewing = "MENU_MAIN";
                          }});
}

void hideMenuMain(App& app) {
    MenuRecord& menu = app.menu;
    // Detached before the slide, so a leaving menu takes no more presses.
    detachScreenHandler(menu.menuMain);
    menu.userIsViewing.reset();
    if (menu.menuMainMoreAppsSpinnerTween) app.engine().tweens().rewind(menu.menuMainMoreAppsSpinnerTween);
    if (!menu.menuMain.layer) return;
    menu.menuMain.layer->alpha = 1;
    // The callback holds its own pointer, so it hides this same layer even if the record's layer
    // is replaced during the slide.
    eng::GroupPtr layer = menu.menuMain.layer;
    app.engine().tweenTo(layer, {{eng::Prop::X, -320}}, {.timeMs = 600, .delayMs = 300, .easing = eng::Easing::OutQuad,
                                                         .onComplete = [layer] { layer->isVisible = false; }});
}

}  // namespace halt
