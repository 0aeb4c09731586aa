// The help page (or the help video), the credits and the comic before the
// first level.
#include "engine/engine.hpp"
#include "main/level/level.hpp"
#include "main/menus/menu_screens.hpp"
#include "main/menus/menus.hpp"
#include "main/shell/app.hpp"

namespace halt {

namespace {

// Both menus move in one go: the main menu is asked in and the help page out, each with forward
// false for the way back.
void menuHelpTouchListener(App& app, const eng::SpritePtr& button, const eng::TouchEvent& touch) {
    if (button->name != "ButtonMenuHelpBack") return;
    showMenuMain(app, false);
    hideMenuHelp(app, false);
    pressFeedback(app, button, 0, 220, touch);
}

// Only the back button changes the screen. The link button leaves the credits standing and hands
// the address found under its localizer key to the platform.
void menuAboutTouchListener(App& app, const eng::SpritePtr& button, const eng::TouchEvent& touch) {
    if (button->name == "ButtonMenuAboutBack") {
        showMenuSettings(app, false);
        hideMenuAbout(app, false);
        pressFeedback(app, button, 0, 220, touch);
    } else if (button->name == "ButtonMenuAboutTarnwick") {
        pressFeedback(app, button, 319, 180, touch);
        app.engine().platform().openURL(app.localizer.getString("tarnwick link"));
    }
}

// --- the comic: three panels side by side, one tap each
void comicPanelVisible(App& app, int k);

// Ends panel k and slides the strip on. The listeners go first, so a second tap during the 600 ms
// slide cannot advance the comic twice.
void comicPanelTapped(App& app, int k) {
    MenuScreen& screen = app.menu.menuComics;
    for (const std::string& n : {"ButtonMenuComicsText" + std::to_string(k), "ComicPanel" + std::to_string(k)})
        if (auto s = screen.loader ? screen.loader->spriteNamed(n) : nullptr) s->removeTouchListener("comicPanel");
    // Empty while the strip moves; comicPanelVisible sets it again when the next panel has
    // arrived.
    app.menu.userIsViewing.reset();
    // Panels are 320 apart: tapping panel 1 moves the strip to -320, panel 2 to -640, and panel 3
    // to -960, which pushes the last one out of view.
    float x = -320.0f * static_cast<float>(k);
    if (k < 3) {
        app.engine().tweenTo(screen.layer, {{eng::Prop::X, x}}, {.timeMs = 600, .easing = eng::Easing::OutQuad,
                                                                 .onComplete = [&app, k] { comicPanelVisible(app, k + 1); }});
        return;
    }
    // A copy of the pointer for the callback, which then does not depend on the screen record
    // still holding this layer.
    eng::GroupPtr layer = screen.layer;
    app.engine().tweenTo(layer, {{eng::Prop::X, x}}, {.timeMs = 600, .easing = eng::Easing::OutQuad,
                                                      .onComplete = [layer] {
                                                          // Back to the waiting place on the right from which
                                                          // showMenuComics slides the strip in.
                                                          layer->x = 320;
                                                          layer->isVisible = false;
                                                      }});
    // The level loads while the last panel slides away.
    startSelectedLevel(app);
}

// Runs when panel k has come to rest, and only then makes it tappable. Text and picture both get
// the listener, so a tap on either goes on.
void comicPanelVisible(App& app, int k) {
    MenuScreen& screen = app.menu.menuComics;
    for (const std::string& n : {"ButtonMenuComicsText" + std::to_string(k), "ComicPanel" + std::to_string(k)})
        if (auto s = screen.loader ? screen.loader->spriteNamed(n) : nullptr)
            s->addTouchListener("comicPanel", [&app, k](const eng::TouchEvent& e) {
                // Only the start of a touch advances the comic; the later phases are answered with
                // true but do nothing.
                if (e.phase == eng::TouchPhase::Began) comicPanelTapped(app, k);
                return true;
            });
    // Carries the panel number, for example "MENU_COMICS2" for the second panel.
    app.menu.userIsViewing = "MENU_COMICS" + std::to_string(k);
}

}  // namespace

void showMenuHelp(App& app, bool forward) {
    if (!app.VIDEO_TUTORIAL) {
        standardShow(app, app.menu.menuHelp, forward, "MENU_HELP", menuHelpTouchListener);
        return;
    }
    MenuScreen& screen = app.menu.menuHelp;
    // Set before the layer test, so it holds even when there is no help layer to slide in.
    app.menu.buttonAnimationIsOver = true;
    if (!screen.layer) return;
    screen.layer->x = forward ? 320 : -320;
    screen.layer->alpha = 1;
    screen.layer->isVisible = true;
    // The video starts 900 ms after the call: 300 ms of delay, then 600 ms of slide.
    app.engine().tweenTo(screen.layer, {{eng::Prop::X, 0}}, {.timeMs = 600, .delayMs = 300, .easing = eng::Easing::OutQuad,
                                                             .onComplete = [&app] {
        // The video plays; the main menu is back behind it at once.
        app.engine().platform().playVideo("HelpVideo.mp4", nullptr);
        showMenuMain(app, false);
        hideMenuHelp(app, false);
        app.menu.background->alpha = 0;
        if (auto e1 = app.engine().particles().emitterPtr("E1")) app.menu.menuBGGroup->insert(e1);
    }});
}

void hideMenuHelp(App& app, bool forward) { standardHide(app, app.menu.menuHelp, forward); }
void showMenuAbout(App& app, bool forward) {
    standardShow(app, app.menu.menuAbout, forward, "MENU_ABOUT", menuAboutTouchListener);
}
void hideMenuAbout(App& app, bool forward) { standardHide(app, app.menu.menuAbout, forward); }

void showMenuComics(App& app) {
    MenuScreen& screen = app.menu.menuComics;
    // Without a comic layer the player goes straight on to the level, the same step that follows
    // the last panel.
    if (!screen.layer) {
        startSelectedLevel(app);
        return;
    }
    screen.layer->x = 320;
    screen.layer->isVisible = true;
    screen.layer->toFront();
    // The 400 ms delay lets the prison menu, sent off below, get a head start. Panel 1 takes taps
    // once the slide ends, a second after the call.
    app.engine().tweenTo(screen.layer, {{eng::Prop::X, 0}}, {.timeMs = 600, .delayMs = 400, .easing = eng::Easing::OutQuad,
                                                             .onComplete = [&app] { comicPanelVisible(app, 1); }});
    hideMenuChoosePrison(app, true);
}

// k must be the panel on view. Only that panel has listeners, since each tap removes its own
// before the strip moves on.
void leaveComicsByBackKey(App& app, int k) {
    MenuScreen& screen = app.menu.menuComics;
    // No screen is shown until the prison menu has slid in, so a second back
    // key on the way does not start its slide again.
    app.menu.userIsViewing.reset();
    showMenuChoosePrison(app, false);
    for (const std::string& n : {"ButtonMenuComicsText" + std::to_string(k), "ComicPanel" + std::to_string(k)})
        if (auto s = screen.loader ? screen.loader->spriteNamed(n) : nullptr) s->removeTouchListener("comicPanel");
    if (screen.layer) {
        // Puts the strip back to its waiting place at once, without a slide, whichever panel it
        // had reached.
        screen.layer->x = 320;
        screen.layer->isVisible = false;
    }
}

}  // namespace halt
