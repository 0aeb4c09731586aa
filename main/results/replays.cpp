/*
 * Notes an attempt's input frame by frame, turns it into a JSON script for the automation driver,
 * and reads such scripts back. startReplayRecording hooks the input and frame events; after that,
 * inputs are noted only between beginAttemptRecording, which sets the frame counter to 0, and
 * endAttemptRecording, which sets it to -1. storeBestRun builds its script from the noted list, so
 * it has to run before the next beginAttemptRecording empties that list. loadWatch hands a script
 * to its caller, while showStoredSolution adapts one to the running game and plays it from a
 * pre-frame hook. The shared state is app.replay.
 */
#include "main/results/replays.hpp"

#include <cstdio>
#include <filesystem>

#include "engine/automation.hpp"
#include "engine/engine.hpp"
#include "engine/files.hpp"
#include "main/level/level.hpp"
#include "main/progress/settings.hpp"
#include "main/gameplay/gameplay.hpp"
#include "main/shell/app.hpp"

namespace halt {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// "Halt_Lvl_W01_004.json": the level's file name with the replay's ending.
std::string replayFileName(int world, int level) {
    // A name without a dot is kept whole: rfind then gives npos and substr takes everything.
    std::string n = levelFileName(world, level);
    return n.substr(0, n.rfind('.')) + ".json";
}

// Milliseconds the driver may wait for a frame that lies `frames` ahead, with
// room for a slow start.
long long waitTimeoutMs(long long frames) { return frames * 17 + 10000; }

// The frame is the attempt's own count, not the engine's, so a replay does not depend on when the
// level was started.
void noteInput(App& app, const eng::InputEvent& ev) {
    ReplayRecording& r = app.replay;
    if (r.attemptFrame < 0 || r.watching) return;
    // The 2 stands for the start step and the final wait that storeBestRun adds. A list that has
    // filled up holds 199,999 inputs, which makes at least 200,001 steps, so storeBestRun refuses
    // it and a cut-off run is never stored.
    if (r.inputs.size() + 2 > kMaxReplaySteps) return;  // a run this long is not kept
    ReplayRecording::NotedInput in;
    in.frame = r.attemptFrame;
    if (ev.type == eng::InputEvent::Type::Touch) {
        in.phase = ev.phase;
        in.x = ev.x;
        in.y = ev.y;
        in.id = ev.id;
    } else if (ev.type == eng::InputEvent::Type::Key) {
        in.isKey = true;
        in.keyName = ev.key.keyName;
        in.keyPhase = ev.key.phase;
    } else {
        // Other events have no script step, so they leave no entry.
        return;
    }
    r.inputs.push_back(std::move(in));
}

// The script step of a noted input.
json scriptStep(const ReplayRecording::NotedInput& in) {
    if (in.isKey) return {{"key", in.keyName}, {"phase", in.keyPhase}};
    json step = {{"touch", eng::touchPhaseName(in.phase)}, {"x", in.x}, {"y", in.y}};
    if (in.id != 1) step["id"] = in.id;
    return step;
}

}  // namespace

// Both callbacks hold a reference to the app, which must therefore outlive their use by the
// engine. The counter moves only while it is 0 or more, so frames between attempts do not count.
void startReplayRecording(App& app) {
    eng::Engine& engine = app.engine();
    engine.setInputObserver([&app](const eng::InputEvent& ev) { noteInput(app, ev); });
    engine.addFrameListener("replayAttemptFrame", [&app](const eng::FrameEvent&) {
        if (app.replay.attemptFrame >= 0) ++app.replay.attemptFrame;
    });
}

// While a solution is watched, the first call marks its attempt as begun and the second ends the
// watching. The restart after showStoredSolution is thus not noted, and the attempt after that one
// is.
void beginAttemptRecording(App& app) {
    ReplayRecording& r = app.replay;
    r.attemptFrame = 0;
    r.inputs.clear();
    // Room for about a minute of turning, so that noting inputs seldom grows it.
    r.inputs.reserve(4096);
    // A watched run is one attempt; the next one is the player's own again.
    if (r.watching && r.watchedAttemptBegun) r.watching = r.watchedAttemptBegun = false;
    else if (r.watching) r.watchedAttemptBegun = true;
}

// The noted inputs stay in place, so storeBestRun can still use them after this call.
void endAttemptRecording(App& app) { app.replay.attemptFrame = -1; }

