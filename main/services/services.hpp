// Game services: sign-in, achievements and the world-time leaderboards of the
// platform's game service (Game Center on "IOS", Google Play Games on
// "ANDROID", GameCircle on "FIRE"), and the connection test before an upload.
//
// Which service answers is chosen at start (--service): the local profile of
// the desktop window ("local", the window's default), or a stand-in in a
// fixed state ("signed-in", "signed-out", "unavailable"; headless runs default
// to "signed-out"). Every answer arrives on the engine's thread a few frames
// after its request.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display.hpp"
#include "engine/game_service.hpp"
#include "engine/net_probe.hpp"

namespace halt {

class App;
class LocalProfile;
struct AlertEvent;
struct LaunchOptions;

class GameServices {
public:
    GameServices(eng::Engine& engine, const LaunchOptions& options);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // The player is signed in to Game Center or Google Play Games.
    bool isSignedIn = false;

    eng::GameService& service() { return *service_; }
    const eng::GameService& service() const { return *service_; }
    // The local profile when it is the service, else null.
    LocalProfile* localProfile() { return profile_; }
    const std::string& mode() const { return mode_; }
    const std::vector<eng::ServiceRequest>& requests() const { return service_->requests(); }

    // The connection test: where it goes, and whether the network is on.
    std::string connectionTestHost;
    int connectionTestPort = 0;
    bool networkOn = true;
    eng::ConnectionTests& connectionTests() { return tests_; }
    struct ConnectionTestRun {
        std::string host;
        int port = 0;
        bool connected = false, timedOut = false;
        double elapsedMs = 0;
    };
    std::vector<ConnectionTestRun> connectionTestRuns;

    // The achievements or leaderboard view on screen (local profile), or none.
    eng::GroupPtr openView;
    std::string openViewName;

    nlohmann::json toJson() const;

private:
    std::string mode_;
    std::unique_ptr<eng::GameService> service_;
    LocalProfile* profile_ = nullptr;
    eng::ConnectionTests tests_;
};

// --- the service's life
// Starts the platform's service (the app-start event).
void startGameService(App& app);
void gameServiceInitListener(App& app, const eng::ServiceEvent& event);
void requestGooglePlayLoginCallback4Halt(App& app, const eng::ServiceEvent& event);

// "Signed in" as the rest of the game means it: on "FIRE" the GameCircle
// service reports itself ready, elsewhere `isSignedIn`.
bool isSignedInForPlatform(const App& app);
// "FIRE" with a ready GameCircle service.
bool isGameCircleReady(const App& app);

// --- achievements and world times
// Unlocks one achievement by its key (see the achievements table).
void awardAchievement(App& app, const std::string& key);
void requestAchievementCallback(App& app, const std::string& key, const eng::ServiceEvent& event);
// Sends the current world's time, in whole seconds, to its leaderboard.
void submitWorldTime(App& app, int time);
void requestLeaderboardCallback(App& app, const eng::ServiceEvent& event);
void leaderboardAlertListener(App& app, const AlertEvent& event);
// The game reset's part: the player's achievements at the service.
void resetServiceAchievements(App& app);
void showOfflineAlert(App& app);
// Tries a TCP connection to the configured host without holding up the
// frames; `done` gets the outcome within two seconds. A failure shows the
// offline alert first.
void testNetworkConnection(App& app, std::function<void(bool)> done);

// --- for the settings menu's buttons
// Whether the achievements button can open a view now (it is white then).
bool canShowAchievements(const App& app);
// The achievements button: the service's achievements view when signed in,
// the GameCircle overlay on "FIRE" when ready, otherwise nothing. Answers
// whether a view was opened (the press feedback comes only then).
bool showAchievements(App& app);
// Asks the service whether the player is connected and sets `isSignedIn` to
// the answer.
bool refreshSignedInFromService(App& app);
// The sign-in button: signs out when connected, else asks for a sign-in by
// the player (answered by requestGooglePlayLoginCallback4Halt). Answers
// whether it signed out.
bool signInOrOut(App& app);

// The leaderboard id of world w at this platform's service.
std::string leaderboardOfWorld(const App& app, int world);

// Google Play Games: whether the player is connected, as the service answers now.
bool isPlayerConnected(const App& app);

}  // namespace halt
