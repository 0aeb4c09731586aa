// Best runs as replays: a new best time stores the attempt's inputs in the
// documents folder; `halt --watch` plays it back to the spiral at the recorded
// time, or says that it no longer does; a watched run counts for nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "main/level/level.hpp"
#include "main/progress/settings.hpp"
#include "main/shell/app.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/run_halt.hpp"
#include "tests/support/temp_dir.hpp"

using nlohmann::json;
using testsupport::runHalt;
using testsupport::TempDir;
namespace fs = std::filesystem;

namespace {

// The solutions folder lies beside the resources folder. The path must not end in a slash, as
// parent_path would then strip just the slash.
const fs::path kSolutions = fs::path(HALT_SOURCE_RESOURCES).parent_path() / "solutions";

// Gives the solution as an array of script steps, to which callers add their own. A missing file
// makes the parse throw and so fails the test.
json solution(const char* level) {
    std::ifstream f(kSolutions / (std::string(level) + ".json"));
    return json::parse(f);
}

// Options shared by the runs of one test: the same documents folder lets a later process find what
// an earlier one stored. The trailing space lets callers append their own options.
std::string headless(const TempDir& dir) {
    return "--headless --documents '" + dir.file("docs") + "' --resources '" + HALT_SOURCE_RESOURCES + "' ";
}

// Solves world 1 level 4 with its stored solution (a first time: a record) by keys and fingers.
void playARecord(const TempDir& dir) {
    json script = solution("Halt_Lvl_W01_004");
    // Goes in front of the solution, whose first step starts the level and needs a finished boot.
    script.insert(script.begin(), json{{"waitUntil", {{"bootStage", 6}}}});
    script.push_back({{"waitUntil", {{"userIsViewing", "MENU_OVER"}}}, {"timeout", 10000}});
    dir.write("play.json", script.dump());
    auto r = runHalt(headless(dir) + "--script '" + dir.file("play.json") + "'");
    // A failed assertion leaves this helper but not the calling test, so the callers check again
    // that a replay exists.
    ASSERT_EQ(r.status, 0) << r.output;
}

// Unlike solution, this does not throw: a missing or broken file gives a discarded value, for
// which is_object is false.
json readJson(const std::string& path) {
    std::ifstream f(path);
    return json::parse(f, nullptr, false);
}

}  // namespace

TEST(Replays, ANewRecordIsStoredAndWatchReachesTheSpiralAtTheRecordedTime) {
    TempDir dir;
    playARecord(dir);
    const std::string file = dir.file("docs/replays/Halt_Lvl_W01_004.json");
    json replay = readJson(file);
    ASSERT_TRUE(replay.is_object()) << "no replay was stored";
    const int recorded = replay["timeSec"].get<int>();
    // Replay and settings are separate files and must agree on the time, in whole seconds.
    EXPECT_EQ(readJson(dir.file("docs/settings.json"))["leveltime_1_4"], recorded);
    EXPECT_FALSE(fs::exists(file + ".tmp"));

    // A new process, so the documents folder is all it shares with the run that set the record.
    auto r = runHalt(headless(dir) + "--watch 1 4");
    ASSERT_EQ(r.status, 0) << r.output;
    char expected[96];
    // A recorded time of 65 seconds is looked for as 01:05.
    std::snprintf(expected, sizeof expected, "reached the spiral at %02d:%02d, as recorded", recorded / 60,
                  recorded % 60);
    EXPECT_NE(r.output.find(expected), std::string::npos) << r.output;
}

