/*
 * Chooses one service object at construction, then sends sign-in, achievement and world time
 * requests through it. Answers come back through listeners that hold the App by reference, so the
 * App must outlive them. Outside FIRE the shared flag isSignedIn gates the requests; on FIRE the
 * service is asked whether it is ready. A world time outside FIRE passes through a chain: network
 * test, upload, alert, then the leaderboards if the player asks for them.
 */
#include "main/services/services.hpp"
#include "main/shell/app.hpp"

#include "config/config.hpp"
#include "engine/engine.hpp"
#include "main/services/local_profile.hpp"
#include "main/services/profile_views.hpp"
#include "main/shell/alerts.hpp"
#include "main/shell/app.hpp"
#include "main/shell/launch_options.hpp"

namespace halt {

namespace {

const eng::Color kWhite{1, 1, 1, 1};

// An explicit service option wins even in a headless run; without one, headless gives "signed-out"
// and a normal run "local".
std::string chosenMode(const LaunchOptions& o) {
    if (!o.service.empty()) return o.service;
    return o.headless ? "signed-out" : "local";
}

}  // namespace

GameServices::GameServices(eng::Engine& engine, const LaunchOptions& options)
    : mode_(chosenMode(options)), tests_(engine) {
    eng::ScriptedGameService::State state;
    // A mode that names a scripted state gets the scripted service. Any other text falls back to
    // the local profile, and mode_ is overwritten so that the dump reports what really runs.
    if (eng::ScriptedGameService::parseState(mode_, state)) {
        service_ = std::make_unique<eng::ScriptedGameService>(engine, state);
    } else {
        mode_ = "local";
        auto profile = std::make_unique<LocalProfile>(engine, engine.device().documentsDir, &engine.console());
        // The plain pointer is taken before the move empties `profile`; service_ owns the object,
        // so profile_ is valid just as long as service_ keeps it.
        profile_ = profile.get();
        service_ = std::move(profile);
    }
    networkOn = options.network != "off";
    // A given host wins over the headless default, and a port of 0 or less means none was given. A
    // headless run with a host and port 0 therefore uses kConnectionTestPort, not the headless
    // port.
    if (!options.netHost.empty()) {
        connectionTestHost = options.netHost;
        connectionTestPort = options.netPort > 0 ? options.netPort : config::kConnectionTestPort;
    } else if (options.headless) {
        connectionTestHost = config::kHeadlessConnectionTestHost;
        connectionTestPort = options.netPort > 0 ? options.netPort : config::kHeadlessConnectionTestPort;
    } else {
        connectionTestHost = config::kConnectionTestHost;
        connectionTestPort = options.netPort > 0 ? options.netPort : config::kConnectionTestPort;
    }
}

GameServices::~GameServices() = default;

nlohmann::json GameServices::toJson() const {
    using nlohmann::json;
    json achievements = json::array(), scores = json::array(), views = json::array(), all = json::array();
    for (const auto& r : requests()) {
        all.push_back({{"what", r.what}, {"arg", r.arg}, {"value", r.value}, {"frame", r.frame}});
        // Requests are sorted by name into the short lists. One that fits no list, such as "init",
        // still appears under "requests". The last case takes names that begin with "show":
        // "showX" with the argument "Week" becomes "showX Week".
        if (r.what == "unlockAchievement" || r.what == "setAchievementPercent") achievements.push_back(r.arg);
        else if (r.what == "setHighScore" || r.what == "submitScore")
            scores.push_back({{"board", r.arg}, {"value", r.value}});
        else if (r.what.rfind("show", 0) == 0)
            views.push_back(r.arg.empty() ? r.what : r.what + " " + r.arg);
    }
    json tests = json::array();
    for (const auto& t : connectionTestRuns)
        tests.push_back({{"host", t.host}, {"port", t.port}, {"connected", t.connected}, {"timedOut", t.timedOut},
                         {"elapsedMs", t.elapsedMs}});
    return {{"signedIn", isSignedIn},
            {"mode", mode_},
            {"connected", service_->isConnected()},
            {"ready", service_->isReady()},
            {"achievements", achievements},
            {"scores", scores},
            {"views", views},
            {"requests", all},
            {"pendingAnswers", service_->pendingAnswers()},
            {"connectionTests", tests},
            {"openView", openView ? json(openViewName) : json()}};
}

// ---------------------------------------------------------------- start and sign-in

void startGameService(App& app) {
    eng::GameService& s = app.services.service();
    // FIRE has no init answer to wait for here, so isSignedIn is not set on this path;
    // isGameCircleReady asks the service instead.
    if (app.platform == "FIRE") {
        s.startOverlayService(/*leaderboards=*/true, /*achievements=*/true, /*savedGames=*/false);
        return;
    }
    s.init(app.platform == "IOS" ? "gamecenter" : "google",
           [&app](const eng::ServiceEvent& e) { gameServiceInitListener(app, e); });
}

// A successful init already counts as signed in. ANDROID then adds a login whose answer brings the
// menu captions up to date.
void gameServiceInitListener(App& app, const eng::ServiceEvent& event) {
    if (event.isError) {
        app.services.isSignedIn = false;
        return;
    }
    app.services.isSignedIn = true;
    if (app.platform == "ANDROID")
        app.services.service().login(false, [&app](const eng::ServiceEvent& e) {
            requestGooglePlayLoginCallback4Halt(app, e);
        });
}

// Shared by the login after init and the one from signInOrOut. An error leaves isSignedIn as it
// was, which after signInOrOut is false.
void requestGooglePlayLoginCallback4Halt(App& app, const eng::ServiceEvent& event) {
    if (event.isError) return;
    app.services.isSignedIn = true;
    MenuRecord& menu = app.menu;
    // The menus may not be built yet when the silent sign-in answers.
    if (!menu.menuChoosePrisonGP_Crown) return;
    // Gives null for a button without a caption; find is used because operator[] would insert an
    // empty entry.
    auto caption = [](MenuScreen& screen, const std::string& button) -> std::shared_ptr<eng::Text> {
        auto it = screen.buttonText.find(button);
        return it == screen.buttonText.end() ? nullptr : it->second;
    };
    if (auto b = menu.menuSettings.button("ButtonMenuSettingsGooglePlus"))
        if (auto t = caption(menu.menuSettings, b->name)) {
            t->setText(app.localizer.getString("log out"));
            t->anchorX = 1;
            t->anchorY = 0.5f;
            t->x = b->x + 48;
            t->y = b->y;
        }
    if (auto t = caption(menu.menuSettings, "ButtonMenuSettingsAchievements")) t->color = kWhite;
    if (menu.menuSettingsGP_Achievement) menu.menuSettingsGP_Achievement->setFrame(1);
    if (auto t = caption(menu.menuChoosePrison, "ButtonMenuChoosePrisonGameCenter")) t->color = kWhite;
    menu.menuChoosePrisonGP_Crown->setFrame(1);
}

bool isGameCircleReady(const App& app) { return app.platform == "FIRE" && app.services.service().isReady(); }

bool isSignedInForPlatform(const App& app) {
    return app.platform == "FIRE" ? isGameCircleReady(app) : app.services.isSignedIn;
}

// ---------------------------------------------------------------- achievements

void awardAchievement(App& app, const std::string& key) {
    eng::GameService& s = app.services.service();
    if (isGameCircleReady(app)) {
        // GameCircle records at once; there is no answer to wait for.
        s.setAchievementPercent(key, 100);
        app.saveSetting(key, true);
        return;
    }
    // While signed out nothing is sent and the key is not saved.
    if (!app.services.isSignedIn) return;
    // The key is captured by value, because the answer may come after the caller's string has
    // gone.
    auto listener = [&app, key](const eng::ServiceEvent& e) { requestAchievementCallback(app, key, e); };
    if (app.platform == "IOS") {
        s.unlockAchievement(key, 100, /*showsCompletionBanner=*/true, listener);
    } else if (app.platform == "ANDROID") {
        // ANDROID sends the table's googlePlayId but the setting is still saved under the key. A
        // key that is not in the table sends nothing.
        for (const auto& a : app.menu.achievementsTable)
            if (a.key == key) {
                s.unlockAchievement(a.googlePlayId, 100, false, listener);
                return;
            }
    }
}

void requestAchievementCallback(App& app, const std::string& key, const eng::ServiceEvent& event) {
    // The answer's success is not looked at: the request itself earned it.
    if (event.name == "unlockAchievement") app.saveSetting(key, true);
}

void resetServiceAchievements(App& app) {
    if (app.services.isSignedIn) app.services.service().resetAchievements();
    else showOfflineAlert(app);
}

// Tests the same two conditions as showAchievements, so a true here means that call will ask the
// service for a view; change both together.
bool canShowAchievements(const App& app) { return app.services.isSignedIn || isGameCircleReady(app); }

bool showAchievements(App& app) {
    if (app.services.isSignedIn) {
        app.services.service().showAchievements();
        return true;
    }
    if (isGameCircleReady(app)) {
        app.services.service().showAchievementsOverlay();
        return true;
    }
    return false;
}

bool refreshSignedInFromService(App& app) {
    app.services.isSignedIn = app.services.service().isConnected();
    return app.services.isSignedIn;
}

// Returns true after a logout and false when a login was merely started; its outcome arrives later
// through the callback.
bool signInOrOut(App& app) {
    eng::GameService& s = app.services.service();
    const bool wasConnected = s.isConnected();
    // Cleared before the login call, so that an answer given during that call is not overwritten.
    app.services.isSignedIn = false;
    if (wasConnected) {
        s.logout();
        return true;
    }
    s.login(true, [&app](const eng::ServiceEvent& e) { requestGooglePlayLoginCallback4Halt(app, e); });
    return false;
}

// ---------------------------------------------------------------- world times

std::string leaderboardOfWorld(const App& app, int world) {
    if (app.platform == "FIRE") return config::gameCircleLeaderboard(world);
    if (app.platform == "ANDROID") return config::googlePlayLeaderboard(world);
    return config::gameCenterLeaderboard(world);
}

void submitWorldTime(App& app, int time) {
    eng::GameService& s = app.services.service();
    // The world is kept now, since currentWorld may have changed by the time the network test
    // answers.
    const int world = app.currentWorld;
    if (isGameCircleReady(app)) {
        const std::string board = config::gameCircleLeaderboard(world);
        s.submitScore(board, time);
        s.showLeaderboardOverlay(board);
        return;
    }
    if (!app.services.isSignedIn) return;
    // The upload goes out only once the connection test has found a network;
    // the frames run on meanwhile.
    testNetworkConnection(app, [&app, time, world](bool online) {
        // Sign-in is checked again because the player may have signed out while the test ran.
        if (!online || !app.services.isSignedIn) return;
        // The two services take different units: a time of 42 goes to IOS as 42 and to ANDROID as
        // 42000.
        auto listener = [&app](const eng::ServiceEvent& e) { requestLeaderboardCallback(app, e); };
        if (app.platform == "IOS")
            app.services.service().setHighScore(config::gameCenterLeaderboard(world), time, listener);
        else if (app.platform == "ANDROID")
            app.services.service().setHighScore(config::googlePlayLeaderboard(world), time * 1000.0, listener);
    });
}

void requestLeaderboardCallback(App& app, const eng::ServiceEvent& event) {
    if (event.name != "setHighScore") return;
    Localizer& L = app.localizer;
    // The button order matters: leaderboardAlertListener takes index 2, counted from 1, as the
    // wish to see the leaderboards.
    showGameAlert(app, L.getString("High Score Reported!"), "", {L.getString("OK"), L.getString("SHOW LEADERBOARDS")},
                  [&app](const AlertEvent& e) { leaderboardAlertListener(app, e); });
}

void leaderboardAlertListener(App& app, const AlertEvent& event) {
    // The back key answers as button 1, so it closes the alert without opening anything.
    if (event.action != "clicked" || event.index != 2) return;
    if (app.platform == "IOS") app.services.service().showLeaderboards("Week");
    else if (app.platform == "ANDROID") app.services.service().showLeaderboards("AllTime");
}

void showOfflineAlert(App& app) {
    if (app.platform == "FIRE") return;
    Localizer& L = app.localizer;
    showGameAlert(app, L.getString(app.platform == "IOS" ? "Game Center Offline" : "Google Play Games Offline"),
                  L.getString("Please check your internet connection"), {L.getString("OK")});
}

// Calls `done` with the result, which may be before this function returns; an empty `done` is
// allowed.
void testNetworkConnection(App& app, std::function<void(bool)> done) {
    GameServices& gs = app.services;
    // The local profile lives on this machine: there is no network to test.
    if (gs.localProfile() && gs.networkOn) {
        if (done) done(true);
        return;
    }
    // Host and port are copied so that the entry and the log name what this test used, even if the
    // fields change meanwhile.
    const std::string host = gs.connectionTestHost;
    const int port = gs.connectionTestPort;
    // `done` is moved into the answer and must not be used in this function afterwards.
    auto answer = [&app, host, port, done = std::move(done)](const eng::ProbeAnswer& a) {
        app.services.connectionTestRuns.push_back({host, port, a.connected, a.timedOut, a.elapsedMs});
        // The player is told here, before `done(false)`, so submitWorldTime can drop its upload
        // without an alert of its own.
        if (!a.connected) {
            app.engine().console().log("no connection to " + host + ":" + std::to_string(port) + " (" + a.why + ")");
            showOfflineAlert(app);
        }
        if (done) done(a.connected);
    };
    // Goes through the same answer as a real test, so the run is recorded, logged and reported
    // alike.
    if (!gs.networkOn) return gs.connectionTests().failAtOnce("the network is off", answer);
    gs.connectionTests().start(host, port, config::kConnectionTestTimeoutMs, answer);
}

// Asks the service itself, whereas isSignedIn holds what the last answer or refresh stored.
bool isPlayerConnected(const App& app) { return app.services.service().isConnected(); }

}  // namespace halt
