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

// `prefix` goes before the program (environment settings, a wrapper such as xvfb-run).
inline RunResult runHalt(const std::string& args, const std::string& prefix = "") {
    RunResult r;
    std::string cmd = prefix + (prefix.empty() ? "" : " ") + std::string(HALT_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

}  // namespace testsupport
