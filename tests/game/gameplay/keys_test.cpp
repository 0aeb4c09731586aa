// Keys and gamepads on the finger's actions: turning, the wheel, the halt held
// while a key is, the pause with its shade and label, only where the finger
// could act; a level solved with keys alone; a game controller's events
// reaching the same actions.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/gamepad.hpp"
#include "main/gameplay/gameplay.hpp"
#include "tests/support/game_fixture.hpp"

using nlohmann::json;
using testsupport::Game;

TEST(Keys, TurnTheLevelAtASteadyRateAndTheWheelInSteps) {
    struct Case {
        const char* script;
        float turn;
    } cases[] = {
        {R"([{"press": "Right", "ms": 500}])", 30 * halt::kKeyTurnPerFrame},  // 30 frames held
        {R"([{"press": "Left", "ms": 500}])", -30 * halt::kKeyTurnPerFrame},
        {R"([{"press": "D", "ms": 250}])", 15 * halt::kKeyTurnPerFrame},
        {R"([{"press": "A", "ms": 250}])", -15 * halt::kKeyTurnPerFrame},
        // both sides held: they cancel out
        {R"([{"key": "Left", "phase": "down"}, {"key": "Right", "phase": "down"}, {"wait": 300},
             {"key": "Left", "phase": "up"}, {"key": "Right", "phase": "up"}])", 0},
        {R"([{"press": "WheelDown"}, {"press": "WheelDown"}])", 2 * halt::kWheelStepDegrees},
        {R"([{"press": "WheelUp"}])", -halt::kWheelStepDegrees},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Game g;
        g.play("resting.plhs");
        g.run(c.script);
        g.frames(2);
        EXPECT_NEAR(g.app().level.levelMainLayer->rotation, c.turn, 1e-3);
    }
    // gravity follows, as for the finger
    Game g;
    g.play("resting.plhs");
    auto& layer = g.app().level.levelMainLayer;
    g.run(R"([{"press": "Right", "ms": 100}])");
    double r = layer->rotation * 3.14159265358979 / 180;
    json d = g.dump();
    EXPECT_NEAR(d["level"]["gravity"][0].get<double>(), 10 * std::sin(r), 1e-3);
    EXPECT_NEAR(d["level"]["gravity"][1].get<double>(), 10 * std::cos(r), 1e-3);
    EXPECT_LE(halt::kKeyTurnPerFrame, halt::kMaxTurnPerMove);
}

TEST(Keys, SpaceHoldsTheHaltWhileHeldAndPPausesAndResumes) {
    Game g;
    g.play("resting.plhs");  // two halts
    auto& game = g.app().game;
    auto& menu = g.app().menu;
    g.run(R"([{"key": "Space", "phase": "down"}, {"wait": 100}])");
    EXPECT_TRUE(game.haltButtonDown);
    EXPECT_EQ(menu.noOfHaltsForLevel, 1);
    g.run(R"([{"key": "Space", "phase": "up"}, {"wait": 50}])");
    EXPECT_FALSE(game.haltButtonDown);
    g.run(R"([{"press": "Down", "ms": 200}, {"wait": 50}])");
    EXPECT_FALSE(game.haltButtonDown);
    EXPECT_EQ(menu.noOfHaltsForLevel, 0);
    g.run(R"([{"press": "Space", "ms": 100}])");  // none left: nothing
    EXPECT_FALSE(game.haltButtonDown);

    // P pauses: the cell dims under a "paused" label, and the keys of play are deaf
    g.run(R"([{"press": "P"}, {"wait": 50}])");
    EXPECT_TRUE(menu.gamePaused);
    json d = g.dump();
    EXPECT_EQ(d["userIsViewing"], "GAME_PAUSE");
    ASSERT_TRUE(d["screen"].contains("gamePausedText"));
    EXPECT_EQ(d["screen"]["gamePausedText"]["text"], "paused");
    EXPECT_TRUE(game.gamePauseShade->isVisible);
    float before = g.app().level.levelMainLayer->rotation;
    g.run(R"([{"press": "Right", "ms": 300}, {"press": "WheelDown"}])");
    EXPECT_FLOAT_EQ(g.app().level.levelMainLayer->rotation, before);
    g.run(R"([{"press": "P"}, {"wait": 50}])");
    EXPECT_FALSE(menu.gamePaused);
    EXPECT_FALSE(game.gamePauseShade->isVisible);
    EXPECT_FALSE(g.dump()["screen"].contains("gamePausedText"));
}

