#include "engine/timers.hpp"

#include <algorithm>
#include <vector>

namespace eng {

TimerId Timers::performWithDelay(double nowMs, double delayMs, std::function<void()> fn, int iterations) {
    Timer t;
    t.delay = std::max(0.0, delayMs);
    t.due = nowMs + t.delay;
    t.remaining = std::max(0, iterations);
    t.generation = generation_;
    t.fn = std::move(fn);
    TimerId id = next_++;
    timers_.emplace(id, std::move(t));
    return id;
}

bool Timers::cancel(TimerId id) { return timers_.erase(id) != 0; }

bool Timers::pause(TimerId id, double nowMs) {
    auto it = timers_.find(id);
    if (it == timers_.end() || it->second.paused) return false;
    it->second.paused = true;
    it->second.pausedLeft = std::max(0.0, it->second.due - nowMs);
    return true;
}

bool Timers::resume(TimerId id, double nowMs) {
    auto it = timers_.find(id);
    if (it == timers_.end() || !it->second.paused) return false;
    it->second.paused = false;
    it->second.due = nowMs + it->second.pausedLeft;
    return true;
}

void Timers::update(double nowMs) {
    ++generation_;
    // Due timers in order of due time, then of creation. A timer may fire more
    // than once in one update only if it is endless with delay 0... which would
    // never end, so each timer fires at most once per update.
    std::vector<std::pair<double, TimerId>> due;
    for (auto& [id, t] : timers_)
        if (!t.paused && t.generation < generation_ && t.due <= nowMs + 1e-9) due.emplace_back(t.due, id);
    std::sort(due.begin(), due.end());
    for (auto& [when, id] : due) {
        auto it = timers_.find(id);
        if (it == timers_.end() || it->second.paused) continue;  // cancelled by an earlier callback
        Timer& t = it->second;
        std::function<void()> fn = t.fn;
        bool last = false;
        if (t.remaining == 1) {
            last = true;
        } else {
            if (t.remaining > 1) --t.remaining;
            t.due += std::max(t.delay, 1e-6);
            if (t.due <= nowMs) t.due = nowMs + std::max(t.delay, 1e-6);  // never catch up in bursts
        }
        if (last) timers_.erase(it);
        if (fn) fn();
    }
}

}  // namespace eng
