// Particles: emission schedules, the particle motion and the image pool.
//
// A particle's state is a function of its age: position, opacity, scale and
// rotation are computed from the values it was born with, so the result does
// not depend on how the time was cut into frames.
#include "engine/particles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <nlohmann/json.hpp>

#include "engine/console.hpp"
#include "engine/resources.hpp"

namespace eng {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// How many of the steps 0, 1, 2, ... lie at or below x, at most `cap` (x in steps).
uint64_t stepsUpTo(double x, uint64_t cap) {
    // Written as a negation so that NaN also gives 0.
    if (!(x >= 0)) return 0;
    // Step 0 counts, hence the + 1: x = 2.5 gives 3, for the steps 0, 1 and 2. The cap is compared
    // as a double, before a huge value could overflow the cast.
    const double n = std::floor(x) + 1;
    return n >= static_cast<double>(cap) ? cap : static_cast<uint64_t>(n);
}
bool finite(double v) { return std::isfinite(v); }
}  // namespace

// Returns false for an unknown code and leaves out unchanged.
bool emissionShapeFromCode(int code, EmissionShape& out) {
    switch (code) {
        case 0: out = EmissionShape::Point; return true;
        case 1: out = EmissionShape::Disc; return true;
        case 2: out = EmissionShape::Line; return true;
        case 3: out = EmissionShape::Ring; return true;
        default: return false;
    }
}

// The emitter object itself stays hidden. Its particles are separate images beside it, not
// children, so this does not hide them.
Emitter::Emitter() { isVisible = false; }

Particles::Particles(Resources& resources, std::mt19937& random, Group& stage, float contentW, float contentH)
    : resources_(resources),
      console_(resources.console()),
      rng_(random),
      stage_(stage),
      contentW_(contentW),
      contentH_(contentH) {}

// Takes the images of alive particles out of their groups, since no update() will move or retire
// them any more. Pooled images were detached when they retired.
Particles::~Particles() {
    for (auto& p : alive_)
        if (p.img->parent()) p.img->parent()->detach(p.img.get());
}

// Keeps the top 24 of the generator's 32 bits, as many as a float holds exactly. The largest
// result is 16777215 / 16777216, so 1 is never reached.
float Particles::random01() { return static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f); }

// Checks everything before touching types_, so a refused definition leaves an earlier one of that
// name in force. The comparisons are negated so that NaN is refused too.
bool Particles::defineType(const std::string& name, const ParticleType& def) {
    auto refuse = [&](const std::string& why) {
        if (console_) console_->log("Particles: particle type '" + name + "' refused: " + why);
        return false;
    };
    if (name.empty()) return refuse("it has no name");
    if (def.image.empty()) return refuse("it has no image");
    if (!(def.lifeMs > 0) || !finite(def.lifeMs)) return refuse("its life time must be a positive number of ms");
    if (!(def.startScale >= 0) || !(def.maxScale >= 0)) return refuse("its scales must not be negative");
    if (!(def.imageW >= 0) || !(def.imageH >= 0)) return refuse("its image size must not be negative");
    if (!(def.emissionRadius >= 0)) return refuse("its emission radius must not be negative");
    if (!(def.fadeOutDelayMs >= 0)) return refuse("its fade-out delay must not be negative");

    auto& slot = types_[name];
    // An existing Type is changed in place because alive particles point to it. They follow the
    // new life time, fades and speeds of change at once, but keep the position, velocity and
    // gravity they were born with.
    if (!slot) slot = std::make_unique<Type>();
    slot->def = def;
    slot->data = resources_.image(def.image);
    const float scale = slot->data && slot->data->variantScale > 0 ? slot->data->variantScale : 1;
    // A size of 0 means the image's own, in content units: 200 pixels at variantScale 2 give a
    // width of 100. Without image data it stays 0.
    slot->w = def.imageW > 0 ? def.imageW : (slot->data ? static_cast<float>(slot->data->pixelW) / scale : 0);
    slot->h = def.imageH > 0 ? def.imageH : (slot->data ? static_cast<float>(slot->data->pixelH) / scale : 0);
    return true;
}

const ParticleType* Particles::type(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second->def;
}

