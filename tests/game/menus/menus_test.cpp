/*
 * Runs the game through its menus with scripted taps, waits and keys, then checks the screen,
 * texts, settings and sounds that result. Each test owns its Game, puts stored settings in place
 * before start, and skips when the menu scenes did not load. Scripts are JSON step lists given to
 * run; results are read from the app's own objects or from a fresh dump. Steps wait for a screen
 * before tapping on it, because a screen that is still sliding in ignores taps.
 */
#include <gtest/gtest.h>

#include "main/gameplay/gameplay.hpp"
#include "main/menus/menu_screens.hpp"
#include "main/menus/menus.hpp"
#include "main/progress/settings.hpp"
#include "tests/support/game_fixture.hpp"

using nlohmann::json;
using testsupport::Game;

namespace {

// Finds a level's door by the first number in its button name, passing over the two buttons that
// are not doors. With no match it returns an empty string, so callers stay within levels 1 to 25.
std::string levelButtonName(Game& g, int number) {
    for (auto& b : g.app().menu.menuChoosePrison.buttons)
        if (b->name != "ButtonMenuChoosePrisonBack" && b->name != "ButtonMenuChoosePrisonGameCenter" &&
            halt::firstNumberIn(b->name) == number)
            return b->name;
    return "";
}

// Runs the boot to its last stage; answers whether the menu scenes loaded.
bool menusLoaded(Game& g) {
    g.run(R"([{"waitUntil": {"bootStage": 6}}])");
    // Two loaders stand for the whole set of menu scenes; callers skip their test when either is
    // missing.
    return g.app().menu.menuMain.loader && g.app().menu.menuChoosePrison.loader;
}

// From a fresh boot to the prison menu of a world.
void toPrisonMenu(Game& g, int world = 1) {
    g.run(R"([{"waitUntil": {"userIsViewing": "MENU_MAIN"}, "timeout": 5000}, {"tap": "ButtonMenuMainStart"},
              {"waitUntil": {"userIsViewing": "MENU_WORLD"}, "timeout": 3000}])");
    // The world number is joined to a literal 0, so world 2 taps ButtonMenuChooseWorld02. This
    // works for single-digit worlds only.
    g.run("[{\"tap\": \"ButtonMenuChooseWorld0" + std::to_string(world) +
          R"("}, {"waitUntil": {"userIsViewing": "MENU_PRISON"}, "timeout": 3000}])");
}

}  // namespace

TEST(Menus, MainMenuThenWorldsThenPrisonWithTheirTimings) {
    Game g;
    g.start();
    g.run(R"([{"waitUntil": {"bootStage": 6}}])");
    // Read before menusLoaded, so the measured time starts where stage 6 was first seen.
    double stage6 = g.engine().nowMs();
    if (!menusLoaded(g)) GTEST_SKIP() << "menu scenes not built";
    g.run(R"([{"waitUntil": {"userIsViewing": "MENU_MAIN"}, "timeout": 5000}])");
    // Engine time, not wall time: the main menu must appear 1280 to 1320 ms after stage 6.
    EXPECT_NEAR(g.engine().nowMs() - stage6, 1300, 20);
    g.run(R"([{"tap": "ButtonMenuMainStart"}])");
    double pressed = g.engine().nowMs();
    g.run(R"([{"waitUntil": {"userIsViewing": "MENU_WORLD"}, "timeout": 3000}])");
    EXPECT_NEAR(g.engine().nowMs() - pressed, 900, 40);
    // Unfinished worlds show no world time.
    auto& times = g.app().menu.menuChooseWorld.buttonTime;
    for (int w = 1; w <= 4; ++w) {
        const std::string button = "ButtonMenuChooseWorld0" + std::to_string(w);
        // Stops the test on a missing button, since indexing the map with an unknown key would add
        // an empty entry that the next line then dereferences.
        ASSERT_TRUE(times.count(button));
        EXPECT_EQ(times[button]->text(), "-:--:--");
    }
    g.run(R"([{"tap": "ButtonMenuChooseWorld01"}, {"waitUntil": {"userIsViewing": "MENU_PRISON"}, "timeout": 3000}])");
    EXPECT_EQ(g.app().currentWorld, 1);
    EXPECT_EQ(g.app().loadSetting("lastWorldPlayed"), 1);
}

