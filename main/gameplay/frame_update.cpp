// The per-frame rules of a level: the spiral spins, lasers run their cycle on
// measured time, ghosts spin and chase, a halted hero is held, force fields push,
// the portal passage advances, and the eyes follow the hero.
#include <cmath>
#include <numbers>

#include "CustomClasses/custom_classes.hpp"
#include "engine/engine.hpp"
#include "main/gameplay/gameplay.hpp"
#include "main/shell/app.hpp"

namespace halt {

namespace {

// Carries the level's shared state forward once per call. Measured milliseconds drive the laser
// cycle, while the spiral, the ghosts' spin and the force fields change by a fixed amount per
// call, however long the frame took. gameFrameUpdate reads haltButtonDown, touchedForceField and
// doPortalAnimation, and clears the last one when a passage ends. A laser's sensor state is shared
// between two places: the frame loop turns it on, and laserFrameNotificationListener turns it off
// when the animation reports 666.
void playFromFrame(const eng::SpritePtr& s, int frame) {
    s->play();
    s->setFrame(frame);
}
}  // namespace

// The eyes are placed last, so they pick up a position that the portal exit has set in the same
// call.
void gameFrameUpdate(App& app, const eng::FrameEvent&) {
    LevelRecord& level = app.level;
    GameRecord& game = app.game;
    if (!level.levelLoader || !level.myBlob) return;
    // The pause rests the level's rules too: nothing may push a stopped hero.
    if (app.menu.gamePaused) return;
    eng::Engine& engine = app.engine();
    eng::Body* hero = level.myBlob->body();

    // Time.
    double now = engine.nowMs();
    // An empty oldTime makes the first step 0. unPauseGame empties it because this method returns
    // early while paused: a pause of 5 seconds would otherwise reach the lasers as one step of
    // 5000 ms.
    if (!game.oldTime) game.oldTime = now;
    double step = std::round(now - *game.oldTime);
    game.oldTime = now;

    // Spiral.
    level.mySpiralSprite->rotation += 12;
    level.mySpiralSpriteWhite->rotation = level.mySpiralSprite->rotation;

    // Lasers: at most one change each, and no time carried over.
    for (auto& l : level.laserTable) {
        // With steps of 16 ms and a delayTime of 1000, the change comes at the 63rd step, at 1008
        // ms, and the 8 ms left over are dropped.
        l.elapsedTime += step;
        if (l.laserPhase == LaserPhase::Waiting && l.elapsedTime >= l.delayTime) {
            l.laserPhase = LaserPhase::Beam;
            l.elapsedTime = 0;
            playFromFrame(l.sprite, 2);
        } else if (l.laserPhase == LaserPhase::Beam && l.elapsedTime >= l.beamTime) {
            l.laserPhase = LaserPhase::Charging;
            l.elapsedTime = 0;
            l.sprite->setFrame(1);
            l.sprite->pause();
            // A sensor still reports contacts but no longer blocks what touches it.
            if (l.sprite->body()) l.sprite->body()->setSensor(true);
        } else if (l.laserPhase == LaserPhase::Charging && l.elapsedTime >= l.chargeTime) {
            // Waiting is passed through once; from here on the laser alternates between Beam and
            // Charging.
            l.laserPhase = LaserPhase::Beam;
            l.elapsedTime = 0;
            playFromFrame(l.sprite, 2);
        }
    }

    // Ghosts.
    for (auto& g : level.ghostTable) {
        g.sprite->rotation += static_cast<float>(g.properties->doRotation);
        // During a portal passage the joints keep their last target, so the ghosts do not follow
        // the hidden hero.
        if (!game.doPortalAnimation && g.properties->ghostSpeed > 0 && g.tempJoint)
            g.tempJoint->setTarget(level.myBlob->x, level.myBlob->y);
    }

    // Halt.
    if (game.haltButtonDown && hero) hero->setLinearVelocity(0, 0);

    // Force field.
    if (game.forceFieldDir > 0 && !game.haltButtonDown && hero && game.touchedForceField) {
        // Turns the direction into a unit vector. A direction equal to the offset gives -90
        // degrees, which is (0, -1); 90 more gives (1, 0).
        double d = (game.forceFieldDir - kForceFieldDirOffset - 90) * std::numbers::pi / 180;
        double ux = std::cos(d), uy = std::sin(d);
        // The cast gives null for an object with other properties, and then the hero is not
        // pushed.
        const ForceField* field = dynamic_cast<const ForceField*>(game.touchedForceField->customProperties());
        if (field && field->magnetic) {
            // A magnetic field replaces the velocity, so the hero moves at a steady 20 whatever it
            // did before.
            hero->setLinearVelocity(static_cast<float>(20 * ux), static_cast<float>(20 * uy));
        } else if (field) {
            eng::Vec2 v = hero->linearVelocity();
            // Other fields add to the velocity, so the push builds up with each frame of contact.
            hero->setLinearVelocity(static_cast<float>(v.x + field->speed * 5 * ux),
                                    static_cast<float>(v.y + field->speed * 5 * uy));
        }
    }

    // Portal passage.
    if (game.doPortalAnimation && !game.haltButtonDown && game.portalAnimIn && game.portalAnimOut) {
        // The counter may advance by fractions: at a speed of 0.5 each picture stays for two
        // updates. 14.5 still shows picture 14, and 15 ends the passage. A halt freezes the
        // counter.
        int f = static_cast<int>(std::floor(game.portalAnimFrame));
        if (f <= 14) {
            game.portalAnimIn->setFrame(f);
            game.portalAnimOut->setFrame(f);
            game.portalAnimFrame += game.portalAnimSpeed;
        } else {
            game.doPortalAnimation = false;
            level.myBlob->x = game.portalAnimOut->x + static_cast<float>(game.portalHeroAppearX);
            level.myBlob->y = game.portalAnimOut->y + static_cast<float>(game.portalHeroAppearY);
            level.myBlob->isVisible = true;
            if (hero) {
                // The body is made active again and gets its gravity back before the exit velocity
                // is set.
                hero->setActive(true);
                hero->setGravityScale(1);
                hero->setAngularVelocity(0);
                hero->setLinearVelocity(static_cast<float>(game.portalHeroAppearVX),
                                        static_cast<float>(game.portalHeroAppearVY));
            }
            game.myEyeSprite->alpha = 0;
            engine.tweenTo(game.myEyeSprite, {{eng::Prop::Alpha, 1}}, {.timeMs = 300, .easing = eng::Easing::OutQuad});
            engine.tweens().pause(game.portalCenterHeroTween);
            for (auto& anim : {game.portalAnimIn, game.portalAnimOut}) {
                anim->setFrame(1);
                anim->x = -3000;
                anim->isVisible = false;
            }
            game.myEyeSprite->setFrame(97);
            game.myEyeSprite->play();
        }
    }

    // The eyes stay upright over the hero, wherever the level has turned it.
    eng::Vec2 c = level.myBlob->localToContent({0, 0});
    // Both eyes are moved, the hidden one too, so the halt button can swap them without a jump.
    for (auto& eye : {game.myEyeSprite, game.myEyeHalted}) {
        eye->x = c.x;
        eye->y = c.y;
    }
}

void laserFrameNotificationListener(App& app, const eng::FrameNotification& event) {
    auto it = event.userInfo.find("notifLaserLoop");
    // Both checks must come before the value is read: the entry may be absent or not a number.
    if (it == event.userInfo.end() || !it->is_number()) return;
    int v = it->get<int>();
    // Jumps to frame 33 and lets the animation go on from there.
    if (v == 33) event.sprite->setFrame(33);
    else if (v == 666 && event.sprite->body()) event.sprite->body()->setSensor(false);
    (void)app;
}

}  // namespace halt
