// Physics: Box2D behind display objects. Converts units (30 points = 1 metre,
// degrees <-> radians), keeps bodies and objects in step, queues changes asked
// for while the world is locked and passes contact reports on.
#include "engine/physics.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstring>

#include "engine/console.hpp"

// b2World::Step reads the wall clock a dozen times a step (and more per island)
// to fill in b2Profile, which nothing of ours reads. Box2D is a shared library
// that calls its timer through the procedure linkage table, so these
// definitions take the place of its own: the profile reads zero and the step
// no longer pays for the clock. (Box2D's own debug draw and testbed are the
// only readers of the profile.)
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }

namespace eng {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
// Pending changes carried out after one step; a report that keeps asking for
// more would otherwise never end.
constexpr size_t kMaxPendingPerFlush = 100000;

// Box2D works best with sizes of a few metres, so lengths shrink on the way in: 45 points become
// 1.5 m. Results are multiplied by the same factor on the way out.
b2Vec2 toMetres(float x, float y) { return b2Vec2(x / kPointsPerMetre, y / kPointsPerMetre); }
b2Vec2 toMetres(Vec2 p) { return toMetres(p.x, p.y); }

bool isFinite(float v) { return std::isfinite(v); }

// Twice the signed area of the triangle o, a, b. The sign gives the direction of the turn and a
// value near 0 means one line: (0,0), (10,0), (10,10) gives 100.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
float dist(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Closer points would be welded or make edges without a direction.
constexpr float kMinEdgePoints = 0.5f;

}  // namespace

const char* bodyTypeName(BodyType t) {
    switch (t) {
        case BodyType::Static: return "static";
        case BodyType::Kinematic: return "kinematic";
        case BodyType::Dynamic: return "dynamic";
    }
    return "?";
}

// The inverse of bodyTypeName(). The match is exact and case-sensitive, and on an unknown name
// `out` keeps its old value, so callers have to look at the result.
bool parseBodyType(const std::string& s, BodyType& out) {
    if (s == "static") out = BodyType::Static;
    else if (s == "kinematic") out = BodyType::Kinematic;
    else if (s == "dynamic") out = BodyType::Dynamic;
    else return false;
    return true;
}

const char* shapeTypeName(ShapeDef::Type t) {
    switch (t) {
        case ShapeDef::Type::Circle: return "circle";
        case ShapeDef::Type::Box: return "box";
        case ShapeDef::Type::Polygon: return "polygon";
        case ShapeDef::Type::Chain: return "chain";
    }
    return "?";
}

// Leaves `out` untouched when the name is unknown, like parseBodyType().
bool parseShapeType(const std::string& s, ShapeDef::Type& out) {
    if (s == "circle") out = ShapeDef::Type::Circle;
    else if (s == "box") out = ShapeDef::Type::Box;
    else if (s == "polygon") out = ShapeDef::Type::Polygon;
    else if (s == "chain") out = ShapeDef::Type::Chain;
    else return false;
    return true;
}

const char* contactPhaseName(ContactEvent::Phase p) {
    switch (p) {
        case ContactEvent::Phase::Began: return "began";
        case ContactEvent::Phase::Ended: return "ended";
        // The one phase whose text differs from its enumerator; code that compares names has to
        // use this spelling.
        case ContactEvent::Phase::PreSolve: return "preCollision";
    }
    return "?";
}

// Stops at the first rule broken and puts the reason in `why`, which is left alone when the shape
// passes. addFixtures() does no checks of its own and relies on this having passed, for instance
// when it counts the edges of a chain.
bool checkShape(const ShapeDef& s, std::string& why) {
    const Material& m = s.material;
    // The finite test is what turns NaN away, since NaN < 0 is false.
    if (!isFinite(m.density) || m.density < 0) return why = "density must be 0 or more", false;
    if (!isFinite(m.friction) || m.friction < 0) return why = "friction must be 0 or more", false;
    if (!isFinite(m.bounce) || m.bounce < 0) return why = "bounce must be 0 or more", false;
    if (!isFinite(s.offset.x) || !isFinite(s.offset.y)) return why = "offset must be a finite number", false;
    // Points are checked whatever the type, so a circle that carries a stray NaN point is refused
    // too.
    for (const Vec2& p : s.points)
        if (!isFinite(p.x) || !isFinite(p.y)) return why = "points must be finite numbers", false;
    switch (s.type) {
        case ShapeDef::Type::Circle:
            if (!isFinite(s.radius) || s.radius <= 0) return why = "a circle needs a radius above 0", false;
            return true;
        case ShapeDef::Type::Box:
            if (!isFinite(s.width) || !isFinite(s.height) || s.width <= 0 || s.height <= 0)
                return why = "a box needs a width and a height above 0", false;
            if (!isFinite(s.angle)) return why = "angle must be a finite number", false;
            return true;
        case ShapeDef::Type::Polygon: {
            size_t n = s.points.size();
            if (n < 3 || n > static_cast<size_t>(b2_maxPolygonVertices))
                return why = "a polygon needs 3 to " + std::to_string(b2_maxPolygonVertices) + " points", false;
            // Takes the sign of the first corner; the later corners must turn the same way. Both
            // windings therefore pass: the square (0,0), (10,0), (10,10), (0,10) gives 100 at all
            // four corners, and its reverse gives -100.
            float sign = 0;
            for (size_t i = 0; i < n; ++i) {
                // The indices wrap, so the last rounds also test the closing edge and the corners
                // at its two ends.
                Vec2 a = s.points[i], b = s.points[(i + 1) % n], c = s.points[(i + 2) % n];
                if (dist(a, b) < kMinEdgePoints) return why = "polygon points lie too close together", false;
                float cr = cross(a, b, c);
                if (std::fabs(cr) < 1e-3f) return why = "three polygon points lie on one line", false;
                if (sign == 0) sign = cr;
                else if ((cr > 0) != (sign > 0)) return why = "a polygon must be convex", false;
            }
            return true;
        }
        case ShapeDef::Type::Chain: {
            size_t n = s.points.size();
            if (n < (s.loop ? 3u : 2u)) return why = s.loop ? "a closed chain needs 3 or more points" : "a chain needs 2 or more points", false;
            for (size_t i = 0; i + 1 < n; ++i)
                if (dist(s.points[i], s.points[i + 1]) < kMinEdgePoints)
                    return why = "chain points lie too close together", false;
            // The loop above stops at the last point, so the edge back to the first, which exists
            // just in a closed chain, is measured here.
            if (s.loop && dist(s.points.back(), s.points.front()) < kMinEdgePoints)
                return why = "chain points lie too close together", false;
            return true;
        }
    }
    return why = "unknown shape type", false;
}

// ---------------------------------------------------------------- Box2D hooks

struct Physics::Hooks : b2ContactListener, b2DestructionListener {
    explicit Hooks(Physics* p) : phys(p) {}
    void BeginContact(b2Contact* c) override { phys->report(ContactEvent::Phase::Began, c); }
    void EndContact(b2Contact* c) override { phys->report(ContactEvent::Phase::Ended, c); }
    // Box2D calls this again in each step in which a solid contact goes on, so one Began can be
    // followed by many of these.
    void PreSolve(b2Contact* c, const b2Manifold*) override { phys->report(ContactEvent::Phase::PreSolve, c); }
    // Box2D calls this for joints it destroys along with a body, not for those passed to
    // DestroyJoint(). destroyJointNow() therefore clears its handle itself.
    void SayGoodbye(b2Joint* j) override { phys->jointGone(j); }
    // Nothing to clean up: the tag a fixture points to belongs to Body::tags_ and goes with the
    // Body.
    void SayGoodbye(b2Fixture*) override {}
    Physics* phys;
};

// ---------------------------------------------------------------- Body

DisplayObject* Body::object() const { return obj_.expired() ? nullptr : rawObj_; }

// Overwrites the flag of all fixtures, so sensor settings given shape by shape in addBody() are
// lost.
void Body::setSensor(bool on) {
    if (!b_) return;
    for (b2Fixture* f = b_->GetFixtureList(); f; f = f->GetNext()) f->SetSensor(on);
}

// True when there is at least one fixture and all of them are sensors; a mix of sensors and solid
// shapes counts as solid.
bool Body::isSensor() const {
    if (!b_) return false;
    bool any = false;
    for (b2Fixture* f = b_->GetFixtureList(); f; f = f->GetNext()) {
        if (!f->IsSensor()) return false;
        any = true;
    }
    return any;
}

// Box2D does not allow SetEnabled() while the world is locked, so a call from a contact report is
// queued. The queued change holds a weak pointer and looks at b_ again, because the body may be
// gone by the time it runs.
void Body::setActive(bool on) {
    if (!b_) return;
    if (owner_->isLocked()) {
        std::weak_ptr<Body> w = weak_from_this();
        owner_->defer([w, on] {
            if (auto b = w.lock(); b && b->b_) b->owner_->guarded([&] { b->b_->SetEnabled(on); });
        });
        return;
    }
    // Disabling a body ends its contacts, and those reports arrive outside Step(). guarded() makes
    // the world count as locked meanwhile, so that listeners queue their changes.
    owner_->guarded([&] { b_->SetEnabled(on); });
}

bool Body::isActive() const { return b_ && b_->IsEnabled(); }

void Body::setGravityScale(float s) {
    if (b_ && isFinite(s)) b_->SetGravityScale(s);
}

float Body::gravityScale() const { return b_ ? b_->GetGravityScale() : 1.0f; }

// Points per second: 300 becomes 10 m/s. A value that is not finite is ignored and the old
// velocity stays.
void Body::setLinearVelocity(float vx, float vy) {
    if (b_ && isFinite(vx) && isFinite(vy)) b_->SetLinearVelocity(toMetres(vx, vy));
}

Vec2 Body::linearVelocity() const {
    if (!b_) return {};
    b2Vec2 v = b_->GetLinearVelocity();
    return {v.x * kPointsPerMetre, v.y * kPointsPerMetre};
}

void Body::setAngularVelocity(float degPerSec) {
    if (b_ && isFinite(degPerSec)) b_->SetAngularVelocity(degPerSec * kDegToRad);
}

float Body::angularVelocity() const { return b_ ? b_->GetAngularVelocity() * kRadToDeg : 0.0f; }

// SetFixedRotation() stops the spin and recomputes the mass, so it is put off while the world is
// locked. It ends no contacts, which is why guarded() is not needed here as it is in setActive().
void Body::setFixedRotation(bool on) {
    if (!b_) return;
    if (owner_->isLocked()) {
        std::weak_ptr<Body> w = weak_from_this();
        owner_->defer([w, on] {
            if (auto b = w.lock(); b && b->b_) b->b_->SetFixedRotation(on);
        });
        return;
    }
    b_->SetFixedRotation(on);
}

bool Body::isFixedRotation() const { return b_ && b_->IsFixedRotation(); }

Vec2 Body::position() const {
    if (!b_) return {};
    b2Vec2 p = b_->GetPosition();
    return {p.x * kPointsPerMetre, p.y * kPointsPerMetre};
}

// Not wrapped to one turn: a body that has spun round twice from 0 reads 720.
float Body::angle() const { return b_ ? b_->GetAngle() * kRadToDeg : 0.0f; }

float Body::mass() const { return b_ ? b_->GetMass() : 0.0f; }

// ---------------------------------------------------------------- TouchJoint

void TouchJoint::setTarget(float x, float y) {
    // The cast holds because newTouchJoint() stores nothing but mouse joints in j_. After the
    // joint is gone j_ is null and the call does nothing.
    if (j_ && isFinite(x) && isFinite(y)) static_cast<b2MouseJoint*>(j_)->SetTarget(toMetres(x, y));
}

Vec2 TouchJoint::target() const {
    if (!j_) return {};
    b2Vec2 t = static_cast<b2MouseJoint*>(j_)->GetTarget();
    return {t.x * kPointsPerMetre, t.y * kPointsPerMetre};
}

// Zero is taken literally here and lets the joint go slack, while newTouchJoint() reads zero or
// less as a request for its default.
void TouchJoint::setMaxForce(float newtons) {
    if (j_ && isFinite(newtons) && newtons >= 0) static_cast<b2MouseJoint*>(j_)->SetMaxForce(newtons);
}

float TouchJoint::maxForce() const { return j_ ? static_cast<b2MouseJoint*>(j_)->GetMaxForce() : 0.0f; }

// The ratio is stored even when the joint is gone; updateSpring() then leaves it at that.
void TouchJoint::setDampingRatio(float ratio) {
    if (!isFinite(ratio) || ratio < 0) return;
    damping_ = ratio;
    updateSpring();
}

void TouchJoint::setFrequency(float hertz) {
    if (!isFinite(hertz) || hertz <= 0) return;
    frequency_ = hertz;
    updateSpring();
}

// Turns frequency and damping ratio into the stiffness and damping Box2D wants. Both are computed
// anew on either change, as the damping depends on the frequency too. For a 1 kg body at 5 Hz and
// ratio 0.7, stiffness is about 987 and damping about 44. The ground has no mass, so the pulled
// body's mass alone counts.
void TouchJoint::updateSpring() {
    if (!j_) return;
    auto* mj = static_cast<b2MouseJoint*>(j_);
    float stiffness = 0, damping = 0;
    b2LinearStiffness(stiffness, damping, frequency_, damping_, mj->GetBodyA(), mj->GetBodyB());
    mj->SetStiffness(stiffness);
    mj->SetDamping(damping);
}

// ---------------------------------------------------------------- Physics

Physics::Physics(Console* console) : console_(console), hooks_(std::make_unique<Hooks>(this)) { makeWorld(); }

// Listeners and queued changes go first, so none of them can run against a world that is being
// taken down.
Physics::~Physics() {
    listeners_.clear();
    pending_.clear();
    destroyWorld();
}

void Physics::log(const std::string& s) const {
    if (console_) console_->log("Physics: " + s);
}

// Used by the constructor and by stopNow(). Gravity comes from gx_ and gy_, so a value set earlier
// survives a stop.
void Physics::makeWorld() {
    world_ = std::make_unique<b2World>(b2Vec2(gx_, gy_));
    // Together with allowSleep = false in worldBodyDef() this keeps resting bodies awake, so the
    // IsAwake() test in update() does not pass them over.
    world_->SetAllowSleeping(false);
    world_->SetContactListener(hooks_.get());
    world_->SetDestructionListener(hooks_.get());
    b2BodyDef gd;
    // A default definition gives a static body at the origin. It has no fixtures, serves as the
    // fixed end of touch joints and is not in bodies_, so it is neither counted nor synced.
    ground_ = world_->CreateBody(&gd);
}

void Physics::destroyWorld() {
    // Box2D reports nothing while a world is deleted.
    for (auto& b : bodies_) {
        // Since no report will clear them, the links are cut by hand: the object's pointer to its
        // body, if it is still this one, and then b_ and j_. Handles held elsewhere outlive the
        // lists and see null instead of freed Box2D memory.
        if (DisplayObject* o = b->object(); o && o->body_ == b.get()) o->body_ = nullptr;
        b->b_ = nullptr;
    }
    bodies_.clear();
    for (auto& j : joints_) j->j_ = nullptr;
    joints_.clear();
    ground_ = nullptr;
    world_.reset();
}

// Runs f with the world counted as locked, for Box2D calls that send contact reports outside
// Step(). Calls may nest: busy_ counts them, and the outermost one runs what was queued meanwhile.
template <class F>
void Physics::guarded(F&& f) {
    ++busy_;
    f();
    --busy_;
    if (busy_ == 0) flushPending();
}

// Box2D's own lock covers Step(); busy_ covers reports sent while a body is destroyed or disabled,
// when Box2D may not count itself as locked.
bool Physics::isLocked() const { return busy_ > 0 || (world_ && world_->IsLocked()); }

// Changes run in the order they were asked for. What is queued has to check its target again when
// it runs, as an earlier change may have destroyed it.
void Physics::defer(std::function<void()> op) { pending_.push_back(std::move(op)); }

// Empties the queue, including what the changes themselves add. A change that uses guarded() ends
// by calling this again; flushing_ sends that inner call back, so the outer loop keeps the order.
void Physics::flushPending() {
    if (flushing_ || isLocked()) return;
    flushing_ = true;
    size_t done = 0;
    while (!pending_.empty()) {
        // After 100000 changes the next one is dropped along with all that wait behind it.
        if (++done > kMaxPendingPerFlush) {
            log("too many changes queued inside contact reports; " + std::to_string(pending_.size()) + " dropped");
            pending_.clear();
            break;
        }
        // Taken out of the queue before it runs, because the change may append to pending_.
        auto op = std::move(pending_.front());
        pending_.pop_front();
        op();
    }
    flushing_ = false;
}

void Physics::start() { running_ = true; }

// Only the step is skipped while paused: update() still removes bodies and moves them after their
// objects.
void Physics::pause() { running_ = false; }

// running_ drops at once, even when the teardown has to wait for the world to unlock.
void Physics::stop() {
    running_ = false;
    if (isLocked()) {
        defer([this] { stopNow(); });
        return;
    }
    stopNow();
}

void Physics::stopNow() {
    // Cleared again because a listener may have called start() after stop() queued this.
    running_ = false;
    // Replaces the whole world: bodies and touch joints are detached, while the listeners, the
    // gravity and the step count carry over.
    destroyWorld();
    makeWorld();
}

// In metres per second squared, with no conversion from points, unlike the velocities. The values
// are also kept for the next makeWorld().
void Physics::setGravity(float gx, float gy) {
    if (!isFinite(gx) || !isFinite(gy)) return;
    gx_ = gx;
    gy_ = gy;
    world_->SetGravity(b2Vec2(gx, gy));
}

Vec2 Physics::gravity() const { return {gx_, gy_}; }

namespace {

// The shapes of a body: those asked for, or a box of the drawn size.
std::vector<ShapeDef> bodyShapes(const DisplayObject& obj, const BodyDef& def) {
    std::vector<ShapeDef> shapes = def.shapes;
    if (shapes.empty()) {
        ShapeDef box;
        box.type = ShapeDef::Type::Box;
        // A mirrored object has a negative scale, but a box needs positive sides. With width 100,
        // xScale -0.5 and anchorX 0 the box is 50 wide and its centre is shifted by 25. An object
        // without a size gives a box that checkShape() refuses.
        box.width = obj.width() * std::fabs(obj.xScale);
        box.height = obj.height() * std::fabs(obj.yScale);
        // The box sits on the drawn content, wherever the anchor puts it.
        box.offset = {(0.5f - obj.anchorX) * box.width, (0.5f - obj.anchorY) * box.height};
        shapes.push_back(box);
    }
    return shapes;
}

b2BodyDef worldBodyDef(const DisplayObject& obj, const BodyDef& def, Body* body) {
    b2BodyDef bd;
    bd.type = def.type == BodyType::Static ? b2_staticBody : def.type == BodyType::Kinematic ? b2_kinematicBody
                                                                                            : b2_dynamicBody;
    // The object's own x and y, without the transforms of the groups around it; syncBody() uses
    // the same coordinates.
    bd.position = toMetres(obj.x, obj.y);
    bd.angle = obj.rotation * kDegToRad;
    bd.allowSleep = false;
    bd.awake = true;
    bd.fixedRotation = def.fixedRotation;
    bd.bullet = def.isBullet;
    bd.gravityScale = def.gravityScale;
    bd.linearDamping = def.linearDamping;
    bd.angularDamping = def.angularDamping;
    bd.enabled = def.active;
    bd.userData.pointer = reinterpret_cast<uintptr_t>(body);
    return bd;
}

}  // namespace

// Makes all its checks before anything is created, so a refused request leaves the object and the
// world as they were. `shapes` is the list from bodyShapes(), default box included.
bool Physics::checkBodyRequest(DisplayObject& obj, const BodyDef& def, const std::vector<ShapeDef>& shapes) const {
    std::string label = obj.name.empty() ? std::string("an object without a name") : "'" + obj.name + "'";
    // `why` is joined straight onto the label, so the texts passed in begin with a space or a
    // colon.
    auto refuse = [&](const std::string& why) {
        log("cannot add a body to " + label + why);
        return false;
    };
    // Removal can be queued, but addBody() has to return a finished body at once, so here the
    // request is refused.
    if (isLocked()) return refuse(" while the world is stepping (inside a contact report)");
    // Body watches its object through a weak pointer, which would be expired from the start if no
    // shared pointer owned the object.
    if (obj.weak_from_this().expired()) return refuse(": the object is not held by the display tree");
    if (obj.body_) return refuse(": it already has one");
    if (!isFinite(def.gravityScale) || !isFinite(def.linearDamping) || !isFinite(def.angularDamping) ||
        def.linearDamping < 0 || def.angularDamping < 0)
        return refuse(": gravity scale and damping must be finite (damping 0 or more)");
    if (!isFinite(obj.x) || !isFinite(obj.y) || !isFinite(obj.rotation))
        return refuse(": its position is not a finite number");
    if (shapes.size() > kMaxBodyShapes)
        return refuse(": it asks for " + std::to_string(shapes.size()) + " shapes, at most " +
                      std::to_string(kMaxBodyShapes) + " are allowed");
    for (size_t i = 0; i < shapes.size(); ++i) {
        std::string why;
        if (!checkShape(shapes[i], why))
            return refuse(": shape " + std::to_string(i + 1) + " (" + shapeTypeName(shapes[i].type) + "): " + why);
    }
    return true;
}

// Makes one fixture for a shape, or one for each edge of a chain. All edges of a chain carry the
// index of their shape, so a contact names the shape and not the edge.
void Physics::addFixtures(Body& body, const std::vector<ShapeDef>& shapes, bool allSensors) {
    auto addFixture = [&](const b2Shape& shape, const ShapeDef& s, int index) {
        b2FixtureDef fd;
        // A pointer to a local shape is enough, as CreateFixture() makes its own copy.
        fd.shape = &shape;
        fd.density = s.material.density;
        fd.friction = s.material.friction;
        fd.restitution = s.material.bounce;
        fd.isSensor = s.isSensor || allSensors;
        // Box2D keeps the tag's bare address, so each tag is allocated on its own: tags_ may grow
        // without moving them. The tags must live as long as the fixtures.
        body.tags_.push_back(std::make_unique<Body::FixtureTag>(Body::FixtureTag{&body, index}));
        fd.userData.pointer = reinterpret_cast<uintptr_t>(body.tags_.back().get());
        body.b_->CreateFixture(&fd);
    };
    for (size_t i = 0; i < shapes.size(); ++i) {
        const ShapeDef& s = shapes[i];
        int index = static_cast<int>(i);
        switch (s.type) {
            case ShapeDef::Type::Circle: {
                b2CircleShape c;
                c.m_radius = s.radius / kPointsPerMetre;
                c.m_p = toMetres(s.offset);
                addFixture(c, s, index);
                break;
            }
            case ShapeDef::Type::Box: {
                b2PolygonShape p;
                // SetAsBox() takes half sizes: a box of 60 x 30 points is passed as 1 and 0.5
                // metres.
                p.SetAsBox(s.width / 2 / kPointsPerMetre, s.height / 2 / kPointsPerMetre, toMetres(s.offset),
                           s.angle * kDegToRad);
                addFixture(p, s, index);
                break;
            }
            case ShapeDef::Type::Polygon: {
                std::vector<b2Vec2> v;
                for (const Vec2& pt : s.points) v.push_back(toMetres(pt));
                b2PolygonShape p;
                // Set() builds the convex hull itself, so points in either winding will do, and
                // Box2D's vertex order may differ from the one given.
                p.Set(v.data(), static_cast<int32>(v.size()));
                addFixture(p, s, index);
                break;
            }
            case ShapeDef::Type::Chain: {
                // Two-sided edges, so a wall holds from either side whatever the
                // order of its points.
                size_t n = s.points.size();
                // Four points make four edges when closed and three when open. In the open case
                // the wrap below is not reached.
                size_t edges = s.loop ? n : n - 1;
                for (size_t e = 0; e < edges; ++e) {
                    b2EdgeShape edge;
                    edge.SetTwoSided(toMetres(s.points[e]), toMetres(s.points[(e + 1) % n]));
                    addFixture(edge, s, index);
                }
                break;
            }
        }
    }
}

// Returns null after logging the reason when the request is refused. Otherwise bodies_ shares
// ownership with the caller, so the body stays in the world even if the caller drops the handle.
BodyPtr Physics::addBody(DisplayObject& obj, const BodyDef& def) {
    std::vector<ShapeDef> shapes = bodyShapes(obj, def);
    if (!checkBodyRequest(obj, def, shapes)) return nullptr;

    auto body = std::make_shared<Body>(Body::Token{});
    body->owner_ = this;
    // The weak pointer tells whether the object still lives; object() hands out the raw one only
    // while it does.
    body->obj_ = obj.weak_from_this();
    body->rawObj_ = &obj;
    body->type_ = def.type;
    body->numShapes_ = shapes.size();
    b2BodyDef bd = worldBodyDef(obj, def, body.get());
    // b_ has to be set before addFixtures(), which creates the fixtures through it.
    body->b_ = world_->CreateBody(&bd);
    addFixtures(*body, shapes, def.isSensor);

    // The position both sides agree on. syncBody() takes any difference from it as a move by the
    // game.
    body->lastX_ = obj.x;
    body->lastY_ = obj.y;
    body->lastRot_ = obj.rotation;
    // A plain back pointer that owns nothing; destroyBodyNow() and destroyWorld() reset it.
    obj.body_ = body.get();
    bodies_.push_back(body);
    return body;
}

// Inside a contact report the body stays in place until the queue runs. Asking twice does no harm,
// since the second removal finds b_ null.
void Physics::removeBody(Body* body) {
    if (!body || !body->b_ || body->owner_ != this) return;
    if (isLocked()) {
        std::weak_ptr<Body> w = body->weak_from_this();
        defer([this, w] {
            if (auto b = w.lock()) destroyBodyNow(b.get());
        });
        return;
    }
    destroyBodyNow(body);
}

void Physics::destroyBodyNow(Body* body) {
    if (!body || !body->b_) return;
    // The erase below may drop the last other reference, and changes run at the end of guarded()
    // may do so earlier.
    BodyPtr keep = body->shared_from_this();
    // Destroying ends the body's contacts, which reports them.
    guarded([&] {
        world_->DestroyBody(body->b_);
        // Cleared before guarded() runs the queue, so changes asked for by the end-of-contact
        // reports see that the body is gone.
        body->b_ = nullptr;
    });
    if (DisplayObject* o = body->object(); o && o->body_ == body) o->body_ = nullptr;
    // Comes after the queue has run, which may have emptied bodies_ through stopNow(); then there
    // is simply nothing left to remove.
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), keep), bodies_.end());
}

