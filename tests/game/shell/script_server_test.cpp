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
