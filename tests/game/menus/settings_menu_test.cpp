// The settings menu: sound, reset, the language cycle, the service buttons,
// and captions that fit their plates in every language.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "localisation/fonts.hpp"
#include "main/menus/menu_screens.hpp"
#include "main/menus/menus.hpp"
#include "tests/support/game_fixture.hpp"

using nlohmann::json;
using testsupport::Game;

namespace {

// Boots (with the stored settings given) and opens the settings menu.
bool toSettings(Game& g, const std::string& store = "none", const json& stored = json::object()) {
    if (!stored.empty()) g.docs.write("settings.json", stored.dump());
    g.start(store);
    g.run(R"([{"waitUntil": {"userIsViewing": "MENU_MAIN"}, "timeout": 5000}, {"tap": "ButtonMenuMainSettings"},
              {"waitUntil": {"userIsViewing": "MENU_SETTINGS"}, "timeout": 3000}])");
    return g.app().menu.menuSettings.loader != nullptr;
}

const json& caption(const json& dump, const std::string& button) { return dump["screen"][button + "Caption"]; }

size_t thundersPlayed(const json& dump) {
    size_t n = 0;
    for (auto& p : dump["audio"]["played"])
        if (p["file"].get<std::string>().rfind("SND_", 0) == 0) ++n;
    return n;
}

}  // namespace

TEST(SettingsMenu, LanguageCycleFollowsTheTableAndFireSkipsKorean) {
    const char* order[] = {"de", "en", "es", "fr", "it", "ja", "ko", "br", "pt", "zh", "ru", "th", "de"};
    for (int i = 0; i + 1 < 13; ++i) {
        const std::string from = std::string("language_") + order[i];
        EXPECT_EQ(halt::nextLanguageCode(from, "IOS"), order[i + 1]) << from;
        EXPECT_EQ(halt::nextLanguageCode(from, "ANDROID"), order[i + 1]) << from;
    }
    EXPECT_EQ(halt::nextLanguageCode("language_ja", "FIRE"), "br");
    EXPECT_EQ(halt::nextLanguageCode("language_ko", "FIRE"), "br");  // a Korean start on Fire still moves on
    EXPECT_EQ(halt::nextLanguageCode("language_nl", "IOS"), std::nullopt);
    EXPECT_EQ(halt::nextLanguageCode("", "IOS"), std::nullopt);
}

// From German, a full round of the language button on each store: after every
// press the captions, their font and the prison menu's numbers follow.
TEST(SettingsMenu, LanguageButtonWalksTheRoundOnEveryStore) {
    struct Round {
        const char* store;
        const char* platform;
        std::vector<std::string> codes;
    };
    const std::vector<std::string> all = {"en", "es", "fr", "it", "ja", "ko", "br", "pt", "zh", "ru", "th", "de"};
    std::vector<std::string> fire = all;
    fire.erase(fire.begin() + 5);  // no Korean
    for (const Round& r : {Round{"none", "IOS", all}, Round{"google", "ANDROID", all}, Round{"amazon", "FIRE", fire}}) {
        SCOPED_TRACE(r.store);
        Game g;
        if (!toSettings(g, r.store, {{"language", "de"}})) GTEST_SKIP() << "menu scenes not built";
        ASSERT_EQ(g.dump()["language"], "language_de");
        for (const std::string& code : r.codes) {
            SCOPED_TRACE(code);
            g.run(R"([{"tap": "ButtonMenuSettingsLanguage"}, {"wait": 250}])");
            const json d = g.dump();
            const auto& table = g.app().localizer.languages.at("language_" + code);
            const std::string font = setCorrectFont(code, r.platform);
            EXPECT_EQ(d["language"], "language_" + code);
            EXPECT_EQ(d["currentFont"], font);
            EXPECT_EQ(g.app().loadSetting("language"), code);
            EXPECT_EQ(caption(d, "ButtonMenuSettingsLanguage")["text"], table.at("language"));
            EXPECT_EQ(caption(d, "ButtonMenuSettingsLanguage")["font"], font);
            EXPECT_EQ(caption(d, "ButtonMenuSettingsCredits")["text"], table.at("credits"));
            // Hidden screens are rebuilt too: the main menu and the prison menu.
            auto& main = g.app().menu.menuMain.buttonText;
            EXPECT_EQ(main.at("ButtonMenuMainStart")->text(), table.at("play"));
            EXPECT_EQ(main.at("ButtonMenuMainStart")->fontName(), font);
            auto& prison = g.app().menu.menuChoosePrison;
            EXPECT_EQ(prison.buttonText.at("ButtonMenuChoosePrisonLevel01")->text(), "01");
            EXPECT_EQ(prison.buttonText.at("ButtonMenuChoosePrisonLevel01")->fontName(), font);
            EXPECT_EQ(prison.buttonTime.at("ButtonMenuChoosePrisonLevel01")->text(), "--:--");
        }
        EXPECT_EQ(g.dump()["language"], "language_de");
    }
}

