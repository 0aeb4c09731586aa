// The end of an attempt without success: a death, the again button, the stop button.
#include "config/config.hpp"
#include "engine/engine.hpp"
#include "main/gameplay/gameplay.hpp"
#include "main/level/level.hpp"
#include "main/shell/app.hpp"

namespace halt {

namespace {

enum class Ending { Killed, Again, GiveUp };

// The steps every unsuccessful end of play shares, as each path takes them.
void endOfPlay(App& app, Ending how) {
    eng::Engine& engine = app.engine();
    GameRecord& game = app.game;
    bool killed = how == Ending::Killed;
    app.menu.userIsViewing.reset();
    if (killed) {
        game.playerIsDead = true;
        engine.physics().pause();
    }
    app.menu.gameIsPlayed = false;
    if (killed) game.myAnimatedHaltButtonTouchCircle->removeTouchListener("haltButtonTouchListener");
    attachPauseButtons(app, false);
    if (!killed) detachAgainAndStop(app);
    if (how != Ending::Again) app.menu.levelSolved = false;
    stopLevelClock(app);
    cancelHeroCollisions(app);
    if (killed && app.menu.parallaxLight) app.menu.parallaxLight->removeTouchListener("levelRotationTouchListener");
    if (killed && config::MODE_SHOW_TOUCH && game.myFingerTouch) game.myFingerTouch->isVisible = false;
    engine.removeFrameListener("gameFrameUpdate");
    if (!killed) slideAgainAndStop(app, false);
}

}  // namespace

void killHero(App& app) {
    GameRecord& game = app.game;
    // Two deadly contacts in one step kill once: the first ends the attempt.
    if (!app.menu.gameIsPlayed) return;
    if (!app.level.myBlob) return;
    eng::Engine& engine = app.engine();
    endOfPlay(app, Ending::Killed);
    // A death inside a portal passage happens next to the exit portal. In the
    // step the hero entered, the exit animation is not placed yet: the hero
    // dies where it was last seen.
    if (game.doPortalAnimation) {
        game.doPortalAnimation = false;
        engine.tweens().pause(game.portalCenterHeroTween);
        if (game.portalAnimIn) game.portalAnimIn->isVisible = false;
        if (game.portalAnimOut) game.portalAnimOut->isVisible = false;
        if (game.portalAnimOut && game.portalOutPlaced) {
            eng::Vec2 p = game.portalAnimOut->localToContent(
                {static_cast<float>(game.portalHeroAppearX / 2), static_cast<float>(game.portalHeroAppearY / 2)});
            game.myEyeSprite->x = p.x;
            game.myEyeSprite->y = p.y;
        }
    }
    // The puff.
    if (engine.particles().emitter("E_HeroPooof")) {
        engine.particles().move("E_HeroPooof", game.myEyeSprite->x, game.myEyeSprite->y);
        engine.particles().start("E_HeroPooof");
    }
    // The hero is gone; it no longer collides.
    auto& hero = app.level.myBlob;
    hero->isVisible = false;
    if (hero->body()) hero->body()->setSensor(true);
    game.myEyeSprite->isVisible = false;
    game.myEyeHalted->isVisible = false;
    // The eye bursts where it stood.
    auto& boom = game.myExplodingEye;
    boom->isVisible = true;
    boom->setFrame(1);
    boom->play();
    boom->x = game.myEyeSprite->x;
    boom->y = game.myEyeSprite->y;
    boom->xScale = hero->xScale;
    boom->yScale = hero->yScale;
    boom->alpha = 1;
    game.explodingEyeTween = engine.tweenTo(
        boom, {{eng::Prop::XScale, 5}, {eng::Prop::YScale, 5}, {eng::Prop::Alpha, 0}},
        {.timeMs = 900, .easing = eng::Easing::OutQuad});
    app.level.levelLoader->pause();
    app.delayedCall(1000, [&app] { heroDied(app); });
}

void heroDied(App& app) {
    GameRecord& game = app.game;
    game.myAnimatedGlimmer->setFrame(1);
    game.myAnimatedGlimmer->pause();
    game.myAnimatedGlimmer->isVisible = false;
    retryLevel(app);
}

void retryLevel(App& app) {
    ++app.menu.levelTries;
    if (showHelpOfferIfDue(app)) return;
    leaveLevel(app, true);
    hideGameUI(app);
}

bool playAgainButtonTouchListener(App& app, const eng::TouchEvent& event) {
    if (event.phase != eng::TouchPhase::Began) return false;
    endOfPlay(app, Ending::Again);
    retryLevel(app);
    return true;
}

bool stopButtonTouchListener(App& app, const eng::TouchEvent& event) {
    if (event.phase != eng::TouchPhase::Began) return false;
    giveUpLevel(app);
    return true;
}

void giveUpLevel(App& app) {
    endOfPlay(app, Ending::GiveUp);
    leaveLevel(app, false);
    hideGameUI(app);
}

}  // namespace halt
