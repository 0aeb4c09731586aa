// Physics: rigid bodies for display objects, on Box2D.
//
// Units. The game speaks content points; Box2D speaks metres. 30 content points
// are one metre. Gravity is given in metres per second squared with y pointing
// down (content y goes down, so no sign is flipped): (0, 10) pulls 300 points/s²
// towards the bottom of the unturned level. Velocities are content points per
// second, angular velocities degrees per second, angles degrees clockwise.
//
// Coordinates. A body lives in the coordinates of its display object's parent:
// the body's position is the object's (x, y) and its angle the object's rotation.
// All bodies of one world must therefore share one parent group (the level
// layer); bodies under different parents would not meet where they are drawn.
//
// Syncing. Each step is 1/60 s with 8 velocity and 3 position iterations, once a
// frame while the world runs. After the step, dynamic and kinematic bodies write
// x, y and rotation back to their objects. When game code moves an object itself
// (x, y or rotation differ from what the last sync wrote), the body is teleported
// there before the next step, keeping its velocity. An object that is removed
// (isRemoved()) or destroyed loses its body at the next frame. Bodies never sleep.
//
// Locking. Contact reports run inside the step, while Box2D's world is locked
// (and also while a body is being destroyed or switched off, which ends its
// contacts). During that time:
//   - creating a body or a joint is refused: null and a console line;
//   - removeBody, removeJoint, setActive, setFixedRotation and stop() are queued
//     and carried out, in the order asked, right after the step (or right after
//     the destruction that reported);
//   - velocities, gravity scale, sensor flags and joint targets apply at once.
// Nothing asserts and nothing crashes; getters answer the state as it is.
//
// Lifetime. start() runs the world, pause() holds it with everything kept,
// stop() empties it: every body and joint is destroyed (their handles turn
// invalid, objects keep existing without a body), gravity is kept, and the next
// level begins in a fresh Box2D world. Handles (BodyPtr, TouchJointPtr) may be
// kept by anyone; calls on an invalid handle do nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.hpp"

class b2Body;
class b2Fixture;
class b2Joint;
class b2World;
class b2Contact;

namespace eng {

// A body takes at most this many shapes; more are refused before Box2D sees them.
constexpr size_t kMaxBodyShapes = 256;

class Console;
class Physics;

constexpr float kPointsPerMetre = 30.0f;

enum class BodyType { Static, Kinematic, Dynamic };
const char* bodyTypeName(BodyType t);
bool parseBodyType(const std::string& s, BodyType& out);

struct Material {
    float density = 1;     // kg per square metre
    float friction = 0.3f;
    float bounce = 0;      // restitution
};

// One shape of a body. Coordinates are content points relative to the object's
// position, in the object's unrotated frame; the object's scale is not applied.
struct ShapeDef {
    enum class Type { Circle, Box, Polygon, Chain };
    Type type = Type::Box;
    float radius = 0;                 // circle
    float width = 0, height = 0;      // box
    float angle = 0;                  // box, degrees clockwise
    Vec2 offset;                      // centre of a circle or a box
    std::vector<Vec2> points;         // polygon (3 to 8, convex) or chain (2 or more)
    bool loop = false;                // chain: the last point joins the first
    Material material;
    bool isSensor = false;
};
const char* shapeTypeName(ShapeDef::Type t);
bool parseShapeType(const std::string& s, ShapeDef::Type& out);
// Is the shape one Box2D can take? Answers false with the reason.
bool checkShape(const ShapeDef& s, std::string& why);

struct BodyDef {
    BodyType type = BodyType::Dynamic;
    std::vector<ShapeDef> shapes;     // none: a box of the object's drawn size
    bool isSensor = false;            // every shape a sensor
    bool fixedRotation = false;
    float gravityScale = 1;
    bool isBullet = false;
    float linearDamping = 0, angularDamping = 0;
    bool active = true;
};

// A body attached to one display object. Made by Physics::addBody.
class Body : public std::enable_shared_from_this<Body> {
public:
    struct Token {};
    explicit Body(Token) {}
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    // False once the body is gone (removed, its object removed, or the world stopped).
    bool isValid() const { return b_ != nullptr; }
    // The object the body moves; null once it is gone.
    DisplayObject* object() const;
    BodyType type() const { return type_; }
    size_t numShapes() const { return numShapes_; }

    // Every shape a sensor (reports contacts, pushes nothing), or every shape solid.
    void setSensor(bool on);
    bool isSensor() const;  // true when every shape is a sensor
    // Switches the body out of the world and back. Queued while the world is locked.
    void setActive(bool on);
    bool isActive() const;
    void setGravityScale(float s);
    float gravityScale() const;
    // Content points per second, in the parent's coordinates.
    void setLinearVelocity(float vx, float vy);
    Vec2 linearVelocity() const;
    // Degrees per second, clockwise.
    void setAngularVelocity(float degPerSec);
    float angularVelocity() const;
    // Queued while the world is locked.
    void setFixedRotation(bool on);
    bool isFixedRotation() const;
    // The body's own position (content points) and angle (degrees), as Box2D has them.
    Vec2 position() const;
    float angle() const;
    float mass() const;  // kg

private:
    friend class Physics;
    Physics* owner_ = nullptr;
    b2Body* b_ = nullptr;
    std::weak_ptr<DisplayObject> obj_;
    DisplayObject* rawObj_ = nullptr;
    BodyType type_ = BodyType::Dynamic;
    size_t numShapes_ = 0;
    struct FixtureTag {
        Body* body;
        int shape;
    };
    std::vector<std::unique_ptr<FixtureTag>> tags_;
    float lastX_ = 0, lastY_ = 0, lastRot_ = 0;  // what the last sync wrote or read
};
using BodyPtr = std::shared_ptr<Body>;

// A touch joint (Box2D's mouse joint): pulls a point of a dynamic body towards a
// target with a spring of the given frequency and damping ratio, up to a maximum
// force (newtons on the metre scale).
class TouchJoint {
public:
    struct Token {};
    explicit TouchJoint(Token) {}
    TouchJoint(const TouchJoint&) = delete;
    TouchJoint& operator=(const TouchJoint&) = delete;

