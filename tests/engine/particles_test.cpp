/*
 * Checks the particle layer on a headless engine, against positions, counts and opacities worked
 * out by hand. A test defines a type, makes an emitter of that type and starts it; time then
 * passes either in whole engine frames, through frames() and runMs(), or in exact steps given
 * straight to update(). Direct steps are used where a value depends on the precise age of a
 * particle. The images go into the group that holds the emitter, or onto the stage if it is in
 * none, so the tests look both at the particle layer's own counts and at the display tree.
 */
#include "engine/particles.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "tests/support/temp_dir.hpp"

using namespace eng;

namespace {

// A headless engine with the particle layer switched on.
struct World {
    // Declared before the engine that uses it as its resource folder, so the folder is removed
    // only after the engine is gone.
    testsupport::TempDir dir;
    std::unique_ptr<Engine> engine;

    // The seed feeds the engine's random numbers, so a test with scattered particles gives the
    // same result on each run.
    explicit World(uint32_t seed = 5) {
        EngineConfig cfg;
        cfg.device = DeviceInfo::forKind("phone");
        cfg.device.resourceDir = dir.str();
        cfg.seed = seed;
        engine = std::make_unique<Engine>(makeHeadlessBackend(), cfg);
        engine->console().setEcho(false);
        ps().setAutoUpdate(true);
    }
    Particles& ps() { return engine->particles(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step();
    }
    // Steps whole frames until `ms` more have passed.
    void runMs(double ms) {
        // The small margin keeps rounding in the summed frame times from costing an extra frame.
        // The run can still end up to one frame late, so the tests leave room for that.
        const double until = engine->nowMs() + ms - 1e-6;
        while (engine->nowMs() < until) engine->step();
    }
};

// A type whose particles live long and stay where they are born.
ParticleType still(double lifeMs = 100000) {
    // The default life of 100 seconds is longer than the tests that use it run, so the number
    // alive equals the number emitted.
    ParticleType t;
    t.image = "Images/p.png";
    t.imageW = t.imageH = 10;
    t.lifeMs = lifeMs;
    return t;
}

// With rate 1 and duration 1 an emitter gives exactly one particle, at its very start; many tests
// below use that to follow a single one.
EmitterSettings settings(const std::string& type, float rate, double durationMs, double delayMs = 0,
                         bool repeats = false) {
    EmitterSettings s;
    s.type = type;
    s.x = 160;
    s.y = 320;
    s.ratePerSecond = rate;
    s.durationMs = durationMs;
    s.delayMs = delayMs;
    s.repeats = repeats;
    return s;
}

// The particle images an emitter has put into its group, oldest first.
std::vector<Image*> particlesIn(Group& g) {
    // The emitter is a child of the group as well, but of another kind, so it is not counted.
    std::vector<Image*> out;
    for (const auto& c : g.children())
        if (c->kind() == DisplayObject::Kind::Image) out.push_back(static_cast<Image*>(c.get()));
    return out;
}

}  // namespace

TEST(Particles, EmitsRateTimesDurationAfterTheDelay) {
    // Births come every 1000 / rate ms, starting at the delay, as long as they fall before the end
    // of the duration. At 8 per second for 500 ms that is 0, 125, 250 and 375 ms after the delay:
    // four.
    struct Case {
        float rate;
        double durationMs, delayMs;
        size_t expected;
    } cases[] = {
        {8, 500, 200, 4},    // the puff
        {8, 2000, 200, 16},  // the cup shower
        {5, 1000, 50, 5},    // a ring
        {2.5f, 1000, 0, 3},  // a part of a particle still counts: at 0, 400 and 800 ms
        {0, 1000, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << "/s for " << c.durationMs << " ms after " << c.delayMs);
        World w;
        ASSERT_TRUE(w.ps().defineType("T", still()));
        auto e = w.ps().newEmitter("E", settings("T", c.rate, c.durationMs, c.delayMs));
        ASSERT_TRUE(e);
        w.engine->stage().insert(e);
        ASSERT_TRUE(w.ps().start("E"));
        if (c.delayMs > 20) {
            // Whole frames may overrun by almost 17 ms, so stopping 20 ms early still ends before
            // the delay.
            w.runMs(c.delayMs - 20);
            EXPECT_EQ(w.ps().aliveCount("E"), 0u) << "nothing before the delay";
            EXPECT_TRUE(e->isRunning()) << "waiting counts as running";
            // This passes the delay but not the second birth. With a delay of 200 ms the clock
            // stands near 217 ms, and the next particle is due at 325 ms.
            w.runMs(25);
            EXPECT_EQ(w.ps().aliveCount("E"), c.expected ? 1u : 0u) << "the first one right at the delay";
        }
        w.runMs(c.delayMs + c.durationMs + 500);
        EXPECT_EQ(w.ps().aliveCount("E"), c.expected);
        EXPECT_EQ(particlesIn(w.engine->stage()).size(), c.expected);
        EXPECT_FALSE(e->isRunning());
    }
}

// The delay counts once, before the first round; later rounds follow each other without a gap.
TEST(Particles, EndlessEmitterStartsOverAtTheEndOfEachDuration) {
    World w;
    w.ps().defineType("T", still());
    auto e = w.ps().newEmitter("E", settings("T", 10, 500, 100, true));
    w.ps().start(*e);
    // Starts at 100, 600, 1100, 1600, 2100 ms with 5 each.
    w.ps().update(2099);
    EXPECT_EQ(w.ps().aliveCount("E"), 20u);
    w.ps().update(1);
    EXPECT_EQ(w.ps().aliveCount("E"), 21u) << "the fifth begins right where the fourth ends";
    // The clock is now at 2150 ms and the next birth is due at 2200 ms.
    w.ps().update(50);
    EXPECT_EQ(w.ps().aliveCount("E"), 21u);
    EXPECT_TRUE(e->isRunning());
    // One step of 20 seconds must emit as much as many small ones. The clock reaches 22150 ms, and
    // births every 100 ms from 100 to 22100 ms make 221.
    w.ps().update(20 * 1000.0);
    EXPECT_TRUE(e->isRunning());
    EXPECT_EQ(w.ps().aliveCount("E"), 221u);
}

// Speeds are per second of age. At 125 ms the opacity is 2 * 0.125 = 0.25, the scale 1.8 + 0.8 *
// 0.125 = 1.9 and the rotation 20 * 0.125 = 2.5. At 500 ms the scale would be 2.2 and is held at
// 2.0. Fading out starts there, so 750 ms gives 1 - 2 * 0.25 = 0.5.
TEST(Particles, OpacityScaleRotationAndLifeFollowTheAge) {
    World w;
    ParticleType t = still(1000);
    t.startAlpha = 0;
    t.fadeInSpeed = 2;
    t.fadeOutDelayMs = 500;
    t.fadeOutSpeed = -2;
    t.startScale = 1.8f;
    t.scaleInSpeed = 0.8f;
    t.maxScale = 2.0f;
    t.rotationSpeed = 20;
    w.ps().defineType("Puff", t);
    auto g = newGroup(&w.engine->stage());
    auto e = w.ps().newEmitter("E", settings("Puff", 1, 1));
    g->insert(e);
    w.ps().start(*e);
    w.ps().update(0);  // emitted now, age 0
    auto imgs = particlesIn(*g);
    ASSERT_EQ(imgs.size(), 1u);
    // Refers to the image in the display, so it follows each update. It is not read after the last
    // one, when the particle has ended.
    Image& p = *imgs[0];
    EXPECT_FLOAT_EQ(p.alpha, 0);
    EXPECT_FLOAT_EQ(p.xScale, 1.8f);
    w.ps().update(125);
    EXPECT_FLOAT_EQ(p.alpha, 0.25f);
    EXPECT_NEAR(p.xScale, 1.9f, 1e-5);
    EXPECT_NEAR(p.rotation, 2.5f, 1e-5);
    w.ps().update(375);
    EXPECT_FLOAT_EQ(p.alpha, 1);
    EXPECT_FLOAT_EQ(p.xScale, 2.0f) << "never past the maximum";
    w.ps().update(250);
    EXPECT_FLOAT_EQ(p.alpha, 0.5f);
    w.ps().update(249);
    EXPECT_EQ(w.ps().aliveCount(), 1u);
    EXPECT_NEAR(p.alpha, 0.002f, 1e-4);
    w.ps().update(1);
    EXPECT_EQ(w.ps().aliveCount(), 0u) << "gone at its life time";
    EXPECT_EQ(g->numChildren(), 1u) << "only the emitter is left";
}

// Direction 0 is up and the angle grows clockwise; y grows downwards, so up is negative.
TEST(Particles, MotionFollowsDirectionSpeedAndWeight) {
    struct Case {
        float direction;
        float dx, dy;  // after one second
    } cases[] = {
        {0, 0, -100},
        {90, 100, 0},
        {180, 0, 100},
        {270, -100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        World w;
        ParticleType t = still();
        t.startSpeed = 100;
        t.weight = 0.5f;
        w.ps().defineType("T", t);
        auto s = settings("T", 1, 1);
        s.direction = c.direction;
        auto e = w.ps().newEmitter("E", s);
        w.ps().start(*e);
        // A step of 0 brings the particle into being at age 0, so the next step makes it exactly
        // one second old.
        w.ps().update(0);
        w.ps().update(1000);
        auto pos = w.ps().particlePositions();
        ASSERT_EQ(pos.size(), 1u);
        EXPECT_NEAR(pos[0].x, 160 + c.dx, 1e-3);
        // The fall is half of weight * gravity * time squared: the first 0.5 belongs to the
        // formula, the second is the weight, and the time is 1.
        EXPECT_NEAR(pos[0].y, 320 + c.dy + 0.5f * 0.5f * Particles::kGravity, 1e-2);
    }
}

TEST(Particles, EmissionShapesPlaceParticlesAroundTheEmitter) {
    World w;
    const int n = 200;
    for (int code : {0, 1, 2, 3}) {
        SCOPED_TRACE(code);
        ParticleType t = still();
        ASSERT_TRUE(emissionShapeFromCode(code, t.shape));
        t.emissionRadius = 50;
        const std::string name = "S" + std::to_string(code);
        w.ps().defineType(name, t);
        // 1000 per second is one each ms, so a duration of n ms gives n particles.
        auto s = settings(name, 1000, n);  // n particles at once
        s.direction = 90;                  // a line then runs up and down
        auto e = w.ps().newEmitter(name, s);
        // The particles of the previous shape are still alive, and particlePositions() covers all
        // emitters, so they would be measured as well.
        w.ps().clearAll();
        w.ps().start(*e);
        w.ps().update(n);
        auto pos = w.ps().particlePositions();
        ASSERT_EQ(pos.size(), static_cast<size_t>(n));
        float maxR = 0, minR = 1e9f, maxDx = 0;
        for (auto p : pos) {
            float r = std::hypot(p.x - 160, p.y - 320);
            maxR = std::max(maxR, r);
            minR = std::min(minR, r);
            maxDx = std::max(maxDx, std::fabs(p.x - 160));
        }
        // The smallest distance tells a filled disc (1), which has particles near the middle, from
        // a ring (3), where each sits at the full radius. The line (2) has no sideways spread,
        // because it lies across the direction of 90.
        switch (code) {
            case 0: EXPECT_LT(maxR, 1e-3); break;
            case 1: EXPECT_LE(maxR, 50.01f); EXPECT_LT(minR, 10); EXPECT_GT(maxR, 45); break;
            case 2: EXPECT_LT(maxDx, 1e-3); EXPECT_LE(maxR, 50.01f); EXPECT_GT(maxR, 45); break;
            case 3: EXPECT_NEAR(minR, 50, 0.01); EXPECT_NEAR(maxR, 50, 0.01); break;
        }
        w.ps().stop(*e);
    }
    // An unknown code must leave the caller's value alone, so it starts as something other than
    // the first shape.
    EmissionShape unchanged = EmissionShape::Ring;
    EXPECT_FALSE(emissionShapeFromCode(7, unchanged));
    EXPECT_EQ(unchanged, EmissionShape::Ring);
}

TEST(Particles, StopLetsParticlesFinishClearRemovesThemAtOnce) {
    World w;
    w.ps().defineType("T", still(1000));
    auto a = w.ps().newEmitter("A", settings("T", 10, 99999, 0, true));
    auto b = w.ps().newEmitter("B", settings("T", 10, 99999, 0, true));
    w.ps().start("A");
    w.ps().start("B");
    w.runMs(500);
    const size_t aliveA = w.ps().aliveCount("A");
    EXPECT_GE(aliveA, 5u);

    w.ps().stop("A");
    EXPECT_FALSE(a->isRunning());
    // At about 800 ms the oldest particle, born at the start, has not yet reached its life of 1000
    // ms, so the count must stay the same.
    w.runMs(300);
    EXPECT_EQ(w.ps().aliveCount("A"), aliveA) << "no new ones, none cut short";
    // By about 1600 ms even the last one, born at about 500 ms, is past its life.
    w.runMs(800);
    EXPECT_EQ(w.ps().aliveCount("A"), 0u) << "all lived out";

    EXPECT_GT(w.ps().aliveCount("B"), 5u);
    w.ps().clear("B");
    EXPECT_EQ(w.ps().aliveCount("B"), 0u);
    // A's particles have already lived out, so B's were the last images on the stage.
    EXPECT_EQ(particlesIn(w.engine->stage()).size(), 0u) << "their images are gone from the display";
    EXPECT_TRUE(b->isRunning()) << "clearing does not stop the emitter";
    // Two birth intervals of 100 ms, enough for B to emit again without a new start().
    w.runMs(200);
    EXPECT_GT(w.ps().aliveCount("B"), 0u);

    w.ps().start("A");
    w.runMs(200);
    w.ps().clearAll();
    EXPECT_EQ(w.ps().aliveCount(), 0u);
    EXPECT_EQ(w.engine->stage().numChildren(), 0u) << "the emitters were never inserted";
}

TEST(Particles, MovingBeforeStartingEmitsAtTheNewPlaceAndAliveOnesStay) {
    World w;
    w.ps().defineType("T", still());
    auto e = w.ps().newEmitter("E_HeroPooof", settings("T", 1, 1));
    ASSERT_TRUE(w.ps().move("E_HeroPooof", 40, 50));
    w.ps().start("E_HeroPooof");
    w.frames(1);
    ASSERT_EQ(w.ps().aliveCount(), 1u);
    EXPECT_NEAR(w.ps().particlePositions()[0].x, 40, 1e-4);
    EXPECT_NEAR(w.ps().particlePositions()[0].y, 50, 1e-4);
    EXPECT_EQ(particlesIn(w.engine->stage()).size(), 1u) << "an emitter in no group emits onto the stage";

    // Moving the emitter must not drag the first particle along. The emitter has run out by now,
    // so start() sets it going a second time.
    w.ps().move("E_HeroPooof", 200, 210);
    w.ps().start("E_HeroPooof");
    w.frames(1);
    auto pos = w.ps().particlePositions();
    ASSERT_EQ(pos.size(), 2u);
    EXPECT_NEAR(pos[0].x, 40, 1e-4);
    EXPECT_NEAR(pos[1].x, 200, 1e-4);
    EXPECT_NEAR(pos[1].y, 210, 1e-4);
}

// The emitter sits at (50, 0) in the layer. A turn of 90 makes that (0, 50), so from the layer's
// place at (160, 240) the particle appears at (160, 290).
TEST(Particles, AnEmitterInATurnedGroupTurnsItsParticlesWithIt) {
    World w;
    ParticleType t = still();
    t.startSpeed = 100;
    w.ps().defineType("T", t);
    auto layer = newGroup(&w.engine->stage());
    auto behind = newRect(layer.get(), 0, 0, 5, 5);
    layer->x = 160;
    layer->y = 240;
    layer->rotation = 90;
    auto s = settings("T", 1, 1);
    s.x = 50;
    s.y = 0;
    s.direction = 90;  // to the layer's right
    auto e = w.ps().newEmitter("E_Rings_1", s);
    layer->insert(e);
    w.ps().start(*e);
    w.ps().update(0);
    auto pos = w.ps().particlePositions();
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_NEAR(pos[0].x, 160, 1e-3);
    EXPECT_NEAR(pos[0].y, 290, 1e-3);
    // Three children: the rectangle, the particle and the emitter, from back to front.
    ASSERT_EQ(layer->numChildren(), 3u);
    EXPECT_EQ(layer->child(0), behind);
    EXPECT_EQ(layer->child(2), e) << "particles go right below their emitter";

    w.ps().update(1000);  // moved 100 along the layer's x axis, which points down on screen
    pos = w.ps().particlePositions();
    EXPECT_NEAR(pos[0].x, 160, 1e-3);
    EXPECT_NEAR(pos[0].y, 390, 1e-3);

    // No update() follows, so the place on screen must come from the group as it stands now. The
    // particle is at (150, 0) in the layer; turned by 180 that is (-150, 0), which gives (10,
    // 240).
    layer->rotation = 180;  // the level turns on: so does the alive particle
    pos = w.ps().particlePositions();
    EXPECT_NEAR(pos[0].x, 10, 1e-3);
    EXPECT_NEAR(pos[0].y, 240, 1e-3);
}

// The emitter is turned by 90 and its direction is 0. With the flag the particle flies right, from
// 160 to 260; without it, it flies up, from 320 to 220.
TEST(Particles, FollowingTheEmitterRotationTurnsTheDirection) {
    for (bool follows : {false, true}) {
        SCOPED_TRACE(follows);
        World w;
        ParticleType t = still();
        t.startSpeed = 100;
        t.followsEmitterRotation = follows;
        w.ps().defineType("T", t);
        auto e = w.ps().newEmitter("E", settings("T", 1, 1));  // direction 0: up
        e->rotation = 90;
        w.ps().start(*e);
        w.ps().update(0);
        w.ps().update(1000);
        Vec2 p = w.ps().particlePositions()[0];
        EXPECT_NEAR(p.x, follows ? 260 : 160, 1e-3);
        EXPECT_NEAR(p.y, follows ? 320 : 220, 1e-3);
    }
}

TEST(Particles, SameSeedSameParticles) {
    auto run = [](uint32_t seed) {
        World w(seed);
        // A life of 3000 ms outlasts the two seconds run below, so no particle is missing from the
        // count.
        ParticleType t = still(3000);
        t.startSpeed = 150;
        t.weight = 0.2f;
        t.shape = EmissionShape::Disc;
        t.emissionRadius = 120;
        t.startScaleVariation = 0.4f;
        t.startRotationVariation = 10;
        w.ps().defineType("Cup", t);
        w.ps().newEmitter("E_Cup", settings("Cup", 8, 2000, 200));
        w.ps().start("E_Cup");
        w.frames(120);
        std::vector<float> out;
        for (auto p : w.ps().particlePositions()) {
            out.push_back(p.x);
            out.push_back(p.y);
        }
        return out;
    };
    auto first = run(42);
    EXPECT_EQ(first.size(), 2u * 15u);  // at 200, 325, ... 1950 ms
    // Compared exactly and without a tolerance: the same seed must give the very same numbers.
    EXPECT_EQ(first, run(42));
    EXPECT_NE(first, run(43));
}

// 20 births per second with a life of one second keep about 20 particles alive, so 22 images leave
// a little room for whole frames. After the first ten seconds, two more minutes must not need a
// single new image.
TEST(Particles, ALongRunReusesItsImages) {
    World w;
    w.ps().defineType("T", still(1000));
    auto g = newGroup(&w.engine->stage());
    auto e = w.ps().newEmitter("E1", settings("T", 20, 99999, 200, true));
    g->insert(e);
    w.ps().start(*e);
    w.runMs(10 * 1000);
    const size_t made = w.ps().imagesMade();
    const size_t children = g->numChildren();
    EXPECT_LE(made, 22u);
    w.runMs(120 * 1000);
    EXPECT_EQ(w.ps().imagesMade(), made);
    EXPECT_LE(g->numChildren(), children + 1);
    // Each image made is either on a living particle or waiting in the pool; a sum below the total
    // would mean one got lost.
    EXPECT_EQ(w.ps().aliveCount() + w.ps().pooled(), made);
}

TEST(Particles, WithTheAutomaticUpdateOffNothingMoves) {
    World w;
    ParticleType t = still();
    t.startSpeed = 60;
    t.startAlpha = 0;
    t.fadeInSpeed = 1;
    w.ps().defineType("T", t);
    w.ps().newEmitter("E", settings("T", 10, 1000, 0, true));
    w.ps().start("E");
    w.frames(10);
    const auto before = w.ps().particlePositions();
    const double clock = w.ps().clockMs();
    w.ps().setAutoUpdate(false);
    // The engine goes on stepping. In these 30 frames (500 ms) a running layer would emit about
    // five more particles.
    w.frames(30);
    EXPECT_EQ(w.ps().particlePositions().size(), before.size());
    EXPECT_EQ(w.ps().particlePositions()[0].y, before[0].y);
    EXPECT_EQ(w.ps().clockMs(), clock);
    w.ps().setAutoUpdate(true);
    w.frames(1);
    // The particles fly up, so a smaller y means that the first one moves again.
    EXPECT_LT(w.ps().particlePositions()[0].y, before[0].y);
}

TEST(Particles, LeavingTheScreenEndsAParticleOnlyWhenAsked) {
    for (bool remove : {false, true}) {
        World w;
        ParticleType t = still();
        t.startSpeed = 1000;
        t.removeOutsideScreen = remove;
        w.ps().defineType("T", t);
        auto s = settings("T", 1, 1);
        s.direction = 90;
        w.ps().newEmitter("E", s);
        w.ps().start("E");
        // At 1000 per second the particle is near x = 260 after 100 ms and near 460 after 300 ms,
        // by then past the right edge.
        w.runMs(100);
        EXPECT_EQ(w.ps().aliveCount(), 1u) << "still on the screen";
        w.runMs(200);
        EXPECT_EQ(w.ps().aliveCount(), remove ? 0u : 1u);
    }
}

TEST(Particles, ParticlesOfARemovedGroupRetireAndItsEmitterFallsSilent) {
    World w;
    w.ps().defineType("T", still());
    auto layer = newGroup(&w.engine->stage());
    auto e = w.ps().newEmitter("E", settings("T", 10, 99999, 0, true));
    layer->insert(e);
    w.ps().start(*e);
    w.runMs(300);
    EXPECT_GT(w.ps().aliveCount(), 0u);
    // The test still holds the layer, so the group lives on but is no longer part of the display.
    // That alone must end its particles and keep the emitter from adding new ones.
    layer->removeSelf();
    w.runMs(300);
    EXPECT_EQ(w.ps().aliveCount(), 0u);
    // The emitter is silent but not stopped, which is why it emits again below without another
    // start().
    EXPECT_TRUE(e->isRunning());
    w.engine->stage().insert(e);  // back on top of the display: emits again
    w.runMs(300);
    EXPECT_GT(particlesIn(w.engine->stage()).size(), 0u);
    layer.reset();
}

TEST(Particles, BadDefinitionsAndUnknownNamesAreRefusedWithAMessage) {
    World w;
    auto& con = w.engine->console();
    ASSERT_TRUE(w.ps().defineType("T", still()));
    struct TypeCase {
        const char* name;
        // Spoils one field of an otherwise good type, so each refusal has a single cause.
        void (*spoil)(ParticleType&);
    } types[] = {
        {"", [](ParticleType&) {}},
        {"NoImage", [](ParticleType& t) { t.image.clear(); }},
        {"NoLife", [](ParticleType& t) { t.lifeMs = 0; }},
        {"NegativeScale", [](ParticleType& t) { t.startScale = -1; }},
        {"NanRadius", [](ParticleType& t) { t.emissionRadius = std::nanf(""); }},
    };
    for (const auto& c : types) {
        ParticleType t = still();
        c.spoil(t);
        EXPECT_FALSE(w.ps().defineType(c.name, t)) << c.name;
        // A refused type must not be stored either, or an emitter could use it later.
        EXPECT_EQ(w.ps().type(c.name), nullptr);
    }
    struct EmitterCase {
        const char* name;
        EmitterSettings s;
    } emitters[] = {
        {"", settings("T", 1, 100)},
        {"UnknownType", settings("Nope", 1, 100)},
        {"NegativeRate", settings("T", -1, 100)},
        {"ZeroDuration", settings("T", 1, 0)},
        {"NegativeDelay", settings("T", 1, 100, -5)},
        {"HugeRate", settings("T", 1e9f, 100)},
    };
    for (const auto& c : emitters) EXPECT_FALSE(w.ps().newEmitter(c.name, c.s)) << c.name;
    ASSERT_TRUE(w.ps().newEmitter("E", settings("T", 1, 100)));
    EXPECT_FALSE(w.ps().newEmitter("E", settings("T", 1, 100))) << "a taken name";
    EXPECT_TRUE(con.contains("emitter 'E' refused: the name is taken"));
    EXPECT_TRUE(con.contains("unknown particle type 'Nope'"));

    EXPECT_FALSE(w.ps().start("Nobody"));
    EXPECT_FALSE(w.ps().stop("Nobody"));
    EXPECT_FALSE(w.ps().clear("Nobody"));
    EXPECT_FALSE(w.ps().move("Nobody", 1, 2));
    EXPECT_TRUE(con.contains("cannot start unknown emitter 'Nobody'"));
    // A negative step and a step that is not a number are both ignored, so the clock stays at 0.
    w.ps().update(-5);
    w.ps().update(std::nan(""));
    EXPECT_EQ(w.ps().clockMs(), 0);
}

TEST(Particles, TheListingShowsEachEmitter) {
    World w;
    w.ps().defineType("T", still());
    auto layer = newGroup(&w.engine->stage());
    layer->name = "levelLayer";
    auto rings = w.ps().newEmitter("E_Rings_1", settings("T", 5, 1000, 50));
    layer->insert(rings);
    w.ps().newEmitter("E_HeroPooof", settings("T", 8, 500, 200));
    w.ps().move("E_Rings_1", 12, 34);
    w.ps().start("E_Rings_1");
    // Births at 50 and 250 ms fall within this time and the next is due at 450 ms, hence the two
    // alive.
    w.runMs(300);

    nlohmann::json j = w.ps().toJson();
    EXPECT_EQ(j["autoUpdate"], true);
    EXPECT_EQ(j["alive"], 2);
    ASSERT_EQ(j["emitters"].size(), 2u);
    // E_HeroPooof was made second but is listed first, so the list does not follow the order of
    // creation.
    const auto& pooof = j["emitters"][0];
    EXPECT_EQ(pooof["name"], "E_HeroPooof");
    EXPECT_EQ(pooof["running"], false);
    EXPECT_TRUE(pooof["parent"].is_null());
    const auto& r = j["emitters"][1];
    EXPECT_EQ(r["name"], "E_Rings_1");
    EXPECT_EQ(r["type"], "T");
    EXPECT_EQ(r["x"], 12);
    EXPECT_EQ(r["y"], 34);
    EXPECT_EQ(r["running"], true);
    EXPECT_EQ(r["alive"], 2);
    EXPECT_EQ(r["parent"], "levelLayer");

    // Removing an emitter takes its living particles along and pulls it out of its group, so the
    // layer ends up empty.
    EXPECT_TRUE(w.ps().removeEmitter("E_Rings_1"));
    EXPECT_EQ(w.ps().aliveCount(), 0u);
    EXPECT_EQ(layer->numChildren(), 0u);
    EXPECT_EQ(w.ps().emitters().size(), 1u);
}
