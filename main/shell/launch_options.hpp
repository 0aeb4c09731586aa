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
    // --serve: boot once, then play the scripts of standard input, one a line.
    bool serve = false;
    // local | signed-in | signed-out | unavailable; empty = the local profile
    // in a window, signed-out in headless runs
    std::string service;
    std::string network = "on";  // on | off
    // Where the connection test goes: a numeric address and a port; empty
    // and 0 = the configured ones (a loopback port nobody listens on in
    // headless runs).
    std::string netHost;
    int netPort = 0;
    std::string promoBase;
    unsigned seed = 1;
    bool help = false;
    // --check FILE...: check level files as the game loads them, then exit.
    bool check = false;
    std::vector<std::string> checkFiles;
    // --level-rules: print the object tags and the layer geometry as JSON, then exit.
    bool levelRules = false;
    // --watch W L: play the best run of level L of world W (0: no watch).
    int watchWorld = 0, watchLevel = 0;
};

// Parses argv; nothing and a message when an argument is unknown or malformed.
std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args, std::string& error);
const char* launchUsage();

}  // namespace halt
