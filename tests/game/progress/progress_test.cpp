/*
 * Boots a complete game for each case from settings text written beforehand, then calls the
 * progress functions directly on the app. Results are read back in two places, the worlds and menu
 * held in memory and the settings store, because an unlock has to reach both. The settings must
 * lie in the documents folder before the start, since boot takes the highest open levels from
 * them.
 */
#include <gtest/gtest.h>

#include "main/progress/progress.hpp"
#include "main/progress/settings.hpp"
#include "tests/support/game_fixture.hpp"

using testsupport::Game;

namespace {
// Returns once boot stage 6 is reached. With empty text no file is written, so the game starts as
// on a first run.
void booted(Game& g, const std::string& settings = "") {
    if (!settings.empty()) g.docs.write("settings.json", settings);
    g.start();
    g.run(R"([{"waitUntil": {"bootStage": 6}}])");
}
}  // namespace

TEST(Progress, OpenLevels) {
    Game g;
    booted(g, R"({"world02HighestLevel": 7, "highestBonusLevel": 30})");
    EXPECT_TRUE(halt::isLevelOpen(g.app(), 1, 1, false));
    // World 1 has no stored key here, so its default of 1 applies and level 2 stays closed.
    EXPECT_FALSE(halt::isLevelOpen(g.app(), 1, 2, false));
    EXPECT_TRUE(halt::isLevelOpen(g.app(), 2, 7, false));
    EXPECT_FALSE(halt::isLevelOpen(g.app(), 2, 8, false));
    EXPECT_TRUE(halt::isLevelOpen(g.app(), 1, 30, true));
    EXPECT_FALSE(halt::isLevelOpen(g.app(), 1, 31, true));
    // Bonus levels start at 26, so 25 is refused although it lies below the highest, 30.
    EXPECT_FALSE(halt::isLevelOpen(g.app(), 1, 25, true));
}

TEST(Progress, UnlockingOnlyBySolvingTheHighestOpenLevelBelowTheLast) {
    struct Case {
        int highest, level;
        bool solved;
        int after;
    };
    // Solving level 3 with 3 open gives 4; solving 2, or leaving 3 unsolved, changes nothing; 25
    // is a world's last level and stays.
    for (Case c : {Case{3, 3, true, 4}, Case{3, 2, true, 3}, Case{3, 3, false, 3}, Case{25, 25, true, 25}}) {
        Game g;
        booted(g, "{\"world01HighestLevel\": " + std::to_string(c.highest) + "}");
        g.app().menu.loadedLevelNumber = c.level;
        g.app().menu.levelSolved = c.solved;
        halt::applyUnlockingRule(g.app());
        EXPECT_EQ(g.app().worlds[1].highestLevel, c.after) << c.level;
        EXPECT_EQ(g.app().loadSetting("world01HighestLevel"), c.after);
    }
    Game g;
    booted(g, R"({"highestBonusLevel": 50})");
    g.app().menu.playBonusLevelsNow = true;
    g.app().menu.loadedLevelNumber = 50;
    g.app().menu.levelSolved = true;
    halt::applyUnlockingRule(g.app());
    EXPECT_EQ(g.app().menu.highestBonusLevel, 50);
}

TEST(Progress, SkippingOpensTheNextAndRecordsElevenElevenWhichAnySolveBeats) {
    Game g;
    booted(g, R"({"world03HighestLevel": 6})");
    g.app().currentWorld = 3;
    g.app().menu.loadedLevelNumber = 6;
    halt::skipLevel(g.app());
    EXPECT_EQ(g.app().worlds[3].highestLevel, 7);
    // 671 seconds is 11:11, that is 11 * 60 + 11.
    EXPECT_EQ(g.app().loadSetting("leveltime_3_6"), 671);
    g.app().menu.levelSolved = true;
    EXPECT_FALSE(halt::recordBestTime(g.app(), 700));
    EXPECT_TRUE(halt::recordBestTime(g.app(), 670));
    EXPECT_EQ(g.app().loadSetting("leveltime_3_6"), 670);
    // Equalling the best time is no record.
    EXPECT_FALSE(halt::recordBestTime(g.app(), 670));
    g.app().menu.levelSolved = false;
    EXPECT_FALSE(halt::recordBestTime(g.app(), 1));
}

TEST(Progress, WorldTimeOnlyForFinishedWorldsCountingSkippedLevels) {
    std::string times = "{\"world02HighestLevel\": 25";
    for (int n = 1; n <= 24; ++n) times += ", \"leveltime_2_" + std::to_string(n) + "\": " + (n == 5 ? "671" : "10");
    Game unfinished;
    booted(unfinished, times + "}");
    EXPECT_FALSE(halt::isWorldFinished(unfinished.app(), 2));
    EXPECT_FALSE(halt::worldTime(unfinished.app(), 2).has_value());
    Game finished;
    booted(finished, times + ", \"leveltime_2_25\": 30}");
    EXPECT_TRUE(halt::isWorldFinished(finished.app(), 2));
    // Levels 1 to 24 give 23 tens and one 671, level 25 gives 30: 931 in all.
    EXPECT_EQ(halt::worldTime(finished.app(), 2), 23 * 10 + 671 + 30);
}
