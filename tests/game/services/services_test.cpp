// Game services: achievements, world-time uploads and the connection test on
// each platform, and the local profile with its file and views.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "main/menus/menus.hpp"
#include "main/progress/progress.hpp"
#include "main/progress/settings.hpp"
#include "main/results/results.hpp"
#include "main/services/local_profile.hpp"
#include "main/services/profile_views.hpp"
#include "main/services/services.hpp"
#include "main/shell/launch_options.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/loopback_listener.hpp"

using nlohmann::json;
using testsupport::Game;
using testsupport::LoopbackListener;
namespace fs = std::filesystem;

namespace {

// Boots on a store with a service in the given state, to the main menu.
void boot(Game& g, const std::string& store, const std::string& service) {
    // The options are read when the game starts, so the service and any other option a test needs
    // must be set before that.
    g.options.service = service;
    g.start(store);
    g.run(R"([{"waitUntil": {"userIsViewing": "MENU_MAIN"}, "timeout": 8000}])");
}

// Expected texts are looked up in the running game's own language tables, so the tests check which
// text is chosen and not its wording.
std::string str(Game& g, const std::string& key) { return g.app().localizer.getString(key); }

// Only open alerts are listed. An answered one drops out, so a test that answers as it goes sees
// just what came since.
std::vector<std::string> alertTitles(Game& g) {
    std::vector<std::string> titles;
    for (auto& a : g.app().alertsDump()) titles.push_back(a["title"]);
    return titles;
}

// World `world` open to level 25 with times on levels 1 to 24 (30 s each).
void storeWorldUpToItsLastLevel(Game& g, int world) {
    // Level 25 is open but has no time yet, so it is the one solve missing to complete the world.
    // The file must be written before the boot, which reads it.
    json s = {{halt::worldHighestLevelKey(world), 25}};
    for (int n = 1; n <= 24; ++n) s[halt::levelTimeKey(world, n)] = 30;
    g.docs.write("settings.json", s.dump());
}

// The results of a first solve of level 25 of world `world` in 40 s.
void solveLevel25(Game& g, int world) {
    halt::MenuRecord& m = g.app().menu;
    // The result is booked to the current world, so this must be set before the results menu is
    // shown.
    g.app().currentWorld = world;
    m.playBonusLevelsNow = false;
    m.loadedLevelNumber = 25;
    m.levelSolved = true;
    m.levelPlayingTimeSec = 40;
    // A best time of -1 goes with a level that has no earlier time, which makes this the first
    // solve.
    m.levelPlayingBestTimeSec = -1;
    m.noOfHaltsForLevelAtStart = m.noOfHaltsForLevel = 0;
    halt::showMenuOver(g.app());
}

// The zero belongs to the localized text and only one digit is added, so world 2 reads 02. This
// works for world numbers below 10.
std::string completionTitle(Game& g, int world) {
    return str(g, "WORLD 0") + std::to_string(world) + str(g, ": all levels solved!");
}

}  // namespace

TEST(Achievements, FastSolveWithoutHaltSendsBothAndRecordsEachOnItsAnswer) {
    Game g;
    // The spiral test level, allowing two halts.
    json level = json::parse(std::ifstream(g.res.path() / "Levels" / "fall_on_spiral.plhs"));
    // Records that the patch below found its property. Without it, a level file that lacks the
    // property would run unchanged and the test would fail later for an unclear reason.
    bool set = false;
    for (auto& layer : level["layers"])
        for (auto& o : layer["objects"])
            if (o.contains("custom") && o["custom"]["values"].contains("paramNoOfHalts")) {
                o["custom"]["values"]["paramNoOfHalts"] = 2;
                set = true;
            }
    ASSERT_TRUE(set);
    // The changed level is stored under a new name, so the original keeps its own number of halts.
    g.res.write("Levels/fall_on_spiral_halts.plhs", level.dump());
    g.options.service = "signed-in";
    g.play("fall_on_spiral_halts.plhs");
    ASSERT_TRUE(g.app().services.isSignedIn);
    // Requests made before this point are counted out, so the loop below waits for two new ones
    // whatever the boot has sent.
    const size_t before = g.app().services.requests().size();
    // The loop stops at the frame that brings the second request. Running on for a fixed time
    // could let the answers arrive, and the check that nothing is recorded yet would fail. The
    // limit of 600 frames is about 10 s.
    for (int i = 0; i < 600 && g.app().services.requests().size() < before + 2; ++i) g.frames(1);
    json d = g.dump();
    EXPECT_EQ(d["services"]["achievements"], json({"escapedin2sec", "escapedWithoutHalt"}));
    EXPECT_LE(d["menu"]["levelPlayingTimeSec"], 2);
    // Sent, not yet answered: nothing recorded yet.
    EXPECT_EQ(d["settings"].value("escapedin2sec", false), false);
    // This is the time the service takes to answer, and the answer is what writes the settings.
    g.frames(eng::GameService::kAnswerFrames);
    d = g.dump();
    EXPECT_EQ(d["settings"]["escapedin2sec"], true);
    EXPECT_EQ(d["settings"]["escapedWithoutHalt"], true);
}

