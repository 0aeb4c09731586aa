/*
 * Plays scripted games and checks what interrupts or ends an attempt: tips, help and skip offers,
 * the back key, a system suspend and the script step that leaves a level. A test starts a Game,
 * runs JSON steps that wait for a state of the game, and then reads either the dump or the app's
 * own fields. Offers depend on the number of tries, so tests reach them by letting the hero die
 * again and again in a level where it falls on a hostile. Settings and swapped level files have to
 * be in place before the game starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "main/gameplay/gameplay.hpp"
#include "main/level/level.hpp"
#include "main/progress/settings.hpp"
#include "main/shell/alerts.hpp"
#include "tests/support/game_fixture.hpp"

using nlohmann::json;
using testsupport::Game;

TEST(Tips, TheFirstTipHoldsClockAndTurningUntilAnswered) {
    Game g;
    g.start();
    // The screen already counts as GAME_SCREEN while the tip lies over it, so this wait ends with
    // the tip open.
    g.run(R"([{"startLevel": [1, 1]}, {"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 5000}])");
    json d = g.dump();
    // An ASSERT, because the lines below index the first alert.
    ASSERT_EQ(d["alerts"].size(), 1u);
    EXPECT_EQ(d["alerts"][0]["title"], g.app().localizer.getString("Tip 1"));
    EXPECT_EQ(d["alerts"][0]["text"], g.app().localizer.getString("Tip 1 - Rotation"));
    EXPECT_EQ(d["alerts"][0]["buttons"].size(), 1u);
    EXPECT_EQ(g.app().loadSetting("tip1Shown"), true);  // saved when it opened
    // While it is open no time counts and the level does not turn.
    g.run(R"([{"wait": 1500}])");
    // 1500 ms is more than a second, so a running clock would show at least 1 here.
    EXPECT_EQ(g.app().menu.levelPlayingTimeSec, 0);
    // Turning is held by leaving the touch listener off the light, so its absence shows that a
    // finger could not turn the level.
    EXPECT_FALSE(g.app().menu.parallaxLight->hasTouchListener("levelRotationTouchListener"));
    // The wait and the turn make about 1.4 s of play after the answer, so the clock must stand at
    // exactly 1.
    g.run(R"([{"answer": 1}, {"wait": 1100}, {"rotate": 30, "ms": 300}])");
    EXPECT_TRUE(g.dump()["alerts"].empty());
    EXPECT_EQ(g.app().menu.levelPlayingTimeSec, 1);
    EXPECT_NEAR(g.dump()["level"]["rotation"].get<double>(), 30, 1e-3);
}

TEST(Tips, ATipClosedAfterTheAttemptEndedStartsNothing) {
    Game g;
    g.start();
    g.run(R"([{"waitUntil": {"bootStage": 6}}])");
    // The level file is loaded directly below, so world and number are set by hand. They decide
    // which tip opens, whatever file is played.
    g.app().currentWorld = 1;
    g.app().menu.loadedLevelNumber = 1;  // the level of tip 1
    g.loadLevelFile("fall_on_hostile.plhs");
    g.run(R"([{"waitUntil": {"game.playerIsDead": true}, "timeout": 5000}])");
    // The level keeps moving under the tip even though the clock is held, which is how the hero
    // can die before the answer.
    ASSERT_EQ(g.dump()["alerts"].size(), 1u);  // the tip is still open over the dead hero
    g.run(R"([{"answer": 1}, {"wait": 50}])");
    // Answering a tip normally starts the clock and wakes the controls. Here the attempt is over,
    // so the timer handle must stay 0 and the pause button deaf.
    EXPECT_EQ(g.app().menu.levelPlayingTimeTimer, 0u);
    EXPECT_FALSE(g.app().game.gamePauseButton->hasTouchListeners());
}

namespace {
// Dies over and over (the hero falls on a hostile) until an offer opens.
void dieUntilAnOffer(Game& g) {
    // The video offer and the skip offer share this title, so callers tell them apart by
    // levelTries or by the text. No input is needed between deaths, because the level restarts by
    // itself.
    g.run(R"([{"waitUntil": {"alerts.0.title": "Need help?"}, "timeout": 60000}])");
}

// Boots and starts a test level in the place of level `level` of `world`, as
// the level menu starts it, until play starts.
void playAs(Game& g, const std::string& file, int world, int level) {
    // The test level takes the file name of the real one, so startLevel goes its normal way and
    // applies the tip and offer rules of that world and number. The copy comes before the start so
    // that the game finds the swapped file.
    std::filesystem::copy_file(g.res.path() / "Levels" / file, g.res.path() / "Levels" / halt::levelFileName(world, level),
                               std::filesystem::copy_options::overwrite_existing);
    g.start();
    g.run("[{\"startLevel\": [" + std::to_string(world) + ", " + std::to_string(level) +
          R"(]}, {"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 5000}])");
}

struct WorldLevel {
    int world, level;
};
// World 1 level 4 has no tip; the other worlds have none at all, not even on
// the numbers of world 1's tip levels.
const WorldLevel kOfferLevels[] = {{1, 4}, {2, 1}, {3, 17}, {4, 25}};
}  // namespace

TEST(HelpOffers, TheFifthTryOffersTheVideoAndTheBackKeySaysNoThanks) {
    Game g;
    // Level 4 has no tip, so the first alert to open is the offer.
    g.play("fall_on_hostile.plhs", 4);
    dieUntilAnOffer(g);
    EXPECT_EQ(g.app().menu.levelTries, 5);
    json alert = g.dump()["alerts"][0];
    // The order matters: answers count buttons from 1, so 1 is "no thanks" and 3 is "show video".
    EXPECT_EQ(alert["buttons"], json::array({g.app().localizer.getString("no thanks"),
                                             g.app().localizer.getString("don't show again"),
                                             g.app().localizer.getString("show video")}));
    // The back key answers it as "no thanks" (--store none has no back key: answer 1 directly).
    g.app().answerNewestAlert(1);
    EXPECT_TRUE(g.dump()["alerts"].empty());
    g.run(R"([{"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 4000}])");
    // "No thanks" turns down this one offer only. The flag would keep the video offer from opening
    // in later attempts, as the skip test below uses it.
    EXPECT_FALSE(g.app().menu.websiteVideoHelpInfoShown);
}

TEST(HelpOffers, ShowVideoOpensTheLevelsHelpAddressInEveryWorld) {
    // A set swallows duplicates, so two levels sharing an address would leave it smaller than the
    // table.
    std::set<std::string> links;
    for (const WorldLevel& c : kOfferLevels) {
        SCOPED_TRACE("world " + std::to_string(c.world) + " level " + std::to_string(c.level));
        Game g;
        playAs(g, "fall_on_hostile.plhs", c.world, c.level);
        EXPECT_TRUE(g.dump()["alerts"].empty()) << "a tip opened";
        dieUntilAnOffer(g);
        EXPECT_EQ(g.app().menu.levelTries, 5);
        g.run(R"([{"answer": 3}, {"wait": 20}])");
        // Worlds and links are both looked up by the plain world and level number, with no shift
        // by one.
        const std::string link = g.app().worlds[static_cast<size_t>(c.world)].helpVideoLinks.at(static_cast<size_t>(c.level));
        EXPECT_NE(link.find("hd=1"), std::string::npos) << link;
        bool opened = false;
        // The platform records its calls, and the exact address is searched for among them because
        // other calls may be recorded too.
        for (auto& call : g.engine().platform().calls())
            if (call.what == "openURL" && call.arg == link) opened = true;
        EXPECT_TRUE(opened) << link;
        links.insert(link);
        // The level restarts behind the browser.
        g.run(R"([{"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 4000}])");
    }
    EXPECT_EQ(links.size(), std::size(kOfferLevels)) << "each level has its own video";
}

TEST(HelpOffers, TheTenthTryAtTheHighestOpenLevelOffersASkipAndNoThanksKeepsTheFlag) {
    for (const WorldLevel& c : {WorldLevel{1, 4}, WorldLevel{3, 17}}) {
        SCOPED_TRACE("world " + std::to_string(c.world));
        Game g;
        // Both settings are needed for the skip. The first makes this level the highest open one,
        // and the second silences the video offer, so the deaths run on past the fifth try to the
        // tenth.
        g.docs.write("settings.json", "{\"" + halt::worldHighestLevelKey(c.world) + "\": " + std::to_string(c.level) +
                                          ", \"websiteVideoHelpInfoShown\": true}");
        playAs(g, "fall_on_hostile.plhs", c.world, c.level);
        dieUntilAnOffer(g);
        EXPECT_EQ(g.app().menu.levelTries, 10);
        EXPECT_EQ(g.dump()["alerts"][0]["text"], g.app().localizer.getString("skip level"));
        g.run(R"([{"answer": 1}, {"wait": 20}])");
        // The declined skip is stored as the level's number under its world's own key, for example
        // 17 for world 3.
        EXPECT_EQ(g.app().loadSetting(halt::skipWorldKey(c.world)), c.level);
        g.run(R"([{"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 4000}])");
    }
}

TEST(BackKey, PausesAndResumesOnAndroidAndIsNotHandledOnIos) {
    Game g;
    g.start("google");
    g.run(R"([{"waitUntil": {"bootStage": 6}}])");
    // Level 4 of world 1 has no tip, so no alert is open to take the back key in place of the
    // game.
    g.app().currentWorld = 1;
    g.app().menu.loadedLevelNumber = 4;
    g.loadLevelFile("resting.plhs");
    g.run(R"([{"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 4000}, {"key": "back"}, {"wait": 20}])");
    EXPECT_EQ(g.dump()["userIsViewing"], "GAME_PAUSE");
    // The same key both pauses and resumes, and the game reports it as handled. The iOS game below
    // must leave it unhandled and keep playing.
    EXPECT_TRUE(g.dump()["lastKeyHandled"]);
    g.run(R"([{"key": "back"}, {"wait": 20}])");
    EXPECT_EQ(g.dump()["userIsViewing"], "GAME_SCREEN");

    Game ios;
    ios.play("resting.plhs");
    ios.run(R"([{"key": "back"}, {"wait": 20}])");
    EXPECT_EQ(ios.dump()["userIsViewing"], "GAME_SCREEN");
    EXPECT_FALSE(ios.dump()["lastKeyHandled"]);
}

TEST(SystemEvents, SuspendPausesAndResumeLeavesItPaused) {
    Game g;
    g.play("resting.plhs");
    g.run(R"([{"system": "suspend"}, {"wait": 20}])");
    EXPECT_EQ(g.dump()["userIsViewing"], "GAME_PAUSE");
    g.run(R"([{"system": "resume"}, {"wait": 20}])");
    // Coming back from the system does not restart play; the pause stays until the player ends it.
    EXPECT_EQ(g.dump()["userIsViewing"], "GAME_PAUSE");
    // A suspend in the pause changes nothing.
    g.run(R"([{"system": "suspend"}, {"wait": 20}])");
    EXPECT_EQ(g.dump()["userIsViewing"], "GAME_PAUSE");
}

TEST(Alerts, AnsweredNewestFirstEachWithItsOwnListener) {
    Game g;
    g.start("google");
    g.run(R"([{"waitUntil": {"bootStage": 6}}])");
    std::vector<std::string> answered;
    halt::showGameAlert(g.app(), "First", "one", {"OK"}, [&](const halt::AlertEvent& e) {
        answered.push_back("first " + std::to_string(e.index));
    });
    halt::showGameAlert(g.app(), "Second", "", {"no thanks", "rate halt"}, [&](const halt::AlertEvent& e) {
        answered.push_back("second " + std::to_string(e.index));
    });
    json d = g.dump();
    ASSERT_EQ(d["alerts"].size(), 2u);
    // The dump lists the newest alert first.
    EXPECT_EQ(d["alerts"][0]["title"], "Second");
    // Answer 2 goes to "Second", the newest, and gives "second 2". That leaves "First" on top, and
    // the back key answers it with its button 1, giving "first 1".
    g.run(R"([{"wait": 600}, {"answer": 2}, {"wait": 20}, {"key": "back"}, {"wait": 20}])");
    EXPECT_EQ(answered, (std::vector<std::string>{"second 2", "first 1"}));
    // Both the list of open alerts and the table of their handlers must be empty again, or a
    // closed alert would still count as open.
    EXPECT_TRUE(g.app().menu.userIsViewingAlert.empty());
    EXPECT_TRUE(g.app().menu.alertHandler.empty());
    // Same titles still get names of their own.
    halt::showGameAlert(g.app(), "Same", "", {"OK"});
    halt::showGameAlert(g.app(), "Same", "", {"OK"});
    EXPECT_NE(g.app().menu.userIsViewingAlert[0], g.app().menu.userIsViewingAlert[1]);
}

// The script step that ends an attempt from wherever it got to, for tools that
// play many attempts in one run: it ends on a menu that takes the next start.
TEST(LeaveLevelStep, EndsOnAMenuFromEveryStateOfAnAttempt) {
    // reach takes a new Game, starts it itself and brings it to the state to leave from.
    struct Case {
        const char* what;
        std::function<void(Game&)> reach;
        const char* screen;  // where it ends
    };
    // The inner lambda keeps only the pointer, which stays valid because the callers pass string
    // literals.
    auto playing = [](const char* file) { return [file](Game& g) { g.play(file); }; };
    const Case cases[] = {
        {"in play", playing("resting.plhs"), "MENU_OVER"},
        {"paused",
         [](Game& g) {
             g.play("resting.plhs");
             g.run(R"([{"press": "P", "ms": 16}, {"waitUntil": {"menu.gamePaused": true}}])");
         },
         "MENU_OVER"},
        {"the hero just died",
         [](Game& g) {
             g.play("fall_on_hostile.plhs");
             // Stops within the second between the death and the restart, when no screen is being
             // viewed.
             g.run(R"([{"waitUntil": {"game.playerIsDead": true}, "timeout": 5000}])");
         },
         "MENU_OVER"},
        {"the spiral reached",
         [](Game& g) {
             g.play("fall_on_spiral.plhs");
             g.run(R"([{"waitUntil": {"menu.levelSolved": true}, "timeout": 3000}])");
         },
         "MENU_OVER"},
        {"a tip open",
         [](Game& g) {
             g.start();
             g.run(R"([{"startLevel": [1, 1]}, {"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 5000}])");
             // A failing ASSERT leaves only this lambda, so the loop would still run the leave
             // step and report its own results.
             ASSERT_EQ(g.dump()["alerts"].size(), 1u);
         },
         "MENU_OVER"},
        {"the help offer open",
         [](Game& g) {
             g.play("fall_on_hostile.plhs", 4);
             dieUntilAnOffer(g);
         },
         "MENU_OVER"},
        {"on the main menu",
         [](Game& g) {
             g.start();
             // There is no level to leave here, so the step must succeed and stay on this menu.
             g.run(R"([{"waitUntil": {"userIsViewing": "MENU_MAIN"}, "timeout": 5000}])");
         },
         "MENU_MAIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        c.reach(g);
        g.run(R"([{"leaveLevel": true, "timeout": 30000}])");
        json d = g.dump();
        EXPECT_EQ(d["userIsViewing"], c.screen);
        EXPECT_TRUE(d["alerts"].empty());
        // The level must be unloaded, not just hidden behind the menu.
        EXPECT_EQ(d["level"], nullptr);
        EXPECT_EQ(d["menu"]["gameIsPlayed"], false);
        // And the next attempt starts from there.
        g.run(R"([{"startLevel": [1, 4]}, {"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 5000}])");
    }
}

TEST(LeaveLevelStep, TakesOnlyTrueAndFailsAtItsTimeout) {
    Game g;
    g.start();
    std::string err;
    // The boot is not over within 100 ms: the step gives up there.
    ASSERT_TRUE(g.s->automation->load(R"([{"leaveLevel": true, "timeout": 100}])", err)) << err;
    // The script loads without an error and fails only when run, with result 1. The message counts
    // steps from 1 and gives the timeout in seconds, so 100 ms reads 0.1 s.
    EXPECT_EQ(g.s->automation->run(), 1);
    EXPECT_NE(g.s->automation->error().find("step 1: leaveLevel: the game was not ready for it within 0.1 s"),
              std::string::npos)
        << g.s->automation->error();
    Game other;
    other.start();
    // A wrong value gets through loading as well and is refused when the step runs.
    ASSERT_TRUE(other.s->automation->load(R"([{"leaveLevel": 1}])", err)) << err;
    EXPECT_EQ(other.s->automation->run(), 1);
    EXPECT_NE(other.s->automation->error().find("leaveLevel: needs true"), std::string::npos)
        << other.s->automation->error();
}

// The bonus levels have help videos up to level 40: there the fifth try offers
// one; past it the first offer is the skip, at the tenth try of the highest
// open bonus level, and it is kept as the bonus levels' own skip.
TEST(HelpOffers, BonusLevelsOfferTheVideoUpTo40AndTheirSkipIsKeptApart) {
    struct Case {
        int level, triesAtOffer;
        const char* text;
    };
    for (const Case& c : {Case{40, 5, "Watch level help videos!"}, Case{41, 10, "skip level"}}) {
        SCOPED_TRACE("bonus level " + std::to_string(c.level));
        Game g;
        // Opens the bonus levels up to this one, which also makes it the highest open one, as the
        // skip offer requires.
        g.docs.write("settings.json", "{\"highestBonusLevel\": " + std::to_string(c.level) + "}");
        playAs(g, "fall_on_hostile.plhs", 1, c.level);
        // Bonus levels are started as world 1 with their own level number, so this confirms that
        // the number really led to bonus play.
        ASSERT_TRUE(g.app().menu.playBonusLevelsNow);
        EXPECT_TRUE(g.dump()["alerts"].empty()) << "a tip opened";
        dieUntilAnOffer(g);
        EXPECT_EQ(g.app().menu.levelTries, c.triesAtOffer);
        const std::string text = g.dump()["alerts"][0]["text"];
        // rfind from position 0 tests for a prefix, so the offer may carry more text after the
        // localized sentence.
        EXPECT_EQ(text.rfind(g.app().localizer.getString(c.text), 0), 0u) << text;
        if (c.triesAtOffer == 10) {
            g.run(R"([{"answer": 1}, {"wait": 20}])");
            EXPECT_EQ(g.app().loadSetting("skip_bonus"), c.level);
            // World 1 keeps its own skip at 0, so a skip turned down in a bonus level cannot be
            // taken for one in world 1.
            EXPECT_EQ(g.app().loadSetting(halt::skipWorldKey(1)), 0);
        }
    }
}