// Creates the emitter idle and outside any group; start() sets it going. A taken name is refused,
// not replaced.
EmitterPtr Particles::newEmitter(const std::string& name, const EmitterSettings& s) {
    auto refuse = [&](const std::string& why) -> EmitterPtr {
        if (console_) console_->log("Particles: emitter '" + name + "' refused: " + why);
        return nullptr;
    };
    if (name.empty()) return refuse("it has no name");
    if (emitters_.count(name)) return refuse("the name is taken");
    if (!types_.count(s.type)) return refuse("unknown particle type '" + s.type + "'");
    if (!(s.ratePerSecond >= 0 && s.ratePerSecond <= kMaxRate))
        return refuse("its rate must be from 0 to " + std::to_string(static_cast<int>(kMaxRate)) + " per second");
    // The lower bound also matters to runEmitter(), which divides by the duration and moves on by
    // it from one emission to the next.
    if (!(s.durationMs >= 1 && s.durationMs <= kMaxDurationMs))
        return refuse("its duration must be from 1 ms to " + std::to_string(static_cast<long long>(kMaxDurationMs)) + " ms");
    if (!(s.delayMs >= 0) || !finite(s.delayMs)) return refuse("its delay must not be negative");
    auto e = std::make_shared<Emitter>();
    e->name = name;
    e->settings_ = s;
    e->x = s.x;
    e->y = s.y;
    e->direction = s.direction;
    emitters_[name] = e;
    return e;
}

Emitter* Particles::emitter(const std::string& name) const {
    auto it = emitters_.find(name);
    return it == emitters_.end() ? nullptr : it->second.get();
}

EmitterPtr Particles::emitterPtr(const std::string& name) const {
    auto it = emitters_.find(name);
    return it == emitters_.end() ? nullptr : it->second;
}

// The particles go first because they hold bare pointers to the emitter. The local shared pointer
// keeps it alive until the end, and running_ is cleared for others who still hold it.
bool Particles::removeEmitter(const std::string& name) {
    auto it = emitters_.find(name);
    if (it == emitters_.end()) return false;
    EmitterPtr e = it->second;
    clear(*e);
    e->running_ = false;
    if (e->parent()) e->parent()->detach(e.get());
    emitters_.erase(it);
    return true;
}

namespace {
template <class F>
bool withEmitter(const std::map<std::string, EmitterPtr>& all, Console* console, const std::string& name,
                 const char* what, F fn) {
    auto it = all.find(name);
    if (it == all.end()) {
        if (console) console->log(std::string("Particles: cannot ") + what + " unknown emitter '" + name + "'");
        return false;
    }
    fn(*it->second);
    return true;
}
}  // namespace

bool Particles::start(const std::string& name) {
    return withEmitter(emitters_, console_, name, "start", [this](Emitter& e) { start(e); });
}
bool Particles::stop(const std::string& name) {
    return withEmitter(emitters_, console_, name, "stop", [this](Emitter& e) { stop(e); });
}
bool Particles::clear(const std::string& name) {
    return withEmitter(emitters_, console_, name, "clear", [this](Emitter& e) { clear(e); });
}
// Only later particles start from the new place; those alive keep the origin they were born with.
bool Particles::move(const std::string& name, float px, float py) {
    return withEmitter(emitters_, console_, name, "move", [&](Emitter& e) {
        e.x = px;
        e.y = py;
    });
}

// Nothing is emitted until the next update(). At clock 5000 with a delay of 200 the first particle
// is due at 5200. Starting a running emitter begins its schedule anew and leaves its alive
// particles alone.
void Particles::start(Emitter& e) {
    e.running_ = true;
    e.cycleStart_ = clock_ + e.settings_.delayMs;
    e.next_ = 0;
}

// Closes the gaps in place and keeps the order of the others. The emitter goes on running if it
// was.
void Particles::clear(Emitter& e) {
    size_t keep = 0;
    for (size_t i = 0; i < alive_.size(); ++i) {
        if (alive_[i].emitter == &e) retire(alive_[i]);
        else alive_[keep++] = std::move(alive_[i]);
    }
    alive_.resize(keep);
    e.alive_ = 0;
}

void Particles::clearAll() {
    for (auto& p : alive_) retire(p);
    alive_.clear();
    for (auto& [n, e] : emitters_) e->alive_ = 0;
}