    bool isValid() const { return j_ != nullptr; }
    Body* body() const { return body_.lock().get(); }
    // Content points in the bodies' parent coordinates; may be set every frame.
    void setTarget(float x, float y);
    Vec2 target() const;
    void setMaxForce(float newtons);
    float maxForce() const;
    void setDampingRatio(float ratio);
    float dampingRatio() const { return damping_; }
    void setFrequency(float hertz);
    float frequency() const { return frequency_; }

private:
    friend class Physics;
    void updateSpring();
    Physics* owner_ = nullptr;
    b2Joint* j_ = nullptr;
    std::weak_ptr<Body> body_;
    float frequency_ = 5, damping_ = 0.7f;
};
using TouchJointPtr = std::shared_ptr<TouchJoint>;

struct ContactEvent {
    enum class Phase { Began, Ended, PreSolve };
    Phase phase = Phase::Began;
    DisplayObject* objectA = nullptr;
    DisplayObject* objectB = nullptr;
    Body* bodyA = nullptr;
    Body* bodyB = nullptr;
    int shapeA = 0, shapeB = 0;  // index of the shape within each body's BodyDef
    bool isSensor = false;       // one of the two shapes is a sensor
};
// "began", "ended", "preCollision".
const char* contactPhaseName(ContactEvent::Phase p);
using ContactListener = std::function<void(const ContactEvent&)>;

class Physics {
public:
    static constexpr float kStepSeconds = 1.0f / 60.0f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit Physics(Console* console);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Steps from the next frame on; bodies and joints are kept (stop() first for a fresh world).
    void start();
    // Holds the world; bodies, joints and velocities are kept.
    void pause();
    // Destroys every body and joint and stops stepping; gravity is kept. Queued
    // while the world is locked.
    void stop();
    bool isRunning() const { return running_; }
    // Metres per second squared, y down.
    void setGravity(float gx, float gy);
    Vec2 gravity() const;
    // Inside a step (contact reports) or a destruction that reports: see the banner.
    bool isLocked() const;

    // Attaches a body to `obj`, which must be held by a shared_ptr and have no
    // body yet. Null (with a console line) when refused: world locked, bad shape.
    BodyPtr addBody(DisplayObject& obj, const BodyDef& def);
    // Destroys the body (its joints go with it). Queued while the world is locked.
    void removeBody(Body* body);
    // A touch joint grabbing `body` (dynamic) at (x, y), content points; the target
    // starts there. maxForce <= 0 means 1000 times the body's mass. Null when
    // refused (world locked, body invalid or not dynamic).
    TouchJointPtr newTouchJoint(Body* body, float x, float y, float maxForce = 0, float dampingRatio = 0.7f,
                                float frequency = 5);
    // Queued while the world is locked.
    void removeJoint(TouchJoint* joint);

    // Contact reports: begin and end per shape pair (sensors included), and a
    // pre-solve report every step while a solid contact lasts. Called inside the
    // step, in the order they were added; keyed like the engine's listeners.
    void addContactListener(const std::string& key, ContactListener fn);
    void removeContactListener(const std::string& key);
    size_t contactListenerCount() const { return listeners_.size(); }

    // One frame: drops bodies of removed objects, teleports moved bodies, steps
    // when running, carries out queued changes, writes positions back.
    void update();

    // The Box2D world itself: the benchmarks copy its bodies and shapes into a
    // bare world of their own as the yardstick they measure the frame against.
    const b2World* box2dWorld() const { return world_.get(); }
    // A hash of every body's position, angle and velocities, in creation order.
    uint64_t stateHash() const;
    size_t bodyCount() const;
    size_t jointCount() const;
    uint64_t stepCount() const { return steps_; }
    Console* console() const { return console_; }

private:
    friend class Body;
    friend class TouchJoint;
    struct Hooks;
    void makeWorld();
    void destroyWorld();
    void defer(std::function<void()> op);
    void flushPending();
    // The steps of addBody: may the object have a body of these shapes (a
    // console line when not), and the body's fixtures, one per shape (a chain
    // one per edge).
    bool checkBodyRequest(DisplayObject& obj, const BodyDef& def, const std::vector<ShapeDef>& shapes) const;
    void addFixtures(Body& body, const std::vector<ShapeDef>& shapes, bool allSensors);
    void destroyBodyNow(Body* b);
    void destroyJointNow(TouchJoint* j);
    void stopNow();
    void syncBody(Body& b, bool writeBack);
    void report(ContactEvent::Phase phase, b2Contact* c);
    void jointGone(b2Joint* j);
    void log(const std::string& s) const;
    template <class F>
    void guarded(F&& f);

    Console* console_;
    std::unique_ptr<Hooks> hooks_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    float gx_ = 0, gy_ = 9.8f;
    bool running_ = false;
    int busy_ = 0;
    bool flushing_ = false;
    uint64_t steps_ = 0;
    std::vector<BodyPtr> bodies_;
    std::vector<BodyPtr> scratch_;  // update()'s working list
    std::vector<TouchJointPtr> joints_;
    std::deque<std::function<void()>> pending_;
    Listeners<ContactListener> listeners_;
};

}  // namespace eng