TEST(SettingsMenu, ALanguageOutsideTheRoundStaysButItsTextsAreRebuilt) {
    Game g;
    if (!toSettings(g)) GTEST_SKIP() << "menu scenes not built";
    // A table of its own, reached only by a stored code.
    g.app().localizer.languages["language_nl"] = g.app().localizer.languages.at("language_en");
    g.app().localizer.languages["language_nl"]["credits"] = "Makers";
    ASSERT_TRUE(g.app().localizer.setCurrentLanguage("language_nl"));
    g.run(R"([{"tap": "ButtonMenuSettingsLanguage"}, {"wait": 250}])");
    EXPECT_EQ(g.dump()["language"], "language_nl");
    EXPECT_EQ(caption(g.dump(), "ButtonMenuSettingsCredits")["text"], "Makers");
    EXPECT_EQ(g.app().loadSetting("language"), "not set");
}

// Off pauses the music at once and plays no thunder; on resumes it and plays one.
TEST(SettingsMenu, SoundSwitchPausesAndResumesTheMusic) {
    Game g;
    if (!toSettings(g)) GTEST_SKIP() << "menu scenes not built";
    const json before = g.dump();
    ASSERT_TRUE(before["audio"]["channels"]["1"]["playing"].get<bool>());
    g.run(R"([{"tap": "ButtonMenuSettingsMusic"}])");
    json d = g.dump();
    EXPECT_TRUE(d["audio"]["channels"]["1"]["paused"].get<bool>());
    EXPECT_EQ(g.app().loadSetting("soundOff"), true);
    EXPECT_FALSE(g.app().menu.sfxOn);
    EXPECT_FALSE(g.app().menu.musicOn);
    EXPECT_EQ(caption(d, "ButtonMenuSettingsMusic")["text"], g.app().localizer.getString("sfx off"));
    EXPECT_EQ(thundersPlayed(d), thundersPlayed(before));
    EXPECT_EQ(g.app().menu.userIsViewing, "MENU_SETTINGS");
    g.run(R"([{"wait": 250}, {"tap": "ButtonMenuSettingsMusic"}])");
    d = g.dump();
    EXPECT_TRUE(d["audio"]["channels"]["1"]["playing"].get<bool>());
    EXPECT_EQ(g.app().loadSetting("soundOff"), false);
    EXPECT_EQ(caption(d, "ButtonMenuSettingsMusic")["text"], g.app().localizer.getString("sfx on"));
    EXPECT_EQ(thundersPlayed(d), thundersPlayed(before) + 1);
}

TEST(SettingsMenu, ResetActsOnTheFirstPress) {
    Game g;
    if (!toSettings(g, "none", {{"leveltime_1_1", 12}, {"world01HighestLevel", 3}, {"lastWorldPlayed", 2}}))
        GTEST_SKIP() << "menu scenes not built";
    g.run(R"([{"tap": "ButtonMenuSettingsReset"}])");
    EXPECT_EQ(g.app().loadSetting("leveltime_1_1"), -1);
    EXPECT_EQ(g.app().worlds[1].highestLevel, 25);
    EXPECT_EQ(g.app().worlds[3].highestLevel, 1);
    EXPECT_EQ(g.app().loadSetting("lastWorldPlayed"), 1);
    // No question asked; signed out, the service's achievements cannot be
    // reset, and the offline notice says so.
    const json alerts = g.dump()["alerts"];
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_FALSE(g.app().menu.buttonAnimationIsOver);  // the press feedback runs
}

TEST(SettingsMenu, CreditsAndBackLeadOnAndHome) {
    Game g;
    if (!toSettings(g)) GTEST_SKIP() << "menu scenes not built";
    g.run(R"([{"tap": "ButtonMenuSettingsCredits"}, {"waitUntil": {"userIsViewing": "MENU_ABOUT"}, "timeout": 3000},
              {"tap": "ButtonMenuAboutBack"}, {"waitUntil": {"userIsViewing": "MENU_SETTINGS"}, "timeout": 3000},
              {"tap": "ButtonMenuSettingsBack"}, {"waitUntil": {"userIsViewing": "MENU_MAIN"}, "timeout": 3000}])");
}

