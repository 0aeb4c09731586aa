// halt: the game. With --script it plays a script of steps (see docs/automation.md).
#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "main/results/replays.hpp"
#include "main/shell/session.hpp"

int main(int argc, char** argv) {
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
    SDL_SetMainReady();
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
    SDL_Quit();
    return status;
}
