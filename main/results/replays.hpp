// Best runs as replays. Every attempt's touches and keys are noted with the
// frame of the attempt they came in; a new best time stores that attempt as a
// replay in the documents folder ("replays/Halt_Lvl_Www_0ll.json", one per
// level). A replay is a script for the automation driver: it starts the level
// and gives each input at its frame, so the same game plays the run again.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class Automation;
}

namespace halt {

class App;


// A replay file's limits: what is larger is refused before it is read.
constexpr std::uintmax_t kMaxReplayBytes = 8u << 20;
constexpr size_t kMaxReplaySteps = 200000;

// Sets up the noting of inputs (once, at start-up).
void startReplayRecording(App& app);
// A new attempt's level is loaded: its inputs are noted from here.
void beginAttemptRecording(App& app);
// The attempt ends: no more inputs belong to it.
void endAttemptRecording(App& app);
// The replay file of a level in the documents folder.
std::string replayPath(App& app, int world, int level);
// Stores the last attempt as the level's replay; false (with a console line) when it cannot.
bool storeBestRun(App& app, int world, int level, int timeSec);

// The folder of the levels' stored solutions: "solutions" in the resource
// folder, else beside it (the source tree's).
std::string solutionsDir(const std::string& resourceDir);
// Plays the loaded level's stored solution in the game, from the restart that
// follows; false when the level has none. Nothing it does counts as the player's.
bool showStoredSolution(App& app);

// Adds the script step "answerIfOpen": answers the open tip, or nothing when none is open.
void addAnswerIfOpen(App& app, eng::Automation& automation);

// What `halt --watch` plays: the script and the time it should end with
// (-1 for a stored solution, which is not timed).
struct Watch {
    nlohmann::json script;
    int timeSec = -1;
    std::string source;  // the file it came from
};
// The player's best run of the level, or else the level's stored solution in
// `solutionsDir`; nothing, with the reason, when there is neither or the file is
// not a replay.
std::optional<Watch> loadWatch(const std::string& documentsDir, const std::string& solutionsDir, int world, int level,
                               std::string& error);

}  // namespace halt
