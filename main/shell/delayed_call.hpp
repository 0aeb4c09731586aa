// delayedCall: every delayed call of the game goes through here.
//
//   delayedCall(delay, fn)                  once, no argument
//   delayedCall(delay, fn, 5)               five times: a number in third place is always a repeat count
//   delayedCall(delay, fn, true)            once, with the argument true
//   delayedCall(delay, fn, 0, argument)     until cancelled, with the argument
//
// `delay` is in milliseconds; a repeat count of 0 repeats until the timer is
// cancelled. The function gets the argument as its only parameter (nothing
// when there is none), never the engine's timer event. The result is the
// engine's timer handle.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/timers.hpp"

namespace eng {
class Engine;
}

namespace halt {

// What may stand in the third or fourth place: nothing, a number, or any other value.
struct CallArg {
    CallArg() = default;
    CallArg(int n) : isNumber(true), number(n) {}
    CallArg(double n) : isNumber(true), number(n) {}
    template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, CallArg> &&
                                                (!std::is_arithmetic_v<std::decay_t<T>> ||
                                                 std::is_same_v<std::decay_t<T>, bool>)>>
    CallArg(T&& v) : value(std::forward<T>(v)) {}

    bool isNumber = false;
    double number = 0;
    std::any value;  // empty = no argument
    bool empty() const { return !isNumber && !value.has_value(); }
};

class DelayedCaller {
public:
    explicit DelayedCaller(eng::Engine& engine) : engine_(engine) {}

    // The general form: the third and fourth places as the rules above read them.
    eng::TimerId delayedCall(double delay, std::function<void(const std::any&)> fn, CallArg third = {},
                             CallArg fourth = {});
    eng::TimerId delayedCall(double delay, std::function<void()> fn, int repeatCount = 1);
    bool cancel(eng::TimerId id);

private:
    eng::Engine& engine_;
};

}  // namespace halt
