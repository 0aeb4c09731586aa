// Gameplay: everything that happens while a level is played.
#pragma once

#include <string>

namespace eng {
struct FrameEvent;
struct KeyEvent;
struct FrameNotification;
struct TouchEvent;
class DisplayObject;
struct CollisionEvent;
}  // namespace eng

namespace halt {

class App;

// --- the hero's sprites, the halt button and the in-game controls (boot stage 4)
void createHeroSprites(App& app);
void createGameUI(App& app);
// The level caption in the current font (made anew when the language changes).
void createLevelCaption(App& app);
void resetHeroState(App& app);
bool haltButtonTouchListener(App& app, const eng::TouchEvent& event);
void haltButtonFrameNotificationListener(App& app, const eng::FrameNotification& event);

// --- clock, pause and controls
// Seconds as mm:ss ("--:--" for -1, "60:00" from an hour on), or h:mm:ss.
std::string formatTime(int seconds, bool withHours);
void showBestTime(App& app);
void showPlayingTime(App& app);
void levelClockTick(App& app);
void startLevelClock(App& app);
void stopLevelClock(App& app);
void showGameUI(App& app);
void hideGameUI(App& app);
void gameUIHidden(App& app);
void showHaltButton(App& app);
void hideHaltButton(App& app);
void hideTopControls(App& app);
bool pauseButtonTouchListener(App& app, const eng::TouchEvent& event);
// A touch beginning at the centre of a control, as a finger on it gives it
// (the keys and the automation press the on-screen buttons with it).
eng::TouchEvent touchBeganAt(const eng::DisplayObject& o);
void pauseGame(App& app);
void unPauseGame(App& app);
void attachPauseButtons(App& app, bool on);
void attachHaltAndRotation(App& app, bool on);
void detachAgainAndStop(App& app);
void slideAgainAndStop(App& app, bool in);
// Starts the level clock and attaches the rotation, halt and pause inputs.
void attachPlayInputs(App& app);

// --- turning the level
// A finger turns the level at most this much per move; keys stay within it.
constexpr float kMaxTurnPerMove = 6;
// Held turning keys turn the level this much every frame (180 degrees a second).
constexpr float kKeyTurnPerFrame = 3;
// One step of the mouse wheel.
constexpr float kWheelStepDegrees = 6;
bool levelRotationTouchListener(App& app, const eng::TouchEvent& event);
void placeDeadZone(App& app);
// Gravity so that it points down the screen however the level is turned.
void setGravityForRotation(App& app);

// --- keys and gamepads, on the same actions as the finger
void registerPlayKeys(App& app);
bool playKeyListener(App& app, const eng::KeyEvent& event);
void keyTurnFrame(App& app);
// The dimmed cell and the "paused" label while the pause is on.
void showPauseCover(App& app, bool on);

// --- the frame
void gameFrameUpdate(App& app, const eng::FrameEvent& event);
void laserFrameNotificationListener(App& app, const eng::FrameNotification& event);

// --- contacts
void registerHeroCollisions(App& app);
void cancelHeroCollisions(App& app);
void heroSpiralCollision(App& app, const eng::CollisionEvent& event);
void heroLaserPreCollision(App& app, const eng::CollisionEvent& event);
void heroTrapButtonCollision(App& app, const eng::CollisionEvent& event);
void heroPillCollision(App& app, const eng::CollisionEvent& event);
void heroForceFieldCollision(App& app, const eng::CollisionEvent& event);
void heroPortalCollision(App& app, const eng::CollisionEvent& event);
// Marks an object with the next ring; answers the next ring number.
int startRingEmitter(App& app, int ring, const std::string& uniqueName, float x, float y);
void heroIsSpiritedAway(App& app);

// --- death and retry
void killHero(App& app);
void heroDied(App& app);
void retryLevel(App& app);
bool playAgainButtonTouchListener(App& app, const eng::TouchEvent& event);
bool stopButtonTouchListener(App& app, const eng::TouchEvent& event);
void giveUpLevel(App& app);

// --- tips (world 1) and the offers to a player who keeps failing
void showTipIfAny(App& app);
// Shows the help-video or the skip offer when this try calls for one; true when it did.
bool showHelpOfferIfDue(App& app);

}  // namespace halt
