// halt: the game. With --script it plays a script of steps (see docs/automation.md).
// The engine's main() calls appMain and shuts the platform down after it.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/entry.hpp"
#include "main/level/level_check.hpp"
#include "main/level/level_rules.hpp"
#include "main/shell/watch.hpp"
#include "main/shell/session.hpp"

int eng::appMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = halt::parseLaunchOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "halt: %s\n%s", error.c_str(), halt::launchUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(halt::launchUsage(), stdout);
        return 0;
    }
    if (options->levelRules) {
        std::cout << halt::levelRulesJson().dump(1) << "\n";
        return 0;
    }
    if (options->check) return halt::checkLevelFiles(options->checkFiles, options->device, std::cout);
    std::string scriptText;
    if (!options->script.empty()) {
        std::stringstream ss;
        if (options->script == "-") {
            ss << std::cin.rdbuf();
        } else {
            std::ifstream f(options->script, std::ios::binary);
            if (!f) {
                std::fprintf(stderr, "halt: cannot read script %s\n", options->script.c_str());
                return 1;
            }
            ss << f.rdbuf();
        }
        scriptText = ss.str();
    }
    auto session = halt::Session::create(*options, error);
    if (!session) {
        std::fprintf(stderr, "halt: %s\n", error.c_str());
        return 1;
    }
    int status = 0;
    if (options->watchWorld > 0) {
        status = halt::watchBestRun(*session, *options);
    } else if (!options->script.empty()) {
        if (!session->automation->load(scriptText, error)) {
            std::fprintf(stderr, "halt: script %s: %s\n", options->script.c_str(), error.c_str());
            return 1;
        }
        status = session->automation->run();
        if (status != 0) std::fprintf(stderr, "halt: script %s: %s\n", options->script.c_str(),
                                      session->automation->error().c_str());
    } else if (options->headless) {
        std::fputs("halt: nothing to do in a headless run without --script\n", stderr);
    } else {
        session->engine->run();
    }
    session.reset();
    return status;
}