// Ties a point of the body to a target that can be moved with setTarget(). As a handle must be
// returned, a call while the world is locked is refused, not queued.
TouchJointPtr Physics::newTouchJoint(Body* body, float x, float y, float maxForce, float dampingRatio,
                                     float frequency) {
    if (isLocked()) {
        log("cannot add a touch joint while the world is stepping (inside a contact report)");
        return nullptr;
    }
    if (!body || !body->b_ || body->owner_ != this) {
        log("cannot add a touch joint: the body is gone");
        return nullptr;
    }
    if (body->type_ != BodyType::Dynamic) {
        log("cannot add a touch joint: only a dynamic body can be pulled");
        return nullptr;
    }
    if (!isFinite(x) || !isFinite(y) || !isFinite(maxForce) || !isFinite(dampingRatio) || !isFinite(frequency) ||
        dampingRatio < 0 || frequency <= 0) {
        log("cannot add a touch joint: target, force, damping ratio and frequency must be finite numbers");
        return nullptr;
    }
    auto joint = std::make_shared<TouchJoint>(TouchJoint::Token{});
    joint->owner_ = this;
    joint->body_ = body->weak_from_this();
    joint->frequency_ = frequency;
    joint->damping_ = dampingRatio;
    b2MouseJointDef jd;
    jd.bodyA = ground_;
    jd.bodyB = body->b_;
    // Box2D takes the grabbed point on the body from this first target, so it should be where the
    // touch began.
    jd.target = toMetres(x, y);
    // Zero or less asks for the default, which grows with the mass: 2000 N for a body of 2 kg.
    jd.maxForce = maxForce > 0 ? maxForce : 1000.0f * body->b_->GetMass();
    b2LinearStiffness(jd.stiffness, jd.damping, frequency, dampingRatio, ground_, body->b_);
    // Lets jointGone() find the handle when Box2D destroys the joint along with its body.
    jd.userData.pointer = reinterpret_cast<uintptr_t>(joint.get());
    joint->j_ = world_->CreateJoint(&jd);
    joints_.push_back(joint);
    return joint;
}