TEST(Achievements, AwardFollowsThePlatform) {
    struct Case {
        std::string store, service, key;
        std::string sentAs;      // the request, empty for none
        // On Amazon the achievement is recorded as soon as it is sent, on Google Play only with
        // the answer. When nothing can be sent nothing is recorded, so it can still be earned
        // later.
        bool recordedAtOnce, recordedAfterAnswer;
    };
    for (const Case& c : {
             Case{"amazon", "signed-in", "escapedin2sec", "setAchievementPercent", true, true},
             Case{"google", "signed-in", "curiousAboutApps", "unlockAchievement", false, true},
             Case{"google", "signed-out", "curiousAboutApps", "", false, false},
             Case{"none", "unavailable", "moreThan50Tries", "", false, false},
         }) {
        SCOPED_TRACE(c.store + " " + c.service);
        Game g;
        boot(g, c.store, c.service);
        const size_t before = g.app().services.requests().size();
        halt::awardAchievement(g.app(), c.key);
        const auto& r = g.app().services.requests();
        // The count must be right before the last entry is read below, so a mismatch ends the test
        // here.
        ASSERT_EQ(r.size(), before + (c.sentAs.empty() ? 0 : 1));
        if (!c.sentAs.empty()) {
            EXPECT_EQ(r.back().what, c.sentAs);
            // Google Play knows the achievement by its own id.
            EXPECT_EQ(r.back().arg, c.store == "google" ? "CgkI-halt-ach-07" : c.key);
        }
        EXPECT_EQ(g.app().settingsStore.loadBool(c.key), c.recordedAtOnce);
        g.frames(eng::GameService::kAnswerFrames);
        EXPECT_EQ(g.app().settingsStore.loadBool(c.key), c.recordedAfterAnswer);
    }
}

TEST(Achievements, ResetAsksTheServiceOrShowsTheOfflineNotice) {
    struct Case {
        std::string store, service;
        bool asked;
        std::vector<std::string> alerts;
    };
    // All three outcomes are covered: a signed-in service is asked, Google Play signed out shows
    // its notice, and Amazon signed out does neither.
    for (const Case& c : {Case{"none", "signed-in", true, {}},
                          Case{"google", "signed-out", false, {"Google Play Games offline"}},
                          Case{"amazon", "signed-out", false, {}}}) {
        SCOPED_TRACE(c.store + " " + c.service);
        Game g;
        boot(g, c.store, c.service);
        halt::resetGame(g.app());
        const auto& r = g.app().services.requests();
        // The test for an empty list comes first because a signed-out service may have no request
        // at all, and reading the last entry of an empty list is undefined.
        EXPECT_EQ(!r.empty() && r.back().what == "resetAchievements", c.asked);
        EXPECT_EQ(alertTitles(g), c.alerts);
    }
}

