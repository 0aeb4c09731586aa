// A level: built from its scene file, slid in, played, slid out, torn down.
#include "main/level/level.hpp"

#include <cmath>
#include <numbers>
#include <cstdio>

#include "CustomClasses/custom_classes.hpp"
#include "CustomClasses/object_tag.hpp"
#include "engine/engine.hpp"
#include "main/gameplay/gameplay.hpp"
#include "main/menus/menus.hpp"
#include "main/progress/progress.hpp"
#include "main/results/results.hpp"
#include "main/shell/app.hpp"

namespace halt {

namespace {

constexpr float kLevelCentre = 128;  // scene point (128, 128) turns about the layer's origin
constexpr double kDegToRad = std::numbers::pi / 180.0;

std::string twoDigits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

template <class T>
T* recordOf(const eng::SpritePtr& s) {
    return s ? dynamic_cast<T*>(s->customProperties()) : nullptr;
}

// Checks what every level must have; answers the first fault, or "".
std::string checkLevelRules(eng::Scene& scene) {
    if (!scene.layerNamed("MAIN_LAYER")) return "it has no layer \"MAIN_LAYER\"";
    auto spiral = scene.spriteNamed("Spiral");
    if (!spiral) return "it has no sprite \"Spiral\"";
    if (!recordOf<LevelParameter>(spiral)) return "\"Spiral\" carries no LevelParameter";
    if (!scene.spriteNamed("SpiralWhite")) return "it has no sprite \"SpiralWhite\"";
    auto blob = scene.spriteNamed("Blob");
    if (!blob) return "it has no sprite \"Blob\"";
    if (!blob->body()) return "\"Blob\" has no physics body";
    auto need = [&](int tag, auto* type, const char* cls) -> std::string {
        using T = std::remove_pointer_t<decltype(type)>;
        for (auto& s : scene.spritesWithTag(tag))
            if (!recordOf<T>(s)) return "\"" + s->name + "\" carries no " + cls;
        return "";
    };
    std::string e;
    if (!(e = need(LASER, static_cast<LaserParameter*>(nullptr), "LaserParameter")).empty()) return e;
    if (!(e = need(TRAP_BUTTON, static_cast<TrapButton*>(nullptr), "TrapButton")).empty()) return e;
    if (!(e = need(FORCE_FIELD, static_cast<ForceField*>(nullptr), "ForceField")).empty()) return e;
    if (!(e = need(PORTAL, static_cast<TargetPortal*>(nullptr), "TargetPortal")).empty()) return e;
    auto portals = scene.spritesWithTag(PORTAL);
    for (auto& p : portals) {
        const std::string& target = recordOf<TargetPortal>(p)->portalSprite;
        if (target.empty() || !scene.spriteNamed(target))
            return "portal \"" + p->name + "\" names no sprite of the level as its portalSprite (\"" + target + "\")";
    }
    if (!portals.empty() && (!scene.spriteNamed("HeroPortalIn") || !scene.spriteNamed("HeroPortalOut")))
        return "it has portals but no \"HeroPortalIn\" and \"HeroPortalOut\"";
    return "";
}

}  // namespace

std::string levelFileName(int world, int level) { return "Halt_Lvl_W" + twoDigits(world) + "_0" + twoDigits(level) + ".plhs"; }
std::string worldBackgroundFileName(int world) { return "ParallaxWorld" + twoDigits(world) + ".plhs"; }
std::string worldStartSceneFileName(int world) { return "Halt_Lvl_W" + twoDigits(world) + "_000.plhs"; }

void loadCurrentLevel(App& app) {
    if (!loadLevel(app, levelFileName(app.currentWorld, app.menu.loadedLevelNumber))) {
        // A level that cannot be played: back to the level menu, which listens again.
        showMenuChoosePrison(app, false);
        fadeOutWorldBackground(app, app.currentWorld);
        return;
    }
    resetHeroState(app);
    showGameUI(app);
    // The prison menu slides away (the comic did it before world 1 level 1),
    // and the menu smoke stops.
    if (!(app.currentWorld == 1 && app.menu.loadedLevelNumber == 1)) hideMenuChoosePrison(app, true);
    if (app.engine().particles().emitter("E1")) app.engine().particles().stop("E1");
}

bool loadLevel(App& app, const std::string& fileName) {
    eng::Engine& engine = app.engine();
    eng::Physics& physics = engine.physics();
    // 1. A fresh, paused simulation.
    physics.stop();
    physics.start();
    physics.pause();
    // 2.
    app.menu.loadedLevelName = fileName;
    ++app.menu.attemptNumber;
    app.level = LevelRecord{};
    // 3. The scene, with its collision dispatch on, and without its background colour.
    eng::ScenePtr scene = engine.scenes().loadScene(fileName);
    if (!scene) {
        engine.console().log("Level " + fileName + " refused: the scene file is missing or broken");
        return false;
    }
    scene->setCollisionDispatch(true);
    if (!scene->createObjects(&engine.stage())) {
        engine.console().log("Level " + fileName + " refused: its objects could not be built");
        return false;
    }
    std::string fault = checkLevelRules(*scene);
    if (!fault.empty()) {
        engine.console().log("Level " + fileName + " refused: " + fault);
        scene->removeSelf();
        physics.stop();
        return false;
    }
    scene->removeBackground();
    LevelRecord& level = app.level;
    GameRecord& game = app.game;
    level.levelLoader = std::move(scene);
    eng::Scene& sc = *level.levelLoader;

    // 4.
    level.levelMainLayer = sc.layerNamed("MAIN_LAYER");
    level.levelMainLayer->alpha = 0;
    level.mySpiralSprite = sc.spriteNamed("Spiral");
    level.mySpiralSpriteWhite = sc.spriteNamed("SpiralWhite");
    level.mySpiralSpriteWhite->blendMode = eng::BlendMode::Add;
    level.myBlob = sc.spriteNamed("Blob");
    auto& blob = level.myBlob;

    // 5. The hero breathes.
    game.heroBreathesTween =
        engine.tweenTo(blob, {{eng::Prop::XScale, blob->xScale * 1.05f}, {eng::Prop::YScale, blob->yScale * 1.05f}},
                       {.timeMs = 1500, .easing = eng::Easing::InOutSine, .iterations = 0, .reflect = true});
    // 6. Its own animation plays only on coarse screens.
    if (1.0f / engine.contentArea().scale > 0.8f && !blob->animationName().empty()) blob->play();

    // 7. The eyes go on top of the hero.
    if (game.myEyeSprite && game.myEyeHalted) {
        game.myEyeSprite->toFront();
        game.myEyeHalted->toFront();
        for (auto& eye : {game.myEyeSprite, game.myEyeHalted}) {
            eye->xScale = blob->xScale;
            eye->yScale = blob->yScale;
        }
        game.myEyeSprite->alpha = 1;
    }
    if (game.myExplodingEye) {
        game.myExplodingEye->xScale = game.myExplodingEye->yScale = 1;
        game.myExplodingEye->isVisible = false;
        game.myExplodingEye->alpha = 1;
        game.myExplodingEye->toFront();
    }

    // 8. Trap buttons.
    level.trapButtonTable = sc.spritesWithTag(TRAP_BUTTON);
    for (auto& b : level.trapButtonTable)
        if (recordOf<TrapButton>(b)->isPressed) b->setFrame(2);

    // 9. Ghosts among the hostiles.
    level.hostilesTable = sc.spritesWithTag(HOSTILE);
    for (auto& h : level.hostilesTable) {
        const MassiveGhost* g = recordOf<MassiveGhost>(h);
        if (!g || !g->isGhost) continue;
        GhostSprite ghost{h, g, nullptr};
        if (h->body()) {
            if (g->gravityOff) h->body()->setGravityScale(0);
            if (g->ghostSpeed > 0)
                ghost.tempJoint = physics.newTouchJoint(h->body(), h->x, h->y, 100,
                                                        static_cast<float>(500.0 / g->ghostSpeed));
        }
        level.ghostTable.push_back(std::move(ghost));
    }
    level.hostilesTable.clear();

    // 10. Pills and pill doors.
    level.myDoorPills = sc.spritesWithTag(PILL);
    level.noOfPillsCollected = 0;
    level.pillDoorTable = sc.spritesWithTag(PILL_DOOR);
    game.forceFieldDir = 0;
    game.touchedForceField.reset();

    // 11. The level centre becomes the layer's origin; the layer waits off-screen to the right.
    for (auto& child : level.levelMainLayer->children()) {
        child->x -= kLevelCentre;
        child->y -= kLevelCentre;
    }
    level.levelMainLayer->x = 520;
    level.levelMainLayer->y = 192;
    level.levelMainLayer->alpha = 1;

    // 12. The level's parameters.
    const LevelParameter* params = recordOf<LevelParameter>(level.mySpiralSprite);
    app.menu.noOfHaltsForLevelAtStart = static_cast<int>(params->paramNoOfHalts);
    app.menu.noOfHaltsForLevel = app.menu.noOfHaltsForLevelAtStart;
    app.menu.startLevelPhysicsOffscreen = params->paramStartLevelPhysicsOffscreen;
    if (app.menu.startLevelPhysicsOffscreen) {
        physics.start();
        physics.setGravity(0, 10);
    }

    // 13. Lasers start waiting, as sensors.
    for (auto& l : sc.spritesWithTag(LASER)) {
        const LaserParameter* lp = recordOf<LaserParameter>(l);
        l->addFrameListener("laserFrameNotificationListener",
                            [&app](const eng::FrameNotification& n) { laserFrameNotificationListener(app, n); });
        level.laserTable.push_back({l, lp->delayTime, lp->beamTime, lp->chargeTime, 0, LaserPhase::Waiting});
        if (l->body()) l->body()->setSensor(true);
    }

    // 14.
    game.oldTime.reset();
    game.portalAnimIn = sc.spriteNamed("HeroPortalIn");
    game.portalAnimOut = sc.spriteNamed("HeroPortalOut");
    game.doPortalAnimation = false;

    // 15. The frame handler runs from now on, during the slide-in.
    engine.addFrameListener("gameFrameUpdate", [&app](const eng::FrameEvent& e) { gameFrameUpdate(app, e); });

    // 16. The spiral glows.
    level.mySpiralSprite->alpha = 0.6f;
    game.levelSpiralTweenWhite =
        engine.tweenTo(level.mySpiralSpriteWhite, {{eng::Prop::Alpha, 0.3f}},
                       {.timeMs = 1000, .easing = eng::Easing::InOutSine, .iterations = 0, .reflect = true});
    game.levelSpiralTweenBlack =
        engine.tweenTo(level.mySpiralSprite, {{eng::Prop::Alpha, 1.0f}},
                       {.timeMs = 1000, .easing = eng::Easing::InOutSine, .iterations = 0, .reflect = true});

    // 17. The ring markers turn with the level.
    for (int n = 1; n <= 9; ++n)
        if (auto ring = app.engine().particles().emitterPtr("E_Rings_" + std::to_string(n)))
            level.levelMainLayer->insert(ring);

    // 18. 1 ms later the level slides in.
    eng::GroupPtr layer = level.levelMainLayer;
    app.delayedCall(1, [&app, layer] {
        if (app.level.levelMainLayer != layer) return;  // already gone again
        eng::Engine& e = app.engine();
        layer->alpha = 0;
        e.tweenTo(layer, {{eng::Prop::X, 160}}, {.timeMs = 600, .delayMs = 500, .easing = eng::Easing::OutQuad});
        e.tweenTo(layer, {{eng::Prop::Alpha, 1}}, {.timeMs = 300, .delayMs = 500, .easing = eng::Easing::OutQuad});
        if (app.game.myEyeSprite) app.game.myEyeSprite->isVisible = true;
    });
    return true;
}

void startLevelPlay(App& app) {
    if (!app.level.levelLoader) return;  // the level was refused or is gone
    eng::Engine& engine = app.engine();
    // The dead zone over the level centre.
    placeDeadZone(app);
    app.menu.levelSolved = false;
    if (!app.menu.startLevelPhysicsOffscreen) {
        engine.physics().start();
        engine.physics().setGravity(0, 10);
    }
    // The hero's contacts.
    registerHeroCollisions(app);
    app.menu.gameIsPlayed = true;
    app.menu.userIsViewing = "GAME_SCREEN";
    // A tip may hold the start of play.
    showTipIfAny(app);
    if (app.menu.startTimerNow) attachPlayInputs(app);
    // The green screen for filming.
    if (config::MODE_GREEN) {
        app.menu.background->fillColor = {0, 1, 0, 1};
        app.menu.background->isVisible = true;
        app.menu.background->alpha = 1;
        app.menu.background->toFront();
        app.level.levelMainLayer->toFront();
        hideTopControls(app);
        if (auto& p = app.menu.myParallax[static_cast<size_t>(app.currentWorld)]) p->pause();
    }
}

void leaveLevel(App& app, bool restart) {
    eng::Engine& engine = app.engine();
    GameRecord& game = app.game;
    engine.tweens().pause(game.levelSpiralTweenWhite);
    engine.tweens().pause(game.levelSpiralTweenBlack);
    engine.tweens().pause(game.heroBreathesTween);
    // The ring markers leave the level layer before it goes.
    for (int n = 1; n <= 9; ++n)
        if (auto ring = engine.particles().emitterPtr("E_Rings_" + std::to_string(n))) {
            engine.stage().insert(ring);
            engine.particles().stop(*ring);
        }
    engine.particles().clearAll();
    if (game.myEyeSprite) game.myEyeSprite->pause();
    // 1 ms later the level slides out.
    eng::GroupPtr layer = app.level.levelMainLayer;
    app.delayedCall(1, [&app, layer, restart] {
        if (!layer || app.level.levelMainLayer != layer) return;
        eng::Engine& e = app.engine();
        layer->alpha = 1;
        e.tweenTo(layer, {{eng::Prop::X, -200}},
                  {.timeMs = 600, .delayMs = 500, .easing = eng::Easing::OutQuad, .onComplete = [&app, restart] {
                       if (restart) restartLevel(app);
                       else closeLevelAndShowResults(app);
                   }});
        e.tweenTo(layer, {{eng::Prop::Alpha, 0}}, {.timeMs = 300, .delayMs = 800, .easing = eng::Easing::OutQuad});
        for (auto& eye : {app.game.myEyeSprite, app.game.myEyeHalted})
            if (eye) e.tweenBy(eye, {{eng::Prop::X, -360}}, {.timeMs = 600, .delayMs = 500, .easing = eng::Easing::OutQuad});
    });
}

void restartLevel(App& app) {
    removeLevel(app);
    if (!loadLevel(app, app.menu.loadedLevelName)) return;
    resetHeroState(app);
    showGameUI(app);
}

void closeLevelAndShowResults(App& app) {
    removeLevel(app);
    applyUnlockingRule(app);
    showMenuOver(app);
}

void removeLevel(App& app) {
    eng::Engine& engine = app.engine();
    LevelRecord& level = app.level;
    GameRecord& game = app.game;
    engine.physics().setGravity(0, 10);
    if (level.levelLoader) level.levelLoader->setCollisionDispatch(false);
    for (auto& eye : {game.myEyeSprite, game.myEyeHalted, game.myExplodingEye})
        if (eye) eye->isVisible = false;
    for (auto& l : level.laserTable) l.sprite->removeFrameListener("laserFrameNotificationListener");
    level.laserTable.clear();
    level.trapButtonTable.clear();
    for (auto& g : level.ghostTable)
        if (g.tempJoint) engine.physics().removeJoint(g.tempJoint.get());
    level.ghostTable.clear();
    level.myDoorPills.clear();
    level.pillDoorTable.clear();
    game.touchedForceField.reset();
    level.mySpiralSprite.reset();
    level.mySpiralSpriteWhite.reset();
    level.myBlob.reset();
    level.levelMainLayer.reset();
    game.portalAnimIn.reset();
    game.portalAnimOut.reset();
    if (level.levelLoader) level.levelLoader->removeSelf();
    app.level = LevelRecord{};
}

nlohmann::json levelDump(App& app) {
    LevelRecord& level = app.level;
    if (!level.levelLoader || !level.levelMainLayer) return nullptr;
    eng::Physics& physics = app.engine().physics();
    eng::Vec2 g = physics.gravity();
    nlohmann::json d = {
        {"name", app.menu.loadedLevelName},
        {"rotation", level.levelMainLayer->rotation},
        {"gravity", {std::round(g.x * 1e4) / 1e4, std::round(g.y * 1e4) / 1e4}},
        {"physicsRunning", physics.isRunning()},
        {"layerX", level.levelMainLayer->x},
    };
    if (auto& hero = level.myBlob) {
        eng::Vec2 v = hero->body() ? hero->body()->linearVelocity() : eng::Vec2{};
        d["hero"] = {{"x", hero->x + kLevelCentre}, {"y", hero->y + kLevelCentre}, {"vx", v.x}, {"vy", v.y},
                     {"visible", hero->isVisible}};
    }
    return d;
}

}  // namespace halt