void Physics::removeJoint(TouchJoint* joint) {
    if (!joint || !joint->j_ || joint->owner_ != this) return;
    if (isLocked()) {
        // Find the shared handle so the queued removal keeps it alive.
        for (auto& j : joints_)
            if (j.get() == joint) {
                std::weak_ptr<TouchJoint> w = j;
                defer([this, w] {
                    if (auto jj = w.lock()) destroyJointNow(jj.get());
                });
            }
        return;
    }
    destroyJointNow(joint);
}

void Physics::destroyJointNow(TouchJoint* joint) {
    if (!joint || !joint->j_) return;
    world_->DestroyJoint(joint->j_);
    joint->j_ = nullptr;
    // Comes last because it may free the handle; the comparison uses its address and does not read
    // it.
    joints_.erase(std::remove_if(joints_.begin(), joints_.end(), [&](const TouchJointPtr& j) { return j.get() == joint; }),
                  joints_.end());
}

// Reached while DestroyBody() runs inside guarded(), so the pruning queued here is done when that
// call ends. Until then the handle stays in joints_ with j_ null.
void Physics::jointGone(b2Joint* j) {
    auto* handle = reinterpret_cast<TouchJoint*>(j->GetUserData().pointer);
    if (handle) handle->j_ = nullptr;
    // The list is pruned later; erasing here could free the handle mid-call.
    defer([this] {
        joints_.erase(std::remove_if(joints_.begin(), joints_.end(), [](const TouchJointPtr& jj) { return !jj->j_; }),
                      joints_.end());
    });
}

