// The scripted game service: answers a few frames after each request, in
// order, as a service in its state would.
#include "engine/game_service.hpp"

#include <gtest/gtest.h>

#include "engine/backend.hpp"
#include "engine/engine.hpp"

using namespace eng;

namespace {

// A headless engine with a service bound to it. The service is made from the engine, so the engine
// has to be built first; as the later member, the service is also destroyed first, while the
// engine still exists.
struct Stand {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScriptedGameService> service;
    explicit Stand(ScriptedGameService::State state) {
        EngineConfig cfg;
        cfg.device.resourceDir = HALT_SOURCE_RESOURCES;
        engine = std::make_unique<Engine>(makeHeadlessBackend(), cfg);
        engine->console().setEcho(false);
        service = std::make_unique<ScriptedGameService>(*engine, state);
    }
    // Answers arrive as the engine steps, so a test decides exactly how long it waits for them.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step();
    }
};

}  // namespace

TEST(ScriptedService, AnswersAFewFramesLaterInOrderEachWithItsOwnId) {
    Stand s(ScriptedGameService::State::SignedIn);
    std::vector<std::string> answers;
    // An entry joins the event's name and id, with a mark on failure, so one comparison covers
    // order, pairing and success. For init the id is the provider.
    auto note = [&](const ServiceEvent& e) { answers.push_back(e.name + " " + e.id + (e.isError ? " failed" : "")); };
    s.service->init("gamecenter", note);
    s.frames(GameService::kAnswerFrames - 1);
    EXPECT_TRUE(answers.empty());  // never inside the call, never early
    s.frames(1);
    ASSERT_EQ(answers, (std::vector<std::string>{"init gamecenter"}));
    s.service->unlockAchievement("a", 100, true, note);
    s.service->unlockAchievement("b", 100, true, note);
    s.service->setHighScore("board", 600, note);
    // All three were asked for with no frame in between, so a single wait of kAnswerFrames brings
    // them all, in the order of the calls.
    EXPECT_EQ(s.service->pendingAnswers(), 3u);
    s.frames(GameService::kAnswerFrames);
    EXPECT_EQ(answers, (std::vector<std::string>{"init gamecenter", "unlockAchievement a", "unlockAchievement b",
                                                 "setHighScore board"}));
    ASSERT_EQ(s.service->requests().size(), 4u);
    // The init request is recorded too, which puts the high score at index 3.
    EXPECT_EQ(s.service->requests()[3].value, 600);
}

TEST(ScriptedService, FollowsItsState) {
    using State = ScriptedGameService::State;
    struct Case {
        State state;
        const char* provider;
        bool startOk, connectedAfterStart, silentOk, userOk;
    };
    // Signed out depends on the provider: with gamecenter even a login by the user fails, while
    // google starts without a connection, refuses the silent login and connects once the user logs
    // in.
    for (const Case c : {Case{State::SignedIn, "gamecenter", true, true, true, true},
                         Case{State::SignedOut, "gamecenter", false, false, false, false},
                         Case{State::SignedOut, "google", true, false, false, true},
                         Case{State::Unavailable, "google", false, false, false, false}}) {
        SCOPED_TRACE(std::string(c.provider) + " " + std::to_string(static_cast<int>(c.state)));
        Stand s(c.state);
        // Left empty until an answer comes, so a callback that never ran fails the comparison even
        // where false is expected.
        std::optional<bool> start, silent, user;
        s.service->init(c.provider, [&](const ServiceEvent& e) { start = !e.isError; });
        s.frames(GameService::kAnswerFrames);
        EXPECT_EQ(start, c.startOk);
        EXPECT_EQ(s.service->isConnected(), c.connectedAfterStart);
        s.service->login(false, [&](const ServiceEvent& e) { silent = !e.isError; });
        s.frames(GameService::kAnswerFrames);
        EXPECT_EQ(silent, c.silentOk);
        s.service->login(true, [&](const ServiceEvent& e) { user = !e.isError; });
        s.frames(GameService::kAnswerFrames);
        EXPECT_EQ(user, c.userOk);
        EXPECT_EQ(s.service->isConnected(), c.userOk);
        // Unlike login, logout takes effect at once, with no frames in between.
        s.service->logout();
        EXPECT_FALSE(s.service->isConnected());
    }
}

TEST(ScriptedService, OverlayServiceGetsReadyOnlyWhenSignedIn) {
    for (auto [state, ready] : {std::pair{ScriptedGameService::State::SignedIn, true},
                                std::pair{ScriptedGameService::State::SignedOut, false},
                                std::pair{ScriptedGameService::State::Unavailable, false}}) {
        Stand s(state);
        s.service->startOverlayService(true, true, false);
        // Even a signed-in service is not ready inside the call; readiness has to wait for the
        // same number of frames as an answer.
        EXPECT_FALSE(s.service->isReady());
        s.frames(GameService::kAnswerFrames);
        EXPECT_EQ(s.service->isReady(), ready);
    }
}
