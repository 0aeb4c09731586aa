#pragma once

namespace halt {

struct Session;
struct LaunchOptions;
// `halt --watch W L`: boots, plays the level's best run (or its stored
// solution) in the game, and says whether it still ends as recorded: at the
// spiral, at the recorded time. In a window the game then goes on for the
// player. Answers the exit status: 0 when it played out as recorded, 1 when it
// did not or there was nothing to play.
int watchBestRun(Session& session, const LaunchOptions& options);

}  // namespace halt
