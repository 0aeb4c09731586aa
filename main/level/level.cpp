// A level: built from its scene file, slid in, played, slid out, torn down.
#include "main/level/level.hpp"

#include <cmath>
#include <numbers>
#include <cstdio>

#include "CustomClasses/custom_classes.hpp"
#include "CustomClasses/object_tag.hpp"
#include "engine/engine.hpp"
#include "main/gameplay/gameplay.hpp"
#include "main/level/level_rules.hpp"
#include "main/menus/menus.hpp"
#include "main/progress/progress.hpp"
#include "main/results/results.hpp"
#include "main/shell/app.hpp"

namespace halt {

namespace {

// Pads to at least two digits and does not cut longer numbers: 7 gives "07", 100 gives "100".
std::string twoDigits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// Null both for a missing sprite and for one whose custom properties are of another type;
// collectDevices relies on this to pass over hostiles that carry no MassiveGhost record.
template <class T>
T* recordOf(const eng::SpritePtr& s) {
    return s ? dynamic_cast<T*>(s->customProperties()) : nullptr;
}

// A fresh, paused simulation for the level.
void startFreshSimulation(eng::Physics& physics) {
    // The simulation stays paused so nothing falls while the scene is built. applyLevelParameters
    // starts it for levels that move during the slide-in, startLevelPlay for the others.
    physics.stop();
    physics.start();
    physics.pause();
}

// The layer and the named sprites the game plays with.
void takeLevelSprites(LevelRecord& level, eng::Scene& sc) {
    level.levelMainLayer = sc.layerNamed("MAIN_LAYER");
    // Hidden until placeLevelLayer has moved the layer off-screen.
    level.levelMainLayer->alpha = 0;
    level.mySpiralSprite = sc.spriteNamed("Spiral");
    level.mySpiralSpriteWhite = sc.spriteNamed("SpiralWhite");
    level.mySpiralSpriteWhite->blendMode = eng::BlendMode::Add;
    level.myBlob = sc.spriteNamed("Blob");
}

// The hero breathes, plays its own animation on coarse screens, and wears the eyes on top.
void dressHero(App& app) {
    eng::Engine& engine = app.engine();
    GameRecord& game = app.game;
    auto& blob = app.level.myBlob;
    // The hero swells by 5 percent and shrinks back, 1.0 to 1.05 for instance. The handle is kept
    // so that leaveLevel can pause the tween before the sprite goes.
    game.heroBreathesTween =
        engine.tweenTo(blob, {{eng::Prop::XScale, blob->xScale * 1.05f}, {eng::Prop::YScale, blob->yScale * 1.05f}},
                       {.timeMs = 1500, .easing = eng::Easing::InOutSine, .iterations = 0, .reflect = true});
    // True for a content scale below 1.25: a scale of 1 gives 1.0 and the animation plays, a scale
    // of 2 gives 0.5 and the hero keeps a still frame.
    if (1.0f / engine.contentArea().scale > 0.8f && !blob->animationName().empty()) blob->play();
    // The eyes belong to the game record and outlive the level, so their order, scale and alpha
    // have to be set again for each new hero.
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
}

// Trap buttons (a pressed one shows its pressed frame), ghosts, pills and pill doors.
void collectDevices(App& app, eng::Scene& sc) {
    LevelRecord& level = app.level;
    level.trapButtonTable = sc.spritesWithTag(TRAP_BUTTON);
    for (auto& b : level.trapButtonTable)
        if (recordOf<TrapButton>(b)->isPressed) b->setFrame(2);

    level.hostilesTable = sc.spritesWithTag(HOSTILE);
    for (auto& h : level.hostilesTable) {
        // The tag covers more than ghosts; only records marked isGhost go into ghostTable.
        const MassiveGhost* g = recordOf<MassiveGhost>(h);
        if (!g || !g->isGhost) continue;
        GhostSprite ghost{h, g, nullptr};
        if (h->body()) {
            if (g->gravityOff) h->body()->setGravityScale(0);
            // The last joint argument falls as the speed rises: speed 50 gives 10, speed 250 gives
            // 2. The test also keeps a speed of zero out of the division; such a ghost gets no
            // joint.
            if (g->ghostSpeed > 0)
                ghost.tempJoint = app.engine().physics().newTouchJoint(h->body(), h->x, h->y, 100,
                                                                       static_cast<float>(500.0 / g->ghostSpeed));
        }
        level.ghostTable.push_back(std::move(ghost));
    }
    // The table only served the search above; from here on the ghosts are reached through
    // ghostTable.
    level.hostilesTable.clear();

    level.myDoorPills = sc.spritesWithTag(PILL);
    level.noOfPillsCollected = 0;
    level.pillDoorTable = sc.spritesWithTag(PILL_DOOR);
    // These two live in the game record, which the fresh LevelRecord in loadLevel does not touch,
    // so a force field from the last attempt must be cleared by hand.
    app.game.forceFieldDir = 0;
    app.game.touchedForceField.reset();
}

// The level centre becomes the layer's origin; the layer waits off-screen to the right.
void placeLevelLayer(LevelRecord& level) {
    // A layer rotates about its own origin, so this shift makes the level turn about its centre: a
    // child at kLevelCentre lands on 0. levelDump adds the same amount back.
    for (auto& child : level.levelMainLayer->children()) {
        child->x -= kLevelCentre;
        child->y -= kLevelCentre;
    }
    level.levelMainLayer->x = kLevelLayerStartX;
    level.levelMainLayer->y = kLevelLayerY;
    level.levelMainLayer->alpha = 1;
}

// The halts the level allows, and whether its physics runs from the slide-in on.
void applyLevelParameters(App& app) {
    // The level's settings hang on the spiral sprite, so takeLevelSprites must have run.
    const LevelParameter* params = recordOf<LevelParameter>(app.level.mySpiralSprite);
    app.menu.noOfHaltsForLevelAtStart = static_cast<int>(params->paramNoOfHalts);
    app.menu.noOfHaltsForLevel = app.menu.noOfHaltsForLevelAtStart;
    app.menu.startLevelPhysicsOffscreen = params->paramStartLevelPhysicsOffscreen;
    if (app.menu.startLevelPhysicsOffscreen) {
        app.engine().physics().start();
        // The same gravity setGravityForRotation gives for an unturned layer: 10 * sin 0 = 0 and
        // 10 * cos 0 = 10.
        app.engine().physics().setGravity(0, 10);
    }
}

// Lasers start waiting, as sensors, and follow their beam animation's frames.
void armLasers(App& app, eng::Scene& sc) {
    for (auto& l : sc.spritesWithTag(LASER)) {
        const LaserParameter* lp = recordOf<LaserParameter>(l);
        l->addFrameListener("laserFrameNotificationListener",
                            [&app](const eng::FrameNotification& n) { laserFrameNotificationListener(app, n); });
        app.level.laserTable.push_back({l, lp->delayTime, lp->beamTime, lp->chargeTime, 0, LaserPhase::Waiting});
        // A sensor reports contacts without pushing the hero back.
        if (l->body()) l->body()->setSensor(true);
    }
}

// The spiral glows: the black one and its white twin pulse against each other.
void letSpiralGlow(App& app) {
    LevelRecord& level = app.level;
    level.mySpiralSprite->alpha = 0.6f;
    // Both tweens take 1000 ms with the same easing and start together, so one twin dims towards
    // 0.3 while the other brightens from 0.6 to 1.
    app.game.levelSpiralTweenWhite =
        app.engine().tweenTo(level.mySpiralSpriteWhite, {{eng::Prop::Alpha, 0.3f}},
                             {.timeMs = 1000, .easing = eng::Easing::InOutSine, .iterations = 0, .reflect = true});
    app.game.levelSpiralTweenBlack =
        app.engine().tweenTo(level.mySpiralSprite, {{eng::Prop::Alpha, 1.0f}},
                             {.timeMs = 1000, .easing = eng::Easing::InOutSine, .iterations = 0, .reflect = true});
}

// The ring markers turn with the level.
void putRingsOnLevel(App& app) {
    // Runs after placeLevelLayer, so the rings are not caught by its shift of the children. An
    // emitter that does not exist is skipped.
    for (int n = 1; n <= 9; ++n)
        if (auto ring = app.engine().particles().emitterPtr("E_Rings_" + std::to_string(n)))
            app.level.levelMainLayer->insert(ring);
}

// 1 ms later the level slides in from the right.
void slideLevelIn(App& app) {
    // The layer is captured to identify this attempt: if the level has been removed or reloaded
    // before the call fires, the record holds another layer or none.
    eng::GroupPtr layer = app.level.levelMainLayer;
    app.delayedCall(1, [&app, layer] {
        if (app.level.levelMainLayer != layer) return;  // already gone again
        eng::Engine& e = app.engine();
        layer->alpha = 0;
        // Both tweens wait 500 ms; the fade is done at 800 ms, while the slide goes on to 1100 ms.
        e.tweenTo(layer, {{eng::Prop::X, kLevelLayerX}}, {.timeMs = 600, .delayMs = 500, .easing = eng::Easing::OutQuad});
        e.tweenTo(layer, {{eng::Prop::Alpha, 1}}, {.timeMs = 300, .delayMs = 500, .easing = eng::Easing::OutQuad});
        if (app.game.myEyeSprite) app.game.myEyeSprite->isVisible = true;
    });
}

}  // namespace

// World 1, level 7 gives "Halt_Lvl_W01_007.plhs". Level 0 would give the name of the world's start
// scene.
std::string levelFileName(int world, int level) { return "Halt_Lvl_W" + twoDigits(world) + "_0" + twoDigits(level) + ".plhs"; }
std::string worldBackgroundFileName(int world) { return "ParallaxWorld" + twoDigits(world) + ".plhs"; }
std::string worldStartSceneFileName(int world) { return "Halt_Lvl_W" + twoDigits(world) + "_000.plhs"; }

// Starts a level chosen by world and number. A restart goes through restartLevel instead, which
// reloads by file name and leaves the menus alone.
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

// Builds the level and leaves it waiting to slide in; play itself begins in startLevelPlay. On
// false the level record is empty and physics is stopped, and the caller decides what to show.
bool loadLevel(App& app, const std::string& fileName) {
    eng::Engine& engine = app.engine();
    startFreshSimulation(engine.physics());
    app.menu.loadedLevelName = fileName;
    // An open tip remembers this number, so closing it after a reload does not attach the inputs
    // to the new attempt.
    ++app.menu.attemptNumber;
    // Emptied before the build, so a refused level leaves no levelLoader and startLevelPlay
    // returns at once.
    app.level = LevelRecord{};
    std::vector<std::string> faults;
    eng::ScenePtr scene = buildLevelScene(engine, fileName, faults);
    if (!scene) {
        engine.physics().stop();
        return false;
    }
    // The world's background shows behind the level, not the scene's own colour.
    scene->removeBackground();
    app.level.levelLoader = std::move(scene);
    eng::Scene& sc = *app.level.levelLoader;

    // This comes first because the steps below use the layer, hero and spiral it stores.
    takeLevelSprites(app.level, sc);
    dressHero(app);
    collectDevices(app, sc);
    placeLevelLayer(app.level);
    applyLevelParameters(app);
    armLasers(app, sc);

    GameRecord& game = app.game;
    // No frame time from the previous attempt may carry over into this one.
    game.oldTime.reset();
    game.portalAnimIn = sc.spriteNamed("HeroPortalIn");
    game.portalAnimOut = sc.spriteNamed("HeroPortalOut");
    game.doPortalAnimation = false;

    // The frame handler runs from now on, during the slide-in.
    engine.addFrameListener("gameFrameUpdate", [&app](const eng::FrameEvent& e) { gameFrameUpdate(app, e); });
    letSpiralGlow(app);
    putRingsOnLevel(app);
    slideLevelIn(app);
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
    // Set before the tip is shown, because the tip's listener attaches the inputs only while
    // gameIsPlayed is true.
    app.menu.gameIsPlayed = true;
    app.menu.userIsViewing = "GAME_SCREEN";
    // A tip may hold the start of play.
    showTipIfAny(app);
    // showTipIfAny clears startTimerNow when it opens a tip; the tip's listener then sets it again
    // and attaches the inputs in place of this call.
    if (app.menu.startTimerNow) attachPlayInputs(app);
    // The green screen for filming.
    if (config::MODE_GREEN) {
        app.menu.background->fillColor = {0, 1, 0, 1};
        app.menu.background->isVisible = true;
        app.menu.background->alpha = 1;
        // Order matters: the green covers everything beside it, then the level is raised above the
        // green.
        app.menu.background->toFront();
        app.level.levelMainLayer->toFront();
        hideTopControls(app);
        if (auto& p = app.menu.myParallax[static_cast<size_t>(app.currentWorld)]) p->pause();
    }
}

// Only starts the departure. The level stays in place until the slide-out ends, and that tween's
// completion removes it, then reloads it or shows the results.
void leaveLevel(App& app, bool restart) {
    eng::Engine& engine = app.engine();
    GameRecord& game = app.game;
    engine.tweens().pause(game.levelSpiralTweenWhite);
    engine.tweens().pause(game.levelSpiralTweenBlack);
    engine.tweens().pause(game.heroBreathesTween);
    // The ring markers leave the level layer before it goes.
    for (int n = 1; n <= 9; ++n)
        if (auto ring = engine.particles().emitterPtr("E_Rings_" + std::to_string(n))) {
            // Back on the stage, the emitters survive the layer's removal and putRingsOnLevel can
            // find them by name for the next load.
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
        // Starts 300 ms after the slide and ends with it, at 1100 ms.
        e.tweenTo(layer, {{eng::Prop::Alpha, 0}}, {.timeMs = 300, .delayMs = 800, .easing = eng::Easing::OutQuad});
        // The eyes have their own tween, relative to where they are, since the hero may be
        // anywhere when the level ends.
        for (auto& eye : {app.game.myEyeSprite, app.game.myEyeHalted})
            if (eye) e.tweenBy(eye, {{eng::Prop::X, -360}}, {.timeMs = 600, .delayMs = 500, .easing = eng::Easing::OutQuad});
    });
}

