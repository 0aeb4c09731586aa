// A world played from a fresh install through the menus, the way a player goes:
// the main menu, world selection, the world's prison, the door of the highest
// open level, the level played by its stored solution, the results screen's next
// button to the next level, and after the last level the world's completion
// alert, its world time sent from the prison's game-service button, and that
// time on world selection.
//
// One case per world whose 25 level files and stored solutions are all in the
// tree, so a world plays here as soon as it ships. Every world's prison is open
// on a fresh install (only its levels open one by one), so each case starts on
// an empty documents folder. Worlds 2 to 4 also take the same road now on a
// fixture world of cells that solve themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "main/gameplay/gameplay.hpp"
#include "main/level/level.hpp"
#include "main/menus/menu_screens.hpp"
#include "main/progress/progress.hpp"
#include "main/progress/settings.hpp"
#include "main/services/local_profile.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/shipped_levels.hpp"

using nlohmann::json;
using testsupport::Game;
namespace fs = std::filesystem;

// Its own namespace: test files share one scope in the unity build.
namespace world_playthrough {

constexpr int kLevels = 25;

const fs::path kSolutions = fs::path(HALT_SOURCE_RESOURCES).parent_path() / "solutions";

std::string levelStem(int world, int n) { return testsupport::ShippedLevel{world, n}.file(); }

std::string prisonDoor(int n) {
    char name[40];
    std::snprintf(name, sizeof name, "ButtonMenuChoosePrisonLevel%02d", n);
    return name;
}

std::string worldButton(int world) { return "ButtonMenuChooseWorld0" + std::to_string(world); }

std::string tap(const std::string& name) { return json::array({{{"tap", name}}}).dump(); }

std::string waitFor(const std::string& screen, int ms) {
    return json::array({{{"waitUntil", {{"userIsViewing", screen}}}, {"timeout", ms}}}).dump();
}

std::string screenOf(Game& g) { return g.app().menu.userIsViewing.value_or(""); }

// The play part of a stored solution: its steps after the level start, the wait
// for the level screen and the tip's answer, which the road through the menus
// takes itself.
json playPart(const json& solution) {
    json part = json::array();
    bool leading = true;
    for (const json& step : solution) {
        if (leading && (step.contains("startLevel") || step.contains("answer") ||
                        (step.contains("waitUntil") && step["waitUntil"].contains("userIsViewing"))))
            continue;
        leading = false;
        part.push_back(step);
    }
    return part;
}

// From the door's press to the level in play: the comic of world 1's first
// level is clicked through as a player does.
void untilTheLevelPlays(Game& g) {
    for (int frame = 0; frame < 60 * 15 && screenOf(g) != "GAME_SCREEN"; ++frame) {
        const std::string s = screenOf(g);
        if (s.rfind("MENU_COMICS", 0) == 0) g.run(tap("ComicPanel" + s.substr(11)));
        else g.frames(1);
    }
    ASSERT_EQ(screenOf(g), "GAME_SCREEN");
}

// Answers every open dialog with its first button ("OK", "no thanks"), as a
// player who reads and goes on; answers their titles.
std::vector<std::string> answerDialogs(Game& g) {
    std::vector<std::string> titles;
    while (!g.app().menu.userIsViewingAlert.empty()) {
        titles.push_back(g.app().alertsDump()[0]["title"]);
        if (g.run(R"([{"answer": 1}])") != 0) break;
    }
    return titles;
}

// Plays world `world` from a fresh boot to its world time, each level by the
// script `play(n)` gives (it ends once the level is solved).
void playWorldThroughTheMenus(Game& g, int world, const std::function<json(int)>& play,
                              const std::string& store = "none") {
    // Signed in as the local player, whose leaderboards are kept beside the settings.
    g.options.service = "local";
    g.start(store);
    const std::string completion =
        g.app().localizer.getString("WORLD 0") + std::to_string(world) + g.app().localizer.getString(": all levels solved!");
    g.run(waitFor("MENU_MAIN", 8000));
    g.run(tap("ButtonMenuMainStart"));
    g.run(waitFor("MENU_WORLD", 3000));
    auto& worldTimes = g.app().menu.menuChooseWorld.buttonTime;
    ASSERT_TRUE(worldTimes.count(worldButton(world)));
    EXPECT_EQ(worldTimes[worldButton(world)]->text(), "-:--:--");
    g.run(tap(worldButton(world)));
    g.run(waitFor("MENU_PRISON", 3000));
    ASSERT_EQ(g.app().currentWorld, world);
    EXPECT_EQ(g.app().loadSetting("lastWorldPlayed"), world);
    auto& prison = g.app().menu.menuChoosePrison;
    ASSERT_TRUE(prison.button(prisonDoor(1)));
    EXPECT_EQ(g.app().worlds[static_cast<size_t>(world)].highestLevel, 1);
    // The highest open level's door.
    g.run(tap(prisonDoor(g.app().worlds[static_cast<size_t>(world)].highestLevel)));
    untilTheLevelPlays(g);
    if (::testing::Test::HasFatalFailure()) return;

    for (int n = 1; n <= kLevels; ++n) {
        SCOPED_TRACE(levelStem(world, n));
        ASSERT_EQ(screenOf(g), "GAME_SCREEN");
        ASSERT_EQ(g.app().menu.loadedLevelName, levelStem(world, n) + ".plhs");
        answerDialogs(g);  // a tip of world 1
        ASSERT_EQ(g.run(play(n).dump()), 0) << "the level was not solved";
        g.run(waitFor("MENU_OVER", 10000));
        ASSERT_EQ(screenOf(g), "MENU_OVER");
        const halt::MenuRecord& m = g.app().menu;
        EXPECT_TRUE(m.levelSolved);
        EXPECT_EQ(m.levelTries, 0) << "the prisoner was lost on the way";
        // A first solve is a record, and it opens the next level.
        EXPECT_EQ(g.app().loadSetting(halt::levelTimeKey(world, n)), m.levelPlayingTimeSec);
        EXPECT_EQ(g.app().worlds[static_cast<size_t>(world)].highestLevel, std::min(n + 1, kLevels));
        const std::vector<std::string> titles = answerDialogs(g);
        const long completions = std::count(titles.begin(), titles.end(), completion);
        EXPECT_EQ(completions, n == kLevels ? 1 : 0) << "dialogs: " << json(titles).dump();
        // The rate prompt comes once a world, after its own level.
        const int rateLevel = world == 1 ? 17 : world == 2 ? 13 : 5;
        const long prompts = std::count(titles.begin(), titles.end(), g.app().localizer.getString("App Store"));
        EXPECT_EQ(prompts, n == rateLevel ? 1 : 0) << "dialogs: " << json(titles).dump();
        EXPECT_EQ(g.app().worlds[static_cast<size_t>(world)].finishedInfoShown, n == kLevels);
        if (n == kLevels) {
            EXPECT_EQ(m.nextButtonFace, 3);  // no next level
            break;
        }
        ASSERT_EQ(m.nextButtonFace, 1);
        g.run(tap("Button_FF_up"));
        g.run(waitFor("GAME_SCREEN", 10000));
    }
    EXPECT_EQ(g.app().loadSetting(halt::worldFinishedInfoShownKey(world)), true);
    // The completion alert's "OK" awarded the world's achievement.
    g.frames(eng::GameService::kAnswerFrames);
    EXPECT_TRUE(g.app().settingsStore.loadBool(halt::worldFinishedKey(world)));

    // Home: the prison shows every level open with its time.
    g.run(tap("Button_Home_up"));
    g.run(waitFor("MENU_PRISON", 3000));
    const json settings = json::parse(g.docs.read("settings.json"));
    int sum = 0;
    for (int n = 1; n <= kLevels; ++n) {
        const int t = settings.value(halt::levelTimeKey(world, n), -1);
        ASSERT_GE(t, 0) << levelStem(world, n) << " has no time in the settings file";
        sum += t;
        EXPECT_EQ(prison.buttonText[prisonDoor(n)]->text(), levelStem(world, n).substr(14));
        EXPECT_FLOAT_EQ(prison.buttonText[prisonDoor(n)]->color.r, 1) << n << " shows locked";
        EXPECT_EQ(prison.buttonTime[prisonDoor(n)]->text(), halt::formatTime(t, false)) << n;
    }
    // The prison's game-service button sends that sum to the world's leaderboard.
    // Each service has its own name for the board; Google Play counts milliseconds.
    g.run(tap("ButtonMenuChoosePrisonGameCenter"));
    g.frames(eng::GameService::kAnswerFrames);
    answerDialogs(g);  // "High Score Reported!"
    if (g.app().services.openView) g.run(tap("ServiceViewClose"));  // GameCircle shows the board itself
    const json profile = json::parse(g.docs.read(halt::LocalProfile::kFileName), nullptr, false);
    const std::string boardName = store == "google"   ? halt::config::googlePlayLeaderboard(world)
                                  : store == "amazon" ? halt::config::gameCircleLeaderboard(world)
                                                      : halt::config::gameCenterLeaderboard(world);
    const json& board = profile["boards"][boardName];
    ASSERT_TRUE(board.is_array() && board.size() == 1) << profile.dump();
    EXPECT_EQ(board[0]["value"], store == "google" ? sum * 1000 : sum);
    // Back to world selection once the press is over: the world time is the sum
    // of the level times.
    g.run(R"([{"waitUntil": {"menu.buttonAnimationIsOver": true}}])");
    g.run(tap("ButtonMenuChoosePrisonBack"));
    g.run(waitFor("MENU_WORLD", 3000));
    EXPECT_EQ(halt::worldTime(g.app(), world), sum);
    EXPECT_EQ(worldTimes[worldButton(world)]->text(), halt::formatTime(sum, true));
    for (int w = 1; w <= 4; ++w) {
        if (w == world) continue;
        EXPECT_EQ(worldTimes[worldButton(w)]->text(), "-:--:--") << "world " << w;
    }
}

std::string worldCaseName(const ::testing::TestParamInfo<int>& info) { return "World" + std::to_string(info.param); }

// What of levels `first` to `last` of world `world` is missing for a
// play-through: level files and stored solutions.
std::vector<std::string> missingFor(int world, int first = 1, int last = kLevels) {
    std::vector<std::string> missing;
    for (int n = first; n <= last; ++n) {
        const std::string stem = levelStem(world, n);
        if (!fs::exists(fs::path(HALT_SOURCE_RESOURCES) / "Levels" / (stem + ".plhs"))) missing.push_back(stem + ".plhs");
        if (!fs::exists(kSolutions / (stem + ".json"))) missing.push_back("solutions/" + stem + ".json");
    }
    return missing;
}

json storedSolution(int world, int n) {
    std::ifstream in(kSolutions / (levelStem(world, n) + ".json"));
    json script = json::parse(in, nullptr, false);
    EXPECT_TRUE(script.is_array()) << levelStem(world, n) << ": the stored solution is not a script";
    return script.is_array() ? playPart(script) : json::array();
}

class ShippedWorld : public ::testing::TestWithParam<int> {};

TEST_P(ShippedWorld, PlaysThroughTheMenusFromAFreshInstallToItsWorldTime) {
    const int world = GetParam();
    const std::vector<std::string> missing = missingFor(world);
    if (missing.size() == 2 * kLevels) GTEST_SKIP() << "world " << world << " has no levels yet";
    if (!missing.empty())
        GTEST_SKIP() << "world " << world << " is not complete yet: " << missing.size() << " files missing, first "
                     << missing.front();
    Game g;
    playWorldThroughTheMenus(g, world, [world](int n) { return storedSolution(world, n); });
}

INSTANTIATE_TEST_SUITE_P(Worlds, ShippedWorld, ::testing::Values(1, 2, 3, 4), worldCaseName);

// Worlds 2 to 4 before their levels exist, each on another store's build, every
// cell a fixture cell (below).
struct FixtureCase {
    int world;
    const char* store;
};
void PrintTo(const FixtureCase& c, std::ostream* os) { *os << "world " << c.world << " on " << c.store; }

class FixtureWorld : public ::testing::TestWithParam<FixtureCase> {};

// Levels `first` to `last` of `world` as the test level whose prisoner falls
// onto the spiral, with one halt granted.
void writeFixtureCells(Game& g, int world, int first, int last) {
    json cell = json::parse(std::ifstream(g.res.path() / "Levels" / "fall_on_spiral.plhs"));
    for (auto& layer : cell["layers"])
        for (auto& o : layer["objects"])
            if (o.contains("custom") && o["custom"]["values"].contains("paramNoOfHalts"))
                o["custom"]["values"]["paramNoOfHalts"] = 1;
    for (int n = first; n <= last; ++n) g.res.write("Levels/" + levelStem(world, n) + ".plhs", cell.dump());
}

// A fixture cell's play: level n holds the prisoner in mid-air for n % 4
// seconds, so the level times differ.
json fixturePlay(int n) {
    const json halt = {{"tap", "myAnimatedHaltButtonTouchCircle"}};
    return json::array({halt, {{"wait", n % 4 * 1000}}, halt,
                        {{"waitUntil", {{"menu.levelSolved", true}}}, {"timeout", 10000}}});
}

TEST_P(FixtureWorld, PlaysThroughTheMenusFromAFreshInstallToItsWorldTime) {
    const int world = GetParam().world;
    Game g;
    writeFixtureCells(g, world, 1, kLevels);
    playWorldThroughTheMenus(g, world, fixturePlay, GetParam().store);
}

INSTANTIATE_TEST_SUITE_P(Worlds, FixtureWorld,
                         ::testing::Values(FixtureCase{2, "google"}, FixtureCase{3, "amazon"}, FixtureCase{4, "none"}),
                         [](const ::testing::TestParamInfo<FixtureCase>& c) {
                             return "World" + std::to_string(c.param.world) + "_" + c.param.store;
                         });

// The bonus levels (world 1's 26 to 50), played from a fresh install: world
// selection's bonus button, the bonus prison's first door, then each level by
// `play(n)` and the results screen's next button, every solve opening the next
// level; after 50 no next level. The prison then shows all 25 with their times,
// and a restart on the same documents, with the stored highest bonus level
// lost, counts it again from the stored times.
void playBonusThroughTheMenus(Game& g, const std::function<json(int)>& play, const std::string& store) {
    constexpr int kFirst = 26, kLast = 50;
    g.start(store);
    g.run(waitFor("MENU_MAIN", 8000));
    g.run(tap("ButtonMenuMainStart"));
    g.run(waitFor("MENU_WORLD", 3000));
    EXPECT_EQ(g.app().menu.highestBonusLevel, kFirst);
    g.run(tap("ButtonMenuChooseWorldBonusLevels"));
    g.run(waitFor("MENU_PRISON", 3000));
    ASSERT_TRUE(g.app().menu.playBonusLevelsNow);
    g.run(tap(prisonDoor(1)));
    untilTheLevelPlays(g);
    if (::testing::Test::HasFatalFailure()) return;
    for (int n = kFirst; n <= kLast; ++n) {
        SCOPED_TRACE(levelStem(1, n));
        ASSERT_EQ(g.app().menu.loadedLevelName, levelStem(1, n) + ".plhs");
        EXPECT_TRUE(g.app().menu.userIsViewingAlert.empty()) << "the bonus levels have no tips";
        ASSERT_EQ(g.run(play(n).dump()), 0) << "the level was not solved";
        g.run(waitFor("MENU_OVER", 10000));
        ASSERT_EQ(screenOf(g), "MENU_OVER");
        const halt::MenuRecord& m = g.app().menu;
        EXPECT_EQ(m.levelTries, 0) << "the prisoner was lost on the way";
        EXPECT_EQ(g.app().loadSetting(halt::levelTimeKey(1, n)), m.levelPlayingTimeSec);
        EXPECT_EQ(m.highestBonusLevel, std::min(n + 1, kLast));
        EXPECT_EQ(g.app().loadSetting("highestBonusLevel"), std::min(n + 1, kLast));
        answerDialogs(g);
        if (n == kLast) {
            EXPECT_EQ(m.nextButtonFace, 3);  // no next level
            break;
        }
        ASSERT_EQ(m.nextButtonFace, 1);
        g.run(tap("Button_FF_up"));
        g.run(waitFor("GAME_SCREEN", 10000));
    }
    g.run(tap("Button_Home_up"));
    g.run(waitFor("MENU_PRISON", 3000));
    ASSERT_TRUE(g.app().menu.playBonusLevelsNow);
    const json settings = json::parse(g.docs.read("settings.json"));
    auto& prison = g.app().menu.menuChoosePrison;
    for (int n = kFirst; n <= kLast; ++n) {
        const int t = settings.value(halt::levelTimeKey(1, n), -1);
        ASSERT_GE(t, 0) << levelStem(1, n) << " has no time in the settings file";
        EXPECT_EQ(prison.buttonTime[prisonDoor(n - 25)]->text(), halt::formatTime(t, false)) << n;
    }

    // The stored highest bonus level lost (an old settings file), the times kept.
    json lost = settings;
    lost["highestBonusLevel"] = kFirst;
    g.s.reset();
    g.docs.write("settings.json", lost.dump());
    g.start(store);
    g.run(R"([{"waitUntil": {"bootStage": 6}}])");
    EXPECT_EQ(g.app().menu.highestBonusLevel, kLast);
    EXPECT_EQ(g.app().loadSetting("highestBonusLevel"), kLast);
}

// Every bonus level a fixture cell that solves itself.
TEST(FixtureBonus, PlayedInOrderThroughTheMenusEachOpensTheNextAndARestartCountsThemAgain) {
    Game g;
    writeFixtureCells(g, 1, 26, 50);
    playBonusThroughTheMenus(g, fixturePlay, "google");
}

// The shipped bonus levels with their stored solutions, once all 25 are in.
TEST(ShippedBonus, PlayedInOrderThroughTheMenusEachOpensTheNextAndARestartCountsThemAgain) {
    const std::vector<std::string> missing = missingFor(1, 26, 50);
    if (!missing.empty())
        GTEST_SKIP() << "the bonus levels are not complete yet: " << missing.size() << " files missing, first "
                     << missing.front();
    Game g;
    playBonusThroughTheMenus(g, [](int n) { return storedSolution(1, n); }, "google");
}

}  // namespace world_playthrough
