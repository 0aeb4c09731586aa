// halt --check: every broken level is refused with the very lines the game
// prints when it refuses the level at load, every shipped scene passes, and the
// exit status says which it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CustomClasses/object_tag.hpp"
#include "main/level/level.hpp"
#include "main/level/level_rules.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/run_halt.hpp"

using nlohmann::json;
using testsupport::runHalt;
namespace fs = std::filesystem;

namespace {

// Keeps a path with spaces together as one argument of the command line. The path must not hold a
// single quote itself.
std::string quoted(const std::string& s) { return "'" + s + "'"; }

// Empty lines are dropped, so the number of lines can be compared directly with the number of
// expected faults.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) lines.push_back(l);
    return lines;
}

// Throws on text that is not valid JSON, and on a missing file, which reads as empty. It is
// therefore used only on shipped levels; truncated.plhs has no base level and does not pass
// through here.
json readJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

// Returns a reference into the scene, so a change made through it is a change to the level. A
// missing name throws, so a case cannot quietly test an unchanged level after an object was
// renamed.
json& objectNamed(json& scene, const std::string& name) {
    for (auto& layer : scene["layers"])
        for (auto& o : layer["objects"])
            if (o.value("name", "") == name) return o;
    throw std::runtime_error("no object " + name);
}

// Unlike objectNamed, a name that is not found leaves the scene as it was; the case then fails
// later, because the check finds no fault.
void eraseObject(json& scene, const std::string& name) {
    for (auto& layer : scene["layers"]) {
        auto& objs = layer["objects"];
        for (auto it = objs.begin(); it != objs.end(); ++it)
            if (it->value("name", "") == name) {
                // Erasing invalidates the loop's iterator, so the function returns at once and
                // removes only the first match.
                objs.erase(it);
                return;
            }
    }
}

// A broken level: a file of the level tests, or a shipped level with one change.
struct BrokenLevel {
    // The file's name in the Levels folder. It also appears in the expected lines, so renaming one
    // means changing both.
    const char* file;
    const char* basedOn;  // shipped level the change is made to; null for a test file as it is
    // Called only when basedOn is set, and null otherwise.
    std::function<void(json&)> change;
    // Each entry is matched as the start of a printed line, so a tail that may vary can be left
    // off, as with the parser's own message after "not valid JSON (". The list must be complete,
    // since the number of printed lines is compared too.
    std::vector<const char*> faults;  // lines halt --check must print
};

// Built once and shared: the suite's set-up writes the files from the same list that the test
// later walks through.
const std::vector<BrokenLevel>& brokenLevels() {
    static const std::vector<BrokenLevel> cases = {
        {"truncated.plhs", nullptr, nullptr, {"Scene 'Levels/truncated.plhs': not valid JSON ("}},
        {"no_hero.plhs", nullptr, nullptr,
         {"Level 'no_hero.plhs': sprite 'Blob': missing from the layer 'MAIN_LAYER'"}},
        {"portal_to_nowhere.plhs", nullptr, nullptr,
         {"Level 'portal_to_nowhere.plhs': sprite 'Portal_1': field 'custom.values.portalSprite': names no sprite of "
          "the level ('Portal_9')"}},
        {"laser_without_parameter.plhs", nullptr, nullptr,
         {"Level 'laser_without_parameter.plhs': sprite 'Enemy_Laser_1': field 'custom': a laser must carry "
          "LaserParameter"}},
        {"spiral_untagged.plhs", "Halt_Lvl_W01_001.plhs", [](json& s) { objectNamed(s, "Spiral").erase("tag"); },
         {"Level 'spiral_untagged.plhs': sprite 'Spiral': field 'tag': must be 3 (SPIRAL)"}},
        {"hero_static.plhs", "Halt_Lvl_W01_001.plhs",
         [](json& s) { objectNamed(s, "Blob")["body"]["type"] = "static"; },
         {"Level 'hero_static.plhs': sprite 'Blob': field 'body.type': must be \"dynamic\""}},
        {"no_passage_animation.plhs", "Halt_Lvl_W01_015.plhs", [](json& s) { eraseObject(s, "HeroPortalIn"); },
         {"Level 'no_passage_animation.plhs': sprite 'HeroPortalIn': missing: a level with portals needs it"}},
        {"door_without_pill.plhs", "Halt_Lvl_W01_011.plhs", [](json& s) { eraseObject(s, "Pill_1"); },
         {"Level 'door_without_pill.plhs': it has pill doors but no pill to open them"}},
        // Two faults at once: both are named, not only the first.
        {"button_and_laser.plhs", "Halt_Lvl_W01_018.plhs",
         [](json& s) {
             for (auto& o : s["layers"][0]["objects"]) {
                 // Only a button that already stops lasers is changed. The value is a list of
                 // lists of names, and Enemy_Laser_9 is a name the level does not have.
                 if (o.value("tag", 0) == halt::TRAP_BUTTON && o["custom"]["values"].contains("laserStop"))
                     o["custom"]["values"]["laserStop"] = json::array({json::array({"Enemy_Laser_9"})});
                 // Strips every laser in the first layer, yet the case expects a single laser
                 // line, so the base level has to be one with just one laser there.
                 if (o.value("tag", 0) == halt::LASER) o.erase("custom");
             }
         },
         {"Level 'button_and_laser.plhs': sprite 'Enemy_Laser_1': field 'custom': a laser must carry LaserParameter",
          "Level 'button_and_laser.plhs': sprite 'TrapButton_1': field 'custom.values.laserStop': names "
          "'Enemy_Laser_9', which the level does not have"}},
    };
    return cases;
}

