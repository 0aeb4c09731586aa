// The gates every level of world 1 passes before it ships (tools/level_gates.py):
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
#include "tests/support/temp_dir.hpp"

using testsupport::TempDir;
namespace fs = std::filesystem;

namespace {

constexpr int kLevels = 25;
const fs::path kSource = fs::path(HALT_SOURCE_RESOURCES).parent_path();

// Levels of the world as it stands that still fall to blind play, or to the
// solver without what they require (or declare nothing to prove): they wait
// for their rework, and their gate reports as skipped with the gate's own
// lines until then. A level that passes while listed here fails the test, so
// the lists only shrink. Every level of world 1 passes both gates now.
const std::set<int> kKnownBlindFailures = {};
const std::set<int> kKnownLessonFailures = {};

std::string quoted(const std::string& s) { return "'" + s + "'"; }

using testsupport::runCommand;

testsupport::RunResult runGate(const std::string& gate, int level, const std::string& resources) {
    return runCommand("python3 " + quoted((kSource / "tools" / "level_gates.py").string()) + " " + gate + " " +
                      std::to_string(level) + " --world 1 --jobs 2 --binary " + quoted(HALT_BINARY) +
                      " --resources " + quoted(resources));
}

bool havePython() { return std::system("command -v python3 >/dev/null 2>&1") == 0; }

// The gates judge the levels, not the program: one build runs them. A sanitizer
// build plays several times slower and would find nothing the normal build does not.
bool sanitizerBuild() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

class World1Gates : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (!havePython()) GTEST_SKIP() << "python3 is not installed: the level gates cannot run";
        if (sanitizerBuild()) GTEST_SKIP() << "the level gates run in the normal build";
    }
};

std::string levelName(const ::testing::TestParamInfo<int>& info) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "Level%02d", info.param);
    return buf;
}

// A known failure of the blind gate is still played (a minute of play per
// strategy is cheap), so a level that starts passing must leave the list. The
// lesson proof of a known failure is not searched here: that search is the
// dearest part of the gates, and the report tool shows where it stands.
void expectGate(const std::string& gate, int n, const std::set<int>& known, bool playKnownFailures) {
    if (known.count(n) && !playKnownFailures)
        GTEST_SKIP() << "known failure, level " << n << " is being reworked (tools/level_gates.py report)";
    testsupport::RunResult r = runGate(gate, n, HALT_SOURCE_RESOURCES);
    if (known.count(n)) {
        if (r.status == 0) ADD_FAILURE() << "level " << n << " passes the " << gate << " gate now: take it off the known failures";
        else GTEST_SKIP() << "known failure, level " << n << " is being reworked:\n" << r.output;
        return;
    }
    EXPECT_EQ(r.status, 0) << r.output;
}

}  // namespace

TEST_P(World1Gates, NoBlindStrategySolvesIt) { expectGate("blind", GetParam(), kKnownBlindFailures, true); }

TEST_P(World1Gates, IsNotSolvedWithoutWhatItRequires) { expectGate("lesson", GetParam(), kKnownLessonFailures, false); }

INSTANTIATE_TEST_SUITE_P(World1, World1Gates, ::testing::Range(1, kLevels + 1), levelName);

TEST(LevelGates, BlindGateFailsOnAnEasyLevelNamingLevelAndStrategy) {
    if (!havePython()) GTEST_SKIP() << "python3 is not installed: the level gates cannot run";
    // The resources of the game with level 4 swapped for one that any turn solves.
    TempDir res;
    fs::copy(HALT_SOURCE_RESOURCES, res.path(), fs::copy_options::recursive);
    fs::copy_file(fs::path(HALT_TEST_DATA) / "gameplay" / "easy_level.plhs",
                  res.path() / "Levels" / "Halt_Lvl_W01_004.plhs", fs::copy_options::overwrite_existing);

    testsupport::RunResult r = runGate("blind", 4, res.str());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("world 1 level 4: solved by the blind strategy 'constant clockwise 20 deg/s'"),
              std::string::npos)
        << r.output;
    // Waiting alone does not solve it: the gate names only what does.
    EXPECT_EQ(r.output.find("'idle'"), std::string::npos) << r.output;
}
