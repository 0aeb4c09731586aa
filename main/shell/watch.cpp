// `halt --watch W L`: the best run of a level, or its stored solution, played
// in the game.
#include "main/shell/watch.hpp"

#include <cstdio>

#include "engine/automation.hpp"
#include "engine/engine.hpp"
#include "main/gameplay/gameplay.hpp"
#include "main/results/replays.hpp"
#include "main/shell/app.hpp"
#include "main/shell/launch_options.hpp"
#include "main/shell/session.hpp"

namespace halt {

using nlohmann::json;

int watchBestRun(Session& session, const LaunchOptions& options) {
    App& app = *session.app;
    eng::Engine& engine = *session.engine;
    const int world = options.watchWorld, level = options.watchLevel;
    const std::string what = "world " + std::to_string(world) + " level " + std::to_string(level);
    std::string error;
    const std::string solutions = solutionsDir(engine.device().resourceDir);
    auto watch = loadWatch(engine.device().documentsDir, solutions, world, level, error);
    if (!watch) {
        std::fprintf(stderr, "halt: nothing to watch: %s\n", error.c_str());
        return 1;
    }
    const bool best = watch->timeSec >= 0;
    json script = json::array({{{"waitUntil", {{"bootStage", 6}}}, {"timeout", 20000}},
                               {{"waitUntil", {{"userIsViewing", "MENU_MAIN"}}}, {"timeout", 20000}}});
    for (json step : watch->script) {
        // A stored solution answers the tip its level opens on a fresh start;
        // where the player has seen the tip already there is none to answer.
        if (!best && step.contains("answer")) step = {{"answerIfOpen", step["answer"]}};
        script.push_back(std::move(step));
    }
    addAnswerIfOpen(app, *session.automation);
    app.replay.watching = true;
    app.replay.watchedAttemptBegun = false;
    if (!session.automation->load(script.dump(), error)) {
        std::fprintf(stderr, "halt: %s: %s\n", watch->source.c_str(), error.c_str());
        return 1;
    }
    const int status = session.automation->run();
    const int time = app.menu.levelPlayingTimeSec;
    const char* kind = best ? "best run" : "stored solution";
    if (status != 0 || !app.menu.levelSolved || (best && time != watch->timeSec)) {
        // The level is not what it was when the run was made: say so, and show no success.
        std::string how = status != 0          ? session.automation->error()
                          : !app.menu.levelSolved ? std::string("the hero did not reach the spiral")
                                                  : "the spiral was reached at " + formatTime(time, false) +
                                                        ", not at " + formatTime(watch->timeSec, false);
        const std::string line = "Replay: the " + std::string(kind) + " of " + what +
                                 " no longer plays out as recorded (" + how + ")";
        engine.console().log(line);
        std::fprintf(stderr, "halt: %s\n", line.c_str());
        return 1;
    }
    std::printf("halt: the %s of %s reached the spiral at %s%s\n", kind, what.c_str(), formatTime(time, false).c_str(),
                best ? ", as recorded" : "");
    std::fflush(stdout);
    if (!options.headless) engine.run();  // the player carries on from there
    return 0;
}

}  // namespace halt
