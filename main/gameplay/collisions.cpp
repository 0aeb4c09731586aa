// The hero's contacts: the spiral, hostiles, lasers, trap buttons, pills, force
// fields and portals. Body changes wanted inside a contact wait for a short timer.
#include <cmath>
#include <numbers>

#include "CustomClasses/custom_classes.hpp"
#include "CustomClasses/object_tag.hpp"
#include "config/config.hpp"
#include "engine/engine.hpp"
#include "main/gameplay/gameplay.hpp"
#include "main/level/level.hpp"
#include "main/shell/app.hpp"

namespace halt {

namespace {
// The sprites' rotations are in degrees while the standard trigonometry works in radians, so the
// portal code converts at each call.
double deg(double rad) { return rad * 180 / std::numbers::pi; }
double rad(double deg) { return deg * std::numbers::pi / 180; }

// Null when no level is loaded; the callers test the result before they use it.
eng::SpritePtr findSprite(App& app, const std::string& name) {
    return app.level.levelLoader ? app.level.levelLoader->spriteNamed(name) : nullptr;
}

// Scene coordinates: the layer's coordinates plus the level centre.
float sceneX(const eng::DisplayObject& o) { return o.x + 128; }
float sceneY(const eng::DisplayObject& o) { return o.y + 128; }
}  // namespace

void registerHeroCollisions(App& app) {
    eng::Scene* scene = app.level.levelLoader.get();
    if (!scene) return;
    // A level scene started again keeps one set of callbacks, not one a start.
    cancelHeroCollisions(app);
    // The callbacks hold App by reference, so it has to outlive their registration.
    scene->registerCollision(HERO, SPIRAL, [&app](const eng::CollisionEvent& e) { heroSpiralCollision(app, e); });
    app.engine().console().log("DID INIT COLLISION!");
    scene->registerCollision(HERO, HOSTILE, [&app](const eng::CollisionEvent&) { killHero(app); });
    // The laser is the one pair registered as a pre-collision, which is why cancelHeroCollisions
    // ends with a separate call for it.
    scene->registerPreCollision(HERO, LASER, [&app](const eng::CollisionEvent& e) { heroLaserPreCollision(app, e); });
    scene->registerCollision(HERO, TRAP_BUTTON,
                             [&app](const eng::CollisionEvent& e) { heroTrapButtonCollision(app, e); });
    scene->registerCollision(HERO, PILL, [&app](const eng::CollisionEvent& e) { heroPillCollision(app, e); });
    scene->registerCollision(HERO, FORCE_FIELD,
                             [&app](const eng::CollisionEvent& e) { heroForceFieldCollision(app, e); });
    scene->registerCollision(HERO, PORTAL, [&app](const eng::CollisionEvent& e) { heroPortalCollision(app, e); });
}

// The tags here mirror those in registerHeroCollisions. A pair added there but not here would stay
// active after the level is solved, and would not be cancelled before the next registration.
void cancelHeroCollisions(App& app) {
    eng::Scene* scene = app.level.levelLoader.get();
    if (!scene) return;
    for (int tag : {SPIRAL, HOSTILE, TRAP_BUTTON, PILL, FORCE_FIELD, PORTAL}) scene->cancelCollision(HERO, tag);
    scene->cancelPreCollision(HERO, LASER);
}

// Ends play in two stages: physics, clock, touch input, contacts and the frame update are stopped
// first, then one-second tweens run on the frozen level. heroIsSpiritedAway leaves the level when
// they finish.
void heroSpiralCollision(App& app, const eng::CollisionEvent&) {
    eng::Engine& engine = app.engine();
    LevelRecord& level = app.level;
    GameRecord& game = app.game;
    engine.console().log("#########################  HERO SPIRAL COLLISION!    #####################");
    // The end of play.
    app.menu.userIsViewing.reset();
    engine.physics().pause();
    app.menu.gameIsPlayed = false;
    game.myAnimatedHaltButtonTouchCircle->removeTouchListener("haltButtonTouchListener");
    attachPauseButtons(app, false);
    app.menu.levelSolved = true;
    stopLevelClock(app);
    engine.console().log("STOPPED COLLISION!");
    // From here on no further contact can reach killHero or another handler, as the level already
    // counts as solved.
    cancelHeroCollisions(app);
    if (app.menu.parallaxLight) app.menu.parallaxLight->removeTouchListener("levelRotationTouchListener");
    engine.removeFrameListener("gameFrameUpdate");
    if (config::MODE_SHOW_TOUCH && game.myFingerTouch) game.myFingerTouch->isVisible = false;
    level.levelLoader->pause();
    // The hero is drawn into the spiral.
    eng::Vec2 s = level.mySpiralSprite->localToContent({0, 0});
    eng::TweenParams once{.timeMs = 1000, .easing = eng::Easing::OutQuad};
    engine.tweenTo(game.myEyeSprite, {{eng::Prop::Alpha, 0.6f}, {eng::Prop::X, s.x}, {eng::Prop::Y, s.y},
                                      {eng::Prop::XScale, 0.01f}, {eng::Prop::YScale, 0.01f},
                                      {eng::Prop::Rotation, game.myEyeSprite->rotation + 360}},
                   once);
    eng::TweenParams toSpiral = once;
    // Only the blob's tween carries the completion call, so the level is left once although four
    // tweens start.
    toSpiral.onComplete = [&app] { heroIsSpiritedAway(app); };
    engine.tweenTo(level.myBlob, {{eng::Prop::Alpha, 0}, {eng::Prop::X, level.mySpiralSprite->x},
                                  {eng::Prop::Y, level.mySpiralSprite->y}, {eng::Prop::XScale, 0.01f},
                                  {eng::Prop::YScale, 0.01f}, {eng::Prop::Rotation, level.myBlob->rotation + 360}},
                   toSpiral);
    engine.tweenBy(level.mySpiralSprite, {{eng::Prop::Rotation, 720}}, once);
    engine.tweenBy(level.mySpiralSpriteWhite, {{eng::Prop::Rotation, 720}}, once);
}

void heroIsSpiritedAway(App& app) {
    leaveLevel(app, false);
    hideGameUI(app);
}

void heroLaserPreCollision(App& app, const eng::CollisionEvent& e) {
    if (app.game.playerIsDead) return;
    // Contact with a laser showing a frame below 32 has no effect: 31 leaves the hero alone, 32
    // kills.
    if (e.spriteB->frame() >= 32) {
        e.spriteB->setFrame(36);
        // Set before the call, so that a repeated pre-collision of the same touch returns at the
        // top.
        app.game.playerIsDead = true;
        killHero(app);
    }
}

// Marks a spot with the next numbered emitter and returns the number to use after it. Numbers from
// 10 up and names containing "Enemy_Laser_" give `ring` back unchanged; a missing emitter still
// uses up its number. Counting from 1, one event can thus start E_Rings_1 to E_Rings_9.
int startRingEmitter(App& app, int ring, const std::string& uniqueName, float x, float y) {
    if (ring >= 10 || uniqueName.find("Enemy_Laser_") != std::string::npos) return ring;
    eng::Particles& particles = app.engine().particles();
    std::string name = "E_Rings_" + std::to_string(ring);
    if (particles.emitter(name)) {
        // The callers pass scene coordinates, and emitters are placed in the layer's, so the 128
        // added by sceneX and sceneY is taken off again.
        particles.move(name, x - 128, y - 128);
        particles.start(name);
    }
    return ring + 1;
}

void heroTrapButtonCollision(App& app, const eng::CollisionEvent& e) {
    eng::Sprite& button = *e.spriteB;
    if (button.frame() != 1) return;
    // Only frame 1 reacts, so moving to frame 2 at once makes later contacts return above. It
    // comes before the lists run, so a button named in its own resetTrapButtons list ends on frame
    // 1 and can be pressed again.
    button.setFrame(2);
    const TrapButton* rec = dynamic_cast<const TrapButton*>(button.customProperties());
    if (!rec) return;
    int ring = 1;
    // Empty and unknown names are skipped. The ring counter is shared by all the lists, so the
    // numbering runs on from one list to the next.
    auto each = [&](const std::vector<std::string>& names, bool marks, auto&& act) {
        for (const auto& n : names) {
            if (n.empty()) continue;
            eng::SpritePtr s = findSprite(app, n);
            if (!s) continue;
            act(s);
            if (marks) ring = startRingEmitter(app, ring, n, sceneX(*s), sceneY(*s));
        }
    };
    each(rec->pathStartSprites, true, [](const eng::SpritePtr& s) { s->startPath(); });
    each(rec->pathPauseSprites, true, [](const eng::SpritePtr& s) { s->pausePath(); });
    each(rec->resetTrapButtons, true, [](const eng::SpritePtr& s) { s->setFrame(1); });
    // Runs after the reset list, so a button named in both ends on frame 2 and does not react.
    each(rec->setTrapButtons, true, [](const eng::SpritePtr& s) { s->setFrame(2); });
    each(rec->laserStart, true, [&app](const eng::SpritePtr& s) {
        if (LaserSprite* l = app.level.laserFor(s.get())) {
            l->laserPhase = LaserPhase::Beam;
            l->elapsedTime = 0;
        }
        s->play();
        s->setFrame(2);
    });
    each(rec->laserStop, true, [&app](const eng::SpritePtr& s) {
        if (LaserSprite* l = app.level.laserFor(s.get())) {
            l->laserPhase = LaserPhase::Waiting;
            l->elapsedTime = 0;
            l->delayTime = 5000000;
        }
        // Frame 1 is below the 32 that heroLaserPreCollision needs to kill, and as a sensor the
        // body no longer blocks what touches it.
        s->setFrame(1);
        s->pause();
        if (s->body()) s->body()->setSensor(true);
    });
    each(rec->turn180, false, [&app](const eng::SpritePtr& s) {
        std::weak_ptr<eng::Sprite> weak = s;
        // The turn waits until the contact is over, and the weak pointer covers a sprite that is
        // gone by then. A rotation of 270 becomes 450 and is brought back to 90.
        app.delayedCall(1, [weak] {
            if (auto t = weak.lock()) {
                t->rotation += 180;
                if (t->rotation >= 360) t->rotation -= 360;
            }
        });
    });
}

void heroPillCollision(App& app, const eng::CollisionEvent& e) {
    if (e.phase != eng::ContactEvent::Phase::Began) return;
    LevelRecord& level = app.level;
    eng::SpritePtr pill = std::static_pointer_cast<eng::Sprite>(e.spriteB->shared_from_this());
    if (!pill->isVisible) return;  // already collected
    // Visibility doubles as the collected mark. The body stays active for another 10 ms, and
    // without the mark a second contact in that time would count the pill twice.
    pill->isVisible = false;
    std::weak_ptr<eng::Sprite> weak = pill;
    app.delayedCall(10, [weak] {
        if (auto p = weak.lock())
            if (p->body()) p->body()->setActive(false);
    });
    ++level.noOfPillsCollected;
    // The count passes this value once, so the doors open once, with the last pill.
    if (level.noOfPillsCollected == static_cast<int>(level.myDoorPills.size())) {
        int ring = 1;
        for (auto& door : level.pillDoorTable) {
            door->startPath();
            ring = startRingEmitter(app, ring, door->name, sceneX(*door), sceneY(*door));
        }
    }
}

void heroForceFieldCollision(App& app, const eng::CollisionEvent& e) {
    if (e.phase == eng::ContactEvent::Phase::Began) {
        app.game.forceFieldDir = kForceFieldDirOffset + e.spriteB->rotation;
        app.game.touchedForceField = std::static_pointer_cast<eng::Sprite>(e.spriteB->shared_from_this());
    } else if (e.phase == eng::ContactEvent::Phase::Ended) {
        // Only the direction is cleared; touchedForceField keeps the last field touched.
        app.game.forceFieldDir = 0;
    }
}

namespace {
void delayedMoveHEROFarFarAwayBecauseOfPORTAL(App& app) {
    GameRecord& game = app.game;
    auto& hero = app.level.myBlob;
    // Runs a millisecond after the contact, so the hero may be gone or the portal passage called
    // off by then.
    if (!hero || !game.doPortalAnimation) return;
    hero->x = -4000;
    hero->y = -4000;
    hero->isVisible = false;
    if (eng::Body* b = hero->body()) {
        // The body is switched off and stripped of gravity and motion, so the parked hero does not
        // drift. Its speed was saved by heroPortalCollision beforehand.
        b->setActive(false);
        b->setGravityScale(0);
        b->setAngularVelocity(0);
        b->setLinearVelocity(0, 0);
    }
    game.myEyeSprite->pause();
    if (game.portalAnimIn) {
        // The saved points are scene coordinates, hence the 128 taken off. The way in starts where
        // the hero crossed the centre line and slides to the portal's centre in 200 ms.
        game.portalAnimIn->x = static_cast<float>(game.portalAnimInTmpX) - 128;
        game.portalAnimIn->y = static_cast<float>(game.portalAnimInTmpY) - 128;
        game.portalAnimIn->rotation = static_cast<float>(game.portalAnimInTmpRotation);
        game.portalAnimIn->isVisible = true;
        game.portalCenterHeroTween = app.engine().tweenTo(
            game.portalAnimIn,
            {{eng::Prop::X, static_cast<float>(game.portalHeroCollisionX) - 128},
             {eng::Prop::Y, static_cast<float>(game.portalHeroCollisionY) - 128}},
            {.timeMs = 200, .easing = eng::Easing::OutQuad});
    }
    if (game.portalAnimOut) {
        game.portalAnimOut->x = static_cast<float>(game.portalAnimOutTmpX) - 128;
        game.portalAnimOut->y = static_cast<float>(game.portalAnimOutTmpY) - 128;
        game.portalAnimOut->rotation = static_cast<float>(game.portalAnimOutTmpRotation);
        game.portalAnimOut->isVisible = true;
        game.portalOutPlaced = true;
    }
}
}  // namespace

// Works out the whole passage in one go and stores it in the game record. The move is queued
// before those values are set, which works because it runs only after this handler has returned,
// and it tests doPortalAnimation, set further down.
void heroPortalCollision(App& app, const eng::CollisionEvent& e) {
    if (e.phase != eng::ContactEvent::Phase::Began) return;
    GameRecord& game = app.game;
    eng::Sprite& P = *e.spriteB;
    eng::Sprite& H = *e.spriteA;
    if (game.doPortalAnimation) return;  // already on its way through a portal
    const TargetPortal* target = dynamic_cast<const TargetPortal*>(P.customProperties());
    eng::SpritePtr Q = target ? findSprite(app, target->portalSprite) : nullptr;
    if (!Q) return;
    // The hero leaves the level a millisecond from now.
    app.delayedCall(1, [&app] { delayedMoveHEROFarFarAwayBecauseOfPORTAL(app); });
    // The hero's speed and the point it went in at.
    eng::Vec2 v = H.body() ? H.body()->linearVelocity() : eng::Vec2{};
    // Only the speed is kept; the direction out comes from the target portal.
    game.portalHeroVelocity = std::hypot(v.x, v.y);
    double px = sceneX(P), py = sceneY(P), hx = sceneX(H), hy = sceneY(H);
    game.portalHeroCollisionX = px;
    game.portalHeroCollisionY = py;
    // The side the hero came from, measured from the portal's up direction.
    double r = P.rotation;
    // atan2 gives 0 to the right with y growing downwards, so adding 90 puts 0 at the top. For an
    // unrotated portal, a hero to the right gives 90 and one to the left gives 270.
    double A = 90 + deg(std::atan2(hy - py, hx - px)) - r;
    A = std::fmod(A, 360);
    // fmod keeps the sign of its input, so a negative angle is brought into the range from 0 to
    // 360 here.
    if (A < 0) A += 360;
    // 0 and 180 lie exactly on the centre line and are nudged to one side: 0.1 takes the branches
    // for A <= 180, 180.1 the others.
    if (A == 0) A = 0.1;
    if (A == 180) A = 180.1;
    // The hero's distance from the portal's centre line (a) and along it (b).
    double d = std::hypot(hx - px, hy - py);
    // With d = 10 and A = 30, a is 5 and b about 8.66; b is negative when the hero is below the
    // centre.
    double a = d * std::fabs(std::sin(rad(A)));
    double b = d * std::cos(rad(A));
    // The way in stands where the hero crossed the centre line.
    game.portalAnimInTmpX = px + b * std::sin(rad(r));
    game.portalAnimInTmpY = py - b * std::cos(rad(r));
    game.portalAnimInTmpRotation = A <= 180 ? r + 90 : r + 270;
    // The closer to the centre line the hero went in, the further along the animation starts.
    game.doPortalAnimation = true;
    game.portalOutPlaced = false;
    // For a = 10.4 this gives 17 - 10 = 7; a = 2 gives 15, held at 14, and a = 20 gives -3, held
    // at 1.
    game.portalAnimFrame = std::clamp(17.0 - std::floor(a), 1.0, 14.0);
    // The animation follows the hero's speed, which is held between 50 and 300.
    if (game.portalHeroVelocity <= 50) {
        game.portalAnimSpeed = 0.5;
        game.portalHeroVelocity = 50;
    } else if (game.portalHeroVelocity > 300) {
        game.portalAnimSpeed = 2;
        game.portalHeroVelocity = 300;
    } else {
        // Rises evenly from 0.5 just above a speed of 50, through 1.5 at 216, to about 2 at 300,
        // so it meets the fixed values on both sides.
        game.portalAnimSpeed = (game.portalHeroVelocity - 50) / 166 + 0.5;
    }
    // Out at the target portal, on the other side from where the hero came in.
    double q = Q->rotation;
    game.portalAnimOutTmpX = sceneX(*Q);
    game.portalAnimOutTmpY = sceneY(*Q);
    // With an unrotated target, a hero coming from the right (A = 90) gets 180 and leaves to the
    // left, so it keeps its way across the portal.
    double dir = A <= 180 ? q + 180 : q;
    game.portalAnimOutTmpRotation = A <= 180 ? q + 270 : q + 90;
    // An offset of 16 from the target's centre, whose own position is not included.
    game.portalHeroAppearX = 16 * std::cos(rad(dir));
    game.portalHeroAppearY = 16 * std::sin(rad(dir));
    // Uses the speed after it was limited, so even a hero that touched the portal at rest comes
    // out at 50.
    game.portalHeroAppearVX = game.portalHeroVelocity * std::cos(rad(dir));
    game.portalHeroAppearVY = game.portalHeroVelocity * std::sin(rad(dir));
}

}  // namespace halt
