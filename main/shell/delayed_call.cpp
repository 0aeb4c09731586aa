/*
 * Turns the game's delayed calls into engine timers, deciding by the kind of the third value
 * whether it is a repeat count or the function's argument.
 */
#include "main/shell/delayed_call.hpp"

#include "engine/engine.hpp"

namespace halt {

eng::TimerId DelayedCaller::delayedCall(double delay, std::function<void(const std::any&)> fn, CallArg third,
                                        CallArg fourth) {
    int repeat = 1;
    std::any argument;
    if (third.isNumber) {
        repeat = static_cast<int>(third.number);
        // Numbers travel as double: delayedCall(200, fn, 3, 7) hands fn 7.0, so an any_cast to int
        // would fail.
        if (fourth.isNumber) argument = fourth.number;
        else argument = fourth.value;
    } else {
        argument = third.value;
    }
    return engine_.performWithDelay(delay, [fn = std::move(fn), argument] { fn(argument); }, repeat);
}

eng::TimerId DelayedCaller::delayedCall(double delay, std::function<void()> fn, int repeatCount) {
    return engine_.performWithDelay(delay, std::move(fn), repeatCount);
}

bool DelayedCaller::cancel(eng::TimerId id) { return engine_.timers().cancel(id); }

}  // namespace halt
