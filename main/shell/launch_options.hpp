// The halt command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace halt {

struct LaunchOptions {
    bool headless = false;
    std::string store = "none";   // apple | google | amazon | none
    std::string device = "phone"; // phone | tablet
    std::string locale;           // ll_CC; empty = the system's
    std::string documents;        // empty = the per-user data folder
    std::string resources;        // empty = the installed resources
    std::string script;           // file, "-" for standard input, empty = none
    std::string service = "signed-out";  // signed-in | signed-out | unavailable
    std::string network = "on";          // on | off
    std::string promoBase;
    unsigned seed = 1;
    bool help = false;
    // --watch W L: play the best run of level L of world W (0: no watch).
    int watchWorld = 0, watchLevel = 0;
};

// Parses argv; nothing and a message when an argument is unknown or malformed.
std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args, std::string& error);
const char* launchUsage();

}  // namespace halt