TEST(WorldTime, GoesToEachServiceInItsUnit) {
    // An upload first tests the connection, so something has to accept it. One listener serves all
    // the cases, as each game connects to the same port.
    LoopbackListener online(LoopbackListener::Mood::Accepting);
    struct Case {
        std::string store, board;
        double value;
        bool alert;
    };
    // The time submitted is 600 s. Google Play takes milliseconds and so gets 600 * 1000 = 600000,
    // while the other two take the seconds as they are.
    for (const Case& c : {Case{"none", "halt.world01", 600, true}, Case{"google", "CgkI-halt-lb-01", 600000, true},
                          Case{"amazon", "halt_world01", 600, false}}) {
        SCOPED_TRACE(c.store);
        Game g;
        g.options.netHost = "127.0.0.1";
        g.options.netPort = online.port();
        boot(g, c.store, "signed-in");
        halt::submitWorldTime(g.app(), 600);
        // The connection test runs beside the frames, and these ten let it finish and the score go
        // out.
        g.frames(10);
        json s = g.dump()["services"];
        ASSERT_EQ(s["scores"].size(), 1u);
        EXPECT_EQ(s["scores"][0]["board"], c.board);
        EXPECT_EQ(s["scores"][0]["value"], c.value);
        if (c.alert) {
            EXPECT_EQ(alertTitles(g), std::vector<std::string>{str(g, "High Score Reported!")});
            EXPECT_EQ(g.app().alertsDump()[0]["text"], "");
            // The second button opens the leaderboards (one week on Game Center).
            g.app().answerNewestAlert(2);
            EXPECT_EQ(g.app().services.requests().back().what, "showLeaderboards");
            EXPECT_EQ(g.app().services.requests().back().arg, c.store == "none" ? "Week" : "AllTime");
        } else {
            // GameCircle opens the world's leaderboard at once, without an alert.
            EXPECT_TRUE(alertTitles(g).empty());
            EXPECT_EQ(s["views"], json({"showLeaderboardOverlay halt_world01"}));
        }
    }
}

TEST(WorldTime, WithoutANetworkTheUploadShowsTheOfflineNoticeAndNeverHoldsTheGame) {
    // This listener leaves the connection test without its answer, so that case can only end by
    // the time limit. The other two fail without reaching it.
    LoopbackListener silent(LoopbackListener::Mood::Silent);
    struct Case {
        std::string name, network, host;
        int port;
        bool timesOut;
    };
    for (const Case& c : {Case{"network off", "off", "", 0, false},
                          Case{"headless default host", "on", "", 0, false},
                          Case{"listener that never answers", "on", "127.0.0.1", silent.port(), true}}) {
        SCOPED_TRACE(c.name);
        Game g;
        g.options.network = c.network;
        g.options.netHost = c.host;
        g.options.netPort = c.port;
        boot(g, "none", "signed-in");
        // The frame number is taken before the upload, so the difference below counts just the
        // frames run during the connection test.
        const uint64_t frame = g.engine().frameNumber();
        halt::submitWorldTime(g.app(), 600);
        // Up to 300 frames, about 5 s, are allowed, well beyond the 2 s limit of the connection
        // test.
        for (int i = 0; i < 300 && g.app().services.connectionTestRuns.empty(); ++i) g.frames(1);
        ASSERT_EQ(g.app().services.connectionTestRuns.size(), 1u);
        const auto& run = g.app().services.connectionTestRuns[0];
        EXPECT_FALSE(run.connected);
        EXPECT_EQ(run.timedOut, c.timesOut);
        // The limit is 2000 ms. One more frame is allowed because the end of the test is noticed
        // only when a frame looks for it.
        EXPECT_LE(run.elapsedMs, 2000 + eng::Engine::kFrameMs);
        if (c.timesOut) {
            // 120 frames at 60 a second are the full 2 s, so the game kept its pace during the
            // wait.
            EXPECT_GE(g.engine().frameNumber() - frame, 120u);  // frames ran on meanwhile
        }
        if (c.name == "headless default host") {
            EXPECT_EQ(run.host, "127.0.0.1");
            EXPECT_EQ(run.port, 1);
        }
        g.frames(10);
        // The player sees the same notice whatever made the test fail, and no score is sent.
        EXPECT_EQ(alertTitles(g), std::vector<std::string>{str(g, "Game Center Offline")});
        EXPECT_TRUE(g.dump()["services"]["scores"].empty());
    }
}