TEST(Replays, AReplayThatNoLongerHoldsSaysSoAndIsNoSuccess) {
    TempDir dir;
    playARecord(dir);
    const std::string file = dir.file("docs/replays/Halt_Lvl_W01_004.json");
    json replay = readJson(file);
    ASSERT_TRUE(replay.is_object());
    struct Case {
        const char* what;
        std::function<void(json&)> change;
    } cases[] = {
        {"another time", [](json& r) { r["timeSec"] = r["timeSec"].get<int>() + 1; }},
        {"the inputs lead nowhere any more",
         [](json& r) {
             // Keeps the first and last steps and drops the inputs between them.
             json s = json::array({r["script"].front(), r["script"].back()});
             r["script"] = s;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from the untouched replay each time, so the changes do not add up.
        json changed = replay;
        c.change(changed);
        dir.write("docs/replays/Halt_Lvl_W01_004.json", changed.dump());
        auto r = runHalt(headless(dir) + "--watch 1 4");
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("no longer plays out as recorded"), std::string::npos) << r.output;
        // The failure message contains "as recorded" too, so the success line is searched for
        // together with its line end.
        EXPECT_EQ(r.output.find("as recorded\n"), std::string::npos) << r.output;
    }
}

TEST(Replays, BrokenReplayFilesAreRefusedAndKept) {
    TempDir dir;
    // In turn: no JSON at all, a replay of world 2 under the name of world 1's level, a script
    // without steps, and 9 MiB of spaces (9 * 1048576 bytes).
    for (const std::string& bad : {std::string("not json"), std::string(R"({"version": 1, "world": 2, "level": 4,
                                       "timeSec": 3, "script": [{"wait": 1}]})"),
                                  std::string(R"({"version": 1, "world": 1, "level": 4, "timeSec": 3, "script": []})"),
                                  std::string(9u << 20, ' ')}) {
        // Cut to 40 characters, or the last case would print megabytes on a failure.
        SCOPED_TRACE(bad.substr(0, 40));
        dir.write("docs/replays/Halt_Lvl_W01_004.json", bad);
        auto r = runHalt(headless(dir) + "--watch 1 4");
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("nothing to watch"), std::string::npos) << r.output;
        EXPECT_EQ(dir.read("docs/replays/Halt_Lvl_W01_004.json"), bad) << "the file is left as it was";
    }
    // a command line asking for a level that does not exist
    for (const char* args : {"--watch 5 1", "--watch 2 30", "--watch 1", "--watch 1 x"}) {
        // A world or level out of range, a missing level and one that is not a number. Status 2
        // sets such a command line apart from status 1, a replay that could not be shown.
        auto r = runHalt(headless(dir) + args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
    }
}

TEST(Replays, WatchingTheStoredSolutionOpensNothingAndSetsNoTime) {
    TempDir dir;
    // The folder is new and holds no replay, so the stored solution is played instead.
    auto r = runHalt(headless(dir) + "--watch 1 4");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("the stored solution of world 1 level 4 reached the spiral"), std::string::npos) << r.output;
    json settings = readJson(dir.file("docs/settings.json"));
    // The run may or may not have written settings. If it did, the keys may be there as long as
    // they hold their first-run values.
    if (settings.is_object()) {
        EXPECT_FALSE(settings.contains("leveltime_1_4") && settings["leveltime_1_4"] != -1) << settings.dump();
        EXPECT_FALSE(settings.contains("world01HighestLevel") && settings["world01HighestLevel"].get<int>() > 1);
    }
    EXPECT_FALSE(fs::exists(dir.file("docs/replays/Halt_Lvl_W01_004.json")));
}

// The run a watch shows ends on the results screen like any other, but it is
// not the player's: no time, no opened level, no replay of its own.
TEST(Replays, AWatchedRunReachesTheResultsWithoutCounting) {
    testsupport::Game g;
    g.start();
    g.run(R"([{"waitUntil": {"bootStage": 6}}])");
    // Set by hand in place of the command line, before the script starts the level.
    g.app().replay.watching = true;
    json script = solution("Halt_Lvl_W01_004");
    script.push_back({{"waitUntil", {{"userIsViewing", "MENU_OVER"}}}, {"timeout", 10000}});
    g.run(script.dump());
    json d = g.dump();
    EXPECT_TRUE(d["menu"]["levelSolved"].get<bool>());
    EXPECT_EQ(g.app().settingsStore.loadInt("leveltime_1_4"), -1);
    EXPECT_EQ(d["worlds"][0]["highestLevel"], 1);
    EXPECT_FALSE(g.app().menu.prisonStatsCup->isVisible);
    EXPECT_FALSE(fs::exists(g.docs.path() / "replays" / "Halt_Lvl_W01_004.json"));
    // the next attempt is the player's own again
    g.run(R"([{"tap": "Button_Again_up"}, {"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 10000}])");
    // Starting the next attempt clears the mark; if it stayed, the player's own times would no
    // longer count.
    EXPECT_FALSE(g.app().replay.watching);
}

