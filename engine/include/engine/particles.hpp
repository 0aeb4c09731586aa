// Particles: named particle types, named emitters, and the particles they emit.
//
// A particle type says what one particle looks like and how it lives; an
// emitter throws particles of one type at a rate, for a duration, after a delay,
// once or endlessly. Particles are plain images drawn by the renderer, taken
// from a pool and given back when they die, so a long run allocates nothing new.
//
// Coordinates. An emitter is an invisible group: put it into any group and move
// it like any object. The particles it emits are inserted into the emitter's
// parent, right below the emitter (newest on top), at the emitter's position at
// the moment they are emitted. So moving an emitter and then starting it emits
// at the new place; particles already alive stay where they were thrown; and an
// emitter inside a turning layer has its particles turn with the layer. An
// emitter that is in no group emits onto the stage, in content coordinates.
// An emitter inside a group that was removed for good emits nothing.
//
// Angles are in degrees, clockwise. A direction of 0 points up the parent's y
// axis (towards smaller y), 90 to the right, 180 down, 270 to the left.
// Gravity pulls along the parent's +y axis with kGravity points/s², scaled by
// the type's weight.
//
// Time. The module keeps its own clock, advanced once per frame in the
// particles phase while the automatic update is on (it is off until switched
// on). While it is off nothing moves, fades or is emitted, and delays wait.
// Every random value comes from the engine's seeded generator, so a headless
// run with the same seed gives the same particles.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/display.hpp"

namespace eng {

class Console;
class Resources;
struct ImageData;

// Where a new particle appears around its emitter.
//   0 Point: at the emitter.
//   1 Disc:  anywhere inside a disc of the emission radius (even spread by area).
//   2 Line:  anywhere on a line through the emitter, across the direction,
//            reaching the emission radius on either side.
//   3 Ring:  on a circle of the emission radius.
enum class EmissionShape : int { Point = 0, Disc = 1, Line = 2, Ring = 3 };
// Reads an emission-shape code; false (and `out` unchanged) for an unknown code.
bool emissionShapeFromCode(int code, EmissionShape& out);

struct ParticleType {
    static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

    std::string image;               // resource name of the image (required)
    float imageW = 0, imageH = 0;    // content size; 0 = the image's own size
    float startSpeed = 0;            // points/s along the emitter's direction
    float startAlpha = 1;            // opacity at birth, 0..1
    float fadeInSpeed = 0;           // opacity change per second until the fade-out delay (stops at 1)
    float fadeOutSpeed = 0;          // opacity change per second from the fade-out delay on (negative; stops at 0)
    double fadeOutDelayMs = 0;       // age at which fading in ends and fading out starts
    float startScale = 1;            // relative to the image size
    float startScaleVariation = 0;   // width of the random spread around startScale
    float scaleInSpeed = 0;          // scale change per second (never below 0)
    float maxScale = kNoLimit;       // the scale never grows past this
    float startRotationVariation = 0;  // width of the random spread of the start rotation around 0, degrees
    float rotationSpeed = 0;         // degrees per second, clockwise
    float weight = 0;                // share of kGravity
    EmissionShape shape = EmissionShape::Point;
    float emissionRadius = 0;        // points
    bool removeOutsideScreen = false;  // dies once wholly outside the content area
    double lifeMs = 1000;            // a particle is gone once this old (must be > 0)
    bool followsEmitterRotation = false;  // the emitter's own rotation turns direction, shape and start rotation
    BlendMode blendMode = BlendMode::Normal;
};

struct EmitterSettings {
    std::string type;          // a defined particle type (required)
    float x = 0, y = 0;        // position in the parent's coordinates
    float direction = 0;       // degrees, see the banner
    bool repeats = false;      // endless: the emission starts over at the end of each duration
    float ratePerSecond = 10;  // particles per second (0 emits nothing)
    double durationMs = 1000;  // length of one emission (at least 1 ms)
    double delayMs = 0;        // wait between start and the first emission (not repeated)
};

// An emitter is an invisible group (it draws nothing itself); the module owns
// it and the game inserts it wherever it should emit.
class Emitter : public Group {
public:
    Emitter();
    const EmitterSettings& settings() const { return settings_; }
    const std::string& typeName() const { return settings_.type; }
    float direction = 0;  // degrees; starts as the settings' value
    // Emitting now or waiting for its delay.
    bool isRunning() const { return running_; }

private:
    friend class Particles;
    EmitterSettings settings_;
    bool running_ = false;
    double cycleStart_ = 0;  // module clock at which the current emission began (or begins)
    uint64_t next_ = 0;      // index of the next particle of the current emission
    size_t alive_ = 0;
};

using EmitterPtr = std::shared_ptr<Emitter>;

class Particles {
public:
    // Points per second squared pulled along +y on a particle of weight 1: a
    // type of weight 0.2 thrown upwards at 150 points/s rises about 57 points
    // and falls out of a portrait screen within three seconds.
    static constexpr float kGravity = 980.0f;
    // Most particles alive at once over all emitters; emission beyond it is skipped.
    static constexpr size_t kMaxAlive = 4000;
    // Limits of an emitter's settings, and the longest time one update advances.
    static constexpr float kMaxRate = 10000;            // particles per second
    static constexpr double kMaxDurationMs = 1e9;       // about eleven days
    static constexpr double kMaxStepMs = 3600.0 * 1000;  // one hour

