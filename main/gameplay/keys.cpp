// Keys and gamepads play as the finger does. Left and Right (and A and D, the
// shoulders, the left stick and the pad's cross) turn the level at a steady
// rate while held, within the finger's limit per move; the mouse wheel turns
// it a step at a time; Space and Down (and the pad's A) hold the halt button
// while held; P (and the pad's Start) pauses and resumes. Each acts only where
// the finger could act at that moment: while the light, the halt button or the
// pause button listens for touches.
#include <algorithm>

#include "engine/engine.hpp"
#include "main/gameplay/gameplay.hpp"
#include "main/shell/app.hpp"

namespace halt {

namespace {

enum class KeyAction { None, TurnLeft, TurnRight, StepLeft, StepRight, Halt, Pause };

KeyAction actionOf(const std::string& key) {
    static const std::pair<const char*, KeyAction> table[] = {
        {"Left", KeyAction::TurnLeft},           {"A", KeyAction::TurnLeft},
        {"pad:leftshoulder", KeyAction::TurnLeft}, {"pad:stickleft", KeyAction::TurnLeft},
        {"pad:dpleft", KeyAction::TurnLeft},     {"Right", KeyAction::TurnRight},
        {"D", KeyAction::TurnRight},             {"pad:rightshoulder", KeyAction::TurnRight},
        {"pad:stickright", KeyAction::TurnRight}, {"pad:dpright", KeyAction::TurnRight},
        {"WheelUp", KeyAction::StepLeft},        {"WheelDown", KeyAction::StepRight},
        {"Space", KeyAction::Halt},              {"Down", KeyAction::Halt},
        {"pad:a", KeyAction::Halt},              {"P", KeyAction::Pause},
        {"pad:start", KeyAction::Pause},
    };
    for (const auto& [name, action] : table)
        if (key == name) return action;
    return KeyAction::None;
}

bool lightListens(App& app) {
    return app.menu.parallaxLight && app.level.levelMainLayer &&
           app.menu.parallaxLight->hasTouchListener("levelRotationTouchListener");
}

// Turns the level as a finger would: clockwise for positive degrees, gravity following.
void turnLevelBy(App& app, float degrees) {
    app.level.levelMainLayer->rotation += std::clamp(degrees, -kMaxTurnPerMove, kMaxTurnPerMove);
    setGravityForRotation(app);
}

}  // namespace

eng::TouchEvent touchBeganAt(const eng::DisplayObject& o) {
    eng::TouchEvent t;
    t.phase = eng::TouchPhase::Began;
    eng::Vec2 c = o.contentCentre();
    t.x = t.xStart = c.x;
    t.y = t.yStart = c.y;
    return t;
}

bool playKeyListener(App& app, const eng::KeyEvent& event) {
    const KeyAction action = actionOf(event.keyName);
    if (action == KeyAction::None) return false;
    GameRecord& game = app.game;
    const bool down = event.phase == "down";
    switch (action) {
        case KeyAction::TurnLeft:
        case KeyAction::TurnRight: {
            // Held keys are counted, so two keys for one side need both let go.
            int& held = action == KeyAction::TurnLeft ? game.keysTurningLeft : game.keysTurningRight;
            held = std::max(0, held + (down ? 1 : -1));
            return true;
        }
        case KeyAction::StepLeft:
        case KeyAction::StepRight:
            if (!down || !lightListens(app)) return down;
            turnLevelBy(app, action == KeyAction::StepLeft ? -kWheelStepDegrees : kWheelStepDegrees);
            return true;
        case KeyAction::Halt: {
            auto& circle = game.myAnimatedHaltButtonTouchCircle;
            if (!circle || !circle->hasTouchListener("haltButtonTouchListener")) {
                if (!down) game.keyHoldsHalt = false;
                return true;
            }
            if (down && !game.haltButtonDown) {
                haltButtonTouchListener(app, touchBeganAt(*circle));
                game.keyHoldsHalt = game.haltButtonDown;
            } else if (!down && game.keyHoldsHalt) {
                game.keyHoldsHalt = false;
                if (game.haltButtonDown) haltButtonTouchListener(app, touchBeganAt(*circle));
            }
            return true;
        }
        case KeyAction::Pause: {
            if (!down) return true;
            auto& button = app.menu.gamePaused ? game.gamePlayButton : game.gamePauseButton;
            if (button && button->hasTouchListener("pauseButtonTouchListener"))
                pauseButtonTouchListener(app, touchBeganAt(*button));
            return true;
        }
        case KeyAction::None: break;
    }
    return false;
}

void keyTurnFrame(App& app) {
    GameRecord& game = app.game;
    const int direction = (game.keysTurningRight > 0 ? 1 : 0) - (game.keysTurningLeft > 0 ? 1 : 0);
    if (direction != 0 && lightListens(app)) turnLevelBy(app, static_cast<float>(direction) * kKeyTurnPerFrame);
}

void registerPlayKeys(App& app) {
    app.engine().addKeyListener("playKeyListener", [&app](const eng::KeyEvent& e) { return playKeyListener(app, e); });
    app.engine().addFrameListener("keyTurnFrame", [&app](const eng::FrameEvent&) { keyTurnFrame(app); });
}

}  // namespace halt
