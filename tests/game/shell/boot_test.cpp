/*
 * Boots the game headless from a prepared documents folder and checks what each boot stage has
 * done by the time it is reached. A test may write settings.json first, then starts the session
 * and steps frames until the wanted stage. Results are read from the app's records in memory, from
 * the settings file, and from the stage, console or dump. The last two tests use a booted app to
 * check delayed calls and the reset of the game.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "main/progress/progress.hpp"
#include "main/shell/session.hpp"
#include "tests/support/temp_dir.hpp"

using nlohmann::json;
using testsupport::TempDir;

namespace {

// The folder exists before the session does, so a test can write settings before start. Being
// declared first, it is also destroyed after the session that uses it.
struct Boot {
    TempDir docs;
    std::unique_ptr<halt::Session> s;
    void start(const std::string& store = "none", const std::string& locale = "en_US",
               const std::string& device = "phone") {
        halt::LaunchOptions o;
        o.headless = true;
        o.store = store;
        o.locale = locale;
        o.device = device;
        o.documents = docs.str();
        o.resources = HALT_SOURCE_RESOURCES;
        std::string err;
        s = halt::Session::create(o, err);
        // ASSERT returns only from start, not from the test that called it, and it needs a
        // function returning void. That is why start gives nothing back.
        ASSERT_TRUE(s) << err;
        s->engine->console().setEcho(false);
    }
    halt::App& app() { return *s->app; }
    // Runs frames until the boot reaches `stage`; answers the time it started.
    double runToStage(int stage, double limitMs = 10000) {
        while (app().bootStage() < stage && s->engine->nowMs() < limitMs) s->engine->step();
        return s->engine->nowMs();
    }
    json settingsFile() { return json::parse(docs.read("settings.json")); }
};

}  // namespace

TEST(Boot, FreshInstallWritesOnlyTheBonusLevel) {
    Boot b;
    b.start();
    EXPECT_EQ(b.app().bootStage(), 1);  // stage 1 runs while the module loads
    b.runToStage(6);
    // The whole file is compared, so one more key written during the boot would fail the test.
    EXPECT_EQ(b.settingsFile(), json({{"highestBonusLevel", 26}}));
    EXPECT_EQ(b.app().currentWorld, 1);
    EXPECT_TRUE(b.app().menu.sfxOn);
    EXPECT_TRUE(b.app().menu.musicOn);
    EXPECT_TRUE(b.app().menu.buttonAnimationIsOver);
    for (int w = 1; w <= 4; ++w) EXPECT_EQ(b.app().worlds[w].highestLevel, 1);
}

TEST(Boot, BonusLevelsAreRecalculatedFromTheirTimes) {
    struct Case {
        json stored;
        int expected;
    };
    // With times on 26 or on 40, the result is one level past the highest timed one: 27, even
    // though 50 was stored, and 41. With no time, or with one on level 50, the stored 30 stays.
    for (const Case& c : {Case{{{"highestBonusLevel", 50}, {"leveltime_1_26", 40}}, 27},
                          Case{{{"highestBonusLevel", 30}}, 30},
                          Case{{{"highestBonusLevel", 30}, {"leveltime_1_50", 12}}, 30},
                          Case{{{"highestBonusLevel", 28}, {"leveltime_1_26", 5}, {"leveltime_1_40", 9}}, 41}}) {
        Boot b;
        b.docs.write("settings.json", c.stored.dump());
        b.start();
        b.runToStage(3);
        EXPECT_EQ(b.app().menu.highestBonusLevel, c.expected) << c.stored;
        // The new value must reach the file as well as the record, or the next start would read
        // the old one again.
        EXPECT_EQ(b.settingsFile()["highestBonusLevel"], c.expected) << c.stored;
    }
}

TEST(Boot, UndecodableSettingsBootWithDefaultsAndAreKeptAside) {
    Boot b;
    // The text is valid JSON but a list, not the object that settings need, so a successful parse
    // is not enough to accept it.
    b.docs.write("settings.json", "[1, 2, 3]");
    b.start();
    b.runToStage(6);
    EXPECT_EQ(b.settingsFile(), json({{"highestBonusLevel", 26}}));
    bool kept = false;
    for (auto& e : std::filesystem::directory_iterator(b.docs.path()))
        if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0)
            kept = b.docs.read(e.path().filename().string()) == "[1, 2, 3]";
    EXPECT_TRUE(kept);
    EXPECT_TRUE(b.s->engine->console().contains("settings.json"));
}

TEST(Boot, StoredProgressReachesTheRecords) {
    Boot b;
    // The single key soundOff silences both effects and music, and the two digits in a key such as
    // world02HighestLevel are the index into worlds. The records are filled by stage 2, while the
    // current world is checked once the boot has reached stage 6.
    b.docs.write("settings.json", json({{"soundOff", true},
                                        {"lastWorldPlayed", 3},
                                        {"world02HighestLevel", 7},
                                        {"world03FinishedInfoShown", true},
                                        {"appRated", true}})
                                      .dump());
    b.start();
    b.runToStage(2);
    EXPECT_FALSE(b.app().menu.sfxOn);
    EXPECT_FALSE(b.app().menu.musicOn);
    EXPECT_EQ(b.app().worlds[2].highestLevel, 7);
    EXPECT_TRUE(b.app().worlds[3].finishedInfoShown);
    EXPECT_TRUE(b.app().menu.appRated);
    b.runToStage(6);
    EXPECT_EQ(b.app().currentWorld, 3);
}

TEST(Boot, LanguageAndFontFollowLocaleAndStore) {
    struct Case {
        const char* store;
        const char* locale;
        const char* stored;  // the setting "language", or null for none
        const char* language;
        const char* font;
    };
    // The same language can need another font name on another store. The last case stores "ru"
    // under a German locale, and the stored choice wins.
    for (Case c : {Case{"none", "de_DE", nullptr, "language_de", "MostraNuova"},
                   Case{"none", "nl_NL", nullptr, "language_en", "MostraNuova"},  // no Dutch: the default
                   Case{"google", "de_DE", nullptr, "language_de", "mostra_nuova_regular"},
                   Case{"none", "pt_BR", nullptr, "language_br", "MostraNuova"},
                   Case{"none", "pt_PT", nullptr, "language_pt", "MostraNuova"},
                   Case{"none", "ja_JP", nullptr, "language_ja", "TTEditFont"},
                   Case{"google", "ja_JP", nullptr, "language_ja", "Halt1Jap"},
                   Case{"amazon", "ru_RU", nullptr, "language_ru", "PTN57F_0"},
                   Case{"none", "th_TH", nullptr, "language_th", "MostraNuova"},
                   Case{"none", "de_DE", "ru", "language_ru", "PT Sans Narrow"}}) {
        Boot b;
        if (c.stored) b.docs.write("settings.json", json({{"language", c.stored}}).dump());
        b.start(c.store, c.locale);
        // No frame has run yet, so language and font are settled while the session is being
        // created.
        json d = b.s->automation->dump();
        EXPECT_EQ(d["language"], c.language) << c.locale;
        EXPECT_EQ(d["currentFont"], c.font) << c.store << " " << c.locale;
        // A language picked from the locale is not saved: without a stored choice the setting
        // still reads "not set".
        EXPECT_EQ(b.app().loadSetting("language"), c.stored ? c.stored : "not set");
        // Every listed table is read: a start writes no "cannot read" line.
        for (const auto& line : d["console"]) EXPECT_EQ(line.get<std::string>().find("cannot read"), std::string::npos) << line;
    }
}

TEST(Boot, StageSixStartsAfterTheGapsOfThePlatform) {
    for (auto [store, expected] : {std::pair{"none", 1400.0}, std::pair{"google", 1400.0}, std::pair{"amazon", 2900.0}}) {
        Boot b;
        b.start(store);
        double at = b.runToStage(6);
        // Stages change only on frames, so the start may lie up to one frame from the nominal
        // time. The 1e-6 absorbs rounding. On amazon the gaps add up to 1500 ms more.
        EXPECT_NEAR(at, expected, 1000.0 / 60 + 1e-6) << store;
        // Turning store into a std::string makes this a comparison of text, not of pointers.
        EXPECT_EQ(b.s->engine->hasKeyListener("onKeyEvent"), std::string(store) != "none") << store;
        EXPECT_EQ(b.s->engine->audio().reservedChannels(), 2);
    }
}

TEST(Boot, LoadingBarGrowsAndIsRemovedBeforeTheMenus) {
    Boot b;
    b.start();
    auto& stage = b.s->engine->stage();
    ASSERT_NE(stage.findByName("Loading_bar_1"), nullptr);
    b.runToStage(2);
    // The third bar already exists at stage 2 but is hidden; later stages only make it visible.
    EXPECT_FALSE(stage.findByName("Loading_bar_3")->isVisible);
    b.runToStage(3);
    EXPECT_TRUE(stage.findByName("Loading_bar_3")->isVisible);
    b.runToStage(4);
    EXPECT_TRUE(stage.findByName("Loading_bar_4")->isVisible);
    // The bar's size is read before stage 5, because by then all four bars are gone from the stage
    // and can no longer be found.
    auto* bar4 = stage.findByName("Loading_bar_4");
    EXPECT_FLOAT_EQ(bar4->width(), 128);
    EXPECT_FLOAT_EQ(bar4->height(), 32);
    b.runToStage(5);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(stage.findByName("Loading_bar_" + std::to_string(n)), nullptr);
}

TEST(Boot, TabletTest) {
    struct Case {
        const char* store;
        const char* device;
        bool tablet;
    };
    for (Case c : {Case{"none", "tablet", true}, Case{"none", "phone", false}, Case{"google", "tablet", true},
                   Case{"google", "phone", false}}) {
        Boot b;
        b.start(c.store, "en_US", c.device);
        b.runToStage(6);
        EXPECT_EQ(b.app().isTablet, c.tablet) << c.store << " " << c.device;
        EXPECT_FLOAT_EQ(b.app().GUIScale, c.tablet ? 0.66f : 1.0f);
    }
}

TEST(DelayedCall, ANumberInThirdPlaceIsAlwaysARepeatCount) {
    Boot b;
    b.start();
    int five = 0, withArg = 0, endless = 0;
    bool got = false;
    std::string carried;
    // 5 is a number, so it sets the repeats and the callback gets an empty value. In the next call
    // true is not a number: it is handed to the callback, which runs once.
    b.app().delayedCall(1, [&](const std::any& a) {
        ++five;
        EXPECT_FALSE(a.has_value());
    }, 5);
    b.app().delayedCall(1, [&](const std::any& a) {
        ++withArg;
        got = std::any_cast<bool>(a);
    }, true);
    // A count of 0 repeats without end, and the argument then comes fourth. The any_cast throws if
    // the value arrives as another type than std::string.
    eng::TimerId id = b.app().delayedCall(10, [&](const std::any& a) {
        ++endless;
        carried = std::any_cast<std::string>(a);
    }, 0, std::string("field"));
    // A frame of 16.67 ms is longer than both delays, 1 and 10 ms, yet a timer fires at most once
    // a frame: 20 steps give 20 endless calls, not more.
    for (int i = 0; i < 20; ++i) b.s->engine->step();
    EXPECT_EQ(five, 5);
    EXPECT_EQ(withArg, 1);
    EXPECT_TRUE(got);
    EXPECT_EQ(endless, 20);
    EXPECT_EQ(carried, "field");
    // Cancelling succeeds because the timer is still running after its 20 calls.
    EXPECT_TRUE(b.s->engine->timers().cancel(id));
}

TEST(ResetGame, OpensTwoWorldsAndEveryBonusLevel) {
    Boot b;
    // The three values are seeded so that the reset has something to act on: the time becomes -1
    // and escapedin2sec false, while world03finished stays true.
    b.docs.write("settings.json", json({{"leveltime_2_4", 671}, {"world03finished", true}, {"escapedin2sec", true}}).dump());
    b.start();
    b.runToStage(6);
    halt::resetGame(b.app());
    // The file is read straight after the reset with no frame between, so the reset itself writes
    // it. The records in memory are checked too, since both must agree.
    json f = b.settingsFile();
    EXPECT_EQ(f["leveltime_2_4"], -1);
    EXPECT_EQ(f["world01HighestLevel"], 25);
    EXPECT_EQ(f["world03HighestLevel"], 1);
    EXPECT_EQ(f["highestBonusLevel"], 50);
    EXPECT_EQ(f["world03finished"], true);
    EXPECT_EQ(f["escapedin2sec"], false);
    EXPECT_EQ(b.app().worlds[2].highestLevel, 25);
    EXPECT_EQ(b.app().worlds[4].highestLevel, 1);
    EXPECT_EQ(b.app().menu.highestBonusLevel, 50);
    // Signed out, the service is not asked; the offline alert says so.
    EXPECT_NE(b.app().services.requests().back().what, "resetAchievements");
    ASSERT_FALSE(b.app().alertsDump().empty());
    EXPECT_EQ(b.app().alertsDump()[0]["title"], "Game Center offline");
}
