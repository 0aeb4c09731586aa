/*
 * Checks easing curves and tweens by stepping a simulated clock at 60 frames per second and
 * reading the tweened properties back from display objects. A tween is created with the current
 * time, takes its start values once its delay is over, and then moves only when `update` is called
 * with a later time. The tests cover delays, frame-exact length, endless reflecting runs, pausing
 * and rewinding, removal of the object, and chaining from a completion callback.
 */
#include <gtest/gtest.h>

#include "engine/display.hpp"
#include "engine/tweens.hpp"

using namespace eng;

namespace {
// Keeps the tweens and their time together; `now` only moves forward, so successive `runTo` calls
// take absolute times, not durations.
struct Clock {
    Tweens tw;
    double now = 0;
    void runTo(double ms) {
        while (now + 1e-9 < ms) {
            now += 1000.0 / 60.0;
            tw.update(now);
        }
    }
};
}  // namespace

TEST(Easing, EndsAndShapes) {
    for (Easing e : {Easing::Linear, Easing::OutQuad, Easing::InOutSine, Easing::InQuad, Easing::InOutQuad}) {
        EXPECT_FLOAT_EQ(ease(e, 0), 0);
        EXPECT_FLOAT_EQ(ease(e, 1), 1);
    }
    EXPECT_FLOAT_EQ(ease(Easing::OutQuad, 0.5f), 0.75f);
    EXPECT_NEAR(ease(Easing::InOutSine, 0.5f), 0.5f, 1e-6);
    // (1 - cos(pi / 4)) / 2 = (1 - 0.7071) / 2 = 0.1464.
    EXPECT_NEAR(ease(Easing::InOutSine, 0.25f), 0.1464466f, 1e-5);
}

TEST(Tweens, StartsFromValuesAfterTheDelayAndCompletesOnce) {
    Clock c;
    auto r = newRect(nullptr, 0, 0, 10, 10);
    int done = 0;
    c.tw.to(r, {{Prop::X, 160}}, {.timeMs = 600, .delayMs = 500, .easing = Easing::Linear, .onComplete = [&] { ++done; }},
            c.now);
    c.runTo(250);
    r->x = 100;  // moved during the delay: the tween starts from here
    c.runTo(500 + 300);
    // 300 of the 600 ms have passed since the delay ended, so x is halfway from 100 to 160.
    EXPECT_NEAR(r->x, 130, 0.5);
    c.runTo(2000);
    EXPECT_FLOAT_EQ(r->x, 160);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(c.tw.count(), 0u);
}

TEST(Tweens, AWholeNumberOfFramesTakesThatManyFramesWhereverItBegins) {
    // The frames' times as the game's clock gives them (frame k at k * 1000/60
    // ms): 1500 ms of delay and 600 of tweening are 126 frames from any frame.
    auto at = [](long long frame) { return static_cast<double>(frame) * 1000.0 / 60.0; };
    auto r = newRect(nullptr, 0, 0, 10, 10);
    for (long long begin = 0; begin < 2000; begin += 7) {
        Tweens tw;
        bool done = false;
        tw.to(r, {{Prop::X, 160}}, {.timeMs = 600, .delayMs = 1500, .onComplete = [&] { done = true; }}, at(begin));
        long long frame = begin;
        while (!done && frame < begin + 200) tw.update(at(++frame));
        // 2100 ms * 60 / 1000 = 126. Rounding differs from one start frame to the next and must
        // not cost or save a frame.
        EXPECT_EQ(frame - begin, 126) << "a tween begun at frame " << begin;
    }
}

TEST(Tweens, RelativeEndlessReflectingPauseResumeRewind) {
    Clock c;
    auto r = newRect(nullptr, 50, 0, 10, 10);
    auto by = c.tw.by(r, {{Prop::X, -360}}, {.timeMs = 600, .easing = Easing::OutQuad}, c.now);
    c.runTo(700);
    EXPECT_FLOAT_EQ(r->x, -310);

    auto s = newRect(nullptr, 0, 0, 10, 10);
    // Zero iterations means endless; with `reflect` each second pass runs backwards, so one full
    // cycle takes 3000 ms.
    auto breathe = c.tw.to(s, {{Prop::XScale, 1.05f}, {Prop::YScale, 1.05f}},
                           {.timeMs = 1500, .easing = Easing::InOutSine, .iterations = 0, .reflect = true}, c.now);
    c.runTo(700 + 1500);
    EXPECT_NEAR(s->xScale, 1.05f, 1e-3);
    c.runTo(700 + 3000);
    EXPECT_NEAR(s->xScale, 1.0f, 1e-3);  // came back
    c.tw.pause(breathe);
    float held = s->xScale;
    c.runTo(700 + 5000);
    EXPECT_FLOAT_EQ(s->xScale, held);
    c.tw.resume(breathe, c.now);
    c.runTo(700 + 5750);
    // Resumed at 5700 at the low end of the cycle, it has been growing again for 750 ms; the
    // paused time does not count.
    EXPECT_GT(s->xScale, held);
    c.tw.rewind(breathe);
    // Rewinding puts the start value back and also ends the tween, although it was endless.
    EXPECT_FLOAT_EQ(s->xScale, 1.0f);
    EXPECT_FALSE(breathe->isActive());
    EXPECT_FALSE(by->isActive());
}

TEST(Tweens, RemovingTheObjectEndsItsTweensWithoutCompletion) {
    Clock c;
    auto g = newGroup(nullptr);
    auto r = newRect(g.get(), 0, 0, 10, 10);
    bool completed = false;
    auto t = c.tw.to(r, {{Prop::Alpha, 0}}, {.timeMs = 300, .onComplete = [&] { completed = true; }}, c.now);
    c.runTo(100);
    g->removeSelf();  // the group takes its children with it
    c.runTo(1000);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t->isActive());
    // A tween on an object that is already gone does nothing at all.
    auto t2 = c.tw.to(r, {{Prop::Alpha, 1}}, {.timeMs = 10}, c.now);
    EXPECT_FALSE(t2->isActive());
}

TEST(Tweens, CompletionMayStartTheNextTween) {
    Clock c;
    auto r = newRect(nullptr, 0, 0, 10, 10);
    // The callback adds a tween while `update` is still going through the tweens, so that loop has
    // to cope with additions.
    c.tw.to(r, {{Prop::X, 100}},
            {.timeMs = 100, .onComplete = [&] { c.tw.to(r, {{Prop::X, 0}}, {.timeMs = 100}, c.now); }}, c.now);
    c.runTo(150);
    EXPECT_LT(r->x, 100);
    c.runTo(400);
    EXPECT_FLOAT_EQ(r->x, 0);
}
