// The hero's eye sprites, the halt button and the in-game interface, made once
// at start-up; the halt button's behaviour; the reset at every attempt.
#include <cmath>

#include "config/config.hpp"
#include "effects/particles_setup.hpp"
#include "engine/engine.hpp"
#include "main/gameplay/gameplay.hpp"
#include "main/results/replays.hpp"
#include "main/shell/app.hpp"

namespace halt {

namespace {
// Builds the sprites and controls that live through all levels, then handles their state per
// attempt. createHeroSprites must run before createGameUI, which puts its count, glimmer and touch
// circle into the group made there. resetHeroState clears what the last attempt left behind and
// begins a recording. During play haltButtonTouchListener switches haltButtonDown, which
// gameFrameUpdate reads to hold the hero, and the button's own animation reports back when it
// should stop.
constexpr const char* kHeroSheetDocument = "SH_Hero.pshs";
constexpr const char* kHeroSheet = "HeroAnimations";

// Never returns null, so the callers use the sprite unchecked. A null parent leaves it outside any
// group, and a null animation suits a single still picture.
eng::SpritePtr heroSprite(App& app, eng::Group* parent, const char* sprite, const char* animation) {
    eng::SpritePtr s = app.engine().scenes().newSprite(parent, kHeroSheetDocument, kHeroSheet, sprite);
    if (!s) {
        // A missing sheet must not stop the game: an empty sprite stands in.
        s = std::make_shared<eng::Sprite>();
        if (parent) parent->insert(s);
    }
    s->name = sprite;
    if (animation) s->prepareAnimation(animation);
    return s;
}
}  // namespace

void createHeroSprites(App& app) {
    eng::Engine& engine = app.engine();
    GameRecord& game = app.game;
    eng::Group* stage = &engine.stage();
    game.myEyeSprite = heroSprite(app, stage, "Lid_8", "HeroEyeAnim");
    game.myEyeSprite->isVisible = false;
    // A separate sprite for the halted hero; the halt button shows one eye and hides the other.
    game.myEyeHalted = heroSprite(app, stage, "Lid_8_halted", nullptr);
    game.myEyeHalted->isVisible = false;
    game.myExplodingEye = heroSprite(app, stage, "Auge_1_Stand", "HeroExplodes");
    game.myExplodingEye->isVisible = false;

    game.gameUIGroup = eng::newGroup(stage);
    game.myAnimatedHaltButton = heroSprite(app, game.gameUIGroup.get(), "Halt_Button_Original", "HaltTheButton");
    game.myAnimatedHaltButton->x = 162;
    game.myAnimatedHaltButton->y = 400;
    game.myAnimatedHaltButton->addFrameListener(
        "haltButtonFrameNotificationListener",
        [&app](const eng::FrameNotification& n) { haltButtonFrameNotificationListener(app, n); });
    // Made without a parent because createGameUI inserts it later, after the count text, into the
    // halt button's group.
    game.myAnimatedGlimmer = heroSprite(app, nullptr, "Glimmer_1", "ButtonGlimmer");
    game.myAnimatedGlimmer->x = 162;
    game.myAnimatedGlimmer->y = 396;
    game.myAnimatedGlimmer->isVisible = false;
    game.myAnimatedGlimmer->blendMode = eng::BlendMode::Add;

    if (config::MODE_SHOW_TOUCH) {
        // This sprite exists only in the touch-showing mode, so other code must test both the mode
        // and the pointer, as endOfPlay does.
        game.myFingerTouch = heroSprite(app, stage, "WhiteTouch", nullptr);
        game.myFingerTouch->isVisible = false;
        game.myFingerTouch->x = game.myFingerTouch->y = -1000;
        game.myFingerTouch->xScale = game.myFingerTouch->yScale = 1.5f;
        // The two tweens run back and forth without end, 1300 ms each way, so the mark pulses in
        // size and opacity together.
        engine.tweenTo(game.myFingerTouch, {{eng::Prop::XScale, 1.8f}, {eng::Prop::YScale, 1.8f}},
                       {.timeMs = 1300, .easing = eng::Easing::InOutSine, .iterations = 0, .reflect = true});
        engine.tweenTo(game.myFingerTouch, {{eng::Prop::Alpha, 0.7f}},
                       {.timeMs = 1300, .easing = eng::Easing::InOutSine, .iterations = 0, .reflect = true});
    }
    app.menu.particleImages = preloadParticleImages(engine);
}

void createGameUI(App& app) {
    eng::Engine& engine = app.engine();
    eng::Resources& res = engine.resources();
    GameRecord& game = app.game;
    eng::Group* stage = &engine.stage();
    const float originX = engine.contentArea().originX, originY = engine.contentArea().originY;

    // The dead zone over the level centre, parked above the screen.
    game.deadZoneTouchCircle = eng::newCircle(stage, 160, -192, 24);
    game.deadZoneTouchCircle->isVisible = false;
    // Not drawn, yet still able to receive touches; the halt button's circle below works the same
    // way.
    game.deadZoneTouchCircle->isHitTestable = true;
    game.deadZoneTouchCircle->name = "deadZoneTouchCircle";

    // The halt button's group: button, count, glimmer, touch circle; below the screen.
    game.haltButtonText = res.newText(game.gameUIGroup.get(), "99", 162 + 43, 400 + 37, "Arial", 12);
    game.haltButtonText->color = {1, 1, 1, 1};
    game.gameUIGroup->insert(game.myAnimatedGlimmer);
    // A circle of radius 40 around the button's centre takes the touches in place of the animated
    // sprite.
    game.myAnimatedHaltButtonTouchCircle = eng::newCircle(game.gameUIGroup.get(), 162, 400, 40);
    game.myAnimatedHaltButtonTouchCircle->isVisible = false;
    game.myAnimatedHaltButtonTouchCircle->isHitTestable = true;
    game.gameUIGroup->isVisible = false;
    // Moves the circle's upper edge to 400 - 40 + 160 = 520, below the 480 units of the screen,
    // until showHaltButton slides the group to 0.
    game.gameUIGroup->y = 160;

    // The top controls, above the screen.
    game.gameUIGroupTop = eng::newGroup(stage);
    eng::Group* top = game.gameUIGroupTop.get();
    game.gamePlayAgainButton = res.newImageRect(top, "Images/Game/Button_Again.png", 44, 44);
    // The same resting place outside the right edge that slideAgainAndStop returns the buttons to.
    game.gamePlayAgainButton->x = 342 - originX;
    game.gamePlayAgainButton->y = 120;
    game.gameStopButton = res.newImageRect(top, "Images/Game/Button_Stop.png", 44, 44);
    game.gameStopButton->x = 342 - originX;
    game.gameStopButton->y = 76;
    game.gamePlayButton = res.newImageRect(top, "Images/Game/Button_Play.png", 44, 50);
    game.gamePlayButton->x = 298 - originX;
    game.gamePlayButton->y = 27;
    game.gamePauseButton = res.newImageRect(top, "Images/Game/Button_Pause.png", 44, 50);
    // Pause and play share one place, so just one of them may be visible at a time.
    game.gamePauseButton->x = game.gamePlayButton->x;
    game.gamePauseButton->y = game.gamePlayButton->y;
    game.gamePlayButton->isVisible = false;
    // Must come after the play button and the top group, since the caption takes its position from
    // the one and is put into the other.
    createLevelCaption(app);
    game.gameTimeDisplay = res.newImageRect(top, "Images/Game/Button_Zeit.png", 80, 16);
    // The picture is 80 wide and placed by its centre, so 40 + originX sets its left edge flush
    // with the visible left edge.
    game.gameTimeDisplay->x = 40 + originX;
    game.gameTimeDisplay->y = 30;
    // This text holds the best time and timeText2 the running time. Both are anchored at the left,
    // so they do not shift as the digits change.
    game.timeText1 = res.newText(top, "--:--", game.gameTimeDisplay->x - 23, game.gameTimeDisplay->y - 1, "Arial", 12);
    game.timeText1->anchorX = 0;
    game.timeText1->anchorY = 0.5f;
    game.timeText1->color = {197 / 255.0f, 197 / 255.0f, 197 / 255.0f, 1};
    game.timeText2 = res.newText(top, "00:00", game.gameTimeDisplay->x - 24, game.gameTimeDisplay->y - 28, "Arial", 16);
    game.timeText2->anchorX = 0;
    game.timeText2->anchorY = 0;
    game.timeText2->color = {1, 1, 1, 1};
    game.gameUIGroupTop->isVisible = false;
    // The play button's lower edge, at 27 + 25 = 52, then lies 18 units above the visible top.
    game.gameUIGroupTop->y = originY - 70;

    // The pause's shade over the whole screen, whatever the device shows of it.
    game.gamePauseShade = eng::newRect(stage, 160, 240, 320 + 2 * std::abs(originX) + 2, 480 + 2 * std::abs(originY) + 2);
    game.gamePauseShade->fillColor = {0, 0, 0, 0.55f};
    game.gamePauseShade->isVisible = false;
    registerPlayKeys(app);
    startReplayRecording(app);

    // Scripts tap the in-game controls by their field names.
    engine.registerTapTarget("gamePauseButton", game.gamePauseButton);
    engine.registerTapTarget("gamePlayButton", game.gamePlayButton);
    engine.registerTapTarget("gamePlayAgainButton", game.gamePlayAgainButton);
    engine.registerTapTarget("gameStopButton", game.gameStopButton);
    engine.registerTapTarget("myAnimatedHaltButtonTouchCircle", game.myAnimatedHaltButtonTouchCircle);
}

// Takes the old caption off the screen first, so a second call does not leave two. The new one is
// empty until showGameUI sets its text.
void createLevelCaption(App& app) {
    GameRecord& game = app.game;
    if (game.gameLevelDisplayText) game.gameLevelDisplayText->removeSelf();
    game.gameLevelDisplayText =
        app.engine().resources().newText(game.gameUIGroupTop.get(), "", game.gamePlayButton->x - 28,
                                         game.gamePlayButton->y - 14, app.currentFont, 16);
    game.gameLevelDisplayText->anchorX = 1;
    game.gameLevelDisplayText->anchorY = 0.5f;
    game.gameLevelDisplayText->color = {1, 1, 1, 1};
}

// Needed before each attempt: a haltButtonDown left over from the last one would make
// gameFrameUpdate hold the new hero still from the start.
void resetHeroState(App& app) {
    GameRecord& game = app.game;
    game.haltButtonDown = false;
    game.myAnimatedHaltButton->setFrame(1);
    game.myAnimatedHaltButton->pause();
    game.myAnimatedGlimmer->setFrame(1);
    game.myAnimatedGlimmer->pause();
    game.myAnimatedGlimmer->isVisible = false;
    game.playerIsDead = false;
    game.myEyeSprite->play();
    game.myEyeHalted->isVisible = false;
    // The counterpart of endAttemptRecording in hideGameUI.
    beginAttemptRecording(app);
}

// Works as a switch: one touch halts, the next releases. The halt is paid for when it begins. With
// one left, the first touch brings the count to 0 and holds the hero, and the second lets it go
// and slides the button away. At 0 with nothing held, a touch does nothing.
bool haltButtonTouchListener(App& app, const eng::TouchEvent& event) {
    // Only the start of a touch acts, and the touch goes on to the light beneath.
    if (event.phase != eng::TouchPhase::Began) return false;
    GameRecord& game = app.game;
    MenuRecord& menu = app.menu;
    eng::Body* hero = app.level.myBlob ? app.level.myBlob->body() : nullptr;
    if (game.haltButtonDown) {
        game.haltButtonDown = false;
        // Plays on from frame 6 to show the button coming up again.
        game.myAnimatedHaltButton->setFrame(6);
        game.myAnimatedHaltButton->play();
        game.myAnimatedGlimmer->setFrame(1);
        game.myAnimatedGlimmer->pause();
        game.myAnimatedGlimmer->isVisible = false;
        // Inside a portal gravity stays as it is, because the end of the passage sets it to 1
        // itself.
        if (!game.doPortalAnimation && hero) hero->setGravityScale(1);
        game.myEyeHalted->isVisible = false;
        game.myEyeSprite->isVisible = true;
        if (menu.noOfHaltsForLevel == 0) hideHaltButton(app);
    } else if (menu.noOfHaltsForLevel > 0) {
        --menu.noOfHaltsForLevel;
        game.haltButtonText->setText(std::to_string(menu.noOfHaltsForLevel));
        game.haltButtonDown = true;
        game.myAnimatedHaltButton->setFrame(1);
        game.myAnimatedHaltButton->play();
        game.myAnimatedGlimmer->play();
        game.myAnimatedGlimmer->setFrame(1);
        game.myAnimatedGlimmer->isVisible = true;
        if (hero) {
            // Stops the hero at once; gameFrameUpdate then zeroes its linear velocity in every
            // frame until the release.
            hero->setGravityScale(0);
            hero->setAngularVelocity(0);
            hero->setLinearVelocity(0, 0);
        }
        game.myEyeHalted->isVisible = true;
        game.myEyeSprite->isVisible = false;
    }
    return false;
}

void haltButtonFrameNotificationListener(App& app, const eng::FrameNotification& event) {
    auto it = event.userInfo.find("notifHaltButton");
    // Stops the animation at its Halted mark, so the button stays down until the release plays it
    // on.
    if (it != event.userInfo.end() && *it == "Halted") app.game.myAnimatedHaltButton->pause();
}

}  // namespace halt
