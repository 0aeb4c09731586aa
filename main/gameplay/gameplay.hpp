// Gameplay: everything that happens while a level is played.
#pragma once

namespace eng {
struct FrameEvent;
struct FrameNotification;
}  // namespace eng

namespace halt {

class App;

// --- the hero's sprites and the in-game controls (boot stage 4)
void createHeroSprites(App& app);
void createGameUI(App& app);
void resetHeroState(App& app);
void showGameUI(App& app);
void hideGameUI(App& app);
void hideTopControls(App& app);

// --- play
void gameFrameUpdate(App& app, const eng::FrameEvent& event);
void laserFrameNotificationListener(App& app, const eng::FrameNotification& event);
void placeDeadZone(App& app);
void registerHeroCollisions(App& app);
// Starts the level clock and attaches the rotation, halt and pause inputs.
void attachPlayInputs(App& app);
void showTipIfAny(App& app);

}  // namespace halt
