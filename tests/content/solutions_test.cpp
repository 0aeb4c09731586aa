// The shipped levels against their stored solutions: every solution still
// solves its level, no level solves itself when nobody touches it, and the level
// checker finds no fault. Each level is a test case of its own, so ctest -j runs
// them side by side; a headless minute of play takes well under a second.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/resource_copy.hpp"
#include "tests/support/run_halt.hpp"
#include "tests/support/shipped_levels.hpp"
#include "tests/support/temp_dir.hpp"

using nlohmann::json;
using testsupport::runHalt;
using testsupport::TempDir;
namespace fs = std::filesystem;

namespace {

using testsupport::ShippedLevel;

// World 1 levels that open a tip on a fresh documents folder; the tip waits for
// "OK". The other worlds have no tips.
const std::set<int> kTipLevels = {1, 2, 3, 5, 6, 7, 17};
bool hasTip(const ShippedLevel& l) { return l.world == 1 && kTipLevels.count(l.n) > 0; }

const fs::path kSource = fs::path(HALT_SOURCE_RESOURCES).parent_path();

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// Plays a script on a fresh documents folder; answers the run and the dump its
// last step wrote (null when there is none).
struct Played {
    testsupport::RunResult run;
    json dump;
};

Played play(const TempDir& dir, json script) {
    script.push_back({{"dump", dir.file("dump.json")}});
    dir.write("script.json", script.dump());
    fs::create_directories(dir.path() / "docs");
    Played p;
    p.run = runHalt("--headless --documents " + quoted(dir.file("docs")) + " --resources " +
                    quoted(HALT_SOURCE_RESOURCES) + " --script " + quoted(dir.file("script.json")));
    std::string text = dir.read("dump.json");
    p.dump = json::parse(text, nullptr, false);
    if (p.dump.is_discarded()) p.dump = nullptr;
    return p;
}

using testsupport::runCommand;

testsupport::RunResult runChecker(const std::string& resources, const std::string& only = "") {
    return runCommand("python3 " + quoted((kSource / "tools" / "check_levels.py").string()) + " --quiet --binary " +
                      quoted(HALT_BINARY) + " --resources " + quoted(resources) + only);
}

bool havePython() { return std::system("command -v python3 >/dev/null 2>&1") == 0; }

class ShippedLevelTest : public ::testing::TestWithParam<ShippedLevel> {};

std::string levelName(const ::testing::TestParamInfo<ShippedLevel>& info) { return info.param.caseName(); }

}  // namespace

TEST_P(ShippedLevelTest, StoredSolutionSolvesIt) {
    const ShippedLevel l = GetParam();
    const fs::path file = kSource / "solutions" / (l.file() + ".json");
    std::ifstream in(file);
    ASSERT_TRUE(in) << l.file() << " has no stored solution at " << file << " (tools/solve_level.py " << l.n
                    << " --world " << l.world << ")";
    json script = json::parse(in, nullptr, false);
    ASSERT_TRUE(script.is_array() && !script.empty()) << file << " is not a script (a JSON array of steps)";
    ASSERT_EQ(script[0], json({{"startLevel", {l.world, l.n}}}))
        << file << " must start with {\"startLevel\": [" << l.world << ", " << l.n << "]}";

    TempDir dir;
    Played p = play(dir, script);
    EXPECT_EQ(p.run.status, 0) << l.file() << ": the stored solution fails:\n" << p.run.output;
    ASSERT_FALSE(p.dump.is_null()) << l.file() << ": the run wrote no dump:\n" << p.run.output;
    EXPECT_EQ(p.dump["menu"]["loadedLevelName"], l.file() + ".plhs");
    EXPECT_EQ(p.dump["menu"]["levelSolved"], true) << l.file() << " is not solved by its stored solution";
    EXPECT_EQ(p.dump["menu"]["levelTries"], 0) << l.file() << ": the solution lost the prisoner on the way";
}

TEST_P(ShippedLevelTest, IsNotSolvedByWaitingAMinute) {
    // The idle minute judges the level, not the program; deaths and restarts
    // under the sanitizers are played by the gameplay tests and the replays.
    if (testsupport::sanitizerBuild()) GTEST_SKIP() << "the idle minute runs in the normal build";
    const ShippedLevel l = GetParam();
    json script = json::array({{{"startLevel", {l.world, l.n}}},
                               {{"waitUntil", {{"userIsViewing", "GAME_SCREEN"}}}, {"timeout", 20000}}});
    if (hasTip(l)) script.push_back({{"answer", 1}});
    script.push_back({{"wait", 60000}});

    TempDir dir;
    Played p = play(dir, script);
    ASSERT_EQ(p.run.status, 0) << l.file() << ": the idle run failed:\n" << p.run.output;
    ASSERT_FALSE(p.dump.is_null()) << p.run.output;
    EXPECT_EQ(p.dump["menu"]["levelSolved"], false) << l.file() << " solves itself when nobody plays";
    EXPECT_EQ(p.dump["worlds"][l.world - 1]["highestLevel"], 1) << l.file() << " was solved while nobody played";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelTest,
                         ::testing::ValuesIn(testsupport::shippedLevels(HALT_SOURCE_RESOURCES)), levelName);

TEST(LevelChecker, FindsNoFaultInTheLevels) {
    if (!havePython()) GTEST_SKIP() << "python3 is not installed: the level checker cannot run";
    testsupport::RunResult r = runChecker(HALT_SOURCE_RESOURCES);
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(LevelChecker, NamesTheFileAndTheObjectOfAFault) {
    if (!havePython()) GTEST_SKIP() << "python3 is not installed: the level checker cannot run";
    // A copy of level 18 whose button names a laser that is not there, and a
    // laser without its parameters.
    TempDir res;
    testsupport::copyResourcesForLevels(res.path());
    const fs::path level = res.path() / "Levels" / "Halt_Lvl_W01_018.plhs";
    std::ifstream in(level);
    json scene = json::parse(in);
    in.close();
    for (auto& o : scene["layers"][0]["objects"]) {
        if (o.value("tag", 0) == 12 && o["custom"]["values"].contains("laserStop"))
            o["custom"]["values"]["laserStop"] = json::array({json::array({"Enemy_Laser_9"})});
        if (o.value("tag", 0) == 11) o.erase("custom");
    }
    std::ofstream(level) << scene.dump();
    // The broken level alone: every level is checked by the test above.
    testsupport::RunResult r = runChecker(res.str(), " --world 1 --levels 18");
    EXPECT_EQ(r.status, 1) << r.output;
    // The game's own checker finds both; the tool passes its lines on.
    EXPECT_NE(r.output.find("Level 'Halt_Lvl_W01_018.plhs': sprite 'TrapButton_1': field 'custom.values.laserStop': "
                            "names 'Enemy_Laser_9'"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Level 'Halt_Lvl_W01_018.plhs': sprite 'Enemy_Laser_1': field 'custom': a laser must "
                            "carry LaserParameter"),
              std::string::npos)
        << r.output;
}
