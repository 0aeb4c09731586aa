// The world backgrounds: each world's moving prison behind its levels, with the
// pulsing light that also takes the player's turning touches, and the world
// start scene kept loaded beside it.
#include <cmath>

#include "engine/engine.hpp"
#include "main/gameplay/gameplay.hpp"
#include "main/level/level.hpp"
#include "main/shell/app.hpp"

namespace halt {

namespace {
// World numbers index the tables as they are, without a shift to 0.
size_t idx(int world) { return static_cast<size_t>(world); }
}  // namespace

void startSelectedLevel(App& app) {
    // With the flag off, the chain of delayed steps ends in showWorldAndLoadLevel; with it on,
    // afterWorldBackgroundLoaded would go on to the hero sprites and show nothing.
    app.menu.preloadParallax = false;
    loadWorldBackground(app);
}

// First step of a chain: load, 200 ms later build, 200 ms after that afterWorldBackgroundLoaded.
// Each step reads app.currentWorld anew, so it must not change while the chain runs.
void loadWorldBackground(App& app) {
    MenuRecord& menu = app.menu;
    int world = app.currentWorld;
    // Already loaded: straight on.
    if (menu.parallaxLoaded && *menu.parallaxLoaded == world && menu.tableParallaxLoader[idx(world)]) {
        showWorldAndLoadLevel(app);
        return;
    }
    // Another world's background goes.
    if (menu.parallaxLoaded && *menu.parallaxLoaded != world) removeWorldBackground(app, *menu.parallaxLoaded);
    eng::ScenePtr scene = app.engine().scenes().loadScene(worldBackgroundFileName(world));
    if (!scene) {
        app.engine().console().log("World background " + worldBackgroundFileName(world) + " refused; playing on black");
        // The chain goes on after a refusal. Later steps test the scene, layer, parallax and light
        // for null, so the level loads without them.
        menu.parallaxLoaded.reset();
    } else {
        menu.parallaxLoaded = world;
        menu.tableParallaxLoader[idx(world)] = std::move(scene);
    }
    // The background is built a moment later, after this frame.
    app.delayedCall(200, [&app] { buildWorldBackground(app); });
}

void buildWorldBackground(App& app) {
    MenuRecord& menu = app.menu;
    int world = app.currentWorld;
    eng::Scene* scene = menu.tableParallaxLoader[idx(world)].get();
    // Objects are created only once per loaded scene. The next step is scheduled outside this
    // test, so it follows even when there is nothing to build.
    if (scene && !scene->isBuilt()) {
        scene->createObjects(menu.menuBGGroup.get());
        scene->removeBackground();
        eng::GroupPtr layer = scene->layerNamed("MAIN_LAYER");
        menu.tableParallaxesMainLayer[idx(world)] = layer;
        eng::ParallaxPtr parallax = scene->parallaxNamed("Parallax_1");
        menu.myParallax[idx(world)] = parallax;
        if (parallax) {
            // The parallax stands still until showWorldAndLoadLevel resumes it and gives it its
            // speed.
            parallax->setSpeed(0);
            parallax->pause();
        }
        if (layer) {
            // Kept hidden because at start-up the world is only preloaded, and otherwise the level
            // is not there yet. showWorldAndLoadLevel sets both values back.
            layer->isVisible = false;
            layer->alpha = 0;
        }
        // The light: its reference point at y = 192, additive in worlds 1 and 4.
        menu.parallaxLight = scene->spriteNamed("Licht");
        if (auto& light = menu.parallaxLight) {
            light->anchorY = 0.433333f;
            light->y = 192;
            light->blendMode = (world == 1 || world == 4) ? eng::BlendMode::Add : eng::BlendMode::Normal;
        }
        // Layer, then the black cover, then the menu smoke, at the top of the background group.
        if (layer) menu.menuBGGroup->insert(layer);
        menu.menuBGGroup->insert(menu.background);
        if (auto e1 = app.engine().particles().emitterPtr("E1")) menu.menuBGGroup->insert(e1);
    }
    // The level loads once the background stands.
    app.delayedCall(200, [&app] { afterWorldBackgroundLoaded(app); });
}

void afterWorldBackgroundLoaded(App& app) {
    // Done for both outcomes below, so a preloaded world has its start scene ready too.
    loadWorldStartScene(app, app.currentWorld);
    if (app.menu.preloadParallax) {
        // Start-up goes on with the hero's sprites.
        app.delayedCall(app.platform == "FIRE" ? 500 : 200, [&app] { app.createHeroSprites(); });
        return;
    }
    showWorldAndLoadLevel(app);
}

void loadWorldStartScene(App& app, int world) {
    WorldStartSceneCache& cache = app.worldStartScene;
    // The cache holds one world's start scene at a time: the same world costs nothing, another one
    // is removed before the new scene is loaded.
    if (cache.world && *cache.world == world) return;
    if (cache.world) removeWorldStartScene(app, *cache.world);
    eng::ScenePtr scene = app.engine().scenes().loadScene(worldStartSceneFileName(world));
    if (!scene) {
        app.engine().console().log("World start scene " + worldStartSceneFileName(world) + " refused");
        // The cache stays empty here, so the next call for this world tries the file again.
        return;
    }
    scene->createObjects(app.menu.menuBGGroup.get());
    scene->removeBackground();
    cache.layer = scene->layerNamed("MAIN_LAYER");
    // Built but hidden; the layer is kept in the cache so that it can be shown without another
    // load.
    if (cache.layer) cache.layer->isVisible = false;
    cache.scene = std::move(scene);
    cache.world = world;
}

void removeWorldStartScene(App& app, int world) {
    WorldStartSceneCache& cache = app.worldStartScene;
    // Does nothing unless this world is the cached one, so a call for another world cannot drop
    // the scene in use.
    if (!cache.world || *cache.world != world) return;
    if (cache.scene) cache.scene->removeSelf();
    // Clears scene, layer and world together; a world number left behind would make
    // loadWorldStartScene return early with no scene.
    cache = WorldStartSceneCache{};
}

void removeWorldBackground(App& app, int world) {
    MenuRecord& menu = app.menu;
    // The light is one handle for whichever world is loaded, not a table entry, so it goes
    // whatever world is passed.
    menu.parallaxLight.reset();
    menu.myParallax[idx(world)].reset();
    menu.tableParallaxesMainLayer[idx(world)].reset();
    if (auto& scene = menu.tableParallaxLoader[idx(world)]) scene->removeSelf();
    menu.tableParallaxLoader[idx(world)].reset();
    // loadWorldBackground passes the value of parallaxLoaded itself; `world` is a copy, so
    // clearing the field here does not change the number in use.
    if (menu.parallaxLoaded && *menu.parallaxLoaded == world) menu.parallaxLoaded.reset();
}

void showWorldAndLoadLevel(App& app) {
    eng::Engine& engine = app.engine();
    MenuRecord& menu = app.menu;
    int world = app.currentWorld;
    loadCurrentLevel(app);
    if (auto& layer = menu.tableParallaxesMainLayer[idx(world)]) {
        layer->isVisible = true;
        layer->alpha = 1;
    }
    if (auto& parallax = menu.myParallax[idx(world)]) {
        parallax->resume();
        parallax->setSpeed(menu.parallaxSpeed);
    }
    // The black cover fades out.
    menu.background->isVisible = true;
    menu.background->alpha = 1;
    // The callback holds its own copy of the pointer and need not go through the menu record two
    // seconds later.
    auto cover = menu.background;
    engine.tweenTo(cover, {{eng::Prop::Alpha, 0}},
                   {.timeMs = 2000, .easing = eng::Easing::OutQuad, .onComplete = [cover] { cover->isVisible = false; }});
    // The light pulses, each world in its own rhythm.
    if (auto& light = menu.parallaxLight) {
        struct Pulse {
            float sx, sy, scaleMs, alpha, alphaMs;
        };
        // Indexed by world, with an empty entry 0 that is never picked. World 4 swells to 2.9 by
        // 3.4 in 1300 ms while its alpha moves to 0.1 in 1700 ms; the unequal times keep size and
        // brightness from turning together.
        static const Pulse kPulse[5] = {
            {}, {2.25f, 2.25f, 2300, 0.3f, 1700}, {2.25f, 2.25f, 1300, 0.6f, 2700},
            {2.25f, 2.25f, 1300, 0.5f, 1700}, {2.9f, 3.4f, 1300, 0.1f, 1700}};
        // A world outside 1 to 4 gets the rhythm of world 1, which also keeps the index inside the
        // table.
        const Pulse& p = kPulse[idx(world >= 1 && world <= 4 ? world : 1)];
        // The pulses of the last level end here: each start makes its own.
        engine.tweens().cancel(menu.parallaxLightTween1);
        engine.tweens().cancel(menu.parallaxLightTween3);
        // Zero iterations means without end, and reflect runs the tween back and forth. The handle
        // must be kept, as cancelling is the only way these pulses stop.
        menu.parallaxLightTween1 = engine.tweenTo(
            light, {{eng::Prop::XScale, p.sx}, {eng::Prop::YScale, p.sy}},
            {.timeMs = p.scaleMs, .easing = eng::Easing::InOutSine, .iterations = 0, .reflect = true});
        menu.parallaxLightTween3 =
            engine.tweenTo(light, {{eng::Prop::Alpha, p.alpha}},
                           {.timeMs = p.alphaMs, .easing = eng::Easing::InOutSine, .iterations = 0, .reflect = true});
    }
}

void fadeOutWorldBackground(App& app, int world) {
    MenuRecord& menu = app.menu;
    menu.tmpParallaxNo = world;
    menu.background->isVisible = true;
    // The cover needs a second to turn black. The parallax, the pulses and the layer stop only in
    // the callback, when they can no longer be seen stopping. `world` is captured by value, so a
    // change of app.currentWorld in that second does not matter.
    app.engine().tweenTo(menu.background, {{eng::Prop::Alpha, 1}},
                         {.timeMs = 1000, .easing = eng::Easing::OutQuad, .onComplete = [&app, world] {
                              MenuRecord& m = app.menu;
                              // The pulses never end on their own: they go with the background.
                              app.engine().tweens().cancel(m.parallaxLightTween1);
                              app.engine().tweens().cancel(m.parallaxLightTween3);
                              m.parallaxLightTween1.reset();
                              m.parallaxLightTween3.reset();
                              if (auto& p = m.myParallax[idx(world)]) {
                                  p->pause();
                                  p->setSpeed(0);
                              }
                              // Hidden, not removed: the scene stays in the table, and
                              // loadWorldBackground can show the same world again without reading
                              // its file.
                              if (auto& layer = m.tableParallaxesMainLayer[idx(world)]) layer->isVisible = false;
                          }});
}

}  // namespace halt
