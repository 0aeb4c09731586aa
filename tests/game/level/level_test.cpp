/*
 * Checks how levels are named, loaded, refused, left and restarted, and how the world behind them
 * is swapped and faded. The tests take one of two ways in: the scripted startLevel step, which
 * reaches GAME_SCREEN after some engine time, or a direct call of halt::loadLevel, whose result
 * can be read at once. Results come from the app's own state, the JSON of dump() and the console
 * lines. A level loaded directly is removed again before the next good one goes in. The custom
 * class test needs no running game.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "CustomClasses/custom_classes.hpp"
#include "main/level/level.hpp"
#include "main/shell/session.hpp"
#include "tests/support/game_fixture.hpp"

using nlohmann::json;
using testsupport::TempDir;
namespace fs = std::filesystem;

using testsupport::Game;

// The world is padded to two digits and the level to three, so world 2, level 9 gives W02_009. A
// world's start scene follows the same pattern as level 000.
TEST(LevelFiles, NamesFollowWorldAndLevel) {
    EXPECT_EQ(halt::levelFileName(2, 9), "Halt_Lvl_W02_009.plhs");
    EXPECT_EQ(halt::levelFileName(1, 12), "Halt_Lvl_W01_012.plhs");
    EXPECT_EQ(halt::levelFileName(1, 26), "Halt_Lvl_W01_026.plhs");
    EXPECT_EQ(halt::worldBackgroundFileName(3), "ParallaxWorld03.plhs");
    EXPECT_EQ(halt::worldStartSceneFileName(4), "Halt_Lvl_W04_000.plhs");
}

TEST(Level, StartLevelPlaysAboutTwoSecondsLaterAndTheHeroFalls) {
    Game g;
    std::filesystem::copy_file(g.res.path() / "Levels" / "fall_on_spiral.plhs",
                               g.res.path() / "Levels" / "Halt_Lvl_W01_003.plhs",
                               std::filesystem::copy_options::overwrite_existing);
    g.start();
    g.run(R"([{"startLevel": [1, 3]}])");
    double started = g.s->engine->nowMs();
    g.run(R"([{"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 3000}])");
    // The clock was read straight after the startLevel step, so the 2100 ms cover the way to the
    // playing screen. The 40 ms of tolerance are a little over two frames at 60 a second.
    EXPECT_NEAR(g.s->engine->nowMs() - started, 2100, 40);
    json d = g.dump();
    EXPECT_EQ(d["level"]["name"], "Halt_Lvl_W01_003.plhs");
    EXPECT_EQ(d["menu"]["gameIsPlayed"], true);
    EXPECT_EQ(d["level"]["gravity"], json::array({0.0, 10.0}));
    EXPECT_EQ(d["level"]["layerX"], 160);
    // With gravity at (0, 10) y grows downwards, so a falling hero has a larger y three frames
    // later.
    double y0 = d["level"]["hero"]["y"];
    g.frames(3);
    EXPECT_GT(g.dump()["level"]["hero"]["y"].get<double>(), y0);
    EXPECT_EQ(g.dump()["worldBackground"], 1);
}

TEST(Level, LoadCollectsTheLevelsObjects) {
    Game g;
    g.start();
    g.frames(90);
    ASSERT_TRUE(halt::loadLevel(g.app(), "pills.plhs"));
    auto& level = g.app().level;
    EXPECT_EQ(level.trapButtonTable.size(), 0u);
    EXPECT_EQ(level.myDoorPills.size(), 3u);
    // Three pills give two entries here, so this table does not hold one entry per pill.
    EXPECT_EQ(level.pillDoorTable.size(), 2u);
    EXPECT_EQ(level.noOfPillsCollected, 0);
    // Every direct child of the layer moved by (-128, -128): the level centre is the origin.
    EXPECT_FLOAT_EQ(level.myBlob->x, 128 - 128);
    // 50 becomes -78, which is above the centre because y grows downwards.
    EXPECT_FLOAT_EQ(level.myBlob->y, 50 - 128);
    EXPECT_EQ(level.mySpiralSpriteWhite->blendMode, eng::BlendMode::Add);
    halt::removeLevel(g.app());

    ASSERT_TRUE(halt::loadLevel(g.app(), "resting.plhs"));
    ASSERT_EQ(g.app().level.laserTable.size(), 1u);
    // The reference points into the level's own table, so it must not be used after the
    // removeLevel below.
    const auto& laser = g.app().level.laserTable[0];
    // No frame has run since the load, so the laser is still waiting out its delay.
    EXPECT_EQ(laser.laserPhase, halt::LaserPhase::Waiting);
    EXPECT_EQ(laser.delayTime, 500);
    EXPECT_TRUE(laser.sprite->body()->isSensor());
    EXPECT_EQ(g.app().menu.noOfHaltsForLevel, 2);
    halt::removeLevel(g.app());
    // Two levels were loaded and removed by now, and the count is zero only if both gave all their
    // bodies back.
    EXPECT_EQ(g.s->engine->physics().bodyCount(), 0u);
    EXPECT_EQ(g.dump()["level"], nullptr);
}

TEST(Level, BrokenOrMissingLevelsAreRefusedWithALineNamingThem) {
    Game g;
    g.start();
    g.frames(90);
    // Taken after the start-up frames. No frame runs in the loop below, so a changed count can
    // only come from a refused load.
    size_t children = g.s->engine->stage().numChildren();
    // A level of the game that is missing from the folder.
    fs::remove(g.res.path() / "Levels" / "Halt_Lvl_W03_017.plhs");
    for (const char* file : {"Halt_Lvl_W03_017.plhs", "truncated.plhs", "laser_without_parameter.plhs",
                             "portal_to_nowhere.plhs", "no_hero.plhs"}) {
        EXPECT_FALSE(halt::loadLevel(g.app(), file)) << file;
        EXPECT_TRUE(g.s->engine->console().contains(std::string("Level ") + file + " refused")) << file;
        EXPECT_EQ(g.s->engine->stage().numChildren(), children) << file << " left objects behind";
        EXPECT_EQ(g.s->engine->physics().bodyCount(), 0u) << file;
    }
    // The game goes on: a good level still loads.
    EXPECT_TRUE(halt::loadLevel(g.app(), "Halt_Lvl_W01_001.plhs"));
}

// Custom-record values of the wrong type or out of range used to load with
// their defaults (a "soon" laser fired at once; 1e12 halts became -2147483648).
TEST(Level, RecordValuesOfTheWrongTypeOrRangeRefuseTheLevelNamingObjectAndField) {
    struct Case {
        const char* file;
        // Part of a console line that must appear: the object by kind and name, the dotted path of
        // the field, then the rule its value broke.
        const char* line;
    };
    Game g;
    g.start();
    g.frames(90);
    // The two files with a bad paramNoOfHalts expect different texts, so a wrong type and a number
    // outside 0 to 1000 are told apart.
    for (Case c : {Case{"laser_delay_soon.plhs", "sprite 'Enemy_Laser_1': field 'custom.values.delayTime': must be a number"},
                   Case{"halts_three.plhs", "sprite 'Spiral': field 'custom.values.paramNoOfHalts': must be a number"},
                   Case{"halts_1e12.plhs", "sprite 'Spiral': field 'custom.values.paramNoOfHalts': must be a whole number from 0 to 1000"},
                   Case{"ghost_yes.plhs", "sprite 'Ghost_1': field 'custom.values.isGhost': must be true or false"}}) {
        EXPECT_FALSE(halt::loadLevel(g.app(), c.file)) << c.file;
        EXPECT_TRUE(g.s->engine->console().contains(c.line)) << c.file;
        EXPECT_TRUE(g.s->engine->console().contains(std::string("Level ") + c.file + " refused")) << c.file;
    }
}

TEST(Level, LeavingToRestartLoadsTheFileAnewAndLeavingForGoodOpensTheNext) {
    Game g;
    g.start();
    g.run(R"([{"startLevel": [1, 1]}, {"waitUntil": {"userIsViewing": "GAME_SCREEN"}}])");
    // Kept only to compare addresses. The restart replaces the hero, so this pointer must not be
    // followed afterwards.
    auto firstHero = g.app().level.myBlob.get();
    halt::leaveLevel(g.app(), true);
    // At 60 frames a second 70 frames are about 1167 ms, just past the 1101 ms the restart takes.
    g.frames(70);  // 1 ms + 0.5 s delay + 0.6 s slide
    ASSERT_TRUE(g.app().level.myBlob);
    EXPECT_NE(g.app().level.myBlob.get(), firstHero);
    EXPECT_EQ(g.app().menu.loadedLevelName, "Halt_Lvl_W01_001.plhs");

    // The solved flag is set by hand instead of playing the level, so that leaving for good counts
    // as a win.
    g.app().menu.levelSolved = true;
    halt::leaveLevel(g.app(), false);
    g.frames(70);
    EXPECT_EQ(g.dump()["level"], nullptr);
    // Solving level 1 opens level 2, both in memory and in the stored setting.
    EXPECT_EQ(g.app().worlds[1].highestLevel, 2);
    EXPECT_EQ(g.app().loadSetting("world01HighestLevel"), 2);
}

TEST(WorldBackground, AnotherWorldReplacesTheBackgroundTheSameWorldSkipsTheLoading) {
    Game g;
    // A world-1 cell in world 2's first place, whatever world 2 ships there.
    fs::copy_file(g.res.path() / "Levels" / "Halt_Lvl_W01_001.plhs", g.res.path() / "Levels" / "Halt_Lvl_W02_001.plhs",
                  fs::copy_options::overwrite_existing);
    g.start();
    g.run(R"([{"startLevel": [1, 1]}, {"waitUntil": {"userIsViewing": "GAME_SCREEN"}}])");
    EXPECT_EQ(g.dump()["worldBackground"], 1);
    EXPECT_EQ(g.dump()["worldStartScene"], 1);
    // The same world again: straight to the level, no loading steps.
    halt::removeLevel(g.app());
    // Cleared by hand before startSelectedLevel is called directly, so that the menu stands as if
    // no level were being played.
    g.app().menu.gameIsPlayed = false;
    g.app().menu.loadedLevelNumber = 2;
    halt::startSelectedLevel(g.app());
    // No frame has run since the call, so the name shows that the level was loaded without the
    // delayed steps.
    EXPECT_EQ(g.app().menu.loadedLevelName, "Halt_Lvl_W01_002.plhs");
    // Another world: its background and start scene replace the old ones, 400 ms later.
    halt::removeLevel(g.app());
    g.app().menu.gameIsPlayed = false;
    g.app().currentWorld = 2;
    g.app().menu.loadedLevelNumber = 1;
    halt::startSelectedLevel(g.app());
    // The background changes within the call itself, while the level is still missing until the
    // delay has passed.
    EXPECT_EQ(g.dump()["worldBackground"], 2);
    EXPECT_EQ(g.dump()["level"], nullptr);
    g.run(R"([{"wait": 420}])");
    EXPECT_EQ(g.dump()["worldStartScene"], 2);
    EXPECT_EQ(g.app().menu.loadedLevelName, "Halt_Lvl_W02_001.plhs");
    EXPECT_EQ(g.app().menu.parallaxLight->blendMode, eng::BlendMode::Normal);
    // The old world's scenes are gone from the screen.
    int lights = 0;
    // A std::function, because the lambda calls itself by name. It captures count by reference and
    // so must not outlive this scope.
    std::function<void(const eng::DisplayObject&)> count = [&](const eng::DisplayObject& o) {
        if (o.name == "Licht") ++lights;
        // The kind is checked first because the static_cast to Group would be undefined for any
        // other object.
        if (o.kind() == eng::DisplayObject::Kind::Group)
            for (auto& c : static_cast<const eng::Group&>(o).children()) count(*c);
    };
    count(g.s->engine->stage());
    // One light in the whole tree means the new world brought its own and the old world's is gone;
    // two would mean the old scene stayed.
    EXPECT_EQ(lights, 1);
}

TEST(WorldBackground, FadingOutCoversAndStopsTheBackground) {
    Game g;
    g.start();
    g.run(R"([{"startLevel": [1, 1]}, {"waitUntil": {"userIsViewing": "GAME_SCREEN"}}])");
    halt::fadeOutWorldBackground(g.app(), 1);
    g.run(R"([{"wait": 1020}])");
    // Full alpha on the background object is the finished cover. The parallax layer under it is
    // hidden and paused but not unloaded, which the last check confirms.
    EXPECT_FLOAT_EQ(g.app().menu.background->alpha, 1);
    EXPECT_FALSE(g.app().menu.tableParallaxesMainLayer[1]->isVisible);
    EXPECT_TRUE(g.app().menu.myParallax[1]->isPaused());
    EXPECT_EQ(g.dump()["worldBackground"], 1);  // still loaded
}

TEST(CustomClasses, FactoryAndValues) {
    EXPECT_EQ(halt::customClassInstanceWithName("Unknown"), nullptr);
    auto trap = halt::customClassInstanceWithName("TrapButton");
    ASSERT_TRUE(trap);
    // An empty name inside a list keeps its place, while a text where a list belongs gives an
    // empty list without an error. Flags are stricter, as the gravityOff check at the end shows.
    trap->setPropertiesFromDictionary(
        {{"isPressed", true}, {"pathStartSprites", {{"A", "", "B"}}}, {"laserStop", "not a list"}});
    auto* t = dynamic_cast<halt::TrapButton*>(trap.get());
    EXPECT_TRUE(t->isPressed);
    EXPECT_EQ(t->pathStartSprites, (std::vector<std::string>{"A", "", "B"}));
    EXPECT_TRUE(t->laserStop.empty());
    auto spiral = halt::customClassInstanceWithName("LevelParameter");
    // An empty record is accepted and leaves the number of halts at 0.
    spiral->setPropertiesFromDictionary(json::object());
    EXPECT_EQ(dynamic_cast<halt::LevelParameter*>(spiral.get())->paramNoOfHalts, 0);
    auto ghost = halt::customClassInstanceWithName("MassiveGhost");
    ghost->setPropertiesFromDictionary({{"isGhost", true}, {"ghostSpeed", 20}});
    auto* gh = dynamic_cast<halt::MassiveGhost*>(ghost.get());
    EXPECT_TRUE(gh->isGhost);
    EXPECT_EQ(gh->ghostSpeed, 20);
    EXPECT_FALSE(gh->gravityOff);
    // A value of the wrong type is refused, naming its field.
    try {
        // This call has to throw. If it returns, the next line records the failure.
        ghost->setPropertiesFromDictionary({{"gravityOff", "yes"}});
        ADD_FAILURE() << "a text for a flag was taken";
    } catch (const eng::CustomFieldError& e) {
        EXPECT_EQ(e.field(), "gravityOff");
    }
}

namespace {

// Starts the level `n` times: a retry, then a start of the level as the
// level menu makes it, with the world's background shown again.
void startAgain(Game& g, int n) {
    for (int i = 0; i < n; ++i) {
        halt::leaveLevel(g.app(), true);
        g.frames(70);  // the way out and the slide back in
        // A fatal assertion returns only from this helper, which therefore has to be void; the
        // calling test carries on.
        ASSERT_TRUE(g.app().level.myBlob) << "attempt " << i;
        halt::removeLevel(g.app());
        g.app().menu.gameIsPlayed = false;
        halt::startSelectedLevel(g.app());
        // Every round ends 2.5 s after the playing screen appears, so counts taken after different
        // numbers of rounds are compared at the same moment of a start.
        g.run(R"([{"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 5000}, {"wait": 2500}])");
    }
}

}  // namespace

// Every start used to leave two endless light pulses behind: after a thousand
// attempts the game ran at a sixth of its speed.
TEST(LongSession, TweensTimersListenersAndObjectsStayFlatOver200LevelStarts) {
    Game g;
    g.start();
    g.run(R"([{"startLevel": [1, 1]}, {"waitUntil": {"userIsViewing": "GAME_SCREEN"}}])");
    // Each round makes two starts, so these 5 rounds give 10 and the 95 below give 190, together
    // the 200 of the test's name. The first ones let one-time objects appear before the baseline
    // is taken.
    startAgain(g, 5);
    const nlohmann::json early = g.s->automation->liveCounts();
    startAgain(g, 95);
    const nlohmann::json late = g.s->automation->liveCounts();
    // The counts must be equal, not merely close: one timer left behind per round would show up as
    // 95 more.
    EXPECT_EQ(late, early);
    EXPECT_EQ(g.dump()["live"], late);
}
