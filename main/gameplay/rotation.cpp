// Turning the level: a finger circling the light turns the level layer, at most
// 6 degrees a move, and gravity follows so it always points down the screen.
#include <cmath>
#include <numbers>

#include "config/config.hpp"
#include "engine/engine.hpp"
#include "main/gameplay/gameplay.hpp"
#include "main/level/level_rules.hpp"
#include "main/shell/app.hpp"

namespace halt {

void setGravityForRotation(App& app) {
    if (!app.level.levelMainLayer) return;
    double r = app.level.levelMainLayer->rotation * std::numbers::pi / 180.0;
    app.engine().physics().setGravity(static_cast<float>(10 * std::sin(r)), static_cast<float>(10 * std::cos(r)));
}

bool levelRotationTouchListener(App& app, const eng::TouchEvent& event) {
    GameRecord& game = app.game;
    auto& light = app.menu.parallaxLight;
    auto& layer = app.level.levelMainLayer;
    auto showMarker = [&](bool on) {
        if (!config::MODE_SHOW_TOUCH || !game.myFingerTouch) return;
        game.myFingerTouch->isVisible = on;
        game.myFingerTouch->x = event.x;
        game.myFingerTouch->y = event.y;
    };
    if (event.phase == eng::TouchPhase::Began) {
        game.lightTouch1 = eng::Vec2{event.x, event.y};
        showMarker(true);
    } else if (event.phase == eng::TouchPhase::Moved) {
        game.lightTouch2 = {event.x, event.y};
        if (!game.lightTouch1) game.lightTouch1 = eng::Vec2{event.xStart, event.yStart};
        if (light && layer) {
            // The angles about the light's own position.
            double lx = light->x, ly = light->y;
            double a1 = std::atan2(game.lightTouch1->y - ly, game.lightTouch1->x - lx) * 180 / std::numbers::pi;
            double a2 = std::atan2(game.lightTouch2.y - ly, game.lightTouch2.x - lx) * 180 / std::numbers::pi;
            double turn = a1 - a2;
            if (turn > 180) turn -= 360;
            else if (turn <= -180) turn += 360;
            turn = std::clamp(turn, -static_cast<double>(kMaxTurnPerMove), static_cast<double>(kMaxTurnPerMove));
            layer->rotation -= static_cast<float>(turn);
        }
        game.lightTouch1 = game.lightTouch2;
        showMarker(true);
    } else {
        showMarker(false);
    }
    setGravityForRotation(app);
    return true;
}

void placeDeadZone(App& app) {
    auto& dz = app.game.deadZoneTouchCircle;
    dz->x = kLevelLayerX;  // over the level's centre, where a turn has no direction
    dz->y = kLevelLayerY;
    dz->toFront();
    dz->addTouchListener("deadZoneTouchListener", [](const eng::TouchEvent&) { return true; });
}

}  // namespace halt
