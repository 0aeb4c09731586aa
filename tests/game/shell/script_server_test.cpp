// halt --headless --serve: one process boots once and plays a script a line,
// each from the same booted state. What a script gives there must be what it
// gives in a process of its own: the level tools rely on that.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "main/shell/launch_options.hpp"
#include "tests/support/run_halt.hpp"
#include "tests/support/temp_dir.hpp"

using nlohmann::json;
using testsupport::runHalt;
using testsupport::TempDir;
namespace fs = std::filesystem;

namespace {

const fs::path kSolutions = fs::path(HALT_SOURCE_RESOURCES).parent_path() / "solutions";

std::string quoted(const std::string& s) { return "'" + s + "'"; }

json readJson(const std::string& path) {
    std::ifstream f(path);
    json j = json::parse(f, nullptr, false);
    return j;
}

// A stored solution with a dump of the end added.
json solutionWithDump(int level, const std::string& dumpPath) {
    char name[32];
    std::snprintf(name, sizeof name, "Halt_Lvl_W01_%03d.json", level);
    json script = readJson((kSolutions / name).string());
    script.push_back({{"dump", dumpPath}});
    return script;
}

// Runs a server on `docs` over the request lines; its answers, one per line.
std::vector<json> serve(const TempDir& dir, const std::string& docs, const std::vector<std::string>& lines) {
    {
        std::ofstream req(dir.file("requests.txt"), std::ios::binary);
        for (const std::string& l : lines) req << l << "\n";
    }
    std::string cmd = std::string(HALT_BINARY) + " --headless --documents " + quoted(docs) + " --serve < " +
                      quoted(dir.file("requests.txt")) + " 2>" + quoted(dir.file("server.log"));
    std::vector<json> answers;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return answers;
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << dir.read("server.log");
    size_t at = 0;
    for (size_t nl; (nl = out.find('\n', at)) != std::string::npos; at = nl + 1)
        answers.push_back(json::parse(out.substr(at, nl - at), nullptr, false));
    return answers;
}

// A dump without what the wall clock decides (how long a frame took).
json comparable(json d) {
    d.erase("frameTimes");
    return d;
}

// The folder's files and their contents.
std::map<std::string, std::string> filesOf(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        std::ifstream f(e.path(), std::ios::binary);
        out[fs::relative(e.path(), root).string()] =
            e.is_regular_file() ? std::string(std::istreambuf_iterator<char>(f), {}) : "(folder)";
    }
    return out;
}

}  // namespace

TEST(ScriptServer, PlaysStoredSolutionsAsARunOfTheirOwnDoes) {
    TempDir dir;
    // A tip and halts, pills over spikes, a button and a lift over thirteen seconds.
    const std::vector<int> levels = {2, 12, 21};
    std::vector<std::string> lines;
    for (int level : levels) {
        const std::string n = std::to_string(level);
        dir.write("alone" + n + ".json", solutionWithDump(level, dir.file("alone-dump" + n + ".json")).dump());
        auto r = runHalt("--headless --documents " + quoted(dir.file("docs-alone" + n)) + " --script " +
                         quoted(dir.file("alone" + n + ".json")));
        ASSERT_EQ(r.status, 0) << r.output;
        lines.push_back(json{{"script", solutionWithDump(level, dir.file("served-dump" + n + ".json"))}}.dump());
    }
    std::vector<json> answers = serve(dir, dir.file("docs-served"), lines);
    ASSERT_EQ(answers.size(), levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string n = std::to_string(levels[i]);
        EXPECT_EQ(answers[i].value("status", -1), 0) << answers[i];
        EXPECT_FALSE(answers[i].contains("error")) << answers[i];
        json alone = readJson(dir.file("alone-dump" + n + ".json"));
        json served = readJson(dir.file("served-dump" + n + ".json"));
        ASSERT_TRUE(alone.is_object() && served.is_object()) << "level " << n;
        EXPECT_EQ(served["menu"]["levelSolved"], true) << "level " << n;
        EXPECT_EQ(served["frame"], alone["frame"]) << "level " << n;
        EXPECT_EQ(comparable(served), comparable(alone)) << "level " << n;
    }
}

