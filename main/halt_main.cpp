// halt: the game. With --script it plays a script of steps (see docs/automation.md).
// The engine's main() calls appMain and shuts the platform down after it.
#include <cstdio>
#include <iostream>
#include <memory>

#include "engine/automation.hpp"
#include "engine/entry.hpp"
#include "engine/files.hpp"
#include "engine/script_server.hpp"
#include "main/level/level_check.hpp"
#include "main/level/level_rules.hpp"
#include "main/shell/session.hpp"
#include "main/shell/watch.hpp"

namespace {

// Where a fresh start on an empty documents folder first takes a level start:
// the boot is over and the main menu shows. The script server boots to here,
// so a script that starts a level plays exactly as in a run of its own.
constexpr const char* kServeBoot =
    R"([{"waitUntil": {"bootStage": 6, "userIsViewing": "MENU_MAIN"}, "timeout": 60000}])";

// Plays a loaded session's script and reports a failure as the program does.
int playScript(halt::Session& session, const std::string& name, const std::string& text) {
    std::string error;
    if (!session.automation->load(text, error)) {
        std::fprintf(stderr, "halt: script %s: %s\n", name.c_str(), error.c_str());
        return 1;
    }
    int status = session.automation->run();
    if (status != 0) std::fprintf(stderr, "halt: script %s: %s\n", name.c_str(), session.automation->error().c_str());
    return status;
}

int serve(const halt::LaunchOptions& options) {
    std::unique_ptr<halt::Session> session;
    eng::ScriptServerHooks hooks;
    hooks.boot = [&](std::string& error) {
        session = halt::Session::create(options, error);
        if (!session) return false;
        eng::Automation& a = *session->automation;
        if (!a.load(kServeBoot, error)) return false;
        // Frames run as a script's would, so the booted state is the one a script sees there.
        while (a.advance()) session->engine->step();
        if (a.failed()) error = a.error();
        return !a.failed();
    };
    // The child ends without tearing the game down: the teardown writes
    // nothing and prints nothing, and the copy goes with the child.
    hooks.play = [&](const std::string& text) { return playScript(*session, "-", text); };
    // A prefix plays as the first part of a script: up to where its next step
    // would run, with no frame after its last step (a whole script gets one at
    // its very end only). The rest is added to it, so steps are numbered on.
    using Prefix = eng::ScriptServerHooks::Prefix;
    hooks.begin = [&](const std::string& text) {
        Prefix p;
        eng::Automation& a = *session->automation;
        std::string error;
        if (!a.load(text, error)) {
            std::fprintf(stderr, "halt: script -: %s\n", error.c_str());
            p.outcome = Prefix::Outcome::Ended;
            p.status = 1;
            return p;
        }
        while (a.advance()) session->engine->step();
        if (a.failed() || a.quitRequested()) {
            if (a.failed()) std::fprintf(stderr, "halt: script -: %s\n", a.error().c_str());
            p.outcome = Prefix::Outcome::Ended;
            p.status = a.failed() ? 1 : 0;
        } else if (session->engine->network().running() > 0) {
            // Its connection would be shared by every copy.
            p.outcome = Prefix::Outcome::Refused;
            p.error = "a download is under way";
        }
        return p;
    };
    hooks.finish = [&](const std::string& text) {
        eng::Automation& a = *session->automation;
        std::string error;
        if (!a.append(text, error)) {
            std::fprintf(stderr, "halt: script -: %s\n", error.c_str());
            return 1;
        }
        int status = a.run();
        if (status != 0) std::fprintf(stderr, "halt: script -: %s\n", a.error().c_str());
        return status;
    };
    int status = eng::serveScripts(options.documents, hooks);
    session.reset();
    return status;
}

}  // namespace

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
    if (options->serve) return serve(*options);
    std::string scriptText;
    if (!options->script.empty()) {
        // Refused past the script limit before any more of it is read.
        eng::FileRead file = eng::readInput(options->script, eng::Automation::kMaxScriptBytes);
        const char* name = options->script == "-" ? "(standard input)" : options->script.c_str();
        if (file.status == eng::FileRead::Status::TooLarge) {
            std::fprintf(stderr, "halt: script %s refused: it is %s, the most a script may be (4 MB)\n", name,
                         file.error.c_str());
            return 1;
        }
        if (file.status != eng::FileRead::Status::Read) {
            std::fprintf(stderr, "halt: cannot read script %s: %s\n", name,
                         file.status == eng::FileRead::Status::Missing ? "no such file" : file.error.c_str());
            return 1;
        }
        scriptText = std::move(file.bytes);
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
        status = playScript(*session, options->script, scriptText);
    } else if (options->headless) {
        std::fputs("halt: nothing to do in a headless run without --script\n", stderr);
    } else {
        session->engine->run();
    }
    session.reset();
    return status;
}