void Physics::addContactListener(const std::string& key, ContactListener fn) { listeners_.add(key, std::move(fn)); }

void Physics::removeContactListener(const std::string& key) { listeners_.remove(key); }

// Turns a Box2D contact into an event for the listeners. It runs in the middle of a Box2D call, so
// changes the listeners ask for are queued or refused.
void Physics::report(ContactEvent::Phase phase, b2Contact* c) {
    if (listeners_.empty()) return;
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    auto* ta = reinterpret_cast<Body::FixtureTag*>(fa->GetUserData().pointer);
    auto* tb = reinterpret_cast<Body::FixtureTag*>(fb->GetUserData().pointer);
    if (!ta || !tb) return;
    // Keep both objects and bodies alive through the listeners.
    std::shared_ptr<DisplayObject> oa = ta->body->obj_.lock(), ob = tb->body->obj_.lock();
    // If either object has already been freed, the listeners hear nothing of the contact, not even
    // its end.
    if (!oa || !ob) return;
    BodyPtr ba = ta->body->shared_from_this(), bb = tb->body->shared_from_this();
    ContactEvent ev;
    ev.phase = phase;
    // Plain pointers, kept valid by the shared ones above until dispatch() returns. A listener
    // that needs them later must take a reference of its own.
    ev.objectA = oa.get();
    ev.objectB = ob.get();
    ev.bodyA = ba.get();
    ev.bodyB = bb.get();
    ev.shapeA = ta->shape;
    ev.shapeB = tb->shape;
    // One sensor is enough: Box2D then reports the contact but does not push the bodies apart.
    ev.isSensor = fa->IsSensor() || fb->IsSensor();
    listeners_.dispatch(ev);
}

