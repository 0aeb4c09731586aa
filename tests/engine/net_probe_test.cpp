// The connection test: answers from loopback listeners the test owns, never a
// frame held up, and no attempt at all for an address that is not numeric.
#include "engine/net_probe.hpp"

#include <gtest/gtest.h>

#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "tests/support/loopback_listener.hpp"

using namespace eng;
using testsupport::LoopbackListener;

namespace {

// ConnectionTests is built from the engine, so the engine is declared first and destroyed last.
struct Probe {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ConnectionTests> tests;
    Probe() {
        EngineConfig cfg;
        cfg.device.resourceDir = HALT_SOURCE_RESOURCES;
        engine = std::make_unique<Engine>(makeHeadlessBackend(), cfg);
        engine->console().setEcho(false);
        tests = std::make_unique<ConnectionTests>(*engine);
    }
    // Runs frames until the answer comes (at most five seconds of game time).
    std::optional<ProbeAnswer> run(const std::string& host, int port, double timeoutMs, int* framesRun = nullptr) {
        std::optional<ProbeAnswer> got;
        tests->start(host, port, timeoutMs, [&](const ProbeAnswer& a) { got = a; });
        int frames = 0;
        // An answer given inside start() ends the loop before its first frame and leaves the count
        // at 0. After 300 frames without one the result stays empty, which the callers'
        // ASSERT_TRUE reports.
        for (; !got && frames < 300; ++frames) engine->step();
        if (framesRun) *framesRun = frames;
        return got;
    }
};

}  // namespace

TEST(ConnectionTest, AnswersForEachKindOfLoopbackListener) {
    struct Case {
        LoopbackListener::Mood mood;
        bool connected, timedOut;
    };
    // A refused connection is a definite answer, so it sets neither flag; only the silent listener
    // runs into the timeout.
    for (const Case c : {Case{LoopbackListener::Mood::Accepting, true, false},
                         Case{LoopbackListener::Mood::Refusing, false, false},
                         Case{LoopbackListener::Mood::Silent, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mood));
        LoopbackListener listener(c.mood);
        Probe p;
        int frames = 0;
        auto a = p.run("127.0.0.1", listener.port(), 2000, &frames);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->connected, c.connected) << a->why;
        EXPECT_EQ(a->timedOut, c.timedOut);
        if (c.timedOut) {
            // Gave up after two seconds of game time, and every frame ran meanwhile.
            EXPECT_GE(a->elapsedMs, 2000);
            // Time moves in whole frames, so the timeout can be noticed up to one frame late; the
            // other half frame is slack.
            EXPECT_LT(a->elapsedMs, 2000 + Engine::kFrameMs * 1.5);
            // At 60 frames a second, 2000 ms are 120 frames.
            EXPECT_GE(frames, 120);
        } else {
            EXPECT_LE(frames, 2);
        }
        EXPECT_EQ(p.tests->running(), 0u);
    }
}

TEST(ConnectionTest, WaitsTwoSecondsAtMostWhateverIsAsked) {
    LoopbackListener silent(LoopbackListener::Mood::Silent);
    Probe p;
    auto a = p.run("127.0.0.1", silent.port(), 60000);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->timedOut);
    // Were the 60000 ms taken as asked, run() would give up after five seconds and the ASSERT_TRUE
    // above would fail.
    EXPECT_LT(a->elapsedMs, ConnectionTests::kMaxTimeoutMs + Engine::kFrameMs * 1.5);
}

TEST(ConnectionTest, RefusesNamesAndBadPortsAtOnce) {
    // localhost is refused although it means this machine, because it is a name and not a number.
    // Ports 0 and 70000 lie on either side of the usable 1 to 65535.
    for (auto [host, port] : std::vector<std::pair<std::string, int>>{
             {"localhost", 80}, {"example.org", 80}, {"", 80}, {"127.0.0.1", 0}, {"127.0.0.1", 70000}}) {
        SCOPED_TRACE(host + ":" + std::to_string(port));
        Probe p;
        std::optional<ProbeAnswer> got;
        p.tests->start(host, port, 2000, [&](const ProbeAnswer& a) { got = a; });
        // Answered inside the call: nothing was tried.
        ASSERT_TRUE(got);
        EXPECT_FALSE(got->connected);
        EXPECT_FALSE(got->why.empty());
        EXPECT_EQ(p.tests->running(), 0u);
    }
}

TEST(ConnectionTest, SeveralRunSideBySide) {
    LoopbackListener open(LoopbackListener::Mood::Accepting), silent(LoopbackListener::Mood::Silent);
    Probe p;
    std::vector<std::string> order;
    // The silent one starts first but must not hold back the other: its own answer comes only at
    // its 300 ms timeout, about frame 18. The 30 frames (500 ms) cover both.
    p.tests->start("127.0.0.1", silent.port(), 300, [&](const ProbeAnswer&) { order.push_back("silent"); });
    p.tests->start("127.0.0.1", open.port(), 2000, [&](const ProbeAnswer&) { order.push_back("open"); });
    EXPECT_EQ(p.tests->running(), 2u);
    for (int i = 0; i < 30; ++i) p.engine->step();
    EXPECT_EQ(order, (std::vector<std::string>{"open", "silent"}));
}