// One game (on its own copy of the resources, with the level tests' files)
// for the whole suite: the broken levels are written into its level folder.
class HaltCheck : public ::testing::Test {
protected:
    // The changed levels are written before the game starts, into its own copy of the resources,
    // so the shipped files stay untouched.
    static void SetUpTestSuite() {
        game_ = new testsupport::Game;
        const fs::path levels = game_->res.path() / "Levels";
        for (const auto& c : brokenLevels()) {
            // Cases without a base level are files the copied folder already holds, and they are
            // used as they are.
            if (!c.basedOn) continue;
            json scene = readJson(levels / c.basedOn);
            c.change(scene);
            // The stream is a temporary that closes at the end of this statement, so the whole
            // file is on disk before anything reads it.
            std::ofstream(levels / c.file) << scene.dump(1);
        }
        game_->start();
        game_->frames(90);
    }
    // The pointer is cleared as well, so the null check in the test below means something after
    // tear-down.
    static void TearDownTestSuite() {
        delete game_;
        game_ = nullptr;
    }
    static testsupport::Game* game_;
};
testsupport::Game* HaltCheck::game_ = nullptr;

}  // namespace

TEST_F(HaltCheck, RefusesEachBrokenLevelWithTheLinesTheGamePrintsAtLoad) {
    // Stops here if the game did not start, before the loop uses its application and engine.
    ASSERT_TRUE(game_ && game_->s);
    for (const auto& c : brokenLevels()) {
        SCOPED_TRACE(c.file);
        // Checks the very file the running game is asked to load further down, so both judge the
        // same bytes.
        auto r = runHalt("--check " + quoted((game_->res.path() / "Levels" / c.file).string()));
        EXPECT_EQ(r.status, 1) << r.output;
        std::vector<std::string> printed = linesOf(r.output);
        for (const char* fault : c.faults) {
            bool found = false;
            // rfind with position 0 matches only at the start of the line, so a fault quoted in
            // the middle of another message does not count.
            for (auto& l : printed) found = found || l.rfind(fault, 0) == 0;
            EXPECT_TRUE(found) << "missing: " << fault << "\nprinted:\n" << r.output;
        }
        // Together with the search above this rules out extra lines: a level with two expected
        // faults must print exactly two.
        EXPECT_EQ(printed.size(), c.faults.size()) << r.output;

        // The game refuses the same file with the same lines.
        EXPECT_FALSE(halt::loadLevel(game_->app(), c.file));
        const auto& console = game_->engine().console();
        for (auto& l : printed) EXPECT_TRUE(console.contains(l)) << "the game did not print: " << l;
        // Besides the fault lines the game adds one of its own that names the refused file; halt
        // --check does not print it, or the count above would be off.
        EXPECT_TRUE(console.contains(std::string("Level ") + c.file + " refused: ")) << c.file;
    }
}

