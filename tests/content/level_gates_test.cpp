// The gates every shipped level passes (tools/level_gates.py):
// no blind strategy solves it within a minute of play, and it cannot be solved
// without what it declares it requires. Each level is a test case of its own, so
// ctest -j runs them side by side; an easy fixture level shows the blind gate
// failing with the level and the strategy named.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "tests/support/run_halt.hpp"
#include "tests/support/shipped_levels.hpp"
#include "tests/support/temp_dir.hpp"

using testsupport::ShippedLevel;
using testsupport::TempDir;
namespace fs = std::filesystem;

namespace {

const fs::path kSource = fs::path(HALT_SOURCE_RESOURCES).parent_path();

// Levels of the world as it stands that still fall to blind play, or to the
// solver without what they require (or declare nothing to prove): they wait
// for their rework, and their gate reports as skipped with the gate's own
// lines until then. A level that passes while listed here fails the test, so
// the lists only shrink. Every shipped level passes both gates now.
const std::set<ShippedLevel> kKnownBlindFailures = {};
const std::set<ShippedLevel> kKnownLessonFailures = {};

std::string quoted(const std::string& s) { return "'" + s + "'"; }

using testsupport::runCommand;

testsupport::RunResult runGate(const std::string& gate, const ShippedLevel& l, const std::string& resources) {
    return runCommand("python3 " + quoted((kSource / "tools" / "level_gates.py").string()) + " " + gate + " " +
                      std::to_string(l.n) + " --world " + std::to_string(l.world) + " --jobs 2 --binary " +
                      quoted(HALT_BINARY) +
                      " --resources " + quoted(resources));
}

bool havePython() { return std::system("command -v python3 >/dev/null 2>&1") == 0; }

using testsupport::sanitizerBuild;

class LevelGate : public ::testing::TestWithParam<ShippedLevel> {
protected:
    void SetUp() override {
        if (!havePython()) GTEST_SKIP() << "python3 is not installed: the level gates cannot run";
        if (sanitizerBuild()) GTEST_SKIP() << "the level gates run in the normal build";
    }
};

std::string levelName(const ::testing::TestParamInfo<ShippedLevel>& info) { return info.param.caseName(); }

// A known failure of the blind gate is still played (a minute of play per
// strategy is cheap), so a level that starts passing must leave the list. The
// lesson proof of a known failure is not searched here: that search is the
// dearest part of the gates, and the report tool shows where it stands.
void expectGate(const std::string& gate, const ShippedLevel& l, const std::set<ShippedLevel>& known,
                bool playKnownFailures) {
    if (known.count(l) && !playKnownFailures)
        GTEST_SKIP() << "known failure, " << l.file() << " is being reworked (tools/level_gates.py report)";
    testsupport::RunResult r = runGate(gate, l, HALT_SOURCE_RESOURCES);
    if (known.count(l)) {
        if (r.status == 0)
            ADD_FAILURE() << l.file() << " passes the " << gate << " gate now: take it off the known failures";
        else GTEST_SKIP() << "known failure, " << l.file() << " is being reworked:\n" << r.output;
        return;
    }
    EXPECT_EQ(r.status, 0) << r.output;
}

}  // namespace

TEST_P(LevelGate, NoBlindStrategySolvesIt) { expectGate("blind", GetParam(), kKnownBlindFailures, true); }

TEST_P(LevelGate, IsNotSolvedWithoutWhatItRequires) {
    expectGate("lesson", GetParam(), kKnownLessonFailures, false);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelGate, ::testing::ValuesIn(testsupport::shippedLevels(HALT_SOURCE_RESOURCES)),
                         levelName);

TEST(LevelGates, BlindGateFailsOnAnEasyLevelNamingLevelAndStrategy) {
    if (!havePython()) GTEST_SKIP() << "python3 is not installed: the level gates cannot run";
    // The resources of the game with level 4 swapped for one that any turn solves.
    TempDir res;
    fs::copy(HALT_SOURCE_RESOURCES, res.path(), fs::copy_options::recursive);
    fs::copy_file(fs::path(HALT_TEST_DATA) / "gameplay" / "easy_level.plhs",
                  res.path() / "Levels" / "Halt_Lvl_W01_004.plhs", fs::copy_options::overwrite_existing);

    testsupport::RunResult r = runGate("blind", {1, 4}, res.str());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("world 1 level 4: solved by the blind strategy 'constant clockwise 20 deg/s'"),
              std::string::npos)
        << r.output;
    // Waiting alone does not solve it: the gate names only what does.
    EXPECT_EQ(r.output.find("'idle'"), std::string::npos) << r.output;
}