// Leaves p.img empty, since the image moves to the pool for spawn() to reuse. The caller must
// therefore drop p from alive_ afterwards.
void Particles::retire(Particle& p) {
    if (p.img->parent()) p.img->parent()->detach(p.img.get());
    if (p.emitter && p.emitter->alive_ > 0) --p.emitter->alive_;
    pool_.push_back(std::move(p.img));
}

size_t Particles::aliveCount(const std::string& emitterName) const {
    const Emitter* e = emitter(emitterName);
    return e ? e->alive_ : 0;
}

// Advances the particles' own clock, which all schedules are measured against. A negative or NaN
// step counts as 0, and a step above kMaxStepMs is cut, so after a long pause the effects lag
// behind instead of jumping.
void Particles::update(double deltaMs) {
    if (!(deltaMs > 0)) deltaMs = 0;
    deltaMs = std::min(deltaMs, kMaxStepMs);
    clock_ += deltaMs;

    // Age the particles alive; the old ones and those whose group went away retire.
    size_t keep = 0;
    for (size_t i = 0; i < alive_.size(); ++i) {
        Particle& p = alive_[i];
        p.ageMs += deltaMs;
        bool dead = p.ageMs >= p.type->def.lifeMs || !p.img->parent() || p.img->isRemoved();
        if (!dead) {
            place(p);
            if (p.type->def.removeOutsideScreen) {
                const Affine m = p.img->contentTransform();
                const float hw = p.img->w / 2, hh = p.img->h / 2;
                // The corners are taken around the centre, as the anchor is 0.5. The box around
                // the transformed corners covers rotation and scaling, also those of parent
                // groups; place() must have run first.
                const Vec2 c[4] = {m.apply({-hw, -hh}), m.apply({hw, -hh}), m.apply({-hw, hh}), m.apply({hw, hh})};
                float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
                for (const Vec2& q : c) {
                    x0 = std::min(x0, q.x);
                    x1 = std::max(x1, q.x);
                    y0 = std::min(y0, q.y);
                    y1 = std::max(y1, q.y);
                }
                // Dead only when the whole box lies beyond one edge; a box that just touches the
                // edge stays.
                dead = x1 < 0 || y1 < 0 || x0 > contentW_ || y0 > contentH_;
            }
        }
        if (dead) retire(p);
        else if (keep != i) alive_[keep++] = std::move(p);
        else ++keep;
    }
    alive_.resize(keep);

    // Runs after the ageing loop because spawn() gives new particles their full age; ageing them
    // as well would count this step twice.
    for (auto& [n, e] : emitters_) runEmitter(*e);
}

// Emits what fell due since the last call, across several emissions if the step was long. At a
// rate of 10 and a duration of 1000 ms, one emission has the 10 particles k = 0 to 9; the one at
// exactly 1000 belongs to the next. The tiny amount taken off before rounding up keeps rounding
// noise from adding an eleventh.
void Particles::runEmitter(Emitter& e) {
    if (!e.running_) return;
    const auto tit = types_.find(e.settings_.type);
    if (tit == types_.end()) return;
    const Type& t = *tit->second;
    const EmitterSettings& s = e.settings_;
    const double life = t.def.lifeMs;
    const double duration = s.durationMs;
    const double rate = s.ratePerSecond;
    // Particles of one emission: those k with k / rate inside the duration.
    const uint64_t total = rate > 0 ? static_cast<uint64_t>(std::ceil(rate * duration / 1000.0 - 1e-9)) : 0;
    const double period = rate > 0 ? 1000.0 / rate : 0;
    // An emitter inside a group removed for good stays silent; its schedule runs on.
    const bool silent = e.parent() && e.parent()->isRemoved();

    // Each pass handles one emission and returns while the clock is still inside it. During the
    // start delay the loop is not entered.
    while (clock_ >= e.cycleStart_) {
        const double cycleEnd = e.cycleStart_ + duration;
        uint64_t due = total;
        // At 250 ms into an emission with a period of 100, stepsUpTo(2.5) gives 3: the particles
        // of 0, 100 and 200 ms are due.
        if (clock_ < cycleEnd && total > 0) due = stepsUpTo((clock_ - e.cycleStart_) / period, total);
        // Emissions whose particle would be dead by now are skipped.
        if (total > 0) e.next_ = std::max(e.next_, stepsUpTo((clock_ - life - e.cycleStart_) / period, due));
        for (; e.next_ < due; ++e.next_) {
            if (silent || alive_.size() >= kMaxAlive) {
                e.next_ = due;  // nothing can be emitted now: the rest of what is due is dropped
                break;
            }
            // The age runs from the scheduled moment, not from this frame: a particle due at 200
            // and made at 250 starts 50 ms old. This keeps the motion independent of the frame
            // rate.
            spawn(e, t, clock_ - (e.cycleStart_ + static_cast<double>(e.next_) * period));
        }
        if (clock_ < cycleEnd) return;
        if (!s.repeats) {
            e.running_ = false;
            return;
        }
        // The emission starts over; emissions that could leave nothing alive are skipped whole.
        e.cycleStart_ = cycleEnd;
        e.next_ = 0;
        // A particle born at or before this moment has used up its life.
        double skipTo = clock_ - life;
        // With nothing to emit, life does not matter, and the skip goes by the duration alone.
        if (silent || alive_.size() >= kMaxAlive) skipTo = clock_ - duration;
        // Whole durations are skipped, so the rhythm is kept: with a start of 1000, a duration of
        // 500 and skipTo 8200, floor(14.4) = 14 durations move the start to 8000.
        if (skipTo > e.cycleStart_ + duration)
            e.cycleStart_ += std::floor((skipTo - e.cycleStart_) / duration) * duration;
    }
}