// Decides which side wins. If the object differs from the last agreed position, the game moved it
// and the body follows; if not, and writeBack is set, the object takes the body's position.
void Physics::syncBody(Body& b, bool writeBack) {
    DisplayObject* o = b.object();
    if (!o || !b.b_) return;
    if (o->x != b.lastX_ || o->y != b.lastY_ || o->rotation != b.lastRot_) {
        // Moved by the game: the body follows, keeping its velocity.
        if (isFinite(o->x) && isFinite(o->y) && isFinite(o->rotation))
            b.b_->SetTransform(toMetres(o->x, o->y), o->rotation * kDegToRad);
        // Recorded even when the body did not follow. NaN differs from itself, so an object with a
        // NaN coordinate stays in this branch, and its body keeps its last good transform, until
        // the game sets a number.
        b.lastX_ = o->x;
        b.lastY_ = o->y;
        b.lastRot_ = o->rotation;
        // Returning here lets a move made by a listener during the step win over the step's own
        // result.
        return;
    }
    if (!writeBack || b.type_ == BodyType::Static) return;
    b2Vec2 p = b.b_->GetPosition();
    o->x = p.x * kPointsPerMetre;
    o->y = p.y * kPointsPerMetre;
    o->rotation = b.b_->GetAngle() * kRadToDeg;
    // Copies what was just written, so an untouched object compares equal next time and exact
    // float comparison is enough.
    b.lastX_ = o->x;
    b.lastY_ = o->y;
    b.lastRot_ = o->rotation;
}