TEST(ScriptServer, WhatAScriptWritesDoesNotReachTheNext) {
    TempDir dir;
    // Solving level 1 keeps its best time, its replay and the world's progress;
    // the script also writes a file of its own into the folder.
    json script = solutionWithDump(1, dir.file("docs/dump.json"));
    const std::string line = json{{"script", script}}.dump();
    std::vector<json> answers = serve(dir, dir.file("docs"), {line, line});
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], answers[1]);
    EXPECT_EQ(answers[1].value("status", -1), 0) << answers[1];

    // The folder is as a boot alone leaves it.
    dir.write("boot.json", R"([{"waitUntil": {"userIsViewing": "MENU_MAIN"}}])");
    auto r =
        runHalt("--headless --documents " + quoted(dir.file("booted")) + " --script " + quoted(dir.file("boot.json")));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(filesOf(dir.file("docs")), filesOf(dir.file("booted")));
}

// The level tools play a prefix once and many continuations from it: each
// must give what the whole script gives (its dumps, status and output), also
// after a continuation before it solved the level (and so wrote its time and
// replay into the documents folder) or failed.
TEST(ScriptServer, PlaysEachContinuationOfAPrefixAsTheWholeScript) {
    TempDir dir;
    // Level 21: a button and a lift; the prefix ends mid-level, two moves in.
    json solution = solutionWithDump(21, "unused");
    solution.erase(solution.end() - 1);
    const std::size_t cut = 5;
    ASSERT_GT(solution.size(), cut + 2);
    const json prefix(solution.begin(), solution.begin() + cut);
    auto dumps = [&](const std::string& tag) {
        json d = json::array();
        for (int i = 0; i < 3; ++i) {
            d.push_back({{"dump", tag + std::to_string(i) + ".json"}});
            d.push_back({{"wait", 100}});
        }
        return d;
    };
    auto then = [](json a, const json& b) {
        for (const json& s : b) a.push_back(s);
        return a;
    };
    // The rest of the solution (it solves), other moves with dumps (the second
    // one slim, as the solver asks), a step that fails, and nothing at all.
    std::vector<json> rests = {
        then(json(solution.begin() + cut, solution.end()), json::array({{{"dump", "@end.json"}}})),
        then(json::array({{{"rotate", 90}, {"ms", 283}}}), dumps("@turn")),
        then(json::array({{{"dump", "@slim.json"}, {"fields", {"timeMs", "level", "menu.levelSolved"}}},
                          {{"wait", 1500}}}),
             dumps("@wait")),
        json::array({{{"wait", 200}}, {{"tap", "NoSuchButton"}}, {{"dump", "@never.json"}}}),
        json::array({{{"dump", "@settings.json"}, {"fields", {"settings", "worlds"}}}}),
        json::array(),
    };
    auto named = [&](json script, const std::string& way) {
        for (json& st : script)
            if (st.contains("dump") && st["dump"].get<std::string>()[0] == '@')
                st["dump"] = dir.file(way + st["dump"].get<std::string>().substr(1));
        return script;
    };
    std::vector<std::string> lines;
    json continuations = json::array();
    for (const json& r : rests) {
        lines.push_back(json{{"script", then(prefix, named(r, "whole-"))}}.dump());
        continuations.push_back(named(r, "shared-"));
    }
    lines.push_back(json{{"prefix", prefix}, {"continuations", continuations}}.dump());
    // A prefix that ends on input no frame has taken yet: the next frame is the continuation's.
    const json touch = {{"touch", "began"}, {"x", 20}, {"y", 20}};
    const json lift = json::array({{{"touch", "ended"}, {"x", 20}, {"y", 20}}, {{"dump", "@touch.json"}}});
    lines.push_back(json{{"script", then(then(prefix, json::array({touch})), named(lift, "whole-"))}}.dump());
    lines.push_back(
        json{{"prefix", then(prefix, json::array({touch}))}, {"continuations", json::array({named(lift, "shared-")})}}
            .dump());
    std::vector<json> answers = serve(dir, dir.file("docs"), lines);
    ASSERT_EQ(answers.size(), rests.size() + 3);
    EXPECT_EQ(answers.back()["answers"][0], answers[rests.size() + 1]) << answers.back();
    const json& shared = answers[rests.size()]["answers"];
    ASSERT_EQ(shared.size(), rests.size()) << answers.back();
    const std::vector<int> status = {0, 0, 0, 1, 0, 0};
    for (std::size_t i = 0; i < rests.size(); ++i) {
        EXPECT_EQ(answers[i].value("status", -1), status[i]) << i << ": " << answers[i];
        EXPECT_EQ(shared[i], answers[i]) << "continuation " << i;
    }
    EXPECT_NE(shared[3].value("stderr", "").find("step " + std::to_string(cut + 2) + ": no object named"),
              std::string::npos)
        << shared[3];
    // The same dumps, byte for byte but for the wall clock's longest frame.
    int compared = 0;
    for (auto& e : fs::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        if (name.rfind("whole-", 0) != 0) continue;
        const std::string twin = dir.file("shared-" + name.substr(6));
        ASSERT_TRUE(fs::exists(twin)) << name;
        json a = readJson(e.path().string()), b = readJson(twin);
        ASSERT_TRUE(a.is_object()) << name;
        if (a.contains("frameTimes")) {
            EXPECT_TRUE(b.contains("frameTimes")) << name;
            a.erase("frameTimes");
            b.erase("frameTimes");
        }
        EXPECT_EQ(a.dump(2), b.dump(2)) << name;
        ++compared;
    }
    EXPECT_EQ(compared, 1 + 3 + 1 + 3 + 1 + 1);
    EXPECT_EQ(readJson(dir.file("shared-end.json"))["menu"]["levelSolved"], true);
    EXPECT_FALSE(fs::exists(dir.file("shared-never.json")));
}

