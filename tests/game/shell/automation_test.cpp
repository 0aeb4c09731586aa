/*
 * Drives the game's JSON automation scripts and checks their effects, in process through a
 * headless session and from outside by running the built program. A script is loaded, then run
 * step by step on a virtual clock of 60 frames a second, so exact frame numbers and times can be
 * expected. State is read back through dumps, either whole or cut down to named fields, and
 * through direct field readers that must agree with them. The in-process tests keep one session
 * for several scripts, and its clock and objects carry over from script to script.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>

#include "engine/automation.hpp"
#include "main/shell/session.hpp"
#include "tests/support/run_halt.hpp"
#include "tests/support/temp_dir.hpp"

using nlohmann::json;
using testsupport::runHalt;
using testsupport::TempDir;

namespace {
// Settings and dumps go to the caller's own folder, so tests do not see each other's files. The
// callers declare the TempDir before the session, and locals are destroyed in reverse order, so
// the session ends while the TempDir object still exists. Echo is switched off to keep the game's
// console out of the test output.
std::unique_ptr<halt::Session> headlessSession(const TempDir& docs, const std::string& store = "none") {
    halt::LaunchOptions o;
    o.headless = true;
    o.store = store;
    o.documents = docs.str();
    o.resources = HALT_SOURCE_RESOURCES;
    std::string err;
    auto s = halt::Session::create(o, err);
    EXPECT_TRUE(s) << err;
    s->engine->console().setEcho(false);
    return s;
}

// A script refused by load never runs: it gives 1 and load's own message. Otherwise the status and
// message are those of run. The session is not reset first, so a second call goes on from the
// frame where the first one stopped.
int runScript(halt::Session& s, const std::string& script, std::string* error = nullptr) {
    std::string err;
    if (!s.automation->load(script, err)) {
        if (error) *error = err;
        return 1;
    }
    int st = s.automation->run();
    // Copied after a good run too, so a message left in the caller's string by an earlier script
    // does not linger.
    if (error) *error = s.automation->error();
    return st;
}
}  // namespace

// 100 ms is exactly 6 frames of 1000/60 ms. The second script starts at 100 and adds 1000, which
// gives 1100, and its wait of 0 adds no time.
TEST(Automation, WaitMovesTheVirtualClockExactly) {
    TempDir docs;
    auto s = headlessSession(docs);
    EXPECT_EQ(runScript(*s, R"([{"wait": 100}])"), 0);
    EXPECT_DOUBLE_EQ(s->engine->nowMs(), 100.0);
    EXPECT_EQ(s->engine->frameNumber(), 6u);
    EXPECT_EQ(runScript(*s, R"([{"wait": 1000}, {"wait": 0}])"), 0);
    EXPECT_NEAR(s->engine->nowMs(), 1100.0, 1e-9);
}

TEST(Automation, BadStepsNameTheStepAndTheProblem) {
    struct Case {
        const char* script;
        const char* needle;
    };
    // Steps are counted from 1, so the first case puts a good step before the bad one and expects
    // "step 2". The needles are only parts of the messages. 4294967297 is 2^32 + 1, which would
    // turn into a valid world 1 if it were cut to 32 bits before the range check.
    for (Case c : {Case{R"([{"wait": 1}, {"jump": 3}])", "step 2: unknown step \"jump\""},
                   Case{R"([{"wait": "soon"}])", "step 1: wait needs a number"},
                   Case{R"([5])", "step 1: a step must be an object"},
                   Case{R"([{"tap": "NoSuchButton"}])", "step 1: no object named \"NoSuchButton\""},
                   Case{R"([{"touch": "pressed", "x": 1, "y": 2}])", "step 1: touch needs"},
                   Case{R"([{"touch": "began", "x": 1}])", "step 1: touch needs numbers x and y"},
                   Case{R"([{"system": "reboot"}])", "step 1: system needs"},
                   Case{R"([{"waitUntil": {"timeMs": -5}, "timeout": 50}])", "step 1: waitUntil"},
                   Case{R"([{"dump": "/nonexistent-dir/x/d.json"}])", "step 1: cannot write dump file"},
                   // Numbers out of their range, a quit that is not true, two names in one step.
                   Case{R"([{"startLevel": [4294967297, 1]}])", "step 1: startLevel: needs [WORLD, LEVEL]"},
                   Case{R"([{"quit": false}])", "step 1: quit needs true"},
                   Case{R"([{"wait": 1, "quit": true}])", "step 1: a step has one name, this one has two"},
                   Case{R"([{"wait": 1e12}])", "step 1: wait needs a number of milliseconds from 0 to 86400000"},
                   Case{R"([{"waitUntil": {"timeMs": 1}, "timeout": 1e300}])", "step 1: timeout must be"},
                   Case{R"([{"rotate": 90, "ms": -1}])", "step 1: ms must be"},
                   Case{R"([{"tap": [1e300, 0]}])", "step 1: tap needs"},
                   Case{R"([{"dump": "/nonexistent-dir/d.json", "fields": []}])", "step 1: fields needs a list"},
                   Case{R"([{"dump": "/nonexistent-dir/d.json", "fields": ["menu", 5]}])",
                        "step 1: fields: 5 is not a field name"}}) {
        // Each case gets a new folder and session, so time passed or an error left by one script
        // cannot reach the next.
        TempDir docs;
        auto s = headlessSession(docs);
        std::string err;
        EXPECT_EQ(runScript(*s, c.script, &err), 1) << c.script;
        EXPECT_NE(err.find(c.needle), std::string::npos) << c.script << " gave: " << err;
    }
    TempDir docs;
    auto s = headlessSession(docs);
    std::string err;
    // A lone step without its surrounding list, and text that breaks off, are both refused by
    // load, before any step runs.
    EXPECT_FALSE(s->automation->load(R"({"wait": 1})", err));
    EXPECT_NE(err.find("JSON array"), std::string::npos);
    EXPECT_FALSE(s->automation->load("[{", err));
    // A deeply nested value used to overflow the stack while the error was printed.
    const std::string deep = "[{\"wait\": " + std::string(100000, '[') + std::string(100000, ']') + "}]";
    // The brackets are balanced, so the text is well-formed JSON and only its depth can be the
    // ground for refusal.
    EXPECT_FALSE(s->automation->load(deep, err));
    EXPECT_NE(err.find("nests arrays and objects more than 64 deep"), std::string::npos) << err;
    // An error message never prints an unbounded value.
    const std::string wide = R"([{"tap": ")" + std::string(100000, 'x') + R"("}])";
    // The field does not exist, so the wait fails at its timeout of 10 ms, with a message about a
    // condition whose name is 5000 characters long. The tap below does the same with an object
    // name of 100000 characters. Both messages must stay under 400.
    EXPECT_EQ(runScript(*s, R"([{"waitUntil": {")" + std::string(5000, 'k') + R"(": 1}, "timeout": 10}])", &err), 1);
    EXPECT_LT(err.size(), 400u);
    EXPECT_EQ(runScript(*s, wide, &err), 1);
    EXPECT_LT(err.size(), 400u);
}

// A console line that is not valid UTF-8 (a parse error quoting a raw byte, a
// folder with a Latin-1 name) used to make the dump throw.
TEST(Automation, DumpHoldsConsoleLinesAsValidUtf8) {
    TempDir docs;
    auto s = headlessSession(docs);
    struct Case {
        std::string given, kept;
    };
    // EF BF BD is U+FFFD, the replacement character. A lone E9 becomes one of them, the two bytes
    // of a cut three-byte sequence become two, and ED A0 80, an encoded surrogate that UTF-8
    // forbids, becomes three. Valid text passes unchanged.
    for (const Case& c : {Case{"caf\xE9", "caf\xEF\xBF\xBD"}, Case{"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
                          Case{"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
                          Case{"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}}) {
        s->engine->console().log(c.given);
        // The repair is already visible in the stored line, so it happens when the line is logged
        // and not first when a dump is written.
        EXPECT_EQ(s->engine->console().lines().back(), c.kept);
    }
    const std::string file = docs.file("dump.json");
    EXPECT_EQ(runScript(*s, "[{\"dump\": \"" + file + "\"}]"), 0);
    std::ifstream in(file);
    // With exceptions off, the parser answers a discarded value for bad input, and it rejects
    // strings that are not UTF-8. The check below therefore covers the encoding of the whole file.
    const json d = json::parse(in, nullptr, false);
    ASSERT_FALSE(d.is_discarded());
    EXPECT_TRUE(d["console"].is_array());
}

TEST(Automation, WaitUntilPassesOnceTheFieldMatches) {
    TempDir docs;
    auto s = headlessSession(docs);
    // Frame 30 comes at 500 ms, well inside the timeout. The wait must end on that very frame, not
    // at the timeout.
    EXPECT_EQ(runScript(*s, R"([{"waitUntil": {"frame": 30}, "timeout": 1000}])"), 0);
    EXPECT_EQ(s->engine->frameNumber(), 30u);
    json d = s->automation->dump();
    // The path's dots lead into nested objects. A name that is missing gives a null pointer, not a
    // JSON null, so callers have to test the pointer before they read through it.
    EXPECT_EQ(*eng::Automation::lookUp(d, "contentArea.pixelW"), 640);
    EXPECT_EQ(eng::Automation::lookUp(d, "contentArea.nothing"), nullptr);
}

TEST(Automation, StopWhenEndsTheScriptBeforeTheFirstStepWhereAnyOfItsConditionsHolds) {
    TempDir docs;
    auto s = headlessSession(docs);
    // Two watches, either ends it: the frame one holds after the third wait.
    // The dump of that moment is written; the fourth wait, the second dump and
    // the quit never run, and the script ends well.
    const json script = json::array({{{"stopWhen", {{"frame", 18}}}},
                                     {{"stopWhen", {{"frame", 1000}, {"timeMs", 0}}}},
                                     {{"wait", 100}}, {{"wait", 100}}, {{"wait", 100}},
                                     {{"dump", docs.file("at18.json")}},
                                     {{"wait", 100}},
                                     {{"dump", docs.file("after.json")}},
                                     {{"quit", true}}});
    EXPECT_EQ(runScript(*s, script.dump()), 0);
    EXPECT_EQ(s->engine->frameNumber(), 18u);
    EXPECT_FALSE(s->automation->quitRequested());
    EXPECT_EQ(json::parse(docs.read("at18.json"))["frame"], 18);
    EXPECT_FALSE(std::filesystem::exists(docs.file("after.json")));

    // A condition read from the dump's parts (a screen object has no reader)
    // and one that never holds: the script runs to its end.
    EXPECT_EQ(runScript(*s, R"([{"stopWhen": {"screen.NoSuchObject.visible": true}}, {"wait": 50}])"), 0);
    EXPECT_EQ(s->engine->frameNumber(), 21u);

    // One condition more than the 16 allowed. Their frames lie far beyond anything the script
    // reaches, so none of them can end it early and hide the error expected at step 17.
    json many = json::array();
    for (int i = 0; i < 17; ++i) many.push_back({{"stopWhen", {{"frame", 100000 + i}}}});
    for (const auto& [bad, needle] : {std::pair<std::string, std::string>{R"([{"stopWhen": []}])",
                                                                             "step 1: stopWhen needs an object of FIELD: VALUE"},
                                         {many.dump(), "step 17: a script watches at most 16 stopWhen conditions"}}) {
        auto fresh = headlessSession(docs);
        std::string err;
        EXPECT_EQ(runScript(*fresh, bad, &err), 1);
        EXPECT_NE(err.find(needle), std::string::npos) << err;
    }
}

// A dump provider receives the set of wanted paths, or a null pointer when the whole dump is
// wanted. The first half checks which set a waitUntil hands out, the second what the app builds
// from such a set.
TEST(Automation, WaitUntilBuildsOnlyTheNestedFieldsItNames) {
    TempDir docs;
    auto s = headlessSession(docs);
    std::set<std::string> asked;
    s->automation->addDumpProvider([&](json&, const std::set<std::string>* only) {
        // Whole dumps pass null and leave the last set as it was.
        if (only) asked = *only;
    });
    EXPECT_EQ(runScript(*s, R"([{"waitUntil": {"menu.levelSolved": false, "frame": 3}, "timeout": 1000}])"), 0);
    // A dotted path also brings in its parent: "menu.levelSolved" adds "menu". A provider can thus
    // ask first whether a record is wanted at all, then which of its fields.
    EXPECT_EQ(asked, (std::set<std::string>{"frame", "menu", "menu.levelSolved"}));

    struct Case {
        std::set<std::string> only;
        std::vector<std::string> keys;  // of "menu"; empty: the whole record
    };
    // The path "menu.levelTries.x" goes one level too deep, yet it brings in levelTries although
    // "menu.levelTries" is not in the set. "menu" alone, with no field below it, means the whole
    // record. The expected keys are in alphabetical order because a json object keeps them sorted.
    for (const Case& c : {Case{{"menu", "menu.levelSolved"}, {"levelSolved"}},
                          Case{{"menu", "menu.sfxOn", "menu.levelTries.x"}, {"levelTries", "sfxOn"}},
                          Case{{"menu"}, {}}}) {
        json d = json::object();
        s->app->addToDump(d, &c.only);
        std::vector<std::string> keys;
        for (auto& [k, v] : d["menu"].items()) keys.push_back(k);
        if (c.keys.empty()) EXPECT_GT(keys.size(), 20u);
        else EXPECT_EQ(keys, c.keys);
    }
}

// A reader gives one field without building a dump. It has to give the same value as the dump, or
// a condition could be met by one route and not by the other.
TEST(Automation, FieldReadersAnswerWhatTheDumpHolds) {
    TempDir docs;
    auto s = headlessSession(docs);
    EXPECT_EQ(runScript(*s, R"([{"waitUntil": {"userIsViewing": "MENU_MAIN"}, "timeout": 5000}])"), 0);
    // No frame runs between this dump and the reads below, so both describe the same moment and
    // can be compared for equality.
    json d = s->automation->dump();
    for (const char* path : {"bootStage", "userIsViewing", "currentWorld", "menu.levelSolved", "menu.levelTries",
                             "menu.parallaxLoaded", "game.playerIsDead", "game.attemptFrame"}) {
        auto read = s->app->dumpFieldReader(path);
        ASSERT_TRUE(read) << path;
        const json* want = eng::Automation::lookUp(d, path);
        ASSERT_NE(want, nullptr) << path;
        EXPECT_EQ(read(), *want) << path;
    }
    // Paths without a reader are read from the dump.
    for (const char* path : {"menu", "menu.", "menu.nothing", "menu.levelSolved.x", "settings", "game"})
        EXPECT_FALSE(s->app->dumpFieldReader(path)) << path;
    // A condition read through readers still waits for its frame, and one on a
    // field without a reader is still met.
    const uint64_t at = s->engine->frameNumber() + 30;
    // The second condition takes its value from the dump, with "0" as an index into the worlds
    // array, and holds at once. It therefore costs no frame, and the frame number must still be
    // the one the first condition waited for.
    EXPECT_EQ(runScript(*s, R"([{"waitUntil": {"menu.levelSolved": false, "frame": )" + std::to_string(at) +
                                R"(}, "timeout": 5000}, {"waitUntil": {"worlds.0.maxLevel": )" +
                                d["worlds"][0]["maxLevel"].dump() + R"(}, "timeout": 100}])"),
              0);
    EXPECT_EQ(s->engine->frameNumber(), at);
}

// The level tools read a few fields of many dumps: a dump with "fields" holds
// just those, each as the whole dump of the same moment has it.
TEST(Automation, DumpWithFieldsHoldsThoseAsTheWholeDumpDoes) {
    TempDir docs;
    auto s = headlessSession(docs);
    const std::string whole = docs.file("whole.json"), slim = docs.file("slim.json");
    // The script goes on into a level so that the level, game and screen parts have content. Two
    // empty records would compare equal and prove nothing.
    ASSERT_EQ(runScript(*s, R"([{"waitUntil": {"bootStage": 6, "userIsViewing": "MENU_MAIN"}, "timeout": 60000},
        {"startLevel": [1, 12]}, {"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 20000}, {"wait": 700},
        {"dump": ")" + whole + R"("}])"),
              0);
    std::ifstream in(whole);
    const json w = json::parse(in, nullptr, false);
    ASSERT_TRUE(w.is_object() && w["screen"].is_object() && !w["screen"].empty());
    // The test takes whichever object comes first on the screen, so it depends on no particular
    // object name.
    const std::string named = w["screen"].begin().key();
    const json fields = {"timeMs", "level", "game", "menu.levelSolved", "menu.noOfHaltsForLevel", "screen." + named};
    // Both dumps are steps of one script with no wait between them, so they show the same frame.
    // The first overwrites the earlier whole dump, which served only to find a name.
    ASSERT_EQ(runScript(*s, json::array({{{"dump", whole}}, {{"dump", slim}, {"fields", fields}}}).dump()), 0);
    std::ifstream inW(whole), inS(slim);
    const json full = json::parse(inW, nullptr, false), part = json::parse(inS, nullptr, false);
    ASSERT_TRUE(full.is_object() && part.is_object());
    std::vector<std::string> keys;
    for (auto& [k, v] : part.items()) keys.push_back(k);
    // "menu" and "screen" appear although only fields below them were asked for. The checks that
    // follow make sure they hold just those fields.
    EXPECT_EQ(keys, (std::vector<std::string>{"game", "level", "menu", "screen", "timeMs"}));
    for (const char* k : {"timeMs", "level", "game"}) EXPECT_EQ(part[k], full[k]) << k;
    EXPECT_TRUE(part["level"].contains("hero")) << part;
    EXPECT_EQ(part["menu"], (json{{"levelSolved", full["menu"]["levelSolved"]},
                                  {"noOfHaltsForLevel", full["menu"]["noOfHaltsForLevel"]}}));
    EXPECT_EQ(part["screen"], (json{{named, full["screen"][named]}}));

    // The same dump to the standard output: one line after the marker, among
    // whatever else the game prints.
    ::testing::internal::CaptureStdout();
    // With this unfinished line in front, the marker can only start a line if the dump writes a
    // line break before it. The search below includes that break.
    std::cout << "a line the game printed without its end";
    const int status = runScript(*s, json::array({{{"dump", "-"}, {"fields", fields}}}).dump());
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0);
    const std::string marker = std::string("\n") + eng::Automation::kDumpLineMarker;
    const std::size_t at = out.find(marker);
    ASSERT_NE(at, std::string::npos) << out;
    // The JSON runs from the end of the marker to the next line break, so it must be written on a
    // single line. No frame has passed since the slim dump, hence the comparison with the same
    // part.
    const std::size_t from = at + marker.size(), end = out.find('\n', from);
    ASSERT_NE(end, std::string::npos) << out;
    EXPECT_EQ(json::parse(out.substr(from, end - from), nullptr, false), part) << out;
}

TEST(Automation, TapAndTouchReachListenersWithPhasesAndStart) {
    TempDir docs;
    auto s = headlessSession(docs);
    auto button = eng::newRect(&s->engine->stage(), 100, 50, 40, 40);
    button->name = "Button";
    std::vector<std::string> seen;
    // Each event is noted with its phase, the frame in which it arrives and the x where its touch
    // began, for example "began@1 start 100".
    button->addTouchListener("t", [&](const eng::TouchEvent& e) {
        seen.push_back(std::string(eng::touchPhaseName(e.phase)) + "@" + std::to_string(s->engine->frameNumber()) +
                       " start " + std::to_string(int(e.xStart)));
        return true;
    });
    // A wait rounds up to whole frames. 17 ms is just over one frame of 16.67 ms and takes two, so
    // the touch begun at frame 5 moves at frame 7. Its start stays 90 although the finger is then
    // at 110.
    EXPECT_EQ(runScript(*s, R"([{"tap": "Button"}, {"wait": 50},
        {"touch": "began", "x": 90, "y": 45}, {"wait": 17}, {"touch": "moved", "x": 110, "y": 60}, {"wait": 17},
        {"touch": "ended", "x": 300, "y": 300}, {"wait": 17}])"),
              0);
    // The tap ends one frame after it began; the touch ending outside the button is not seen by it.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], "began@1 start 100");
    EXPECT_EQ(seen[1], "ended@2 start 100");
    EXPECT_EQ(seen[2], "began@5 start 90");
    EXPECT_EQ(seen[3], "moved@7 start 90");
}

TEST(Automation, ATurnOfAWholeNumberOfFramesTakesThatManyWhereverTheRunStands) {
    // A stored solution plays the same whether its level comes first in a run
    // or after others: 150 ms of turning is 9 frames and one for the finger's
    // lift, from any frame.
    TempDir docs;
    auto s = headlessSession(docs);
    // A frame's length, 1000/60 ms, has no exact binary value, so a count taken from the clock
    // could slip by one at certain frames. The 600 turns begin at many different frames, spread
    // over about 8400 frames or 140 s of virtual time.
    for (int k = 0; k < 600; ++k) {
        const auto before = s->engine->frameNumber();
        EXPECT_EQ(runScript(*s, R"([{"rotate": 15, "ms": 150}])"), 0);
        EXPECT_EQ(s->engine->frameNumber() - before, 10u) << "a turn begun at frame " << before;
        // On by one to seven frames, to the next start.
        EXPECT_EQ(runScript(*s, json::array({{{"wait", 16 * (1 + k % 7)}}}).dump()), 0);
    }
}

TEST(Automation, RotateCirclesThePivotClockwise) {
    TempDir docs;
    auto s = headlessSession(docs);
    auto pad = eng::newRect(&s->engine->stage(), 160, 240, 320, 480);
    double swept = 0, last = 0;
    bool have = false;
    int ended = 0;
    pad->addTouchListener("t", [&](const eng::TouchEvent& e) {
        // The angle is taken around the pivot at 160,192. Screen y grows downwards, so a growing
        // angle is a clockwise turn and the sum must come out as +90, not -90.
        double a = std::atan2(e.y - 192, e.x - 160) * 180 / std::numbers::pi;
        if (have) {
            // Atan2 jumps between 180 and -180. A step from 179 to -179 gives -358, which the
            // correction turns into the true +2. This holds as long as the finger moves less than
            // half a turn between two events.
            double d = a - last;
            if (d > 180) d -= 360;
            if (d < -180) d += 360;
            swept += d;
        }
        last = a;
        have = true;
        if (e.phase == eng::TouchPhase::Ended) ++ended;
        return true;
    });
    EXPECT_EQ(runScript(*s, R"([{"rotate": 90, "ms": 1000}])"), 0);
    EXPECT_NEAR(swept, 90, 1e-3);
    EXPECT_EQ(ended, 1);
    // The allowance of 20 ms leaves room for the one extra frame in which the finger lifts.
    EXPECT_NEAR(s->engine->nowMs(), 1000, 20);
}

TEST(HaltProgram, DumpsTimeAndPlatform) {
    TempDir dir;
    dir.write("s.json", R"([{"wait": 100}, {"dump": ")" + dir.file("d.json") + R"("}])");
    auto r = runHalt("--headless --documents " + dir.file("docs") + " --script " + dir.file("s.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    json d = json::parse(dir.read("d.json"));
    EXPECT_EQ(d["timeMs"], 100);
    EXPECT_EQ(d["platform"], "IOS");
}

// The exit status tells the two kinds of failure apart: 1 for a script that cannot be read or has
// a bad step, 2 for a wrong argument.
TEST(HaltProgram, RefusesBadScriptsAndArguments) {
    TempDir dir;
    dir.write("bad.json", R"([{"wait": 10}, {"explode": true}])");
    auto r = runHalt("--headless --documents " + dir.file("docs") + " --script " + dir.file("bad.json"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("step 2"), std::string::npos) << r.output;
    r = runHalt("--headless --script " + dir.file("missing.json"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("cannot read script"), std::string::npos) << r.output;
    r = runHalt("--headless --store nokia");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("--store must be one of"), std::string::npos) << r.output;
}

TEST(HaltProgram, RefusesAScriptPastItsSizeBeforeReadingIt) {
    // A script is at most 4 MB: a file by its size, a stream (a pipe, standard
    // input) once more than that has arrived, without waiting for its end.
    TempDir dir;
    const std::string limit = std::to_string(eng::Automation::kMaxScriptBytes);
    // The brackets and the wait step take 14 characters, and spaces, which JSON ignores, fill the
    // rest up to the exact limit.
    const std::string fits = "[" + std::string(eng::Automation::kMaxScriptBytes - 14, ' ') + "{\"wait\": 10}]";
    ASSERT_EQ(fits.size(), eng::Automation::kMaxScriptBytes);
    dir.write("fits.json", fits);
    // With one more space the text is still valid JSON, so only its size can cause the refusal.
    dir.write("big.json", fits + " ");
    const std::string docs = " --headless --documents " + dir.file("docs");
    struct Case {
        const char* what;
        std::string command;
        int status;
        std::string line;
    };
    // The command yes never stops writing. A program that read its input to the end before
    // measuring it would hang here instead of failing.
    const Case cases[] = {
        {"a file just at the limit", std::string(HALT_BINARY) + docs + " --script " + dir.file("fits.json"), 0, ""},
        {"a file one byte over", std::string(HALT_BINARY) + docs + " --script " + dir.file("big.json"), 1,
         "halt: script " + dir.file("big.json") + " refused: it is larger than " + limit +
             " bytes, the most a script may be (4 MB)"},
        {"an endless standard input", "yes '[' | " + std::string(HALT_BINARY) + docs + " --script -", 1,
         "halt: script (standard input) refused: it is larger than " + limit + " bytes"},
        {"an endless pipe", std::string(HALT_BINARY) + docs + " --script <(yes '[')", 1,
         "refused: it is larger than " + limit + " bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The <( ) form belongs to bash and not to plain sh, hence the explicit shell. In the
        // piped case the status is that of the last command, the game, and not that of yes.
        auto r = testsupport::runCommand("bash -c \"" + c.command + "\"");
        EXPECT_EQ(r.status, c.status) << r.output;
        if (!c.line.empty()) {
            EXPECT_NE(r.output.find(c.line), std::string::npos) << r.output;
        }
    }
}

// A dump names the platform before any frame has run. The store "none" counts as IOS, the same as
// "apple".
TEST(HaltProgram, StoreTargetDecidesThePlatform) {
    for (auto [store, platform] : {std::pair{"apple", "IOS"}, std::pair{"google", "ANDROID"},
                                   std::pair{"amazon", "FIRE"}, std::pair{"none", "IOS"}}) {
        TempDir docs;
        auto s = headlessSession(docs, store);
        EXPECT_EQ(s->automation->dump()["platform"], platform) << store;
    }
}