// Each world's prison: its open levels bright with their times (or "--:--"
// before a solve), the others grey with "--:--" whatever the settings hold, and
// a locked door does nothing.
TEST(Menus, EachWorldsPrisonShowsItsOpenLevelsAndLocksTheRest) {
    struct Case {
        int world;
        std::string settings;
        int highest;
    };
    // World 2 has a stored time for level 9, beyond its highest level 7, which must stay hidden.
    // World 3 gets only world 1's progress, so it must still open just level 1. World 4 has all 25
    // levels open, which covers the case with no locked door.
    for (const Case& c : {Case{1, "", 1},
                          Case{2, R"({"world02HighestLevel": 7, "leveltime_2_3": 75, "leveltime_2_9": 50})", 7},
                          Case{3, R"({"world01HighestLevel": 9})", 1},
                          Case{4, R"({"world04HighestLevel": 25, "leveltime_4_25": 3723})", 25}}) {
        SCOPED_TRACE("world " + std::to_string(c.world));
        Game g;
        if (!c.settings.empty()) g.docs.write("settings.json", c.settings);
        g.start();
        // The skip leaves the whole test, so the remaining worlds are not tried either.
        if (!menusLoaded(g)) GTEST_SKIP() << "menu scenes not built";
        toPrisonMenu(g, c.world);
        ASSERT_EQ(g.app().currentWorld, c.world);
        auto& screen = g.app().menu.menuChoosePrison;
        for (int n = 1; n <= 25; ++n) {
            const std::string door = levelButtonName(g, n);
            ASSERT_FALSE(door.empty()) << n;
            // Room for two digits and the terminator, enough for 25.
            char number[4];
            std::snprintf(number, sizeof number, "%02d", n);
            EXPECT_EQ(screen.buttonText[door]->text(), number);
            const bool open = n <= c.highest;
            // Compares two truth values, so a bright locked door fails just as a grey open one
            // does.
            EXPECT_EQ(screen.buttonText[door]->color.r == 1.0f, open) << n;
            // A locked level expects the text for -1 and never looks at the store: world 2's level
            // 9 must not show its stored 50 seconds.
            const int time = open ? g.app().settingsStore.loadInt(halt::levelTimeKey(c.world, n)) : -1;
            EXPECT_EQ(screen.buttonTime[door]->text(), halt::formatTime(time, false)) << n;
        }
        if (c.world == 2) {
            // Pins one time as a literal, 75 seconds as 01:15, because the loop above takes its
            // expected text from formatTime itself.
            EXPECT_EQ(screen.buttonTime[levelButtonName(g, 3)]->text(), "01:15");
        }
        // A locked level does nothing.
        if (c.highest < 25) {
            g.run("[{\"tap\": \"" + levelButtonName(g, c.highest + 1) + "\"}, {\"wait\": 600}]");
            EXPECT_EQ(g.dump()["userIsViewing"], "MENU_PRISON");
        }
    }
}

TEST(Menus, LevelOneRunsTheComicThenTheLevelWithTheFirstTip) {
    Game g;
    g.start();
    if (!menusLoaded(g)) GTEST_SKIP() << "menu scenes not built";
    toPrisonMenu(g);
    g.run("[{\"tap\": \"" + levelButtonName(g, 1) + "\"}]");
    for (int k = 1; k <= 3; ++k) {
        std::string screen = "MENU_COMICS" + std::to_string(k);
        g.run("[{\"waitUntil\": {\"userIsViewing\": \"" + screen + "\"}, \"timeout\": 3000}, {\"tap\": \"ComicPanel" +
              std::to_string(k) + "\"}]");
    }
    g.run(R"([{"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 5000}])");
    EXPECT_EQ(g.dump()["level"]["name"], "Halt_Lvl_W01_001.plhs");
    // Must hold before the next line reads the first alert.
    ASSERT_EQ(g.dump()["alerts"].size(), 1u);
    EXPECT_EQ(g.dump()["alerts"][0]["title"], g.app().localizer.getString("Tip 1"));
}

// The way back from a panel used to keep "MENU_COMICS2" as the screen for
// 1.2 s, so a second back key started the prison menu's slide again.
TEST(Menus, BackOnAComicPanelShowsNoScreenUntilThePrisonMenuIsIn) {
    Game g;
    g.start("google");  // a device with a back key
    if (!menusLoaded(g)) GTEST_SKIP() << "menu scenes not built";
    toPrisonMenu(g);
    g.run("[{\"tap\": \"" + levelButtonName(g, 1) + "\"}]");
    g.run(R"([{"waitUntil": {"userIsViewing": "MENU_COMICS1"}, "timeout": 3000}, {"tap": "ComicPanel1"},
              {"waitUntil": {"userIsViewing": "MENU_COMICS2"}, "timeout": 3000}, {"key": "back"}, {"wait": 100}])");
    EXPECT_EQ(g.dump()["userIsViewing"], nullptr);
    // The second back key falls in the gap where no screen is current.
    g.run(R"([{"key": "back"}, {"wait": 100}])");
    EXPECT_EQ(g.dump()["userIsViewing"], nullptr);
    // The extra 1500 ms outlasts the slide, so a second one would have had time to disturb the
    // screen or the layer's position.
    g.run(R"([{"waitUntil": {"userIsViewing": "MENU_PRISON"}, "timeout": 3000}, {"wait": 1500}])");
    EXPECT_EQ(g.dump()["userIsViewing"], "MENU_PRISON");
    EXPECT_FLOAT_EQ(g.app().menu.menuChoosePrison.layer->x, 0);
}