// Signed out: the achievements caption is grey (the icon greyed on Google
// Play) and a press does nothing, not even the feedback. Signed in: white,
// and the sign-in button signs out, greying it again at once.
TEST(SettingsMenu, ServiceButtonsFollowTheSignIn) {
    Game g;
    if (!toSettings(g, "google")) GTEST_SKIP() << "menu scenes not built";
    const auto& L = g.app().localizer;
    json d = g.dump();
    EXPECT_EQ(caption(d, "ButtonMenuSettingsAchievements")["color"], json::array({128, 128, 128}));
    EXPECT_EQ(d["screen"]["Normal_Button_Achievement"]["frame"], 2);
    EXPECT_EQ(caption(d, "ButtonMenuSettingsGooglePlus")["text"], L.getString("log in"));
    g.run(R"([{"tap": "ButtonMenuSettingsAchievements"}])");
    EXPECT_TRUE(g.app().menu.buttonAnimationIsOver);
    EXPECT_TRUE(g.dump()["services"]["views"].empty());

    // Signed in to the service: white, the icon lit, and the button signs out.
    Game in;
    in.options.service = "signed-in";
    ASSERT_TRUE(toSettings(in, "google"));
    d = in.dump();
    EXPECT_TRUE(in.app().services.isSignedIn);
    EXPECT_EQ(caption(d, "ButtonMenuSettingsAchievements")["color"], json::array({255, 255, 255}));
    EXPECT_EQ(d["screen"]["Normal_Button_Achievement"]["frame"], 1);
    EXPECT_EQ(caption(d, "ButtonMenuSettingsGooglePlus")["text"], L.getString("log out"));
    in.run(R"([{"tap": "ButtonMenuSettingsAchievements"}, {"wait": 250}])");
    EXPECT_EQ(in.dump()["services"]["views"], json::array({"showAchievements"}));
    in.run(R"([{"tap": "ButtonMenuSettingsGooglePlus"}])");
    d = in.dump();
    EXPECT_FALSE(in.app().services.isSignedIn);
    EXPECT_EQ(caption(d, "ButtonMenuSettingsGooglePlus")["text"], L.getString("log in"));
    EXPECT_EQ(caption(d, "ButtonMenuSettingsAchievements")["color"], json::array({128, 128, 128}));
    EXPECT_EQ(d["screen"]["Normal_Button_Achievement"]["frame"], 2);
    // Signed out, the button asks for a sign-in started by the player.
    in.run(R"([{"wait": 250}, {"tap": "ButtonMenuSettingsGooglePlus"}])");
    const json requests = in.dump()["services"]["requests"];
    EXPECT_EQ(requests.back()["what"], "login");
    EXPECT_EQ(requests.back()["arg"], "user");
}

// Every caption of every menu, in all twelve languages and on both settings
// variants with a caption room: drawn no wider than its plate's field and
// inside its button.
TEST(SettingsMenu, EveryCaptionFitsItsPlateInEveryLanguage) {
    for (const std::string store : {"none", "google"}) {
        Game g;
        g.start(store);
        g.run(R"([{"waitUntil": {"bootStage": 6}}])");
        if (!g.app().menu.menuSettings.loader) GTEST_SKIP() << "menu scenes not built";
        halt::App& app = g.app();
        for (const auto& lang : app.localizer.settings.languages) {
            SCOPED_TRACE(store + " " + lang);
            ASSERT_TRUE(app.localizer.setCurrentLanguage(lang));
            app.setCorrectFont(lang.substr(9));
            halt::createMenuTexts(app);
            halt::setMenuTexts(app);
            halt::updatePrisonButtons(app);
            halt::colourAchievementsButton(app);
            for (halt::MenuScreen* s : {&app.menu.menuMain, &app.menu.menuSettings, &app.menu.menuAbout,
                                        &app.menu.menuChooseWorld, &app.menu.menuChoosePrison, &app.menu.menuComics}) {
                for (const auto& [button, text] : s->buttonText) {
                    const halt::CaptionRoom room = halt::captionRoom(button);
                    if (room.width > 0) {
                        EXPECT_LE(text->width(), room.width) << button << ": " << text->text();
                    }
                    if (room.height > 0) {
                        EXPECT_LE(text->height(), room.height) << button << ": " << text->text();
                    }
                    EXPECT_GE(text->fontSize(), 10) << button << " shrank too far: " << text->text();
                    auto b = s->button(button);
                    ASSERT_TRUE(b);
                    float x0 = text->x - text->anchorX * text->width();
                    EXPECT_GE(x0, b->x - b->width() / 2) << button << ": " << text->text();
                    EXPECT_LE(x0 + text->width(), b->x + b->width() / 2) << button << ": " << text->text();
                }
            }
            for (const auto& line : app.menu.aboutText) EXPECT_LE(line->width(), 244) << line->text();
        }
    }
}
