/*
 * Exercises the keyed listener list, first alone and then inside a whole engine frame. Listeners
 * append to a shared record as they run, so comparing it with an expected list checks both who ran
 * and in what order. Several listeners change the list, dispatch it again or throw while it is
 * being walked, and a second dispatch then shows which changes took hold. The last test uses the
 * same kind of record to trace the phases of one engine step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "engine/listeners.hpp"

using namespace eng;

namespace {

using Calls = std::vector<std::string>;
using List = Listeners<std::function<void(Calls&)>>;

// A listener that only records its name.
std::function<void(Calls&)> named(const std::string& name) {
    // The name is copied into the listener, so it may come from a temporary string.
    return [name](Calls& c) { c.push_back(name); };
}

}  // namespace

TEST(Listeners, RunInTheOrderOfTheirKeysAndAKeyHoldsOne) {
    List l;
    l.add("a", named("a"));
    l.add("b", named("b"));
    l.add("a", named("a2"));  // replaces in place
    EXPECT_EQ(l.size(), 2u);
    Calls c;
    l.dispatch(c);
    EXPECT_EQ(c, (Calls{"a2", "b"}));

    EXPECT_TRUE(l.remove("a"));
    EXPECT_FALSE(l.remove("a"));
    EXPECT_FALSE(l.has("a"));
    EXPECT_TRUE(l.has("b"));
    l.clear();
    EXPECT_TRUE(l.empty());
}

TEST(Listeners, ChangesDuringADispatchFollowOneRule) {
    List l;
    l.add("first", [&](Calls& c) {
        c.push_back("first");
        l.add("added", named("added"));        // waits for the next dispatch
        l.remove("removed");                   // does not run, not even now
        l.add("replaced", named("replaced2"));  // the new one waits, too
        l.remove("first");                     // itself: this call still ends
        c.push_back("first still running");
    });
    l.add("removed", named("removed"));
    l.add("replaced", named("replaced"));
    Calls c;
    l.dispatch(c);
    EXPECT_EQ(c, (Calls{"first", "first still running"}));
    EXPECT_EQ(l.size(), 2u);
    c.clear();
    l.dispatch(c);
    // The replacement keeps its key's old place, so it runs ahead of "added" although that was put
    // in earlier.
    EXPECT_EQ(c, (Calls{"replaced2", "added"}));

    // Removed and added again under the same key during a dispatch: a newcomer.
    List again;
    again.add("x", [&](Calls& calls) {
        calls.push_back("x");
        // Only the first dispatch swaps y. Without this return the second would swap it again, and
        // y2 would once more be a newcomer that has to wait.
        if (calls.size() > 1) return;
        again.remove("y");
        again.add("y", named("y2"));
    });
    again.add("y", named("y"));
    Calls d;
    again.dispatch(d);
    again.dispatch(d);
    EXPECT_EQ(d, (Calls{"x", "x", "y2"}));
}

TEST(Listeners, ADispatchInsideADispatchIsSafe) {
    List l;
    int depth = 0;
    l.add("outer", [&](Calls& c) {
        c.push_back("outer " + std::to_string(depth));
        // Ends the recursion: the outer call sees depth 0 and goes on, the nested one sees 1 and
        // returns after recording itself.
        if (depth++ > 0) return;
        l.add("late", named("late"));  // present when the inner dispatch starts
        l.dispatch(c);
        l.remove("tail");              // removed inside: the outer one skips it
    });
    l.add("tail", named("tail"));
    Calls c;
    l.dispatch(c);
    // The nested dispatch runs "outer 1", "tail" and "late". Back in the outer one, "tail" is gone
    // and "late" is newer than its start, so neither runs a second time.
    EXPECT_EQ(c, (Calls{"outer 0", "outer 1", "tail", "late"}));
    EXPECT_EQ(l.size(), 2u);
}

TEST(Listeners, DispatchUntilStopsAtTheFirstThatHandlesIt) {
    Listeners<std::function<bool(int)>> l;
    std::vector<int> seen;
    l.add("odd", [&](int v) {
        seen.push_back(1);
        return v % 2 == 1;
    });
    l.add("any", [&](int) {
        seen.push_back(2);
        return true;
    });
    auto send = [&](int v) { return l.dispatchUntil([&](const std::function<bool(int)>& fn) { return fn(v); }); };
    EXPECT_TRUE(send(3));
    EXPECT_TRUE(send(4));
    // 3 is odd, so the first listener handles it and the second is not asked. 4 passes the first
    // and reaches the second, which adds 1 and 2.
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2}));
    l.clear();
    EXPECT_FALSE(send(3));
}

TEST(Listeners, AThrowingListenerLeavesTheListUsable) {
    List l;
    l.add("boom", [&](Calls&) {
        l.remove("next");
        throw std::runtime_error("boom");
    });
    l.add("next", named("next"));
    Calls c;
    EXPECT_THROW(l.dispatch(c), std::runtime_error);
    // The dispatch that threw must not count as still running: these changes apply at once,
    // "after" runs in the next dispatch, and "next" stays removed.
    l.remove("boom");
    l.add("after", named("after"));
    l.dispatch(c);
    EXPECT_EQ(c, (Calls{"after"}));
}

// One frame runs its phases in the order the run loop documents: input, due
// timers, per-frame listeners, tweens, the physics step with its contact
// reports, the animation phase, particles.
TEST(Listeners, AFrameRunsItsPhasesInOrder) {
    EngineConfig cfg;
    cfg.device = DeviceInfo::forKind("phone");
    Engine engine(makeHeadlessBackend(), cfg);
    engine.console().setEcho(false);
    Calls trace;

    engine.addKeyListener("input", [&](const KeyEvent&) {
        trace.push_back("input");
        return true;
    });
    engine.addSystemListener("input", [&](SystemEventType) { trace.push_back("system"); });
    // One millisecond is less than a frame, so the timer is due in the single step below; the
    // tween gets the same length so that it also completes there.
    engine.performWithDelay(1, [&] { trace.push_back("timer"); });
    engine.addFrameListener("frame", [&](const FrameEvent&) { trace.push_back("enterFrame"); });
    auto moving = newRect(&engine.stage(), 0, 0, 10, 10);
    TweenParams quick;
    quick.timeMs = 1;
    quick.onComplete = [&] { trace.push_back("tween"); };
    engine.tweenTo(moving, {{Prop::X, 5}}, quick);

    // A sensor over a ball: their contact begins in the first step.
    auto ground = newRect(&engine.stage(), 100, 100, 50, 50);
    auto ball = newCircle(&engine.stage(), 100, 100, 5);
    BodyDef sensor;
    sensor.type = BodyType::Static;
    sensor.isSensor = true;
    ASSERT_TRUE(engine.physics().addBody(*ground, sensor));
    ASSERT_TRUE(engine.physics().addBody(*ball, BodyDef{}));
    engine.physics().addContactListener("contact", [&](const ContactEvent& e) {
        // Only the beginning is recorded, so reports of other contact phases cannot add entries to
        // the trace.
        if (e.phase == ContactEvent::Phase::Began) trace.push_back("contact");
    });
    engine.physics().start();
    // Registered in the reverse of the expected order, so the trace can only come out right if the
    // phase decides and not the time of registration.
    engine.addUpdater(Phase::Particles, "probe", [&](const FrameEvent&) { trace.push_back("particles"); });
    engine.addUpdater(Phase::Animation, "probe", [&](const FrameEvent&) { trace.push_back("animation"); });
    engine.addUpdater(Phase::Physics, "probe", [&](const FrameEvent&) { trace.push_back("after physics"); });

    // Queued events wait for the step, so nothing is traced before it; the system event was queued
    // first and is delivered before the key.
    engine.queueSystem(SystemEventType::Resume);
    engine.queueKey("a", "down");
    engine.step();
    EXPECT_EQ(trace, (Calls{"system", "input", "timer", "enterFrame", "tween", "contact", "after physics",
                            "animation", "particles"}));
}