// Makes a particle that is already ageMs old, from a pooled image if there is one.
void Particles::spawn(Emitter& e, const Type& t, double ageMs) {
    const ParticleType& d = t.def;
    std::shared_ptr<Image> img;
    if (!pool_.empty()) {
        img = std::move(pool_.back());
        pool_.pop_back();
        img->data = t.data;
        img->w = t.w;
        img->h = t.h;
    } else {
        img = resources_.newImageRect(nullptr, d.image, t.w, t.h);
        img->data = t.data;
        ++made_;
    }
    // A pooled image still carries its last particle's look, perhaps of another type, so these are
    // set afresh. Position, rotation, scale and opacity follow in place().
    img->anchorX = img->anchorY = 0.5f;
    img->srcX = img->srcY = img->srcW = img->srcH = 0;
    img->tint = Color{};
    img->blendMode = d.blendMode;
    img->isVisible = true;

    float dirDeg = e.direction;
    // The variation is the full width of the range: 30 gives -15 to +15 degrees.
    float rotation0 = d.startRotationVariation * (random01() - 0.5f);
    if (d.followsEmitterRotation) {
        dirDeg += e.rotation;
        rotation0 += e.rotation;
    }
    const float dir = dirDeg * kDegToRad;
    // y grows downwards, so angles turn clockwise: 90 degrees gives (1, 0), to the right.
    const float ux = std::sin(dir), uy = -std::cos(dir);  // along the direction; 0 = up
    float ox = 0, oy = 0;
    const float radius = d.emissionRadius;
    switch (d.shape) {
        case EmissionShape::Point: break;
        case EmissionShape::Disc: {
            // The square root spreads particles evenly over the area. Half the radius encloses a
            // quarter of the disc, and r is below it for a quarter of the random values; without
            // the root they would crowd the centre.
            const float r = radius * std::sqrt(random01());
            const float a = 2 * std::numbers::pi_v<float> * random01();
            ox = r * std::cos(a);
            oy = r * std::sin(a);
            break;
        }
        case EmissionShape::Line: {
            // The line reaches radius to both sides of the emitter, so it is twice the radius
            // long.
            const float along = radius * (2 * random01() - 1);
            ox = -uy * along;  // across the direction
            oy = ux * along;
            break;
        }
        case EmissionShape::Ring: {
            const float a = 2 * std::numbers::pi_v<float> * random01();
            ox = radius * std::cos(a);
            oy = radius * std::sin(a);
            break;
        }
    }
    // A start scale of 0.2 with a variation of 1 ranges from -0.3 to 0.7; the negative part
    // becomes 0, as a negative scale would mirror the image.
    const float scale0 = std::max(0.0f, d.startScale + d.startScaleVariation * (random01() - 0.5f));

    Particle p;
    p.img = img;
    p.emitter = &e;
    p.type = &t;
    // Rounding in the schedule can put the birth a trifle after the clock, hence the lower bound.
    p.ageMs = std::max(0.0, ageMs);
    p.x0 = e.x + ox;
    p.y0 = e.y + oy;
    p.vx = d.startSpeed * ux;
    p.vy = d.startSpeed * uy;
    p.scale0 = scale0;
    p.rotation0 = rotation0;
    p.gravity = kGravity * d.weight;
    // Placed before it is inserted, so that it never enters a group with the state of its previous
    // use.
    place(p);

    // The particle joins the emitter's own group, where e.x and e.y are measured, so it moves
    // along with that group. An emitter without a parent emits straight onto the stage.
    if (Group* parent = e.parent()) {
        const int at = parent->indexOf(&e);
        parent->insert(at < 0 ? parent->numChildren() : static_cast<size_t>(at), img);
    } else {
        stage_.insert(img);
    }
    ++e.alive_;
    alive_.push_back(std::move(p));
}

