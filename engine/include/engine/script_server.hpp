// The script server: one process boots the game once and then plays many
// scripts, each from that same booted state. Every script runs in a child made
// by fork(), so it starts from an exact copy of the booted game; the parent
// waits for it, puts the documents folder back as the boot left it and answers.
//
// Standard input gives one request a line: a script (a JSON array of steps), or
// {"script": [...], "timeout": SECONDS}. Each line gets one answer line on
// standard output: {"status": N, "stdout": "...", "stderr": "..."}, with
// "error" added when the server refused the line or ended the child (a line
// that is no request, too long a line, a child that ran out of time). status
// is the child's exit status, or minus the signal that ended it.
//
// Many scripts that begin alike share their beginning: {"prefix": [...],
// "continuations": [[...], ...], "timeout": SECONDS} plays the prefix once in
// a child, and from where it stops forks a grandchild for each continuation in
// turn, which gives what the whole script prefix + continuation gives. The
// answer is {"answers": [ANSWER, ...]}, one answer as above for each
// continuation, in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace eng {

struct ScriptServerLimits {
    // A request line longer than this is refused (and skipped to its end).
    std::size_t maxLineBytes = 8u << 20;
    // What a child writes on each of its streams beyond this is dropped.
    std::size_t maxOutputBytes = 8u << 20;
    // The documents folder is held in memory to be put back; a larger one is refused.
    std::uint64_t maxDocumentsBytes = 64u << 20;
    // A request holds at most this many continuations.
    std::size_t maxContinuations = 4096;
    // Seconds a script may take when its line gives none, and the most a line may give.
    // With a prefix, the prefix and each continuation get this time of their own.
    double defaultTimeoutSec = 120;
    double maxTimeoutSec = 86400;
};

struct ScriptServerHooks {
    // Boots the game in this process; false with a message when it cannot.
    // What it prints is kept and goes before each script's own output, as in a
    // run of its own.
    std::function<bool(std::string& error)> boot;
    // Plays one script in the child and answers its exit status; prints what a
    // run of its own would print. The child ends right after it.
    std::function<int(const std::string& script)> play;

    // What became of a prefix (see begin).
    struct Prefix {
        enum class Outcome { GoesOn, Ended, Refused } outcome = Outcome::GoesOn;
        int status = 0;     // Ended: the exit status of the whole script
        std::string error;  // Refused: why no continuation can be played from here
    };
    // Plays the first part of a script in the child, up to where the next step
    // would run. GoesOn: the continuations are played from here (by `finish`,
    // each in a fork). Ended: the script ended within the prefix (a failed
    // step, a quit), as it would have whatever followed, and what a run of its
    // own prints is printed. Refused: the game is in a state a fork would not
    // copy faithfully. Without this hook prefixes are refused.
    std::function<Prefix(const std::string& prefix)> begin;
    // Plays the rest of a script that begin left going on, to its end, in a
    // grandchild; answers the exit status, as `play` does for a whole script.
    std::function<int(const std::string& rest)> finish;
};

// Boots, then serves requests from standard input until it ends. Returns the
// exit status of the server: 0 at the end of input, 1 when the boot failed or
// the documents folder could not be held.
int serveScripts(const std::string& documentsDir, const ScriptServerHooks& hooks,
                 const ScriptServerLimits& limits = {});

}  // namespace eng
