// The settings menu: achievements, Google Play sign-in, sound, credits, a
// reset of the game and the language. Each store has its own scene variant;
// every button is found by its unique name, so a variant without a button
// simply never shows it.
#include "effects/audio_setup.hpp"
#include "engine/engine.hpp"
#include "main/menus/menu_screens.hpp"
#include "main/menus/menus.hpp"
#include "main/progress/progress.hpp"
#include "main/services/services.hpp"
#include "main/shell/app.hpp"

namespace halt {

namespace {

const eng::Color kWhite{1, 1, 1, 1};
const eng::Color kGreyed{128.0f / 255, 128.0f / 255, 128.0f / 255, 1};

// The caption of a settings button, or null where the variant lacks the button.
std::shared_ptr<eng::Text> captionOf(App& app, const std::string& button) {
    auto& texts = app.menu.menuSettings.buttonText;
    auto it = texts.find(button);
    return it == texts.end() ? nullptr : it->second;
}

// Sets a caption and puts its right edge `dx` right of the button's middle.
void setCaption(App& app, const std::string& button, const std::string& key, float dx) {
    auto b = app.menu.menuSettings.button(button);
    auto t = captionOf(app, button);
    if (!b || !t) return;
    t->setText(app.localizer.getString(key));
    t->anchorX = 1;
    t->anchorY = 0.5f;
    t->x = b->x + dx;
    t->y = b->y;
    fitCaption(app.menu.menuSettings, button);
}

// Asks Google Play whether the player is connected and shows the answer on
// the sign-in button (only the Google Play variant has one).
void refreshSignInCaption(App& app) {
    if (!app.menu.menuSettings.button("ButtonMenuSettingsGooglePlus")) return;
    refreshSignedInFromService(app);
    setCaption(app, "ButtonMenuSettingsGooglePlus", app.services.isSignedIn ? "log out" : "log in", 48);
}

void switchSoundButton(App& app) {
    MenuRecord& menu = app.menu;
    const bool soundOff = switchSound(app.engine(), app.sounds, menu.sfxOn, menu.musicOn,
                                      [&app](double ms, std::function<void()> fn) { app.delayedCall(ms, std::move(fn)); });
    app.saveSetting("soundOff", soundOff);
    setCaption(app, "ButtonMenuSettingsMusic", soundOff ? "sfx off" : "sfx on", 78);
}

// Signs out when connected (the achievements grey at once); otherwise asks for
// a sign-in, whose answer comes back through the services' sign-in listener.
void signInOrOutButton(App& app) {
    if (signInOrOut(app)) {
        setCaption(app, "ButtonMenuSettingsGooglePlus", "log in", 48);
        colourAchievementsButton(app);
    }
}

void switchToNextLanguage(App& app) {
    const std::string current = app.localizer.getCurrentLanguageName().value_or("");
    if (auto code = nextLanguageCode(current, app.platform)) {
        app.localizer.setCurrentLanguage("language_" + *code);
        app.setCorrectFont(*code);
        app.saveSetting("language", *code);
    }
    // A language outside the cycle stays, but its texts are built again all the same.
    createMenuTexts(app);
    setMenuTexts(app);
    updatePrisonButtons(app);
    colourAchievementsButton(app);
}

void menuSettingsTouchListener(App& app, const eng::SpritePtr& button, const eng::TouchEvent& touch) {
    const std::string& n = button->name;
    if (n == "ButtonMenuSettingsAchievements") {
        // Without a game service the button does nothing at all.
        if (!canShowAchievements(app)) return;
        pressFeedback(app, button, touch.x + 100, 0, touch);
        showAchievements(app);
    } else if (n == "ButtonMenuSettingsGooglePlus") {
        pressFeedback(app, button, touch.x + 30, 0, touch);
        signInOrOutButton(app);
    } else if (n == "ButtonMenuSettingsMusic") {
        // Switched off first, so the thunder is heard only when sound has just come on.
        switchSoundButton(app);
        pressFeedback(app, button, touch.x - 60, 0, touch);
    } else if (n == "ButtonMenuSettingsCredits") {
        hideMenuSettings(app, true);
        showMenuAbout(app, true);
        pressFeedback(app, button, touch.x - 30, 0, touch);
    } else if (n == "ButtonMenuSettingsReset") {
        // No question asked: the reset acts on the first press.
        resetGame(app);
        pressFeedback(app, button, touch.x - 80, 0, touch);
    } else if (n == "ButtonMenuSettingsLanguage") {
        switchToNextLanguage(app);
        pressFeedback(app, button, 319, 100, touch);
    } else if (n == "ButtonMenuSettingsBack") {
        showMenuMain(app, false);
        hideMenuSettings(app, false);
        pressFeedback(app, button, 0, 220, touch);
    }
}

}  // namespace

std::optional<std::string> nextLanguageCode(const std::string& currentLanguageName, const std::string& platform) {
    static const std::pair<const char*, const char*> cycle[] = {
        {"language_de", "en"}, {"language_en", "es"}, {"language_es", "fr"}, {"language_fr", "it"},
        {"language_it", "ja"}, {"language_ja", "ko"}, {"language_ko", "br"}, {"language_br", "pt"},
        {"language_pt", "zh"}, {"language_zh", "ru"}, {"language_ru", "th"}, {"language_th", "de"},
    };
    for (const auto& [from, to] : cycle) {
        if (currentLanguageName != from) continue;
        // The Fire store has no Korean.
        if (platform == "FIRE" && std::string(to) == "ko") return std::string("br");
        return std::string(to);
    }
    return std::nullopt;
}

void colourAchievementsButton(App& app) {
    const bool available = canShowAchievements(app);
    if (auto t = captionOf(app, "ButtonMenuSettingsAchievements")) t->color = available ? kWhite : kGreyed;
    if (auto& icon = app.menu.menuSettingsGP_Achievement) icon->setFrame(available ? 1 : 2);
}

void showMenuSettings(App& app, bool forward) {
    refreshSignInCaption(app);
    colourAchievementsButton(app);
    standardShow(app, app.menu.menuSettings, forward, "MENU_SETTINGS", menuSettingsTouchListener);
}

void hideMenuSettings(App& app, bool forward) { standardHide(app, app.menu.menuSettings, forward); }

}  // namespace halt