// Computes everything from the birth values and the age, adding nothing to the previous frame's
// result. With vy = -100 and gravity 200 the particle is back at y0 after one second: -100 + 0.5 *
// 200.
void Particles::place(Particle& p) const {
    const ParticleType& d = p.type->def;
    const float age = static_cast<float>(p.ageMs);
    const float sec = age / 1000.0f;
    Image& img = *p.img;
    img.x = p.x0 + p.vx * sec;
    img.y = p.y0 + p.vy * sec + 0.5f * p.gravity * sec * sec;
    img.rotation = p.rotation0 + d.rotationSpeed * sec;
    float scale = std::max(0.0f, p.scale0 + d.scaleInSpeed * sec);
    // The upper limit is applied last, so it also caps a start scale above maxScale.
    scale = std::min(scale, d.maxScale);
    img.xScale = img.yScale = scale;
    const float delay = static_cast<float>(d.fadeOutDelayMs);
    // The fade-in stops at the delay. From opacity 0 at a speed of 2 with a delay of 500 ms,
    // opacity is 0.5 at 250 ms and 1 at 500.
    const float inSec = std::min(age, delay) / 1000.0f;
    float alpha = clamp01(d.startAlpha + d.fadeInSpeed * inSec);
    // The speed is added, so fading out takes a negative value: -1 brings that 1 down to 0.5 at
    // 1000 ms. The fade-in result was clamped first, so the fall starts from a visible opacity.
    if (age > delay) alpha = clamp01(alpha + d.fadeOutSpeed * (age - delay) / 1000.0f);
    img.alpha = alpha;
}

// Goes through the parent transforms, so particles in different groups come out in the same
// coordinates.
std::vector<Vec2> Particles::particlePositions() const {
    std::vector<Vec2> out;
    out.reserve(alive_.size());
    for (const auto& p : alive_) out.push_back(p.img->localToContent({0, 0}));
    return out;
}

std::vector<Particles::EmitterInfo> Particles::emitters() const {
    std::vector<EmitterInfo> out;
    out.reserve(emitters_.size());
    for (const auto& [n, e] : emitters_) {
        EmitterInfo i;
        i.name = n;
        i.type = e->typeName();
        i.x = e->x;
        i.y = e->y;
        i.running = e->running_;
        i.alive = e->alive_;
        // Kept apart from parentName, which is empty both without a group and in an unnamed one;
        // toJson() writes null only for the former.
        i.inGroup = e->parent() != nullptr;
        if (e->parent()) i.parentName = e->parent()->name;
        out.push_back(std::move(i));
    }
    return out;
}

nlohmann::json Particles::toJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& i : emitters()) {
        list.push_back({{"name", i.name},
                        {"type", i.type},
                        {"x", i.x},
                        {"y", i.y},
                        {"running", i.running},
                        {"alive", i.alive},
                        {"parent", i.inGroup ? nlohmann::json(i.parentName) : nlohmann::json(nullptr)}});
    }
    return {{"autoUpdate", autoUpdate_}, {"alive", alive_.size()}, {"emitters", std::move(list)}};
}

}  // namespace eng