// One frame: drop bodies whose objects are gone, let bodies follow moved objects, step, run queued
// changes, then write results to the objects. The first sync must come before the step, or the
// step would start from old positions.
void Physics::update() {
    if (isLocked()) return;  // never step from inside a report
    // Bodies of removed objects go first. Destroying one reports its contacts,
    // so they are held in a buffer kept from frame to frame (no allocation in
    // a frame once it has grown) while they go.
    auto& held = scratch_;
    held.clear();
    for (auto& b : bodies_) {
        DisplayObject* o = b->object();
        if (!o || o->isRemoved()) held.push_back(b);
    }
    // A report or a queued change may have destroyed a later body of this list already. `held`
    // keeps its handle valid, and destroyBodyNow() returns at once when b_ is null.
    for (auto& b : held) destroyBodyNow(b.get());
    held.clear();
    flushPending();

    // Syncing calls out to nothing (no listener, no queued change), so the
    // list is walked as it stands. Before the step every body is looked at,
    // as the game may have moved any of them.
    for (const auto& b : bodies_) syncBody(*b, false);
    if (!running_) return;
    // One step of fixed length per call, whatever time has passed since the last, so the speed of
    // the simulation follows the rate of calls.
    world_->Step(kStepSeconds, kVelocityIterations, kPositionIterations);
    ++steps_;
    // Step() has released its lock, so what the listeners asked for is done before any result is
    // written back. A queued stop empties bodies_, and the loop below then has nothing to do.
    flushPending();
    // After it, only the bodies the step may have moved write back: those
    // awake (static bodies never are). A static body the game moved during
    // the step's reports follows before the next step.
    for (const auto& b : bodies_)
        if (b->b_ && b->b_->IsAwake()) syncBody(*b, true);
}

// A fingerprint of the simulation for comparing two runs. It depends on the order of bodies_ and
// on the exact bits of the floats, so 0.0 and -0.0 differ.
uint64_t Physics::stateHash() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        // Takes the bytes from the lowest up by shifting, so the result does not depend on the
        // machine's byte order.
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    for (const auto& b : bodies_) {
        if (!b->b_) continue;
        b2Vec2 p = b->b_->GetPosition(), v = b->b_->GetLinearVelocity();
        mix(p.x);
        mix(p.y);
        mix(b->b_->GetAngle());
        mix(v.x);
        mix(v.y);
        mix(b->b_->GetAngularVelocity());
    }
    return h;
}

// Bodies whose removal is still queued are counted.
size_t Physics::bodyCount() const { return bodies_.size(); }

// Leaves out handles whose joint went with its body and which jointGone() has yet to prune.
size_t Physics::jointCount() const {
    size_t n = 0;
    for (const auto& j : joints_)
        if (j->j_) ++n;
    return n;
}

}  // namespace eng
