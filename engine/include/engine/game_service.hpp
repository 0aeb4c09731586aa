// Game service: the platform's sign-in, achievements and leaderboards, behind one
// interface.
//
// Two families of operations share it: the game-network kind (start with a
// listener, sign in silently or by the player, sign out, is-connected, unlock
// an achievement, submit a score, the service's own views, reset) and the
// overlay kind (start without a listener, is-ready, set an achievement's
// percentage, submit a score, open the achievements or one leaderboard's
// overlay). Every request is recorded for the automation dump.
//
// A service answers like a real one: never inside the call, always on the
// engine's thread a few frames later, in the order of the requests. Several
// requests may be outstanding; each answer goes to the listener given with its
// own request.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;

// The answer to one request.
struct ServiceEvent {
    std::string name;  // "init", "login", "unlockAchievement", "setHighScore"
    bool isError = false;
    std::string errorMessage;
    std::string id;  // the achievement or leaderboard the request named
    double value = 0;
};
using ServiceListener = std::function<void(const ServiceEvent&)>;

// One request as the dump shows it.
struct ServiceRequest {
    std::string what;  // the operation's name, as the public functions below
    std::string arg;
    double value = 0;
    uint64_t frame = 0;  // the engine frame it was made in
};

class GameService {
public:
    // Answers come this many frames after their request.
    static constexpr int kAnswerFrames = 3;

    explicit GameService(Engine& engine);
    virtual ~GameService();
    GameService(const GameService&) = delete;
    GameService& operator=(const GameService&) = delete;

    // --- game-network operations
    // Starts the service; `provider` names it ("gamecenter", "google").
    void init(const std::string& provider, ServiceListener listener);
    // Asks for a sign-in; `userInitiated` false is the silent one at start.
    void login(bool userInitiated, ServiceListener listener);
    void logout();
    // Answered at once.
    bool isConnected() const { return connected(); }
    void unlockAchievement(const std::string& id, double percentComplete, bool showsCompletionBanner,
                           ServiceListener listener);
    void setHighScore(const std::string& board, double value, ServiceListener listener);
    void showAchievements();
    // `timeScope` is "Week", "Today" or "AllTime".
    void showLeaderboards(const std::string& timeScope);
    void resetAchievements();

    // --- overlay-service operations
    void startOverlayService(bool leaderboards, bool achievements, bool savedGames);
    // Answered at once.
    bool isReady() const { return ready(); }
    void setAchievementPercent(const std::string& id, double percent);
    void submitScore(const std::string& board, double value);
    void showAchievementsOverlay();
    void showLeaderboardOverlay(const std::string& board);

    const std::vector<ServiceRequest>& requests() const { return requests_; }
    // Requests whose answer has not been delivered yet.
    size_t pendingAnswers() const { return pending_.size(); }

    // Calendar time in seconds since 1970 for dates the service keeps: the
    // wall clock in a window, and in headless runs a fixed day plus the game
    // clock, so that runs repeat exactly.
    int64_t calendarSeconds() const;
    static constexpr int64_t kHeadlessCalendarStart = 1767225600;  // 1 January 2026

protected:
    // What each service does with a request, after it has been recorded.
    virtual void onInit(const std::string& provider, ServiceListener listener) = 0;
    virtual void onLogin(bool userInitiated, ServiceListener listener) = 0;
    virtual void onLogout() = 0;
    virtual bool connected() const = 0;
    virtual void onUnlockAchievement(const std::string& id, double percent, ServiceListener listener) = 0;
    virtual void onSetHighScore(const std::string& board, double value, ServiceListener listener) = 0;
    virtual void onShowAchievements() {}
    virtual void onShowLeaderboards(const std::string& timeScope) { (void)timeScope; }
    virtual void onResetAchievements() = 0;
    virtual void onStartOverlayService() = 0;
    virtual bool ready() const = 0;
    virtual void onSetAchievementPercent(const std::string& id, double percent) = 0;
    virtual void onSubmitScore(const std::string& board, double value) = 0;
    virtual void onShowAchievementsOverlay() {}
    virtual void onShowLeaderboardOverlay(const std::string& board) { (void)board; }

    // Delivers `event` to `listener` kAnswerFrames frames from now (a request
    // without a listener still takes its turn, so later answers keep order).
    void answerLater(ServiceListener listener, ServiceEvent event, std::function<void()> beforeAnswer = {});
    Engine& engine() const { return engine_; }

private:
    void record(const std::string& what, const std::string& arg = "", double value = 0);
    void deliverDue();

    struct Pending {
        uint64_t dueFrame = 0;
        ServiceListener listener;
        ServiceEvent event;
        std::function<void()> beforeAnswer;
    };
    Engine& engine_;
    std::string frameKey_;
    std::vector<ServiceRequest> requests_;
    std::deque<Pending> pending_;
};

// The stand-in of tests and headless runs: answers as a service in a fixed
// state would, and keeps nothing.
//   signed-in:   starts, signs in silently, is connected and ready.
//   signed-out:  the game-network start succeeds only for "google" (that
//                service starts without a player); a silent sign-in fails,
//                one by the player succeeds; the overlay service never gets
//                ready.
//   unavailable: every start and sign-in fails; never connected or ready.
// Unlocks and scores are answered without error while the service is up.
class ScriptedGameService : public GameService {
public:
    enum class State { SignedIn, SignedOut, Unavailable };
    ScriptedGameService(Engine& engine, State state);
    // "signed-in", "signed-out" or "unavailable"; false for anything else.
    static bool parseState(const std::string& text, State& out);

protected:
    void onInit(const std::string& provider, ServiceListener listener) override;
    void onLogin(bool userInitiated, ServiceListener listener) override;
    void onLogout() override;
    bool connected() const override;
    void onUnlockAchievement(const std::string& id, double percent, ServiceListener listener) override;
    void onSetHighScore(const std::string& board, double value, ServiceListener listener) override;
    void onResetAchievements() override {}
    void onStartOverlayService() override;
    bool ready() const override;
    void onSetAchievementPercent(const std::string& id, double percent) override {}
    void onSubmitScore(const std::string& board, double value) override {}

private:
    State state_;
    bool started_ = false;
    bool overlayReady_ = false;
};

}  // namespace eng