// The file name is kept in the menu record, so it survives removeLevel.
void restartLevel(App& app) {
    removeLevel(app);
    if (!loadLevel(app, app.menu.loadedLevelName)) return;
    resetHeroState(app);
    showGameUI(app);
}

// The unlocking rule runs before the results menu appears, so the menu comes up with progress
// already updated.
void closeLevelAndShowResults(App& app) {
    removeLevel(app);
    applyUnlockingRule(app);
    showMenuOver(app);
}

// Takes the level apart from the outside in: callbacks and joints first, then the held sprites,
// then the scene itself.
void removeLevel(App& app) {
    eng::Engine& engine = app.engine();
    LevelRecord& level = app.level;
    GameRecord& game = app.game;
    engine.physics().setGravity(0, 10);
    // Switched off before any body goes, so the teardown cannot set off the hero's contact
    // handlers.
    if (level.levelLoader) level.levelLoader->setCollisionDispatch(false);
    // Only hidden, not released: dressHero and slideLevelIn use the same eyes for the next level.
    for (auto& eye : {game.myEyeSprite, game.myEyeHalted, game.myExplodingEye})
        if (eye) eye->isVisible = false;
    for (auto& l : level.laserTable) l.sprite->removeFrameListener("laserFrameNotificationListener");
    level.laserTable.clear();
    level.trapButtonTable.clear();
    // Joints are removed while the bodies they hold still exist.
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
    // Also clears levelMainLayer's record for good, so delayed slides still waiting see a
    // different layer and do nothing.
    app.level = LevelRecord{};
}

// Gives JSON null when no level is loaded. The gravity is rounded to four decimals: a layer turned
// by 30 degrees shows 5 and 8.6603.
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
        // A hero without a body reports zero velocity.
        eng::Vec2 v = hero->body() ? hero->body()->linearVelocity() : eng::Vec2{};
        // Adding kLevelCentre undoes the shift made in placeLevelLayer, so positions read as in
        // the scene file.
        d["hero"] = {{"x", hero->x + kLevelCentre}, {"y", hero->y + kLevelCentre}, {"vx", v.x}, {"vy", v.y},
                     {"visible", hero->isVisible}};
    }
    return d;
}

}  // namespace halt