TEST(WorldCompletion, SignedOutGivesTheShortAlertAndALaterVisitSignedInAwards) {
    for (int world = 1; world <= 4; ++world) {
        SCOPED_TRACE("world " + std::to_string(world));
        Game g;
        // The order matters: the times go to the settings file, the boot reads them, and only then
        // can the solve of level 25 complete the world.
        storeWorldUpToItsLastLevel(g, world);
        boot(g, "google", "signed-out");
        ASSERT_FALSE(g.app().services.isSignedIn);
        solveLevel25(g, world);
        auto alerts = g.app().alertsDump();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]["title"], completionTitle(g, world));
        // Signed out, the text has no hint at an upload. The signed-in counterpart below expects
        // one between these two sentences.
        EXPECT_EQ(alerts[0]["text"], str(g, "Congratulations!") + " " + str(g, "Play levels again to get better!"));
        // The list is indexed by the world number itself, not by the number less one.
        EXPECT_TRUE(g.app().worlds[static_cast<size_t>(world)].finishedInfoShown);
        EXPECT_EQ(g.app().loadSetting(halt::worldFinishedInfoShownKey(world)), true);
        g.app().answerNewestAlert(1);
        // These frames give an award sent by mistake the chance to show before the check.
        g.frames(5);
        EXPECT_TRUE(g.dump()["services"]["achievements"].empty());
        // The player signs in later, then opens the world's level menu.
        EXPECT_FALSE(halt::signInOrOut(g.app()));
        // Signing in is answered later too, so the state may be checked only after these frames.
        g.frames(eng::GameService::kAnswerFrames);
        ASSERT_TRUE(g.app().services.isSignedIn);
        halt::showMenuChoosePrison(g.app(), false);
        // The service gets its own id, which ends in the world's number: world 3 sends the one
        // ending in 03. The game's key for the same achievement is used only for the stored
        // setting.
        EXPECT_EQ(g.dump()["services"]["achievements"], json({"CgkI-halt-ach-0" + std::to_string(world)}));
        g.frames(eng::GameService::kAnswerFrames);
        EXPECT_TRUE(g.app().settingsStore.loadBool(halt::worldFinishedKey(world)));
        // Another world's menu awards nothing.
        g.app().currentWorld = world % 4 + 1;
        // The world was moved on by one, with 4 going back to 1, so it stays among the four worlds
        // but is never the finished one. The count must stay at the single earlier award.
        halt::showMenuChoosePrison(g.app(), false);
        EXPECT_EQ(g.dump()["services"]["achievements"].size(), 1u);
    }
}

TEST(WorldCompletion, SignedInTheAlertHintsAtTheUploadAndItsConfirmationAwards) {
    for (int world = 1; world <= 4; ++world) {
        SCOPED_TRACE("world " + std::to_string(world));
        Game g;
        storeWorldUpToItsLastLevel(g, world);
        boot(g, "none", "signed-in");
        solveLevel25(g, world);
        auto alerts = g.app().alertsDump();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]["title"], completionTitle(g, world));
        // The hint names the platform, and this one belongs to the plain build, which plays as the
        // App Store build.
        EXPECT_EQ(alerts[0]["text"], str(g, "Congratulations!") + " " + str(g, "Now upload world time - APPLE") +
                                         "\n\n" + str(g, "Play levels again to get better!"));
        g.app().answerNewestAlert(1);
        // The award goes out with the answer to the alert and not with the solve, so it must be
        // the last one sent at this point.
        EXPECT_EQ(g.dump()["services"]["achievements"].back(), halt::worldFinishedKey(world));
        // A later record on level 25 raises nothing.
        g.app().menu.levelPlayingTimeSec = 20;
        // The new 20 s beat the 40 s of the first solve, but the world was already complete and
        // its alert has been shown once.
        halt::showMenuOver(g.app());
        EXPECT_TRUE(g.app().alertsDump().empty());
    }
}

// ---------------------------------------------------------------- local profile

TEST(LocalProfile, KeepsAchievementsAndWorldTimesInItsOwnFile) {
    Game g;
    boot(g, "none", "local");
    ASSERT_TRUE(g.app().services.isSignedIn);  // the local player
    halt::awardAchievement(g.app(), "escapedin2sec");
    g.app().currentWorld = 2;
    // The time goes to the board of the current world, so 754 s are expected under halt.world02
    // below.
    halt::submitWorldTime(g.app(), 754);
    g.frames(eng::GameService::kAnswerFrames);
    EXPECT_TRUE(g.app().settingsStore.loadBool("escapedin2sec"));
    json f = json::parse(g.docs.read(halt::LocalProfile::kFileName));
    // The file keeps the date of the unlocking as a number. A headless run starts its calendar at
    // a fixed day, which is why an exact date can be expected.
    const int64_t date = f["achievements"]["escapedin2sec"];
    EXPECT_GE(date, eng::GameService::kHeadlessCalendarStart);
    EXPECT_EQ(halt::calendarDate(date), "2026-01-01");
    EXPECT_EQ(f["boards"]["halt.world02"][0]["value"], 754);
    // Needs no network: no connection was tried.
    EXPECT_TRUE(g.app().services.connectionTestRuns.empty());

    // A second run reads it back.
    Game again;
    // Only the profile file is carried over, not the settings, so whatever the second run knows
    // was read from the profile.
    fs::copy_file(g.docs.path() / halt::LocalProfile::kFileName, again.docs.path() / halt::LocalProfile::kFileName);
    boot(again, "none", "local");
    EXPECT_EQ(again.app().services.localProfile()->unlocked().count("escapedin2sec"), 1u);
    EXPECT_EQ(again.app().services.localProfile()->entries("halt.world02").size(), 1u);
}