TEST(Keys, ThePausedLabelIsInThePlayersLanguage) {
    Game g;
    g.start();
    g.run(R"([{"waitUntil": {"bootStage": 6}}])");
    g.app().localizer.setCurrentLanguage("language_de");
    g.app().currentWorld = 1;
    g.app().menu.loadedLevelNumber = 4;
    g.app().menu.loadedLevelName = "resting.plhs";
    g.loadLevelFile("resting.plhs");
    g.run(R"([{"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 4000}, {"press": "P"}, {"wait": 20}])");
    EXPECT_EQ(g.dump()["screen"]["gamePausedText"]["text"], "Pause");
}

TEST(Keys, ActOnlyWhereTheFingerCould) {
    Game g;
    g.start();
    g.run(R"([{"waitUntil": {"bootStage": 6}}])");
    // on the main menu nothing plays
    g.run(R"([{"press": "P"}, {"press": "Space"}])");
    EXPECT_FALSE(g.app().menu.gamePaused);
    // during a tip (level 2 of world 1 on a fresh folder) the level waits for "OK"
    g.run(R"([{"startLevel": [1, 2]}, {"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 20000},
              {"press": "Right", "ms": 300}, {"press": "Space", "ms": 100}, {"press": "P"}])");
    EXPECT_FLOAT_EQ(g.app().level.levelMainLayer->rotation, 0);
    EXPECT_EQ(g.app().menu.noOfHaltsForLevel, g.app().menu.noOfHaltsForLevelAtStart);
    EXPECT_FALSE(g.app().menu.gamePaused);
    g.run(R"([{"answer": 1}, {"press": "Right", "ms": 100}])");
    EXPECT_GT(g.app().level.levelMainLayer->rotation, 0);
    // the back key is not theirs
    g.run(R"([{"key": "back"}])");
    EXPECT_FALSE(g.dump()["lastKeyHandled"].get<bool>());  // "IOS" handles no back key
}

TEST(Keys, SolveALevelWithKeysAlone) {
    Game g;
    g.start();
    // World 1 level 1 as its stored solution plays it, a finger's turns made with keys.
    g.run(R"([{"waitUntil": {"bootStage": 6}},
              {"startLevel": [1, 1]}, {"waitUntil": {"userIsViewing": "GAME_SCREEN"}, "timeout": 20000},
              {"answer": 1},
              {"press": "D", "ms": 167}, {"wait": 1900}, {"press": "Left", "ms": 500},
              {"waitUntil": {"menu.levelSolved": true}, "timeout": 20000}])");
    EXPECT_TRUE(g.app().menu.levelSolved);
}

// A virtual game controller through SDL: its stick, shoulders, A and Start
// arrive as the pad's keys and do what the finger does.
TEST(Gamepad, AControllersEventsReachTheSameActions) {
    Game g;
    g.play("resting.plhs");
    eng::Gamepads pads;
    if (!pads.start()) GTEST_SKIP() << "no game-controller support: " << SDL_GetError();
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    auto pump = [&] {
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) pads.handle(e, g.engine());
        g.frames(1);
    };
    pump();
    ASSERT_EQ(pads.open(), 1) << "the virtual controller was not opened as a game controller";
    SDL_Joystick* joy = SDL_JoystickFromPlayerIndex(0);
    if (!joy) joy = SDL_JoystickOpen(index);
    ASSERT_TRUE(joy);

    auto& layer = g.app().level.levelMainLayer;
    // the stick pushed right turns the level clockwise, every frame it is held
    float before = layer->rotation;
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    for (int i = 0; i < 10; ++i) pump();
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, 0);
    pump();
    float turned = layer->rotation - before;
    EXPECT_GE(turned, 9 * halt::kKeyTurnPerFrame - 1e-3);
    EXPECT_LE(turned, 11 * halt::kKeyTurnPerFrame + 1e-3);
    pump();
    EXPECT_FLOAT_EQ(layer->rotation - before, turned);  // let go: it stops
    // the left shoulder turns the other way
    before = layer->rotation;
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1);
    for (int i = 0; i < 5; ++i) pump();
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0);
    pump();
    EXPECT_LT(layer->rotation, before);
    // A holds the halt while held
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1);
    pump();
    pump();
    EXPECT_TRUE(g.app().game.haltButtonDown);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 0);
    pump();
    pump();
    EXPECT_FALSE(g.app().game.haltButtonDown);
    // Start pauses
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_START, 1);
    pump();
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_START, 0);
    pump();
    EXPECT_TRUE(g.app().menu.gamePaused);
    SDL_JoystickClose(joy);
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_EQ(pads.open(), 0);
}