// A prefix that fails, quits or runs out of time ends every whole script
// there; a continuation that runs out of time costs only itself.
TEST(ScriptServer, APrefixThatEndsEndsEveryContinuation) {
    TempDir dir;
    const json start = json::array({{{"startLevel", {1, 4}}}});
    auto request = [&](json prefix, json continuations, double timeout = 5) {
        json p = start;
        for (const json& s : prefix) p.push_back(s);
        return json{{"prefix", p}, {"continuations", continuations}, {"timeout", timeout}}.dump();
    };
    const json two = json::array({json::array({{{"wait", 10}}}), json::array()});
    std::vector<std::string> lines = {
        request(json::array({{{"tap", "NoSuchButton"}}}), two),
        request(json::array({{{"quit", true}}}), two),
        request(json::array({{{"wait", 86400000}}}), two, 0.5),
        request(json::array(), json::array({json::array({{{"wait", 86400000}}}), json::array({{{"wait", 10}}})}), 0.5),
        request(json::array(), json::array()),
        json{{"prefix", start}, {"continuations", json::array({5})}}.dump(),
        json{{"prefix", start}, {"script", start}, {"continuations", json::array()}}.dump(),
        json{{"continuations", json::array()}}.dump(),
    };
    std::vector<json> answers = serve(dir, dir.file("docs"), lines);
    ASSERT_EQ(answers.size(), lines.size());
    struct Expect {
        std::vector<int> status;
        std::string error;  // in every answer with a status below 0
    };
    const std::vector<Expect> expected = {{{1, 1}, ""}, {{0, 0}, ""}, {{-9, -9}, "ran longer than 0.5 s"},
                                          {{-9, 0}, "ran longer than 0.5 s"}, {{}, ""}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const json& a = answers[i]["answers"];
        ASSERT_TRUE(a.is_array()) << i << ": " << answers[i];
        ASSERT_EQ(a.size(), expected[i].status.size()) << answers[i];
        for (std::size_t k = 0; k < a.size(); ++k) {
            EXPECT_EQ(a[k].value("status", 99), expected[i].status[k]) << i << ": " << a[k];
            if (expected[i].status[k] < 0) EXPECT_NE(a[k].value("error", "").find(expected[i].error), std::string::npos) << a[k];
            else EXPECT_FALSE(a[k].contains("error")) << a[k];
        }
    }
    EXPECT_NE(answers[0]["answers"][1].value("stderr", "").find("step 2: no object named \"NoSuchButton\""),
              std::string::npos)
        << answers[0];
    for (std::size_t i : {5u, 6u, 7u}) {
        EXPECT_EQ(answers[i].value("status", 99), -1) << answers[i];
        EXPECT_FALSE(answers[i].contains("answers")) << answers[i];
    }
    EXPECT_NE(answers[5].value("error", "").find("a continuation is a JSON array"), std::string::npos) << answers[5];
    EXPECT_NE(answers[6].value("error", "").find("a script, or a prefix"), std::string::npos) << answers[6];
}

