/*
 * Checks the timers against a simulated clock: each test keeps its own `now` in milliseconds,
 * passes it to every call and moves it on in 60 Hz steps. Callbacks write to locals captured by
 * reference, which the test then compares with the expected times, counts or order. No test waits
 * for real time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/timers.hpp"

using eng::Timers;

namespace {
// Runs frames of 1000/60 ms up to `untilMs`, updating the timers each frame.
void runFrames(Timers& t, double& now, double untilMs) {
    // The tolerance absorbs the rounding of repeated additions: 12 frames make 200 ms, and a sum
    // just below 200 must not add a 13th.
    while (now + 1e-9 < untilMs) {
        now += 1000.0 / 60.0;
        t.update(now);
    }
}
}  // namespace

TEST(Timers, FireOnTheFirstFrameAtOrAfterTheirDelay) {
    struct Case {
        double delay;
        double expectedFire;  // frame time of the call
    };
    // A frame lasts 16.67 ms, so a delay of 16 is due in the first frame and 17 only in the
    // second, at 33.3.
    for (Case c : {Case{1, 1000.0 / 60}, Case{16, 1000.0 / 60}, Case{17, 2000.0 / 60}, Case{100, 100}, Case{0, 1000.0 / 60}}) {
        Timers t;
        double now = 0, firedAt = -1;
        t.performWithDelay(now, c.delay, [&] { firedAt = now; });
        runFrames(t, now, 200);
        EXPECT_NEAR(firedAt, c.expectedFire, 1e-6) << "delay " << c.delay;
    }
}

TEST(Timers, RepeatCountAndEndlessAndCancel) {
    Timers t;
    double now = 0;
    int five = 0, endless = 0;
    t.performWithDelay(now, 1, [&] { ++five; }, 5);
    eng::TimerId e = t.performWithDelay(now, 1000, [&] { ++endless; }, 0);
    runFrames(t, now, 3500);
    EXPECT_EQ(five, 5);
    EXPECT_EQ(endless, 3);  // at 1000, 2000, 3000: repeats keep their rhythm, not the frame's
    EXPECT_TRUE(t.cancel(e));
    EXPECT_FALSE(t.cancel(e));
    runFrames(t, now, 6000);
    EXPECT_EQ(endless, 3);
}

TEST(Timers, CallbacksMayCancelOthersAndScheduleNewOnes) {
    Timers t;
    double now = 0;
    std::vector<int> order;
    eng::TimerId second = 0;
    t.performWithDelay(now, 10, [&] {
        order.push_back(1);
        t.cancel(second);
        // Made while firing: waits for the next update even with no delay.
        t.performWithDelay(now, 0, [&] { order.push_back(3); });
    });
    second = t.performWithDelay(now, 10, [&] { order.push_back(2); });
    now += 1000.0 / 60;
    t.update(now);
    // Both timers are due in this update, but the first cancels the second before its turn.
    EXPECT_EQ(order, (std::vector<int>{1}));
    now += 1000.0 / 60;
    t.update(now);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(Timers, PauseKeepsTheTimeLeft) {
    Timers t;
    double now = 0, firedAt = -1;
    eng::TimerId id = t.performWithDelay(now, 500, [&] { firedAt = now; });
    runFrames(t, now, 200);
    t.pause(id, now);
    runFrames(t, now, 1200);
    EXPECT_LT(firedAt, 0);
    t.resume(id, now);
    runFrames(t, now, 2000);
    // The pause at 200 left 300 ms, which run on from the resume at 1200; the tolerance is one
    // frame.
    EXPECT_NEAR(firedAt, 1500, 17);
}
