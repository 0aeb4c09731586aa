/*
 * Registers four kinds of particle under string names, then creates emitters that refer to them by
 * those names, so a type has to be defined before its emitter is made. Creating an emitter can
 * yield nothing, which is why a result is tested before it is inserted into a group. A separate
 * function makes one hidden image for each picture the types use and hands the objects to its
 * caller.
 */
#include "effects/particles_setup.hpp"

#include "engine/engine.hpp"

namespace halt {

void createParticleEffects(eng::Engine& engine, eng::Group& menuBackground) {
    eng::Particles& p = engine.particles();
    // Each type is filled in from a fresh ParticleType, so a field left unset keeps the struct's
    // default and no setting carries over from the type before.
    eng::ParticleType smoke;
    smoke.image = "Images/_Particles/smoke.png";
    smoke.imageW = smoke.imageH = 128;
    smoke.startSpeed = 0;
    smoke.startAlpha = 0;
    smoke.fadeInSpeed = 0.5f;
    smoke.fadeOutSpeed = -0.5f;
    smoke.fadeOutDelayMs = 2000;
    smoke.startScale = 2.8f;
    smoke.startScaleVariation = 2;
    smoke.scaleInSpeed = 0.2f;
    smoke.maxScale = 10;
    smoke.startRotationVariation = 360;
    smoke.rotationSpeed = 10;
    smoke.weight = 0.01f;
    smoke.shape = eng::EmissionShape::Disc;
    smoke.emissionRadius = 200;
    smoke.lifeMs = 4000;
    // The name is the key the emitters repeat in their type field; change it in both places or the
    // emitter no longer finds this type.
    p.defineType("Smoke", smoke);

    eng::ParticleType cup;
    cup.image = "Images/_Particles/ParticleCup.png";
    cup.imageW = 22;
    cup.imageH = 27;
    cup.startSpeed = 150;
    cup.startAlpha = 0;
    cup.fadeInSpeed = 2;
    cup.fadeOutSpeed = -1;
    cup.fadeOutDelayMs = 1000;
    cup.startScale = 1.2f;
    cup.startScaleVariation = 0.4f;
    cup.startRotationVariation = 10;
    cup.rotationSpeed = 0;
    cup.weight = 0.2f;
    cup.shape = eng::EmissionShape::Disc;
    cup.emissionRadius = 120;
    cup.lifeMs = 3000;
    p.defineType("Cup", cup);

    eng::ParticleType poof;
    poof.image = "Images/_Particles/HeroPooof.png";
    poof.imageW = poof.imageH = 16;
    poof.startSpeed = 0;
    poof.startAlpha = 0;
    poof.fadeInSpeed = 2;
    poof.fadeOutSpeed = -2;
    poof.fadeOutDelayMs = 500;
    poof.startScale = 1.8f;
    poof.startScaleVariation = 0.4f;
    poof.startRotationVariation = 360;
    poof.rotationSpeed = 20;
    poof.weight = 0;
    poof.shape = eng::EmissionShape::Ring;
    poof.emissionRadius = 10;
    poof.lifeMs = 1000;
    p.defineType("HeroPooof", poof);

    eng::ParticleType rings;
    rings.image = "Images/_Particles/ParticleRingStart.png";
    rings.imageW = rings.imageH = 32;
    rings.startSpeed = 0;
    // Unlike the other three types, a ring starts at alpha 1 with no fade-in and no delay before
    // its fade-out.
    rings.startAlpha = 1;
    rings.fadeInSpeed = 0;
    rings.fadeOutSpeed = -0.4f;
    rings.fadeOutDelayMs = 0;
    rings.startScale = 0.2f;
    rings.startScaleVariation = 0;
    rings.scaleInSpeed = 0.8f;
    rings.weight = 0;
    // A point has no extent, so no emission radius is set here as it is for the disc and ring
    // shapes.
    rings.shape = eng::EmissionShape::Point;
    rings.lifeMs = 3000;
    rings.followsEmitterRotation = false;
    rings.blendMode = eng::BlendMode::Normal;
    p.defineType("Rings", rings);

    // The only emitter that repeats. At one particle a second, each living 4000 ms, about four
    // clouds overlap at a time.
    auto e1 = p.newEmitter("E1", {.type = "Smoke", .x = 160, .y = 240, .direction = 90, .repeats = true,
                                  .ratePerSecond = 1, .durationMs = 99999, .delayMs = 200});
    if (e1) menuBackground.insert(e1);
    // One run of 2000 ms at 8 a second gives about 16 cups.
    p.newEmitter("E_Cup", {.type = "Cup", .x = 160, .y = 110, .direction = 0, .repeats = false, .ratePerSecond = 8,
                           .durationMs = 2000, .delayMs = 200});
    if (auto poofEmitter = p.newEmitter("E_HeroPooof", {.type = "HeroPooof", .x = 160, .y = 320, .direction = 0,
                                                         .repeats = false, .ratePerSecond = 8, .durationMs = 500,
                                                         .delayMs = 200}))
        engine.stage().insert(poofEmitter);
    // Nine emitters that differ only in name, E_Rings_1 to E_Rings_9. One run of 1000 ms at 5 a
    // second gives about five rings.
    for (int n = 1; n <= 9; ++n)
        if (auto ring = p.newEmitter("E_Rings_" + std::to_string(n),
                                     {.type = "Rings", .x = 160, .y = 320, .direction = 0, .repeats = false,
                                      .ratePerSecond = 5, .durationMs = 1000, .delayMs = 50}))
            engine.stage().insert(ring);
}

std::vector<eng::ObjectPtr> preloadParticleImages(eng::Engine& engine) {
    eng::Resources& res = engine.resources();
    std::vector<eng::ObjectPtr> kept;
    struct Keep {
        const char* file;
        float w, h;
    };
    // Paths and sizes repeat those of the types above, so a changed image has to be changed in
    // both lists.
    for (Keep k : {Keep{"Images/_Particles/HeroPooof.png", 16, 16}, Keep{"Images/_Particles/ParticleCup.png", 22, 27},
                   Keep{"Images/_Particles/smoke.png", 128, 128}, Keep{"Images/_Particles/ParticleRingStart.png", 32, 32}}) {
        auto img = res.newImageRect(&engine.stage(), k.file, k.w, k.h);
        img->isVisible = false;
        img->x = -200;
        kept.push_back(img);
    }
    return kept;
}

}  // namespace halt
