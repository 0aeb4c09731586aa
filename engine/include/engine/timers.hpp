// Timers: delayed calls on the engine clock, fired in the frame's timer phase.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace eng {

using TimerId = uint64_t;  // 0 is never a valid timer

// The frames' times are sums of 1000/60 ms steps, so a span of a whole number
// of frames may come out a hair short or long depending on where in the run it
// began: times closer than this (ms) count as the same moment, so that a wait,
// a turn or a tween of a whole number of frames always takes that many.
inline constexpr double kSameMomentMs = 1e-6;

class Timers {
public:
    // Calls `fn` after `delayMs`, `iterations` times (0 = until cancelled). The
    // first call is due `delayMs` after `nowMs`, each further one `delayMs` after
    // the previous due time. Never calls back before the next update().
    TimerId performWithDelay(double nowMs, double delayMs, std::function<void()> fn, int iterations = 1);
    // Stops the timer; false when it had already finished or never existed.
    bool cancel(TimerId id);
    bool pause(TimerId id, double nowMs);
    bool resume(TimerId id, double nowMs);
    bool isActive(TimerId id) const { return timers_.count(id) != 0; }
    // Fires every timer due at `nowMs`, earliest first; timers made while firing
    // wait for the next update.
    void update(double nowMs);
    size_t count() const { return timers_.size(); }
    void clear() { timers_.clear(); }

private:
    struct Timer {
        double due = 0, delay = 0;
        int remaining = 1;  // 0 = endless
        bool paused = false;
        double pausedLeft = 0;
        uint64_t generation = 0;
        std::function<void()> fn;
    };
    std::map<TimerId, Timer> timers_;
    TimerId next_ = 1;
    uint64_t generation_ = 0;
};

}  // namespace eng