TEST(LocalProfile, KeepsOnlyTheBestAndTheNewestTimesOfABoard) {
    Game g;
    boot(g, "none", "local");
    // One upload a second, the slowest last.
    for (int t = 100; t < 180; ++t) {
        // Times run from 100 to 179 s, 80 uploads in all. The fastest come first and the slowest
        // last, so the best and the newest entries are different ones.
        halt::submitWorldTime(g.app(), t);
        // 60 frames are one second, so each upload gets a date of its own and the newest can be
        // told apart.
        g.frames(60);
        // Each upload raises its alert, which is answered here so that they do not pile up.
        g.app().answerNewestAlert(1);
    }
    auto kept = g.app().services.localProfile()->entries("halt.world01");
    // As no entry is both among the best and among the newest, the two limits add up exactly. The
    // list is in order of time, with the 100 s at the front and the slow but recent 179 s at the
    // back.
    ASSERT_EQ(kept.size(), halt::LocalProfile::kKeptBest + halt::LocalProfile::kKeptNewest);
    EXPECT_EQ(kept.front().value, 100);
    EXPECT_EQ(kept.back().value, 179);
}

// The parameter is the raw content of the profile file, which has to be unusable in one way per
// case.
class BrokenProfileFile : public ::testing::TestWithParam<std::string> {};

TEST_P(BrokenProfileFile, IsKeptAsideByteForByteAndPlayStartsEmpty) {
    Game g;
    g.docs.write(halt::LocalProfile::kFileName, GetParam());
    boot(g, "none", "local");
    EXPECT_TRUE(g.app().services.localProfile()->unlocked().empty());
    // Exactly one copy is expected. None would mean that the player's data was lost, and a second
    // that the file was set aside twice.
    int copies = 0;
    for (auto& e : fs::directory_iterator(g.docs.path()))
        if (e.path().filename().string().rfind(halt::LocalProfile::kBackupPrefix, 0) == 0) {
            ++copies;
            EXPECT_EQ(g.docs.read(e.path().filename().string()), GetParam());
        }
    EXPECT_EQ(copies, 1);
    int lines = 0;
    // Each matching line adds one, so the check below demands that the message appears once and is
    // not repeated.
    for (auto& l : g.engine().console().lines()) lines += l.find("profile.json is unusable") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // The next change writes a good file.
    halt::awardAchievement(g.app(), "curiousAboutApps");
    // Parsing the file again shows that the write replaced the broken content as a whole and did
    // not add to it.
    EXPECT_TRUE(json::parse(g.docs.read(halt::LocalProfile::kFileName))["achievements"].contains("curiousAboutApps"));
}

namespace {
// Names and dates are all well formed, so the number of 65 entries is the only thing wrong with
// this file.
std::string tooManyAchievements() {
    json a = json::object();
    for (int i = 0; i < 65; ++i) a["a" + std::to_string(i)] = 1767225600;
    return json({{"achievements", a}}).dump();
}
}  // namespace

// In order: JSON cut off in the middle, an array where an object is needed, a negative time, a
// date that is text, and too many achievements. The last four parse as JSON and must be caught by
// checks on their content.
INSTANTIATE_TEST_SUITE_P(Contents, BrokenProfileFile,
                         ::testing::Values("{\"achievements\": {\"x\": 1", "[1, 2, 3]",
                                           R"({"boards": {"halt.world01": [{"value": -5, "date": 1}]}})",
                                           R"({"achievements": {"escapedin2sec": "yesterday"}})",
                                           tooManyAchievements()));

