// Gameplay until the in-game controls arrive: the controls' slide-in is timed
// and play starts when it would end.
#include "main/gameplay/gameplay.hpp"

#include "engine/engine.hpp"
#include "main/level/level.hpp"
#include "main/shell/app.hpp"

namespace halt {

void createHeroSprites(App&) {}
void createGameUI(App&) {}
void resetHeroState(App& app) {
    app.game.haltButtonDown = false;
    app.game.playerIsDead = false;
}
void showGameUI(App& app) {
    // The top controls slide in for 0.6 s after 1.5 s, then play starts.
    app.delayedCall(2100, [&app] { startLevelPlay(app); });
}
void hideGameUI(App&) {}
void hideTopControls(App&) {}

void gameFrameUpdate(App& app, const eng::FrameEvent&) {
    LevelRecord& level = app.level;
    if (!level.mySpiralSprite) return;
    level.mySpiralSprite->rotation += 12;
    level.mySpiralSpriteWhite->rotation = level.mySpiralSprite->rotation;
}
void laserFrameNotificationListener(App&, const eng::FrameNotification&) {}
void placeDeadZone(App&) {}
void registerHeroCollisions(App&) {}
void attachPlayInputs(App&) {}
void showTipIfAny(App&) {}

}  // namespace halt