namespace {
// World 1's level 4 in the place of level 4 of `world`, at its 5th try by the
// pause's again button: the help offer opens, with `stored` (its level start
// made that world's) as the level's stored solution.
void reachTheHelpOffer(testsupport::Game& g, int world = 1, json stored = solution("Halt_Lvl_W01_004")) {
    // The files go into the fixture's resources before the start, so the game finds them from its
    // first read on.
    fs::create_directories(g.res.path() / "solutions");
    if (world != 1) {
        // With the same level under the other world's file name, one solution solves it in each
        // world.
        fs::copy_file(g.res.path() / "Levels" / "Halt_Lvl_W01_004.plhs", g.res.path() / "Levels" / halt::levelFileName(world, 4),
                      fs::copy_options::overwrite_existing);
        // Step 0 starts the level and still names world 1, so it is replaced to match the copied
        // level.
        stored[0] = {{"startLevel", {world, 4}}};
    }
    std::ofstream(g.res.path() / "solutions" / fs::path(halt::levelFileName(world, 4)).replace_extension(".json"))
        << stored.dump();
    g.start();
    g.run("[{\"startLevel\": [" + std::to_string(world) +
          R"(, 4]}, {"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 5000}])");
    // Four tries are set directly; the restart through the pause menu makes the fifth, which
    // brings up the offer.
    g.app().menu.levelTries = 4;
    g.run(R"([{"tap": "gamePauseButton"}, {"wait": 500}, {"tap": "gamePlayAgainButton"},
              {"waitUntil": {"alerts.0.title": "Need help?"}, "timeout": 5000}])");
}
}  // namespace

TEST(Replays, ShowVideoPlaysTheStoredSolutionInTheGame) {
    for (int world : {1, 2, 4}) {
        SCOPED_TRACE("world " + std::to_string(world));
        testsupport::Game g;
        reachTheHelpOffer(g, world);
        // Answer 3 picks the video. MENU_OVER then comes without any input from the test, so the
        // solution did the playing.
        g.run(R"([{"answer": 3}, {"waitUntil": {"userIsViewing": "MENU_OVER"}, "timeout": 20000}])");
        EXPECT_TRUE(g.app().menu.levelSolved);
        EXPECT_EQ(g.app().menu.loadedLevelName, halt::levelFileName(world, 4));
        // The video must be the solution played in the game, not a page opened outside it.
        for (auto& c : g.engine().platform().calls()) EXPECT_NE(c.what, "openURL") << c.arg;
        EXPECT_EQ(g.app().settingsStore.loadInt(halt::levelTimeKey(world, 4)), -1) << "the solution's run is not the player's";
        EXPECT_EQ(g.app().worlds[static_cast<size_t>(world)].highestLevel, 1);
        EXPECT_FALSE(g.app().replay.inGame);
    }
}

TEST(Replays, ASolutionThatNoLongerFitsTheLevelSaysSo) {
    testsupport::Game g;
    // The solution of an older cell: its turns without the halts that level 4 now needs.
    json stale = json::array();
    for (const json& step : solution("Halt_Lvl_W01_004"))
        if (!step.contains("tap")) stale.push_back(step);
    reachTheHelpOffer(g, 1, stale);
    g.run(R"([{"answer": 3}, {"wait": 100}])");
    // Without this the loop below would end at once and the checks after it would prove nothing
    // about the driver.
    ASSERT_TRUE(g.app().replay.inGame);
    // Runs frame by frame until the driver stops, with 3600 frames as the bound so that one that
    // never stops fails the test instead of hanging it.
    for (int i = 0; i < 60 * 60 && g.app().replay.inGame; ++i) g.frames(1);
    EXPECT_FALSE(g.app().replay.inGame) << "the solution's driver ends";
    EXPECT_FALSE(g.app().menu.levelSolved);
    bool said = false;
    for (auto& line : g.engine().console().lines())
        if (line.find("no longer plays out") != std::string::npos) said = true;
    EXPECT_TRUE(said);
}
