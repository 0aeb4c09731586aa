// Game service: request recording, frame-delayed answers and the scripted stand-in.
#include "engine/game_service.hpp"

#include <ctime>

#include "engine/engine.hpp"

namespace eng {

// The key contains the object's address, so two services on one engine register under different
// keys. The callback captures `this`, so the object must not outlive its address, and the
// destructor has to remove the listener under the same key.
GameService::GameService(Engine& engine)
    : engine_(engine), frameKey_("gameService#" + std::to_string(reinterpret_cast<uintptr_t>(this))) {
    engine_.addFrameListener(frameKey_, [this](const FrameEvent&) { deliverDue(); });
}

GameService::~GameService() { engine_.removeFrameListener(frameKey_); }

// Headless time is a fixed start plus the whole seconds of the engine clock, so the wall clock is
// not read: nowMs() at 2999 adds 2.
int64_t GameService::calendarSeconds() const {
    if (engine_.isHeadless()) return kHeadlessCalendarStart + static_cast<int64_t>(engine_.nowMs() / 1000.0);
    return static_cast<int64_t>(std::time(nullptr));
}

// Public requests call this before their on... hook, so a request is listed with its frame number
// even when the hook then refuses it or does nothing.
void GameService::record(const std::string& what, const std::string& arg, double value) {
    requests_.push_back({what, arg, value, engine_.frameNumber()});
}

// The delay is the same for each entry, so as long as frame numbers do not go back the queue stays
// sorted by due frame. deliverDue() relies on that and looks at the front only; a delay that
// varied would hold back entries behind a later one.
void GameService::answerLater(ServiceListener listener, ServiceEvent event, std::function<void()> beforeAnswer) {
    pending_.push_back({engine_.frameNumber() + kAnswerFrames, std::move(listener), std::move(event),
                        std::move(beforeAnswer)});
}

void GameService::deliverDue() {
    // A listener may make new requests; they wait for their own frames.
    while (!pending_.empty() && pending_.front().dueFrame <= engine_.frameNumber()) {
        // The entry leaves the queue before its callbacks run, so a callback that adds requests
        // works on a settled queue and this entry cannot be answered twice.
        Pending p = std::move(pending_.front());
        pending_.pop_front();
        // The state change comes first, so a login listener that asks connected() already sees the
        // new state.
        if (p.beforeAnswer) p.beforeAnswer();
        if (p.listener) p.listener(p.event);
    }
}

void GameService::init(const std::string& provider, ServiceListener listener) {
    record("init", provider);
    onInit(provider, std::move(listener));
}
void GameService::login(bool userInitiated, ServiceListener listener) {
    record("login", userInitiated ? "user" : "silent");
    onLogin(userInitiated, std::move(listener));
}
void GameService::logout() {
    record("logout");
    onLogout();
}
void GameService::unlockAchievement(const std::string& id, double percentComplete, bool showsCompletionBanner,
                                    ServiceListener listener) {
    // The percentage is kept as the record's value. The banner flag reaches neither the record nor
    // the hook.
    record("unlockAchievement", id, percentComplete);
    (void)showsCompletionBanner;  // the banner is the service's own affair
    onUnlockAchievement(id, percentComplete, std::move(listener));
}
void GameService::setHighScore(const std::string& board, double value, ServiceListener listener) {
    record("setHighScore", board, value);
    onSetHighScore(board, value, std::move(listener));
}
void GameService::showAchievements() {
    record("showAchievements");
    onShowAchievements();
}
void GameService::showLeaderboards(const std::string& timeScope) {
    record("showLeaderboards", timeScope);
    onShowLeaderboards(timeScope);
}
void GameService::resetAchievements() {
    record("resetAchievements");
    onResetAchievements();
}
void GameService::startOverlayService(bool leaderboards, bool achievements, bool savedGames) {
    // Only the record learns which parts were asked for, as the hook takes no arguments. Later
    // names bring their own leading space: achievements alone gives " achievements", leaderboards
    // with saved games gives "leaderboards savedGames".
    std::string what = std::string(leaderboards ? "leaderboards" : "") + (achievements ? " achievements" : "") +
                       (savedGames ? " savedGames" : "");
    record("startOverlayService", what);
    onStartOverlayService();
}
void GameService::setAchievementPercent(const std::string& id, double percent) {
    record("setAchievementPercent", id, percent);
    onSetAchievementPercent(id, percent);
}
void GameService::submitScore(const std::string& board, double value) {
    record("submitScore", board, value);
    onSubmitScore(board, value);
}
void GameService::showAchievementsOverlay() {
    record("showAchievementsOverlay");
    onShowAchievementsOverlay();
}
void GameService::showLeaderboardOverlay(const std::string& board) {
    record("showLeaderboardOverlay", board);
    onShowLeaderboardOverlay(board);
}

// ---------------------------------------------------------------- stand-in

ScriptedGameService::ScriptedGameService(Engine& engine, State state) : GameService(engine), state_(state) {}

// The match is exact, and `out` keeps its value when the text is unknown.
bool ScriptedGameService::parseState(const std::string& text, State& out) {
    if (text == "signed-in") out = State::SignedIn;
    else if (text == "signed-out") out = State::SignedOut;
    else if (text == "unavailable") out = State::Unavailable;
    else return false;
    return true;
}

void ScriptedGameService::onInit(const std::string& provider, ServiceListener listener) {
    // A started Game Center means a signed-in player; Google Play Games starts
    // without one and signs in afterwards.
    bool ok = state_ == State::SignedIn || (state_ == State::SignedOut && provider == "google");
    // Set at once rather than with the answer, so a login requested right after init in the same
    // frame already counts as started. A later init that fails does not undo an earlier success.
    started_ = started_ || ok;
    ServiceEvent e{"init", !ok, ok ? "" : "the game service is not available", provider, 0};
    answerLater(std::move(listener), e);
}

void ScriptedGameService::onLogin(bool userInitiated, ServiceListener listener) {
    // Decided when the request is made. A signed-out player gets in only by a user-initiated
    // login; a silent one fails, as does a login before a successful init.
    bool ok = started_ && (state_ == State::SignedIn || (state_ == State::SignedOut && userInitiated));
    ServiceEvent e{"login", !ok, ok ? "" : "sign-in failed", "", 0};
    // The player counts as connected once the answer arrives.
    answerLater(std::move(listener), e, [this, ok] {
        if (ok) state_ = State::SignedIn;
    });
}

// Takes effect immediately and queues no answer. An unavailable service stays unavailable instead
// of becoming signed out.
void ScriptedGameService::onLogout() {
    if (state_ == State::SignedIn) state_ = State::SignedOut;
}

bool ScriptedGameService::connected() const { return started_ && state_ == State::SignedIn; }

void ScriptedGameService::onUnlockAchievement(const std::string& id, double percent, ServiceListener listener) {
    // Judged at the call, not at delivery: for a signed-out player, an unlock in the same frame as
    // the login is answered "not signed in", because the login has not been answered yet.
    bool ok = connected();
    answerLater(std::move(listener), {"unlockAchievement", !ok, ok ? "" : "not signed in", id, percent});
}

void ScriptedGameService::onSetHighScore(const std::string& board, double value, ServiceListener listener) {
    // A refused score still carries its board and value in the event, so the listener can tell
    // which request failed.
    bool ok = connected();
    answerLater(std::move(listener), {"setHighScore", !ok, ok ? "" : "not signed in", board, value});
}

void ScriptedGameService::onStartOverlayService() {
    // Without a signed-in player nothing is queued and no error is reported; the caller only sees
    // that ready() has not changed.
    if (state_ != State::SignedIn) return;
    // The overlay service takes a moment to get ready, as the real one does.
    answerLater({}, {"startOverlayService", false, "", "", 0}, [this] { overlayReady_ = true; });
}

// Turns true when the queued answer falls due, kAnswerFrames after the start request, so callers
// have to ask again in later frames.
bool ScriptedGameService::ready() const { return overlayReady_; }

}  // namespace eng