std::string replayPath(App& app, int world, int level) {
    return (fs::path(app.engine().device().documentsDir) / "replays" / (replayFileName(world, level)))
        .string();
}

// Inputs of the same frame share one wait step and keep their order. For inputs at frames 120, 120
// and 180 the script waits for 120, gives two inputs, waits for 180 and gives the third. The
// timeouts are 120 * 17 + 10000 = 12040 ms and 60 * 17 + 10000 = 11020 ms.
bool storeBestRun(App& app, int world, int level, int timeSec) {
    const ReplayRecording& r = app.replay;
    json script = json::array();
    script.push_back({{"startLevel", {world, level}}});
    // Starting at -1 gives inputs of frame 0 a wait of their own; the timeout counts from 0 all
    // the same.
    long long last = -1;
    for (const ReplayRecording::NotedInput& input : r.inputs) {
        long long frame = input.frame;
        if (frame != last) {
            script.push_back({{"waitUntil", {{"game.attemptFrame", frame}}},
                              {"timeout", waitTimeoutMs(frame - std::max(0LL, last))}});
            last = frame;
        }
        script.push_back(scriptStep(input));
    }
    // The spiral comes at the recorded time, or the replay no longer holds.
    script.push_back({{"waitUntil", {{"menu.levelSolved", true}}}, {"timeout", waitTimeoutMs(60LL * (timeSec + 2))}});
    // noteInput limits the inputs alone. The waits between them can still push the script past the
    // limit that isScript applies on reading, so the finished length is checked here.
    if (script.size() > kMaxReplaySteps) {
        app.engine().console().log("Replay: the run of world " + std::to_string(world) + " level " +
                                   std::to_string(level) + " is too long to keep");
        return false;
    }
    json file = {{"version", 1}, {"world", world}, {"level", level}, {"timeSec", timeSec}, {"script", script}};
    const std::string path = replayPath(app, world, level);
    eng::makeFolders(fs::path(path).parent_path().string());
    const std::string error = eng::writeFileAtomically(path, file.dump() + "\n").error;
    if (!error.empty()) {
        app.engine().console().log("Replay: cannot store " + path + ": " + error);
        return false;
    }
    return true;
}

namespace {

// Each empty result comes with a reason in `error`; on success `error` is left untouched, which
// showStoredSolution relies on.
std::optional<json> readJsonFile(const fs::path& path, std::string& error) {
    const eng::FileRead read = eng::readWholeFile(path.string(), kMaxReplayBytes);
    if (read.status == eng::FileRead::Status::TooLarge) {
        error = path.string() + " is larger than a replay can be (" + std::to_string(kMaxReplayBytes) + " bytes)";
        return std::nullopt;
    }
    if (read.status != eng::FileRead::Status::Read) {
        error = "cannot read " + path.string() + (read.error.empty() ? "" : ": " + read.error);
        return std::nullopt;
    }
    // With exceptions switched off, broken text gives a discarded value instead of a throw.
    json j = json::parse(read.bytes, nullptr, false);
    if (j.is_discarded()) {
        error = path.string() + " is not JSON";
        return std::nullopt;
    }
    return j;
}

// Checks the shape only: a non-empty array, within the step limit, of non-empty objects. What the
// steps mean is not looked at.
bool isScript(const json& s) {
    if (!s.is_array() || s.empty() || s.size() > kMaxReplaySteps) return false;
    for (const json& step : s)
        if (!step.is_object() || step.empty()) return false;
    return true;
}

}  // namespace

// An existing best run decides the result: if it cannot be used, the call fails with the reason
// and does not fall back to the stored solution.
std::optional<Watch> loadWatch(const std::string& documentsDir, const std::string& solutionsDir, int world, int level,
                               std::string& error) {
    const std::string name = replayFileName(world, level);
    const fs::path best = fs::path(documentsDir) / "replays" / name;
    if (eng::fileExists(best.string())) {
        auto j = readJsonFile(best, error);
        if (!j) return std::nullopt;
        const json& r = *j;
        // The order matters: value() throws on anything but an object, and reading a constant
        // object with [] needs the key to be there, so contains() comes first.
        if (!r.is_object() || r.value("version", 0) != 1 || r.value("world", 0) != world || r.value("level", 0) != level ||
            !r.contains("timeSec") || !r["timeSec"].is_number_integer() || !r.contains("script") || !isScript(r["script"])) {
            error = best.string() + " is not a replay of world " + std::to_string(world) + " level " +
                    std::to_string(level);
            return std::nullopt;
        }
        return Watch{r["script"], r["timeSec"].get<int>(), best.string()};
    }
    const fs::path solution = fs::path(solutionsDir) / name;
    if (!eng::fileExists(solution.string())) {
        error = "world " + std::to_string(world) + " level " + std::to_string(level) +
                " has neither a best run nor a stored solution";
        return std::nullopt;
    }
    auto j = readJsonFile(solution, error);
    if (!j) return std::nullopt;
    if (!isScript(*j)) {
        error = solution.string() + " is not a script";
        return std::nullopt;
    }
    // A solution file is the bare script array, without the world, level and time that a best run
    // carries.
    return Watch{*j, -1, solution.string()};
}