    // `stage` takes the particles of emitters that are in no group; the content
    // size is the screen that `removeOutsideScreen` refers to.
    Particles(Resources& resources, std::mt19937& random, Group& stage, float contentW, float contentH);
    ~Particles();
    Particles(const Particles&) = delete;
    Particles& operator=(const Particles&) = delete;

    // Defines (or redefines) a type. Refused, with a console line, for an empty
    // name or image, a life time that is not positive, or a negative scale.
    bool defineType(const std::string& name, const ParticleType& type);
    const ParticleType* type(const std::string& name) const;

    // Creates an emitter of a defined type, not inserted anywhere, not running.
    // Refused (null, and a console line) for an empty or taken name, an unknown
    // type, a rate outside 0..kMaxRate, a negative delay, or a duration outside
    // 1 ms..kMaxDurationMs.
    EmitterPtr newEmitter(const std::string& name, const EmitterSettings& settings);
    Emitter* emitter(const std::string& name) const;
    EmitterPtr emitterPtr(const std::string& name) const;
    // Clears its particles, takes it out of its group and forgets it.
    bool removeEmitter(const std::string& name);

    // The named operations; an unknown name gives a console line and false.
    // start: begins (or begins again) the emission, its delay first.
    bool start(const std::string& name);
    // stop: emits no more; the particles alive finish their lives.
    bool stop(const std::string& name);
    // clear: every alive particle of this emitter is gone at once.
    bool clear(const std::string& name);
    // move: sets the position in the parent's coordinates (alive particles stay).
    bool move(const std::string& name, float x, float y);

    void start(Emitter& e);
    void stop(Emitter& e) { e.running_ = false; }
    void clear(Emitter& e);

    // Every alive particle of every emitter is gone; emitters keep running.
    void clearAll();

    // The automatic update: while on, every frame advances the module.
    void setAutoUpdate(bool on) { autoUpdate_ = on; }
    bool autoUpdate() const { return autoUpdate_; }
    // The frame's work (the engine calls this in the particles phase).
    void frame(double deltaMs) {
        if (autoUpdate_) update(deltaMs);
    }
    // Advances the module clock by `deltaMs` (at most kMaxStepMs): emits what is
    // due, moves, fades, scales and turns every particle, retires the dead ones.
    void update(double deltaMs);
    double clockMs() const { return clock_; }

    size_t aliveCount() const { return alive_.size(); }
    size_t aliveCount(const std::string& emitterName) const;
    // Images made so far (alive and pooled); it stops growing once the pool covers the peak.
    size_t imagesMade() const { return made_; }
    size_t pooled() const { return pool_.size(); }

    // Content position of every alive particle, oldest first (tests and dumps).
    std::vector<Vec2> particlePositions() const;

    struct EmitterInfo {
        std::string name, type;
        float x = 0, y = 0;
        bool running = false;
        size_t alive = 0;
        bool inGroup = false;
        std::string parentName;  // the group it is in ("" for the stage or an unnamed group)
    };
    std::vector<EmitterInfo> emitters() const;  // by name
    // {"autoUpdate", "alive", "emitters": [{"name", "type", "x", "y", "running",
    // "alive", "parent" (the group's name, or null when in no group)}]}.
    nlohmann::json toJson() const;

private:
    struct Type {
        ParticleType def;
        std::shared_ptr<ImageData> data;
        float w = 0, h = 0;
    };
    struct Particle {
        std::shared_ptr<Image> img;
        Emitter* emitter = nullptr;
        const Type* type = nullptr;  // types are never erased, only redefined in place
        double ageMs = 0;
        float x0 = 0, y0 = 0, vx = 0, vy = 0;
        float scale0 = 0, rotation0 = 0, gravity = 0;
    };

    void runEmitter(Emitter& e);
    void spawn(Emitter& e, const Type& t, double ageMs);
    void place(Particle& p) const;
    void retire(Particle& p);
    float random01();

    Resources& resources_;
    Console* console_;
    std::mt19937& rng_;
    Group& stage_;
    float contentW_, contentH_;
    std::map<std::string, std::unique_ptr<Type>> types_;
    std::map<std::string, EmitterPtr> emitters_;
    std::vector<Particle> alive_;
    std::vector<std::shared_ptr<Image>> pool_;
    size_t made_ = 0;
    double clock_ = 0;
    bool autoUpdate_ = false;
};

}  // namespace eng