TEST(LocalProfile, AFailedWriteKeepsTheOldFileAndPlayGoesOn) {
    Game g;
    // The old file is valid and holds another achievement, so any write that got through would
    // change its bytes.
    const std::string old = R"({"achievements": {"world01finished": 1767225600}})";
    g.docs.write(halt::LocalProfile::kFileName, old);
    // Something that is not ours stands where the temporary file must go.
    g.docs.write(std::string(halt::LocalProfile::kTempFileName) + "/in-the-way", "x");
    // The blocked path is now a folder with a file in it, so the temporary file cannot be created
    // there. It is set up before the boot, so every save of this run fails.
    boot(g, "none", "local");
    halt::awardAchievement(g.app(), "escapedin2sec");
    g.frames(eng::GameService::kAnswerFrames);
    EXPECT_EQ(g.docs.read(halt::LocalProfile::kFileName), old);
    EXPECT_TRUE(g.engine().console().contains("could not save profile.json"));
    // The failed save costs only the file: the setting is recorded, and the profile in memory
    // holds the achievement for the rest of the run.
    EXPECT_TRUE(g.app().settingsStore.loadBool("escapedin2sec"));
    EXPECT_EQ(g.app().services.localProfile()->unlocked().count("escapedin2sec"), 1u);
}

TEST(LocalProfile, ViewsShowWhatWasEarnedAndCloseByButtonOrBackKey) {
    for (const std::string store : {"none", "google"}) {
        SCOPED_TRACE(store);
        Game g;
        boot(g, store, "local");
        halt::awardAchievement(g.app(), "escapedin2sec");
        g.frames(eng::GameService::kAnswerFrames);
        ASSERT_TRUE(halt::showAchievements(g.app()));
        json d = g.dump();
        EXPECT_EQ(d["services"]["openView"], "achievements");
        // All nine badges are shown although one achievement was earned, so the view lists open
        // ones as well.
        for (int i = 1; i <= 9; ++i) EXPECT_TRUE(d["screen"].contains("ServiceViewBadge" + std::to_string(i)));
        EXPECT_EQ(d["screen"]["ServiceViewBadge9"]["text"], str(g, "achievement escapedin2sec"));
        g.run(R"([{"tap": "ServiceViewClose"}, {"wait": 50}])");
        EXPECT_EQ(g.dump()["services"]["openView"], nullptr);

        halt::submitWorldTime(g.app(), 600);
        g.frames(eng::GameService::kAnswerFrames);
        // The second button of the upload's alert leads to the leaderboards, here drawn by the
        // game itself as a view.
        g.app().answerNewestAlert(2);
        d = g.dump();
        EXPECT_EQ(d["services"]["openView"], "leaderboard");
        // The 600 s submitted are shown as hours, minutes and seconds, 0:10:00.
        EXPECT_EQ(d["screen"]["ServiceViewBestTime"]["text"], "0:10:00");
        // The back key closes the view and nothing else.
        g.run(R"([{"key": "back"}, {"wait": 50}])");
        d = g.dump();
        EXPECT_EQ(d["services"]["openView"], nullptr);
        // On the bare main menu the back key asks to end the app. With a view open it must stop at
        // the view, so the menu stays and no exit is requested.
        EXPECT_EQ(d["userIsViewing"], "MENU_MAIN");
        EXPECT_EQ(d["platformCalls"]["exitRequested"], false);
    }
}

TEST(ServiceOptions, CommandLineChoosesTheServiceAndTheConnectionTest) {
    std::string error;
    auto o = halt::parseLaunchOptions({"--service", "local", "--net-host", "::1", "--net-port", "8080"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->service, "local");
    EXPECT_EQ(o->netHost, "::1");
    EXPECT_EQ(o->netPort, 8080);
    // 0 and 65536 lie just outside the valid ports 1 to 65535. The others are a number with a
    // letter behind it, an unknown service and an option without its value.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--net-port", "0"}, {"--net-port", "65536"},
                                                 {"--net-port", "80x"}, {"--service", "online"}, {"--net-host"}}) {
        // The message is emptied before each case, so a text left from the previous one cannot
        // pass for this one's.
        error.clear();
        EXPECT_FALSE(halt::parseLaunchOptions(bad, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}