std::string solutionsDir(const std::string& resourceDir) {
    const fs::path inside = fs::path(resourceDir) / "solutions";
    if (eng::folderExists(inside.string())) return inside.string();
    return (fs::path(resourceDir).parent_path() / "solutions").string();
}

void addAnswerIfOpen(App& app, eng::Automation& automation) {
    automation.addStep("answerIfOpen", [&app](const json& step) {
        const json& a = step["answerIfOpen"];
        if (!a.is_number_integer()) return eng::Automation::StepResult::failed("needs a button number");
        if (!app.menu.userIsViewingAlert.empty()) app.answerNewestAlert(a.get<int>());
        return eng::Automation::StepResult::done();
    });
}

// Only prepares the playback: the caller has to restart the level, and the script waits up to 20
// seconds for play to begin.
bool showStoredSolution(App& app) {
    eng::Engine& engine = app.engine();
    const int world = app.currentWorld, level = app.menu.loadedLevelNumber;
    const fs::path file = fs::path(solutionsDir(engine.device().resourceDir)) / replayFileName(world, level);
    if (!eng::fileExists(file.string())) return false;
    std::string error;
    auto j = readJsonFile(file, error);
    if (!j || !isScript(*j) || j->size() < 2) {
        // An empty `error` means the file was read and parsed but has the wrong shape or fewer
        // than two steps.
        engine.console().log("Replay: " + (error.empty() ? file.string() + " is not a script" : error));
        return false;
    }
    // The level restarts behind the offer: the solution's moves begin once that
    // attempt plays, in place of its way there from the level menu.
    json script = json::array({{{"waitUntil", {{"menu.gameIsPlayed", true}}}, {"timeout", 20000}}});
    for (size_t i = 0; i < j->size(); ++i) {
        json step = (*j)[i];
        if (step.contains("startLevel")) continue;
        // Waits for a certain screen are dropped only among the first three steps, where they
        // belong to the way in from the menu. Later ones are part of the run and stay.
        if (step.contains("waitUntil") && step["waitUntil"].is_object() && step["waitUntil"].contains("userIsViewing") &&
            i < 3)
            continue;
        // The tip answered in the solution may not come up this time; answerIfOpen then passes on
        // at once.
        if (step.contains("answer")) step = {{"answerIfOpen", step["answer"]}};
        script.push_back(std::move(step));
    }
    auto driver = std::make_shared<eng::Automation>(engine);
    app.addScriptSteps(*driver);
    addAnswerIfOpen(app, *driver);
    App* a = &app;
    a->addDumpTo(*driver);
    if (!driver->load(script.dump(), error)) {
        engine.console().log("Replay: " + file.string() + ": " + error);
        return false;
    }
    // The replay state changes only after the script has loaded, so a failed load leaves it as it
    // was.
    app.replay.inGame = driver;
    app.replay.watching = true;
    app.replay.watchedAttemptBegun = false;
    // World and level are captured as values, because the player may be in another level by the
    // time the message is written.
    engine.setPreFrameHook([&app, world, level] {
        auto d = app.replay.inGame;
        if (!d || d->advance()) return;
        // Reaching the end of the script is not enough: the level must also be solved at that
        // moment.
        const bool held = !d->failed() && app.menu.levelSolved;
        if (!held)
            app.engine().console().log("Replay: the stored solution of world " + std::to_string(world) + " level " +
                                       std::to_string(level) + " no longer plays out (" +
                                       (d->failed() ? d->error() : std::string("the hero did not reach the spiral")) +
                                       ")");
        app.engine().setPreFrameHook(nullptr);
        app.replay.inGame.reset();
    });
    return true;
}


}  // namespace halt
