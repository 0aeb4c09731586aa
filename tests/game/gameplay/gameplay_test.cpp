/*
 * Plays small test levels and checks the rules of play: turning, halting, pausing, dying and
 * solving, and how lasers, trap buttons, pills, force fields and portals act on the hero. Most
 * tests move the game on with scripted taps and waits. Where a state must be hit exactly, they set
 * the hero's position or speed, or fields of the game, by hand and then step single frames.
 * Results come from the JSON dump or straight from the live objects, and time tolerances are
 * mostly one frame, about 17 ms.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CustomClasses/object_tag.hpp"
#include "main/gameplay/gameplay.hpp"
#include "main/level/level.hpp"
#include "tests/support/game_fixture.hpp"

using nlohmann::json;
using testsupport::Game;

TEST(FormatTime, ShortAndHoursForms) {
    struct Case {
        int s;
        bool hours;
        const char* text;
    };
    // A negative time means that there is none and gives dashes in both forms. The short form
    // stops at 60:00, so 3600 and 7200 look alike. The long form does not pad its hours: 3725 = 1
    // * 3600 + 2 * 60 + 5 gives 1:02:05.
    for (Case c : {Case{-1, false, "--:--"}, Case{-1, true, "--:--"}, Case{0, false, "00:00"}, Case{59, false, "00:59"},
                   Case{60, false, "01:00"}, Case{671, false, "11:11"}, Case{3599, false, "59:59"},
                   Case{3600, false, "60:00"}, Case{7200, false, "60:00"}, Case{0, true, "0:00:00"},
                   Case{45, true, "0:00:45"}, Case{3725, true, "1:02:05"}, Case{36000, true, "10:00:00"}})
        EXPECT_EQ(halt::formatTime(c.s, c.hours), c.text) << c.s;
}

TEST(Rotation, TurnsByTheFingerAtMostSixDegreesAMoveAndNotInTheDeadZone) {
    Game g;
    g.play("resting.plhs");
    // Spread over a second this is about 1.5 degrees a frame, well under the limit, so the whole
    // turn arrives.
    g.run(R"([{"rotate": 90, "ms": 1000}])");
    json d = g.dump();
    EXPECT_NEAR(d["level"]["rotation"].get<double>(), 90, 1e-3);
    // Gravity turns against the level: after a quarter turn all of its 10 lies along the level's x
    // axis.
    EXPECT_NEAR(d["level"]["gravity"][0].get<double>(), 10, 1e-3);
    EXPECT_NEAR(d["level"]["gravity"][1].get<double>(), 0, 1e-3);

    auto& layer = g.app().level.levelMainLayer;
    // The level already stands at 90 degrees, so the turn is measured as a difference.
    float before = layer->rotation;
    // A single move of 10 degrees around the light (160, 192) turns 6.
    auto at = [](double deg) {
        // A point 100 from the light, far outside the dead zone. y points down, so negative angles
        // lie above the light.
        double r = deg * std::numbers::pi / 180;
        return std::pair{160 + 100 * std::cos(r), 192 + 100 * std::sin(r)};
    };
    // The finger goes from (160, 92) to about (177.4, 93.5).
    auto [x0, y0] = at(-90);
    auto [x1, y1] = at(-80);
    g.run("[{\"touch\": \"began\", \"x\": " + std::to_string(x0) + ", \"y\": " + std::to_string(y0) +
          "}, {\"wait\": 17}, {\"touch\": \"moved\", \"x\": " + std::to_string(x1) + ", \"y\": " + std::to_string(y1) +
          "}, {\"wait\": 17}, {\"touch\": \"ended\", \"x\": " + std::to_string(x1) + ", \"y\": " + std::to_string(y1) +
          "}, {\"wait\": 17}]");
    // The finger moved 10 degrees in one step, and the 4 above the limit are dropped.
    EXPECT_NEAR(layer->rotation - before, 6, 1e-3);
    // Inside the dead zone (radius 24 about (160, 192)) nothing turns.
    before = layer->rotation;
    // All three points lie 10 from the light. They go half way round it, so without the dead zone
    // each move would be a quarter turn and would be cut to 6 degrees.
    g.run(R"([{"touch": "began", "x": 150, "y": 192}, {"wait": 17}, {"touch": "moved", "x": 160, "y": 202},
              {"wait": 17}, {"touch": "moved", "x": 170, "y": 192}, {"wait": 17}, {"touch": "ended", "x": 170, "y": 192},
              {"wait": 17}])");
    EXPECT_FLOAT_EQ(layer->rotation, before);
}

TEST(HaltButton, HaltsReleasesAndSlidesAwayWhenUsedUp) {
    Game g;
    g.play("resting.plhs");
    auto& menu = g.app().menu;
    EXPECT_EQ(menu.noOfHaltsForLevel, 2);
    EXPECT_EQ(g.app().game.haltButtonText->text(), "2");
    EXPECT_TRUE(g.app().game.gameUIGroup->isVisible);
    // Let the hero roll, then halt it.
    g.app().level.myBlob->body()->setLinearVelocity(80, 0);
    g.run(R"([{"tap": "myAnimatedHaltButtonTouchCircle"}, {"wait": 100}])");
    json hero = g.dump()["level"]["hero"];
    // Zero after 100 ms means that gravity does not pull on a halted hero either.
    EXPECT_EQ(hero["vx"], 0);
    EXPECT_EQ(hero["vy"], 0);
    EXPECT_EQ(menu.noOfHaltsForLevel, 1);
    EXPECT_TRUE(g.app().game.haltButtonDown);
    EXPECT_TRUE(g.app().game.myEyeHalted->isVisible);
    // Taps alternate between halting and releasing, and only halting costs one. The first tap took
    // the count from 2 to 1, and these three release, halt (0 left) and release again. The button
    // leaves after that last release.
    g.run(R"([{"tap": "myAnimatedHaltButtonTouchCircle"}, {"wait": 50}, {"tap": "myAnimatedHaltButtonTouchCircle"},
              {"wait": 50}, {"tap": "myAnimatedHaltButtonTouchCircle"}, {"wait": 1000}])");
    EXPECT_EQ(menu.noOfHaltsForLevel, 0);
    EXPECT_FALSE(g.app().game.haltButtonDown);
    EXPECT_FLOAT_EQ(g.app().game.gameUIGroup->y, 160);  // slid away
    // The last release must give the hero its weight back, or it would float for the rest of the
    // attempt.
    EXPECT_EQ(g.app().level.myBlob->body()->gravityScale(), 1);
}

TEST(HaltButton, ALevelWithoutHaltsShowsNoButton) {
    Game g;
    g.play("fall_on_hostile.plhs");
    // The whole group is hidden, not just the number on the button.
    EXPECT_FALSE(g.app().game.gameUIGroup->isVisible);
}

TEST(Pause, StopsTheClockAndOnlyThenAgainAndStopReact) {
    Game g;
    g.play("resting.plhs");
    g.run(R"([{"wait": 2100}])");
    EXPECT_EQ(g.app().menu.levelPlayingTimeSec, 2);
    // Outside the pause the again and stop buttons are off screen and deaf.
    EXPECT_FALSE(g.app().game.gamePlayAgainButton->hasTouchListeners());
    // The 3000 ms in the pause would take a running clock from 2 to 5.
    g.run(R"([{"tap": "gamePauseButton"}, {"wait": 3000}])");
    EXPECT_EQ(g.dump()["userIsViewing"], "GAME_PAUSE");
    EXPECT_EQ(g.app().menu.levelPlayingTimeSec, 2);
    EXPECT_FALSE(g.engine().physics().isRunning());
    g.run(R"([{"tap": "gamePlayButton"}, {"wait": 2000}])");
    EXPECT_EQ(g.dump()["userIsViewing"], "GAME_SCREEN");
    // Only one more second is asked for out of the two waited, so the exact moment at which the
    // clock starts again is left open.
    EXPECT_GE(g.app().menu.levelPlayingTimeSec, 3);
    EXPECT_FALSE(g.app().game.gameStopButton->hasTouchListeners());
}

TEST(Pause, FrameRulesRestWhileLaserTimeDoesNotJump) {
    Game g;
    g.play("resting.plhs");
    auto& laser = g.app().level.laserTable.at(0);
    g.run(R"([{"tap": "gamePauseButton"}, {"wait": 100}])");
    // Taken 100 ms after the tap, when the pause has taken hold. Nothing may touch the values from
    // here on, so they are compared exactly.
    halt::LaserPhase phase = laser.laserPhase;
    double elapsed = laser.elapsedTime;
    g.run(R"([{"wait": 5000}])");
    EXPECT_EQ(laser.laserPhase, phase);
    EXPECT_EQ(laser.elapsedTime, elapsed);
    g.run(R"([{"tap": "gamePlayButton"}, {"wait": 17}])");
    // Two frames since the resume: the first after a pause counts no time.
    EXPECT_LE(laser.elapsedTime - elapsed, 34);
}

TEST(Death, RestartsASecondLaterWithOneMoreTry) {
    Game g;
    g.play("fall_on_hostile.plhs");
    g.run(R"([{"waitUntil": {"game.playerIsDead": true}, "timeout": 3000}])");
    EXPECT_EQ(g.dump()["menu"]["gameIsPlayed"], false);
    // Between death and restart no screen is being viewed at all.
    EXPECT_EQ(g.dump()["userIsViewing"], nullptr);
    EXPECT_TRUE(g.app().game.myExplodingEye->isVisible);
    EXPECT_FALSE(g.app().level.myBlob->isVisible);
    int tries = g.app().menu.levelTries;
    // 950 ms and then 100 more enclose the one-second mark: the try must not count before it and
    // must have counted after it.
    g.run(R"([{"wait": 950}])");
    EXPECT_EQ(g.app().menu.levelTries, tries);
    g.run(R"([{"wait": 100}])");
    EXPECT_EQ(g.app().menu.levelTries, tries + 1);
    // The level slides out and in again and play restarts.
    g.run(R"([{"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 4000}])");
    EXPECT_FALSE(g.app().game.playerIsDead);
    EXPECT_EQ(g.app().menu.loadedLevelName, "fall_on_hostile.plhs");
}

TEST(Death, StopGivesUpWithoutATryAndAgainCountsOne) {
    Game g;
    g.play("resting.plhs");
    // The try counts as soon as "again" is tapped, before the level has come back.
    g.run(R"([{"tap": "gamePauseButton"}, {"wait": 500}, {"tap": "gamePlayAgainButton"}, {"wait": 50}])");
    EXPECT_EQ(g.app().menu.levelTries, 1);
    g.run(R"([{"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 4000}, {"tap": "gamePauseButton"},
              {"wait": 500}, {"tap": "gameStopButton"}, {"wait": 2600}])");
    // Still the one try from "again": stopping ends the attempt without adding to it.
    EXPECT_EQ(g.app().menu.levelTries, 1);
    EXPECT_FALSE(g.app().menu.levelSolved);
    EXPECT_EQ(g.dump()["level"], nullptr);
    EXPECT_EQ(g.dump()["userIsViewing"], "MENU_OVER");
    EXPECT_EQ(g.app().menu.gameOverText ? g.app().menu.gameOverText->text() : "game over!",
              g.app().localizer.getString("game over!"));
}

TEST(Spiral, ReachingItSolvesTheLevelAndTheHeroShrinksIntoIt) {
    Game g;
    g.play("fall_on_spiral.plhs");
    g.run(R"([{"waitUntil": {"menu.levelSolved": true}, "timeout": 3000}])");
    EXPECT_EQ(g.dump()["menu"]["gameIsPlayed"], false);
    EXPECT_TRUE(g.engine().console().contains("HERO SPIRAL COLLISION!"));
    // The shrinking takes one second, and the extra 17 ms let the frame that finishes it run.
    g.run(R"([{"wait": 1017}])");
    EXPECT_LE(g.app().level.myBlob->xScale, 0.011f);
    EXPECT_FLOAT_EQ(g.app().level.myBlob->alpha, 0);
    g.run(R"([{"wait": 1200}])");
    EXPECT_EQ(g.dump()["level"], nullptr);
    // Played as level 4 while only level 1 is open: solving it opens nothing.
    EXPECT_EQ(g.app().worlds[1].highestLevel, 1);
}

TEST(Lasers, RunTheirCycleOnMeasuredTime) {
    Game g;
    g.play("resting.plhs");  // delay 500, beam 1500, charge 300
    auto& laser = g.app().level.laserTable.at(0);
    // Loaded 2.1 s before play: it has beamed and charged already; follow one whole cycle from a phase change.
    auto waitFor = [&](halt::LaserPhase phase) {
        // Returns the time of the first frame in the phase, or at once if the laser is already in
        // it. The limit of 200 frames, about 3.3 s, is longer than a beam and a charge together,
        // so it ends the loop only if the cycle has stopped.
        for (int i = 0; i < 200 && laser.laserPhase != phase; ++i) g.frames(1);
        return g.engine().nowMs();
    };
    // The result is dropped because the laser may be in the middle of this phase. The next change
    // to the beam is the first one seen from its start.
    waitFor(halt::LaserPhase::Charging);
    double beamStart = waitFor(halt::LaserPhase::Beam);
    double chargeStart = waitFor(halt::LaserPhase::Charging);
    double nextBeam = waitFor(halt::LaserPhase::Beam);
    // Changes show only on frames, so a measured time can be off by one frame.
    EXPECT_NEAR(chargeStart - beamStart, 1500, 17);
    // The next beam follows the charge directly, so the delay of 500 is not part of the repeated
    // cycle.
    EXPECT_NEAR(nextBeam - chargeStart, 300, 17);
    EXPECT_EQ(laser.sprite->frame() >= 2, true);
    // Solid from the frame that says so, a sensor again while charging.
    waitFor(halt::LaserPhase::Beam);
    // 70 frames are nearly 1.2 s, still inside the beam's 1500 ms.
    g.frames(70);
    EXPECT_FALSE(laser.sprite->body()->isSensor());
    waitFor(halt::LaserPhase::Charging);
    EXPECT_TRUE(laser.sprite->body()->isSensor());
    EXPECT_EQ(laser.sprite->frame(), 1);
}

TEST(TrapButtons, ActInOrderMarkWithRingsAndPressOnce) {
    Game g;
    g.play("trap_buttons.plhs");
    g.run(R"([{"wait": 300}])");  // the hero drops onto the button
    auto& scene = *g.app().level.levelLoader;
    EXPECT_EQ(scene.spriteNamed("Button_1")->frame(), 2);  // the hero rests on it
    // A platform may already have reached the end of its path after 300 ms, so a finished path
    // counts as started.
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(scene.spriteNamed("Platform_" + std::to_string(i))->isPathRunning() ||
                    scene.spriteNamed("Platform_" + std::to_string(i))->isPathFinished())
            << i;
    auto* laser = g.app().level.laserFor(scene.spriteNamed("Enemy_Laser_1").get());
    EXPECT_EQ(laser->laserPhase, halt::LaserPhase::Waiting);
    // Counted in milliseconds like the other laser times, this is more than 80 minutes, so the
    // pressed button keeps the laser off for any normal attempt.
    EXPECT_EQ(laser->delayTime, 5000000);
    EXPECT_EQ(scene.spriteNamed("ForceField_1")->rotation, 180);
    // Three rings for the platforms; the laser gets none.
    auto& particles = g.engine().particles();
    // An emitter can have stopped while its rings are still on screen, so live particles count as
    // used too.
    EXPECT_TRUE(particles.emitter("E_Rings_3")->isRunning() || particles.aliveCount("E_Rings_3") > 0);
    EXPECT_FALSE(particles.emitter("E_Rings_4")->isRunning());
    EXPECT_EQ(particles.aliveCount("E_Rings_4"), 0u);
}

TEST(TrapButtons, AtMostNineRings) {
    Game g;
    g.play("trap_rings.plhs");
    g.run(R"([{"wait": 300}])");
    auto& particles = g.engine().particles();
    int used = 0;
    for (int n = 1; n <= 9; ++n)
        if (particles.emitter("E_Rings_" + std::to_string(n))->isRunning() ||
            particles.aliveCount("E_Rings_" + std::to_string(n)) > 0)
            ++used;
    EXPECT_EQ(used, 9);
    // Both calls hand back the number they were given: the first because there is no tenth
    // emitter, the second because lasers get no ring.
    EXPECT_EQ(halt::startRingEmitter(g.app(), 10, "Marked_10", 0, 0), 10);
    EXPECT_EQ(halt::startRingEmitter(g.app(), 1, "Enemy_Laser_7", 0, 0), 1);
}

TEST(Pills, TheLastPillOpensEveryDoor) {
    Game g;
    g.play("pills.plhs");
    g.run(R"([{"wait": 1500}])");
    auto& level = g.app().level;
    // All three pills must be collected before the doors move, so the count is checked first.
    EXPECT_EQ(level.noOfPillsCollected, 3);
    for (auto& pill : level.myDoorPills) EXPECT_FALSE(pill->isVisible);
    for (auto& door : level.pillDoorTable) EXPECT_TRUE(door->isPathRunning() || door->isPathFinished());
}

TEST(ForceFields, PushAlongTheirUpDirectionAndMagnetsSetTheSpeed) {
    Game g;
    g.play("force_fields.plhs");
    auto& game = g.app().game;
    auto* hero = g.app().level.myBlob->body();
    // Into the pushing field (rotation 0: up the level).
    g.run(R"([{"waitUntil": {"game.forceFieldDir": 1000}, "timeout": 3000}, {"wait": 100}])");
    EXPECT_LT(hero->linearVelocity().y, 0);  // pushed up against gravity
    // A magnetic field sets exactly 20 points per second along its up direction (rotation 90: to the right).
    game.touchedForceField = g.app().level.levelLoader->spriteNamed("Magnet");
    // Set by hand together with the touched field above, because the hero never gets to the magnet
    // by itself here.
    game.forceFieldDir = halt::kForceFieldDirOffset + 90;
    g.frames(1);
    EXPECT_NEAR(hero->linearVelocity().x, 20, 0.6);
    EXPECT_NEAR(hero->linearVelocity().y, 0, 6);  // one physics step of gravity at most
    g.app().game.forceFieldDir = 0;
}

TEST(Portals, SideAndSpeedDecideTheAnimationAndTheWayOut) {
    // hx and hy are level coordinates, while appearX is an offset from the exit portal. speed is
    // the passage's speed held between 50 and 300, so 30 becomes 50 and 400 becomes 300. animSpeed
    // is (speed - 50) / 166 + 0.5 with a top of 2: a speed of 100 gives about 0.8, and 300 would
    // give 2.006 and is cut to 2.
    struct Case {
        float hx, hy, vx, vy;
        double speed, animSpeed, firstStage, appearX, appearVX;
    };
    // Portal_1 at (128, 128) and Portal_2 at (200, 80), both unturned.
    for (Case c : {Case{136, 128, -30, 0, 50, 0.5, 9, -16, -50},     // right side, slow: comes out left
                   Case{120, 128, 400, 0, 300, 2, 9, 16, 300},       // left side, fast: comes out right
                   Case{138.5f, 120, -175, 0, 175, 175.0 / 166 - 50.0 / 166 + 0.5, 7, -16, -175},
                   Case{128, 100, 0, 100, 100, 50.0 / 166 + 0.5, 14, -16, -100}}) {  // on the axis: right side
        Game g;
        g.play("portals.plhs");
        auto& level = g.app().level;
        auto hero = level.myBlob;
        // Sprite positions are 128 less than level coordinates on both axes, so 136 becomes 8.
        hero->x = c.hx - 128;
        hero->y = c.hy - 128;
        hero->body()->setLinearVelocity(c.vx, c.vy);
        // The collision is made by hand, so the hero meets the portal at exactly the position and
        // speed set above, with no physics step in between.
        eng::CollisionEvent e;
        e.spriteA = hero.get();
        e.spriteB = level.levelLoader->spriteNamed("Portal_1").get();
        e.phase = eng::ContactEvent::Phase::Began;
        halt::heroPortalCollision(g.app(), e);
        auto& game = g.app().game;
        EXPECT_TRUE(game.doPortalAnimation);
        EXPECT_NEAR(game.portalHeroVelocity, c.speed, 1e-3) << c.hx;
        EXPECT_NEAR(game.portalAnimSpeed, c.animSpeed, 1e-6) << c.hx;
        EXPECT_EQ(game.portalAnimFrame, c.firstStage) << c.hx;
        EXPECT_NEAR(game.portalHeroAppearX, c.appearX, 1e-6) << c.hx;
        // The whole speed goes sideways, away from the exit portal: a hero falling in with (0,
        // 100) comes out with -100 along x.
        EXPECT_NEAR(game.portalHeroAppearVX, c.appearVX, 1e-3) << c.hx;
        // The hero is parked far away, then comes out 16 points beside Portal_2.
        g.frames(1);
        EXPECT_FALSE(level.myBlob->isVisible);
        // Ends with the passage, and after at most 60 frames if it never finishes.
        for (int i = 0; i < 60 && game.doPortalAnimation; ++i) g.frames(1);
        EXPECT_FALSE(game.doPortalAnimation);
        // (the physics step of that frame has already moved it on by one frame's travel)
        EXPECT_NEAR(level.myBlob->x + 128, 200 + c.appearX + c.appearVX / 60, 0.5) << c.hx;
        // The hero leaves at the height of Portal_2. One point of tolerance leaves room for the
        // fall in that frame's physics step.
        EXPECT_NEAR(level.myBlob->y + 128, 80, 1) << c.hx;
        EXPECT_TRUE(level.myBlob->isVisible);
        EXPECT_NEAR(level.myBlob->body()->linearVelocity().x, c.appearVX, 1e-3) << c.hx;
    }
}

// A death in the step the hero entered a portal used to put the explosion at
// the exit animation before that was placed: far off-screen.
TEST(Portals, ADeathInAPassageExplodesWhereTheHeroWasLastSeen) {
    struct Case {
        int framesBeforeDeath;
        bool atExit;  // else where the hero was last seen
    };
    // With no frame after the entry the exit animation has not been placed yet; two frames later
    // it has.
    for (Case c : {Case{0, false}, Case{2, true}}) {
        Game g;
        g.play("portals.plhs");
        auto& level = g.app().level;
        auto& game = g.app().game;
        auto hero = level.myBlob;
        hero->x = 136 - 128;
        hero->y = 0;
        hero->body()->setLinearVelocity(-30, 0);
        // One frame lets the eye sprite follow the hero to its new place, so that lastSeen holds
        // what was on screen.
        g.frames(1);
        const eng::Vec2 lastSeen{game.myEyeSprite->x, game.myEyeSprite->y};
        eng::CollisionEvent e;
        e.spriteA = hero.get();
        e.spriteB = level.levelLoader->spriteNamed("Portal_1").get();
        e.phase = eng::ContactEvent::Phase::Began;
        halt::heroPortalCollision(g.app(), e);
        g.frames(c.framesBeforeDeath);
        // The passage must still be running, or the death would not test it.
        ASSERT_TRUE(game.doPortalAnimation);
        halt::killHero(g.app());
        const auto& boom = game.myExplodingEye;
        if (c.atExit) {
            // The burst belongs half way between the exit portal and the point where the hero
            // would appear. An appearX of -16 gives -8 in the animation's own coordinates, which
            // are then turned into screen coordinates.
            const eng::Vec2 exit = game.portalAnimOut->localToContent(
                {static_cast<float>(game.portalHeroAppearX / 2), static_cast<float>(game.portalHeroAppearY / 2)});
            EXPECT_NEAR(boom->x, exit.x, 0.01);
            EXPECT_NEAR(boom->y, exit.y, 0.01);
        } else {
            EXPECT_NEAR(boom->x, lastSeen.x, 0.01);
            EXPECT_NEAR(boom->y, lastSeen.y, 0.01);
        }
        // Either way the burst lies on the screen.
        EXPECT_GE(boom->x, 0);
        EXPECT_LE(boom->x, 320);
        EXPECT_GE(boom->y, 0);
        EXPECT_LE(boom->y, 480);
    }
}