TEST(ScriptServer, RefusesABadLineWithAnAnswerAndGoesOn) {
    TempDir dir;
    struct Case {
        std::string line;
        int status;
        std::string error;  // a part of the answer's error; empty: no error
    };
    const std::vector<Case> cases = {
        {"junk", -1, "not JSON"},
        {"", -1, "not JSON"},
        {R"({"script": 5})", -1, "array of steps"},
        {R"({"steps": []})", -1, "unknown field \"steps\""},
        {R"({"script": [], "timeout": -1})", -1, "timeout must be"},
        {"[" + std::string(9u << 20, ' ') + "]", -1, "longer than"},
        {R"({"script": [{"wait": 86400000}], "timeout": 0.5})", -9, "ran longer than 0.5 s"},
        {R"([{"tap": "NoSuchButton"}])", 1, ""},
        {R"([{"quit": true}])", 0, ""},
    };
    std::vector<std::string> lines;
    for (const Case& c : cases) lines.push_back(c.line);
    std::vector<json> answers = serve(dir, dir.file("docs"), lines);
    ASSERT_EQ(answers.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string what = cases[i].line.substr(0, 60);
        EXPECT_EQ(answers[i].value("status", 99), cases[i].status) << what << ": " << answers[i];
        if (cases[i].error.empty()) EXPECT_FALSE(answers[i].contains("error")) << what << ": " << answers[i];
        else
            EXPECT_NE(answers[i].value("error", "").find(cases[i].error), std::string::npos)
                << what << ": " << answers[i];
    }
    // A failing step says so as a run of its own would.
    EXPECT_NE(answers[7].value("stderr", "").find("halt: script -: step 1: no object named \"NoSuchButton\""),
              std::string::npos)
        << answers[7];
}

TEST(ScriptServer, ServesOnlyHeadlessOnAFolderOfItsOwn) {
    std::string error;
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--serve", "--documents", "/tmp/x"},
                                                {"--serve", "--headless"},
                                                {"--serve", "--headless", "--documents", "/tmp/x", "--script", "-"}}) {
        error.clear();
        EXPECT_FALSE(halt::parseLaunchOptions(bad, error)) << bad[1];
        EXPECT_NE(error.find("--serve"), std::string::npos) << error;
    }
    auto ok = halt::parseLaunchOptions({"--serve", "--headless", "--documents", "/tmp/x"}, error);
    ASSERT_TRUE(ok) << error;
    EXPECT_TRUE(ok->serve);
}

// Each game a script server plays is a fork, and a fork costs in proportion to
// the libraries mapped into the process: the program starts without the sound
// mixer and the network library, which it opens only when a window's game
// makes a sound or the game first fetches something.
TEST(ScriptServer, TheProgramStartsWithoutTheSoundMixerAndTheNetworkLibrary) {
    testsupport::RunResult r = testsupport::runCommand("ldd " + quoted(HALT_BINARY));
    if (r.status != 0) GTEST_SKIP() << "ldd cannot list the program's libraries: " << r.output;
    EXPECT_NE(r.output.find("libSDL2-2.0"), std::string::npos) << r.output;
    for (const char* lib : {"libcurl", "libSDL2_mixer"}) EXPECT_EQ(r.output.find(lib), std::string::npos) << r.output;
}