TEST_F(HaltCheck, PassesEveryShippedSceneAndSheet) {
    // All the scenes and sheets go into one call, so one faulty file fails the whole run and the
    // output names it.
    std::string args = "--check";
    int levels = 0;
    for (auto& e : fs::directory_iterator(fs::path(HALT_SOURCE_RESOURCES) / "Levels")) {
        std::string name = e.path().filename().string();
        // Names shorter than the five characters of an extension are skipped first, since size() -
        // 5 would wrap around and substr would throw.
        if (name.size() < 5 || (name.substr(name.size() - 5) != ".plhs" && name.substr(name.size() - 5) != ".pshs"))
            continue;
        args += " " + quoted(e.path().string());
        // World 1's own 25 (the bonus levels from 26 come beside them).
        if (name.rfind("Halt_Lvl_W01_0", 0) == 0 && halt::isLevelSceneFile(name) && std::stoi(name.substr(13, 3)) <= 25)
            ++levels;
    }
    // Guards against a pass over an empty or incomplete folder. The number is read from the three
    // characters at position 13: Halt_Lvl_W01_015.plhs gives "015", so 15, and counts, while 026
    // does not.
    EXPECT_EQ(levels, 25);
    auto r = runHalt(args);
    EXPECT_EQ(r.status, 0) << r.output;
    // Silence is part of the contract: a file that passes prints nothing at all.
    EXPECT_EQ(r.output, "");
}

TEST_F(HaltCheck, ExitStatusSaysWhetherAnyFileHasAFault) {
    const std::string good = quoted((fs::path(HALT_SOURCE_RESOURCES) / "Levels" / "Halt_Lvl_W01_001.plhs").string());
    const std::string bad = quoted((game_->res.path() / "Levels" / "no_hero.plhs").string());
    // The status is 0 when no file has a fault, 1 when at least one has or cannot be read, and 2
    // when the command line itself is wrong.
    struct Case {
        std::string args;
        int status;
        const char* said;
    };
    // The bad file stands between two good ones to show that a later pass does not reset the
    // status to 0. An empty text is found in any output, so the first row really checks only its
    // status.
    const Case cases[] = {
        {"--check " + good, 0, ""},
        {"--check " + good + " " + bad + " " + good, 1, "Level 'no_hero.plhs'"},
        {"--check " + quoted(game_->res.file("nothing.plhs")), 1, "nothing.plhs: no such file"},
        // Outside a resource folder the game could not read it either.
        {"--check " + quoted((fs::path(HALT_TEST_DATA) / "levels" / "no_hero.plhs").string()), 1,
         "must lie in the \"Levels\" folder"},
        {"--check", 2, "--check needs one or more files"},
        {"stray.plhs", 2, "unknown argument stray.plhs"},
    };
    for (const auto& c : cases) {
        auto r = runHalt(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.said), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST(LevelRules, TheToolsReadTheGamesTagsAndLayerGeometry) {
    auto r = runHalt("--level-rules");
    ASSERT_EQ(r.status, 0) << r.output;
    // With exceptions turned off, bad output gives a discarded value, and the next line can show
    // what was printed instead of the test ending in a throw.
    json rules = json::parse(r.output, nullptr, false);
    ASSERT_FALSE(rules.is_discarded()) << r.output;
    EXPECT_EQ(rules["tags"]["HERO"], halt::HERO);
    EXPECT_EQ(rules["tags"]["PORTAL"], halt::PORTAL);
    // Two tags are compared by value; the count catches a tag that was added to the table but not
    // to the output.
    EXPECT_EQ(rules["tags"].size(), std::size(halt::kObjectTagNames));
    EXPECT_EQ(rules["layer"]["centre"], json::array({halt::kLevelCentre, halt::kLevelCentre}));
    EXPECT_EQ(rules["layer"]["playX"], halt::kLevelLayerX);
    EXPECT_EQ(rules["layer"]["playY"], halt::kLevelLayerY);
}
