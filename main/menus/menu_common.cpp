// What every menu screen shares: loading the scenes, the texts on the buttons,
// the press feedback and the standard slides.
#include <cctype>
#include <cmath>

#include "CustomClasses/object_tag.hpp"
#include "config/config.hpp"
#include "effects/audio_setup.hpp"
#include "effects/lightning.hpp"
#include "engine/engine.hpp"
#include "main/gameplay/gameplay.hpp"
#include "main/menus/menus.hpp"
#include "main/menus/menu_screens.hpp"
#include "main/shell/app.hpp"

namespace halt {

namespace {

const eng::Color kWhite{1, 1, 1, 1};
// The credit lines stand on strips of the credits board, 244 points wide.
constexpr float kCreditLineWidth = 232;
// Below this a caption is no longer readable on a phone.
constexpr float kSmallestCaptionSize = 8;

// Maps a level of 0 to 255 onto the 0 to 1 range of a colour: 200 gives about 0.78, fully opaque.
eng::Color grey(int level) {
    float g = static_cast<float>(level) / 255.0f;
    return {g, g, g, 1};
}

// One line of the table in loadMenus. The member pointer says which MenuScreen of the record to
// fill; x, y and alpha are where its layer waits, hidden, before the first show.
struct SceneRow {
    MenuScreen MenuRecord::*screen;
    std::string file;
    int tag;
    float x, y, alpha;
};

// Loads one menu scene into the background of the menus; false when refused.
bool loadScreen(App& app, MenuScreen& screen, const std::string& file, int tag, float x, float y, float alpha) {
    eng::Engine& engine = app.engine();
    eng::ScenePtr scene = engine.scenes().loadScene(file);
    // The null test comes first, so objects are created only for a scene that was loaded.
    bool ok = scene && scene->createObjects(&engine.stage());
    if (ok) {
        scene->removeBackground();
        screen.layer = scene->layerNamed("MAIN_LAYER");
        if (!screen.layer) engine.console().log("Menu " + file + " has no layer \"MAIN_LAYER\"");
        // A scene without the layer counts as refused, since the slides and the texts all work on
        // that layer.
        ok = screen.layer != nullptr;
    }
    if (!ok) {
        // The screen stays empty but still comes and goes, so the game can be played on.
        engine.console().log("Menu " + file + " refused; that screen stays empty");
        // The scene may already have put objects on the stage, so they are taken off before the
        // empty group replaces them.
        if (scene) scene->removeSelf();
        // With an empty group in place the code below, and every later slide, can use the layer
        // without a special case.
        screen.layer = eng::newGroup(&engine.stage());
        scene.reset();
    } else {
        screen.buttons = scene->spritesWithTag(tag);
    }
    screen.layer->x = x;
    screen.layer->y = y;
    screen.layer->alpha = alpha;
    screen.layer->isVisible = false;
    // The loader stays null after a refusal, and loadMenus tests that before it looks up sprites
    // by name.
    screen.loader = std::move(scene);
    return ok;
}

std::shared_ptr<eng::Text> addText(App& app, const MenuScreen& screen, const std::string& text, float size,
                                   const std::string& font, float x, float y, eng::Color colour, float wrap = 0) {
    // The layer is the text's parent, so x and y are layer coordinates and the text slides along
    // with its screen.
    auto t = app.engine().resources().newText(screen.layer.get(), text, x, y, font, size, wrap);
    t->color = colour;
    return t;
}

// A button's caption, named after the button so that dumps can find it.
std::shared_ptr<eng::Text> addCaption(App& app, MenuScreen& screen, const eng::SpritePtr& button,
                                      const std::string& text, float size, const std::string& font, float x, float y,
                                      float wrap = 0) {
    auto t = addText(app, screen, text, size, font, x, y, kWhite, wrap);
    t->name = button->name + "Caption";
    screen.buttonText[button->name] = t;
    // Remembers the unshrunk size. fitCaption starts from it each time, so a caption shrunk for a
    // long word grows again for a short one.
    screen.captionSize[button->name] = size;
    return t;
}

std::shared_ptr<eng::Text> addTimeText(App& app, MenuScreen& screen, const eng::SpritePtr& button,
                                       const std::string& text, float x, float y) {
    auto t = addText(app, screen, text, 10, "Arial", x, y, grey(200));
    t->name = button->name + "Time";
    screen.buttonTime[button->name] = t;
    return t;
}

// Takes the texts off the display before dropping the pointers, and forgets the sizes with them,
// so createMenuTexts can run again without leaving old captions on the screen.
void clearTexts(MenuScreen& screen) {
    for (auto* m : {&screen.buttonText, &screen.buttonTime}) {
        for (auto& [name, t] : *m)
            if (t) t->removeSelf();
        m->clear();
    }
    screen.captionSize.clear();
}

// True when the current language's full name equals one in the list; with no current language it
// is false for every list.
bool languageIs(const App& app, std::initializer_list<const char*> names) {
    auto current = app.localizer.getCurrentLanguageName();
    if (!current) return false;
    for (const char* n : names)
        if (*current == n) return true;
    return false;
}

// Places a text by its right edge and vertical middle.
void rightEdgeAt(const std::shared_ptr<eng::Text>& t, float x, float y) {
    if (!t) return;
    // The anchor at the right edge makes a longer text grow to the left, away from the edge of the
    // plate.
    t->anchorX = 1;
    t->anchorY = 0.5f;
    t->x = x;
    t->y = y;
}

void centredAt(const std::shared_ptr<eng::Text>& t, float x, float y) {
    if (!t) return;
    t->anchorX = 0.5f;
    t->anchorY = 0.5f;
    t->x = x;
    t->y = y;
}

}  // namespace

// Fills the eight screens from a table, then looks up the special sprites, writes the texts and
// registers the buttons. The texts must come after the scenes, because they are placed on the
// layers and at the buttons' positions.
void loadMenus(App& app) {
    MenuRecord& menu = app.menu;
    const std::string& p = app.platform;
    // Android and Fire each have their own settings scene, but only Android has its own prison
    // scene.
    const std::string settingsFile = p == "ANDROID" ? "MenuSettingsGooglePlay.plhs"
                                     : p == "FIRE"  ? "MenuSettingsAmazon.plhs"
                                                    : "MenuSettings.plhs";
    const std::string prisonFile = p == "ANDROID" ? "MenuChoosePrisonGooglePlay.plhs" : "MenuChoosePrison.plhs";
    // The main menu waits in place but transparent, the results wait 200 points above the screen,
    // and the others wait 320 points to the right.
    const SceneRow rows[] = {
        {&MenuRecord::menuMain, "MenuMain.plhs", BUTTON_MAIN, 0, 0, 0},
        {&MenuRecord::menuSettings, settingsFile, BUTTON_SETTINGS, 320, 0, 1},
        {&MenuRecord::menuHelp, "MenuHelp.plhs", BUTTON_HELP, 320, 0, 1},
        {&MenuRecord::menuAbout, "MenuAbout.plhs", BUTTON_ABOUT, 320, 0, 1},
        {&MenuRecord::menuChooseWorld, "MenuChooseWorld.plhs", BUTTON_WORLD, 320, 0, 1},
        {&MenuRecord::menuChoosePrison, prisonFile, BUTTON_PRISON, 320, 0, 1},
        {&MenuRecord::menuComics, "MenuComics.plhs", BUTTON_COMICS, 320, 0, 1},
        {&MenuRecord::menuOver, "MenuOver.plhs", BUTTON_OVER, 0, -200, 1},
    };
    // The result can be ignored, because a refused scene still leaves an empty, usable layer.
    for (const SceneRow& r : rows) loadScreen(app, menu.*(r.screen), r.file, r.tag, r.x, r.y, r.alpha);
    // Gives null for a refused scene or a missing sprite, so code that uses these pointers has to
    // test them.
    auto named = [](const MenuScreen& s, const char* n) {
        return s.loader ? s.loader->spriteNamed(n) : nullptr;
    };
    menu.menuMainMoreAppsSpinner = named(menu.menuMain, "MoreAppsMarker");
    menu.menuSettingsGP_Achievement = named(menu.menuSettings, "Normal_Button_Achievement");
    menu.menuHelpBackButton = named(menu.menuHelp, "ButtonMenuHelpBack");
    menu.menuHelpTutorialArt = named(menu.menuHelp, "RuzuvurTutorial");
    menu.menuChoosePrisonGP_Crown = named(menu.menuChoosePrison, "GamecenterGPCrown");
    menu.prisonStatsCup = named(menu.menuOver, "PrisonStatsCup");
    if (app.VIDEO_TUTORIAL) {
        if (menu.menuHelpBackButton) menu.menuHelpBackButton->isVisible = false;
        if (menu.menuHelpTutorialArt) menu.menuHelpTutorialArt->isVisible = false;
    }
    // The cups fly behind the texts written next, so they never hide the result.
    if (menu.menuOver.layer)
        if (auto cup = app.engine().particles().emitterPtr("E_Cup")) menu.menuOver.layer->insert(cup);
    // This writes placeholders only; setMenuTexts puts in the words of the language.
    createMenuTexts(app);
    // Scripts tap menu buttons by their unique names.
    for (MenuScreen* s : {&menu.menuMain, &menu.menuSettings, &menu.menuHelp, &menu.menuAbout, &menu.menuChooseWorld,
                          &menu.menuChoosePrison, &menu.menuComics, &menu.menuOver})
        for (auto& b : s->buttons) app.engine().registerTapTarget(b->name, b);
}

// Removes the earlier texts and makes new ones in the current font, so it may be called
// repeatedly. Help is not in the list because no captions are made for it, and the results text is
// removed on its own below.
void createMenuTexts(App& app) {
    MenuRecord& menu = app.menu;
    const std::string& font = app.currentFont;
    const bool ru = languageIs(app, {"language_ru"});
    for (MenuScreen* s : {&menu.menuMain, &menu.menuSettings, &menu.menuAbout, &menu.menuChooseWorld,
                          &menu.menuChoosePrison, &menu.menuComics})
        clearTexts(*s);
    for (auto& t : menu.aboutText) t->removeSelf();
    menu.aboutText.clear();
    if (menu.gameOverText) menu.gameOverText->removeSelf();
    // Reset here so that no pointer to the removed text remains if the results layer is absent and
    // no new one is made.
    menu.gameOverText.reset();

    for (auto& b : menu.menuMain.buttons) addCaption(app, menu.menuMain, b, "", 16, font, b->x, b->y);
    for (auto& b : menu.menuSettings.buttons)
        if (b->name != "ButtonMenuSettingsBack") addCaption(app, menu.menuSettings, b, "Text", 16, font, b->x, b->y);
    // The credit lines belong to no button, so the layer itself is tested; the loops over buttons
    // simply do nothing on a screen that has none.
    if (menu.menuAbout.layer) {
        for (auto& b : menu.menuAbout.buttons)
            if (b->name != "ButtonMenuAboutBack") addCaption(app, menu.menuAbout, b, "Text", 16, font, b->x, b->y);
        // All thirteen lines start at y 0; setMenuTexts spreads them down the board.
        for (int i = 1; i <= 13; ++i) {
            menu.aboutText.push_back(addText(app, menu.menuAbout, "Text", 14, font, 160, 0, kWhite));
            menu.aboutText.back()->name = "CreditsLine" + std::to_string(i);
        }
    }
    for (auto& b : menu.menuChooseWorld.buttons) {
        if (b->name == "ButtonMenuChooseWorldBack") continue;
        addCaption(app, menu.menuChooseWorld, b, "Text", 16, font, b->x, b->y);
        // The bonus button stands for no single world, so it gets no time.
        if (b->name != "ButtonMenuChooseWorldBonusLevels")
            addTimeText(app, menu.menuChooseWorld, b, "-:--:--", b->x + 36, b->y - 6);
    }
    for (auto& b : menu.menuChoosePrison.buttons) {
        if (b->name == "ButtonMenuChoosePrisonBack") continue;
        // The Russian caption of this button starts two points smaller; fitCaption can still
        // shrink it further.
        float size = (b->name == "ButtonMenuChoosePrisonGameCenter" && ru) ? 14 : 16;
        addCaption(app, menu.menuChoosePrison, b, "xx", size, font, b->x + 8, b->y - 6);
        if (b->name != "ButtonMenuChoosePrisonGameCenter")
            addTimeText(app, menu.menuChoosePrison, b, "01:27", b->x + 4, b->y + 10);
    }
    float comicSize = languageIs(app, {"language_zh", "language_ja", "language_ko"}) ? 18 : ru ? 12 : 14;
    // rfind from position 0 tests for a prefix, so only the comic text plates get a caption. It
    // wraps at 220 points, which is why its room in captionRoom limits the height and not the
    // width.
    for (auto& b : menu.menuComics.buttons)
        if (b->name.rfind("ButtonMenuComicsText", 0) == 0)
            addCaption(app, menu.menuComics, b, "", comicSize, font, b->x, b->y, 220)->setAlign(eng::Text::Align::Center);
    if (menu.menuOver.layer) {
        menu.gameOverText = addText(app, menu.menuOver, "99", ru ? 14 : 16, font, 160, 96, kWhite);
        menu.gameOverText->name = "ResultsText";
    }
    // Outside a game there is no top group, and the level caption is left alone.
    if (app.game.gameUIGroupTop) createLevelCaption(app);
}

std::string withPromoBase(const std::string& address, const std::string& base) {
    if (base.empty()) return address;
    // "https://host/de/apps/page.html" with base "http://127.0.0.1:8080" gives
    // "http://127.0.0.1:8080/de/apps/page.html".
    auto scheme = address.find("://");
    // The 3 skips "://", so the search finds the first slash after the host. With no scheme or no
    // such slash the path becomes "/".
    auto pathAt = scheme == std::string::npos ? std::string::npos : address.find('/', scheme + 3);
    std::string path = pathAt == std::string::npos ? "/" : address.substr(pathAt);
    std::string b = base;
    while (!b.empty() && b.back() == '/') b.pop_back();
    return b + path;
}

void setPromoPageAddress(App& app) {
    MenuRecord& menu = app.menu;
    // Fire and Android are decided by platform alone; for the rest a device model containing
    // "iPad" selects the tablet page.
    const char* key = app.platform == "FIRE"      ? "promo apps fire"
                      : app.platform == "ANDROID" ? "promo apps android"
                      : app.engine().device().model.find("iPad") != std::string::npos ? "promo apps ipad"
                                                                                        : "promo apps iphone";
    menu.htmlURL = withPromoBase(app.localizer.getString(key), app.options().promoBase);
    menu.unixtimeXMLURL = menu.htmlURL;
    // Each ".html" becomes ".xml", and the search resumes 4 characters on, just behind the
    // replacement: in "a.html" the match at 1 leaves "a.xml" and continues at 5.
    for (size_t at = 0; (at = menu.unixtimeXMLURL.find(".html", at)) != std::string::npos; at += 4)
        menu.unixtimeXMLURL.replace(at, 5, ".xml");
}

// Writes the current language into the texts made by createMenuTexts, which therefore has to run
// first. It creates nothing, so it can be repeated when only the words or states change.
void setMenuTexts(App& app) {
    setPromoPageAddress(app);
    MenuRecord& menu = app.menu;
    Localizer& L = app.localizer;
    // Sets the text, shrinks it to its plate, then places it relative to the button. A missing
    // button or caption is skipped, so one list of calls serves the scenes of every platform.
    auto caption = [&](MenuScreen& screen, const std::string& button, const std::string& text, float dx, float dy,
                       bool rightEdge) {
        auto b = screen.button(button);
        auto it = screen.buttonText.find(button);
        if (!b || it == screen.buttonText.end()) return;
        it->second->setText(text);
        fitCaption(screen, button);
        if (rightEdge) rightEdgeAt(it->second, b->x + dx, b->y + dy);
        else centredAt(it->second, b->x + dx, b->y + dy);
    };
    // The offset counts from the button's position: at x 160 the caption's right edge stands at
    // 238.
    caption(menu.menuMain, "ButtonMenuMainStart", L.getString("play"), 78, 0, true);
    caption(menu.menuMain, "ButtonMenuMainHelp", L.getString("help"), 78, 0, true);
    caption(menu.menuMain, "ButtonMenuMainSettings", L.getString("options"), 78, 0, true);
    caption(menu.menuMain, "ButtonMenuMainApps", "HALT! 2", 78, 0, true);
    caption(menu.menuSettings, "ButtonMenuSettingsAchievements", L.getString("achievements"), 78, 0, true);
    // Where the settings hold the sign-in button, the service's answer decides.
    if (menu.menuSettings.button("ButtonMenuSettingsGooglePlus")) refreshSignedInFromService(app);
    caption(menu.menuSettings, "ButtonMenuSettingsGooglePlus",
            L.getString(app.services.isSignedIn ? "log out" : "log in"), 48, 0, true);
    // This caption names the present state, whereas the sign-in caption above names what a press
    // would do.
    caption(menu.menuSettings, "ButtonMenuSettingsMusic", L.getString(menu.sfxOn ? "sfx on" : "sfx off"), 78, 0, true);
    caption(menu.menuSettings, "ButtonMenuSettingsCredits", L.getString("credits"), 78, 0, true);
    caption(menu.menuSettings, "ButtonMenuSettingsReset", L.getString("reset game"), 78, 0, true);
    caption(menu.menuSettings, "ButtonMenuSettingsLanguage", L.getString("language"), 78, 0, true);
    // The keys and button names have two digits, "01" to "04"; the fixed "0" in front holds only
    // for numbers below ten.
    for (int w = 1; w <= 4; ++w) {
        std::string n = "0" + std::to_string(w);
        caption(menu.menuChooseWorld, "ButtonMenuChooseWorld" + n, L.getString("world" + n), 53, -36, true);
    }
    caption(menu.menuChooseWorld, "ButtonMenuChooseWorldBonusLevels", L.getString(bonusButtonKey(app)), 62, 0, true);
    caption(menu.menuAbout, "ButtonMenuAboutTarnwick", L.getString("tarnwick domain"), 5, -2, false);
    for (int k = 1; k <= 3; ++k) {
        std::string n = std::to_string(k);
        caption(menu.menuComics, "ButtonMenuComicsText" + n, L.getString("comicText" + n), 0, 0, false);
    }
    // Runs over the lines that exist, so an empty list is fine; i counts from 1 to match the text
    // keys.
    for (size_t i = 1; i <= menu.aboutText.size(); ++i) {
        auto& t = menu.aboutText[i - 1];
        t->setText(L.getString("credits text " + std::to_string(i)));
        fitText(*t, 14, {kCreditLineWidth, 0});
        float y = 68 + 16.0f * static_cast<float>(i) + 7.0f * static_cast<float>((i - 1) / 2) + (i == 13 ? 2 : 0);
        centredAt(t, 160, y);
        // The first line of each pair is white and the second black.
        t->color = i % 2 == 1 ? kWhite : eng::Color{0, 0, 0, 1};
    }
}

// The order of the tests matters: exact names come before the prefixes they share, or the bonus
// button would get the 90 points of a world button instead of its 164.
CaptionRoom captionRoom(const std::string& button) {
    auto starts = [&](const char* prefix) { return button.rfind(prefix, 0) == 0; };
    if (button == "ButtonMenuSettingsGooglePlus") return {80, 0};
    if (button == "ButtonMenuChooseWorldBonusLevels") return {164, 0};
    if (starts("ButtonMenuChooseWorld")) return {90, 0};
    if (button == "ButtonMenuAboutTarnwick") return {132, 0};
    if (button == "ButtonMenuChoosePrisonGameCenter") return {123, 0};
    if (starts("ButtonMenuChoosePrison")) return {};  // the level numbers
    if (starts("ButtonMenuComicsText")) return {0, 92};  // wrapped at 220 points; the plate is 100 high
    if (starts("ButtonMenuMain") || starts("ButtonMenuSettings")) return {140, 0};
    return {};
}

// Goes back to the base size first, so the result depends only on the present text and not on an
// earlier shrink.
void fitText(eng::Text& text, float baseSize, CaptionRoom room) {
    float size = baseSize;
    text.setFont(text.fontName(), size);
    // An empty text keeps the base size, as there is nothing to measure.
    if (text.text().empty()) return;
    // A zero width or height in the room switches that limit off. The text is measured again after
    // each step; from 16 there are at most eight steps, and at 8 points the loop ends even if the
    // text is still too large.
    while (size > kSmallestCaptionSize && ((room.width > 0 && text.width() > room.width) ||
                                           (room.height > 0 && text.height() > room.height))) {
        size -= 1;
        text.setFont(text.fontName(), size);
    }
}

void fitCaption(MenuScreen& screen, const std::string& button) {
    auto t = screen.buttonText.find(button);
    auto size = screen.captionSize.find(button);
    // A button without a caption or a recorded size is left as it is.
    if (t == screen.buttonText.end() || !t->second || size == screen.captionSize.end()) return;
    fitText(*t->second, size->second, captionRoom(button));
}

std::string bonusButtonKey(const App& app) {
    bool ruJa = languageIs(app, {"language_ru", "language_ja"});
    // The whole chain of conditions decides: rated, not on iOS, rating enabled in the config, and
    // Russian or Japanese. If one fails, the key is "bonus levels".
    return app.menu.appRated && app.platform != "IOS" && config::USER_CAN_RATE_APP && ruJa ? "world01 bonus"
                                                                                            : "bonus levels";
}

void refreshBonusLevelsCaption(App& app) {
    MenuScreen& screen = app.menu.menuChooseWorld;
    const std::string name = "ButtonMenuChooseWorldBonusLevels";
    auto b = screen.button(name);
    auto it = screen.buttonText.find(name);
    // Under any other key the caption is not touched, so calling this on every resume does no
    // harm.
    if (!b || it == screen.buttonText.end() || bonusButtonKey(app) != "world01 bonus") return;
    it->second->setText(app.localizer.getString("world01 bonus"));
    fitCaption(screen, name);
    // The offset of 62 has to match the one in setMenuTexts, or the caption would jump on resume.
    rightEdgeAt(it->second, b->x + 62, b->y);
}

void animateButtonPress(App& app, const eng::SpritePtr& button) {
    // Closes the gate, and attachScreenHandler then ignores new presses on every screen until the
    // delayed call opens it.
    app.menu.buttonAnimationIsOver = false;
    if (button) button->setFrame(2);
    // The weak pointer keeps the pending call from holding the sprite alive; the gate opens again
    // even when the button is gone by then.
    std::weak_ptr<eng::Sprite> weak = button;
    app.delayedCall(200, [&app, weak] {
        app.menu.buttonAnimationIsOver = true;
        if (auto b = weak.lock()) b->setFrame(1);
    });
}

void playLightningSound(App& app) {
    // The four arguments select the sound effect's own overload; this function takes only the app.
    halt::playLightningSound(app.engine().audio(), app.sounds, app.menu.sfxOn, app.engine().random());
}

void pressFeedback(App& app, const eng::SpritePtr& button, float fromX, float fromY, const eng::TouchEvent& touch) {
    animateButtonPress(app, button);
    newLightning(app.engine(), fromX, fromY, touch.x, touch.y);
    playLightningSound(app);
}

void standardShow(App& app, MenuScreen& screen, bool forward, const char* screenName, ScreenHandler handler,
                  double delayMs) {
    // Opened even when there is no layer, so an earlier press can't leave the gate shut.
    app.menu.buttonAnimationIsOver = true;
    if (!screen.layer) return;
    screen.layer->x = forward ? 320 : -320;
    screen.layer->alpha = 1;
    screen.layer->isVisible = true;
    screen.layer->toFront();
    // The callback keeps this address, so the screen must outlive the slide; the name is copied
    // into a string for the same reason.
    MenuScreen* s = &screen;
    std::string name = screenName;
    app.engine().tweenTo(screen.layer, {{eng::Prop::X, 0}},
                         {.timeMs = 600, .delayMs = delayMs, .easing = eng::Easing::OutQuad,
                          .onComplete = [&app, s, name, handler] {
                              // The handler is attached on arrival, 900 ms after the call with the
                              // default delay, so a screen still sliding in takes no presses.
                              attachScreenHandler(app, *s, handler);
                              app.menu.userIsViewing = name;
                          }});
}

void standardHide(App& app, MenuScreen& screen, bool forward) {
    // Detaching comes first, before the layer test, so the buttons stop reacting at once rather
    // than when the slide ends.
    detachScreenHandler(screen);
    // No screen counts as viewed from here until the next one arrives and sets its own name.
    app.menu.userIsViewing.reset();
    if (!screen.layer) return;
    screen.layer->alpha = 1;
    eng::GroupPtr layer = screen.layer;
    app.engine().tweenTo(layer, {{eng::Prop::X, forward ? -320.0f : 320.0f}},
                         {.timeMs = 600, .delayMs = 300, .easing = eng::Easing::OutQuad,
                          .onComplete = [layer] { layer->isVisible = false; }});
}

void attachScreenHandler(App& app, MenuScreen& screen, ScreenHandler handler) {
    for (auto& b : screen.buttons) {
        // The button stores this listener, so a strong pointer in it would make the button own
        // itself and never be freed.
        std::weak_ptr<eng::Sprite> weak = b;
        b->addTouchListener("menuTouchListener", [&app, handler, weak](const eng::TouchEvent& e) {
            // Only a touch that begins while the gate is open acts; every touch is consumed.
            auto button = weak.lock();
            if (e.phase == eng::TouchPhase::Began && app.menu.buttonAnimationIsOver && button) handler(app, button, e);
            return true;
        });
    }
}

void detachScreenHandler(MenuScreen& screen) {
    // The name must be the one used in attachScreenHandler, or the listener would stay.
    for (auto& b : screen.buttons) b->removeTouchListener("menuTouchListener");
}

int firstNumberIn(const std::string& name) {
    size_t i = 0;
    while (i < name.size() && !std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
    // A name without digits gives -1, which callers can tell from a real 0.
    if (i == name.size()) return -1;
    // Builds the number digit by digit, so leading zeros vanish: "07" gives 0, then 0 * 10 + 7 =
    // 7.
    int n = 0;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) n = n * 10 + (name[i++] - '0');
    return n;
}

}  // namespace halt
