// Runs the halt program and collects what it said.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testsupport {

struct RunResult {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// Runs a command line through the shell; answers its status and what it said.
inline RunResult runCommand(const std::string& cmd) {
    RunResult r;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// `prefix` goes before the program (environment settings, a wrapper such as xvfb-run).
inline RunResult runHalt(const std::string& args, const std::string& prefix = "") {
    return runCommand(prefix + (prefix.empty() ? "" : " ") + std::string(HALT_BINARY) + " " + args);
}

}  // namespace testsupport