TEST(Menus, ATapWithinTheFeedbackOrOnASlidingScreenDoesNothing) {
    Game g;
    g.start();
    if (!menusLoaded(g)) GTEST_SKIP() << "menu scenes not built";
    g.run(R"([{"waitUntil": {"userIsViewing": "MENU_MAIN"}, "timeout": 5000}, {"tap": "ButtonMenuMainStart"},
              {"wait": 100}])");
    EXPECT_FALSE(g.app().menu.buttonAnimationIsOver);
    // The world screen is still sliding in: its buttons do not react yet.
    g.run(R"([{"tap": "ButtonMenuChooseWorld01"}, {"wait": 1200}])");
    EXPECT_EQ(g.dump()["userIsViewing"], "MENU_WORLD");
    // Every press draws a bolt and plays a thunder (sound is on by default).
    size_t thunders = 0;
    // Kept in a variable because the loop below refers into it; a reference into a temporary dump
    // would dangle.
    const json d = g.dump();
    for (auto& p : d["audio"]["played"])
        if (p["file"].get<std::string>().rfind("SND_", 0) == 0) ++thunders;
    // Two taps but one sound: the ignored tap on the world button adds none.
    EXPECT_EQ(thunders, 1u) << g.dump()["audio"].dump();
    // The music plays on channel 1, looping.
    EXPECT_EQ(g.dump()["audio"]["channels"]["1"]["file"], "MUSIC_Theme75_Mastered_kl.mp3");
}

TEST(Menus, SolvingShowsTheRecordAndNextOpensTheNextLevel) {
    Game g;
    // Replaces level 1 with a level that reaches its solved end without any input, so the script
    // needs no taps during play.
    std::filesystem::copy_file(g.res.path() / "Levels" / "fall_on_spiral.plhs",
                               g.res.path() / "Levels" / "Halt_Lvl_W01_001.plhs",
                               std::filesystem::copy_options::overwrite_existing);
    g.docs.write("settings.json", R"({"tip1Shown": true, "tip2Shown": true})");
    g.start();
    if (!menusLoaded(g)) GTEST_SKIP() << "menu scenes not built";
    g.run(R"([{"startLevel": [1, 1]}, {"waitUntil": {"userIsViewing": "MENU_OVER"}, "timeout": 8000}])");
    auto& menu = g.app().menu;
    EXPECT_NE(menu.gameOverText->text().find(g.app().localizer.getString("new record!")), std::string::npos);
    EXPECT_NE(menu.gameOverText->text().find(" - "), std::string::npos);
    ASSERT_TRUE(menu.prisonStatsCup);
    EXPECT_TRUE(menu.prisonStatsCup->isVisible);
    // Solving level 1 opens level 2.
    EXPECT_EQ(g.app().worlds[1].highestLevel, 2);
    EXPECT_EQ(menu.nextButtonFace, 1);
    g.run(R"([{"tap": "Button_FF_up"}, {"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 5000}])");
    EXPECT_EQ(g.dump()["level"]["name"], "Halt_Lvl_W01_002.plhs");
    // Give up, then home: the prison menu shows level 1's new time.
    g.run(R"([{"tap": "gamePauseButton"}, {"wait": 500}, {"tap": "gameStopButton"},
              {"waitUntil": {"userIsViewing": "MENU_OVER"}, "timeout": 5000}, {"tap": "Button_Home_up"},
              {"waitUntil": {"userIsViewing": "MENU_PRISON"}, "timeout": 3000}])");
    auto& screen = g.app().menu.menuChoosePrison;
    EXPECT_NE(screen.buttonTime[levelButtonName(g, 1)]->text(), "--:--");
}

TEST(Menus, ALevelThatCannotBeLoadedLeavesTheLevelMenuWorking) {
    Game g;
    g.docs.write("settings.json", R"({"world02HighestLevel": 3})");
    g.start();
    if (!menusLoaded(g)) GTEST_SKIP() << "menu scenes not built";
    // Removed only after the boot, so the failure comes when the level is chosen.
    std::filesystem::remove(g.res.path() / "Levels" / "Halt_Lvl_W02_001.plhs");
    g.run(R"([{"waitUntil": {"userIsViewing": "MENU_MAIN"}, "timeout": 5000}, {"tap": "ButtonMenuMainStart"},
              {"waitUntil": {"userIsViewing": "MENU_WORLD"}}, {"tap": "ButtonMenuChooseWorld02"},
              {"waitUntil": {"userIsViewing": "MENU_PRISON"}}])");
    g.run("[{\"tap\": \"" + levelButtonName(g, 1) + "\"}, {\"wait\": 2600}]");
    EXPECT_TRUE(g.engine().console().contains("Level Halt_Lvl_W02_001.plhs refused"));
    // The waits are the check here: the prison menu must return and its back button must still
    // react.
    g.run(R"([{"waitUntil": {"userIsViewing": "MENU_PRISON"}, "timeout": 3000}, {"tap": "ButtonMenuChoosePrisonBack"},
              {"waitUntil": {"userIsViewing": "MENU_WORLD"}, "timeout": 3000}])");
}
