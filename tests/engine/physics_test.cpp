/*
 * Drives the physics layer end to end: display objects get bodies, whole frames are stepped, and
 * the outcome is read back from the objects, the body and joint handles and the console. World
 * bundles the console, the running simulation and a parent group, and Recorder turns contact
 * reports into strings that compare as a list. Nothing moves until frames() is called, so bodies,
 * velocities and listeners are set up first and checked afterwards. Distances are in display
 * points, angles in degrees, and y grows downwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/console.hpp"
#include "engine/display.hpp"
#include "engine/physics.hpp"

using namespace eng;

namespace {

// Member order matters: phys is given the address of console, so console has to be declared, and
// thus built, before it. Destruction runs the other way: layer, then phys, then console.
struct World {
    World() {
        // Messages are still recorded without the echo; tests read them through contains() and
        // lines().
        console.setEcho(false);
        phys.setGravity(0, 10);
        phys.start();
    }
    Console console;
    Physics phys{&console};
    GroupPtr layer = newGroup(nullptr);

    // The shape repeats the drawn radius, so contacts happen where the circle is seen. EXPECT is
    // used because the fatal ASSERT form cannot appear in a function that returns a value; a
    // refused body fails the calling test but does not end it.
    std::shared_ptr<Circle> ball(float x, float y, float r = 10, BodyType type = BodyType::Dynamic) {
        auto c = newCircle(layer.get(), x, y, r);
        BodyDef d;
        d.type = type;
        ShapeDef s;
        s.type = ShapeDef::Type::Circle;
        s.radius = r;
        d.shapes = {s};
        EXPECT_TRUE(phys.addBody(*c, d));
        return c;
    }
    std::shared_ptr<Rect> box(float x, float y, float w, float h, BodyType type, bool sensor = false) {
        auto r = newRect(layer.get(), x, y, w, h);
        BodyDef d;
        d.type = type;
        d.isSensor = sensor;  // no shapes: a box of the drawn size
        EXPECT_TRUE(phys.addBody(*r, d));
        return r;
    }
    // One update() is one fixed step of 1/60 s, so 60 frames are one second.
    void frames(int n) {
        for (int i = 0; i < n; ++i) phys.update();
    }
};

struct Recorder {
    std::vector<std::string> events;
    int pre = 0;
    // The listener captures this, so the recorder has to stay alive and in place while frames run.
    void attach(Physics& p) {
        p.addContactListener("rec", [this](const ContactEvent& e) {
            // These come again in step after step while a contact lasts, so they are counted; in
            // the list they would drown the began and ended entries.
            if (e.phase == ContactEvent::Phase::PreSolve) {
                ++pre;
                return;
            }
            events.push_back(std::string(contactPhaseName(e.phase)) + (e.isSensor ? " sensor" : " solid"));
        });
    }
};

}  // namespace

TEST(Physics, UnitsAreThirtyPointsPerMetreAndDegrees) {
    World w;
    auto falling = w.ball(100, 0);
    // Speed is raised before the position moves in each step, so the fall is 10/3600 × (1 + 2 +
    // ... + 60) = 5.083 m, which is 152.5 points, a little more than the exact 150.
    w.frames(60);
    // One second under 10 m/s² with the fixed 1/60 s step: about 5 m, 150 points.
    EXPECT_NEAR(falling->y, 152.5, 1.0);
    // After one second the speed is 10 m/s, and 10 × 30 gives 300 points per second.
    EXPECT_NEAR(falling->body()->linearVelocity().y, 300, 0.5);
    EXPECT_NEAR(falling->x, 100, 1e-3);

    World flat;
    flat.phys.setGravity(0, 0);
    EXPECT_EQ(flat.phys.gravity().y, 0);
    auto k = flat.box(0, 0, 20, 20, BodyType::Kinematic);
    // Without gravity or contacts the velocities alone decide the result: after 60 frames the box
    // is at (60, -30), turned by 90 degrees.
    k->body()->setLinearVelocity(60, -30);
    k->body()->setAngularVelocity(90);
    EXPECT_NEAR(k->body()->linearVelocity().x, 60, 1e-3);
    EXPECT_NEAR(k->body()->angularVelocity(), 90, 1e-3);
    auto still = flat.box(50, 50, 20, 20, BodyType::Static);
    still->body()->setLinearVelocity(60, 0);  // a static body does not move
    flat.frames(60);
    EXPECT_NEAR(k->x, 60, 0.01);
    EXPECT_NEAR(k->y, -30, 0.01);
    EXPECT_NEAR(k->rotation, 90, 0.01);  // clockwise, like the display tree
    EXPECT_EQ(still->x, 50);
}

TEST(Physics, MovingTheObjectTeleportsTheBodyKeepingItsVelocity) {
    World w;
    w.phys.setGravity(0, 0);
    auto b = w.ball(0, 0);
    b->body()->setLinearVelocity(30, 0);
    w.frames(10);
    // 30 points per second for 10/60 s.
    EXPECT_NEAR(b->x, 5, 0.01);
    // Writing the display fields is enough; the next update() notices the difference and moves the
    // body there before it steps.
    b->x = 200;
    b->y = 40;
    b->rotation = 45;
    w.frames(1);
    // The teleport comes before the step, so the kept velocity adds 30/60 = 0.5 points to the new
    // place.
    EXPECT_NEAR(b->x, 200.5, 0.01);
    EXPECT_NEAR(b->y, 40, 0.01);
    EXPECT_NEAR(b->body()->angle(), 45, 0.01);
    EXPECT_NEAR(b->body()->linearVelocity().x, 30, 1e-3);

    // A static wall moved by the game is where the game put it.
    auto wall = w.box(0, 0, 10, 100, BodyType::Static);
    wall->x = 260;
    auto probe = w.ball(230, 0);
    // Unhindered, the probe would cover 150 points in 30 frames and end at 380. The wall's left
    // face is at 255, so a ball of radius 10 has to stop near 245.
    probe->body()->setLinearVelocity(300, 0);
    w.frames(30);
    EXPECT_NEAR(wall->body()->position().x, 260, 1e-3);
    EXPECT_LT(probe->x, 250);  // stopped by the wall at its new place
}

TEST(Physics, RemovedObjectLosesItsBodyAtTheNextFrame) {
    World w;
    auto a = w.ball(0, 0);
    auto b = w.ball(50, 0);
    // Sharing the handle keeps it alive after its body is gone, so that isValid() can still be
    // asked.
    BodyPtr handle = a->body()->shared_from_this();
    EXPECT_EQ(w.phys.bodyCount(), 2u);
    // This takes the object out of its group while a still holds it, so being out of the tree is
    // enough to lose the body.
    a->removeSelf();
    w.phys.pause();  // even while held
    // A paused update() moves nothing but still clears away the bodies of removed objects.
    w.frames(1);
    EXPECT_EQ(w.phys.bodyCount(), 1u);
    EXPECT_FALSE(handle->isValid());
    EXPECT_EQ(a->body(), nullptr);
    handle->setLinearVelocity(10, 10);  // harmless on a dead handle
    handle->setActive(false);
    EXPECT_EQ(handle->linearVelocity().x, 0);
    // An object that is destroyed outright goes the same way.
    b.reset();
    // The group holds b as well, so dropping the test's own pointer does not destroy it yet.
    w.layer.reset();
    w.frames(1);
    EXPECT_EQ(w.phys.bodyCount(), 0u);
}

TEST(Physics, SensorReportsBeginAndEndAndLetsBodiesThrough) {
    World w;
    Recorder rec;
    rec.attach(w.phys);
    // The gate spans y 90 to 110, so a ball of radius 10 touches it while its centre is between 80
    // and 120. In 90 frames it falls about 341 points, well past the far side.
    auto gate = w.box(0, 100, 200, 20, BodyType::Static, true);
    auto b = w.ball(0, 0);
    w.frames(90);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"began sensor", "ended sensor"}));
    // Nothing is solved for a sensor, so no pre-solve report may come.
    EXPECT_EQ(rec.pre, 0);
    EXPECT_GT(b->y, 150);
    EXPECT_TRUE(gate->body()->isSensor());
    gate->body()->setSensor(false);
    EXPECT_FALSE(gate->body()->isSensor());
}

TEST(Physics, PreSolveRepeatsWhileASolidContactLasts) {
    World w;
    Recorder rec;
    std::vector<DisplayObject*> who;
    // The top edge is at y 90, exactly where the underside of a ball of radius 10 at y 80 is.
    auto floor = w.box(0, 100, 300, 20, BodyType::Static);
    auto b = w.ball(0, 80);  // resting on the floor from the start
    w.phys.addContactListener("who", [&](const ContactEvent& e) {
        if (e.phase == ContactEvent::Phase::Began) {
            who = {e.objectA, e.objectB};
            EXPECT_EQ(e.shapeA, 0);
        }
    });
    rec.attach(w.phys);
    w.frames(120);
    EXPECT_EQ(rec.events, std::vector<std::string>{"began solid"});
    // About one report per step is expected; the bound leaves a few of the 120 steps for the
    // contact to form.
    EXPECT_GE(rec.pre, 115);
    EXPECT_NEAR(b->y, 80, 1.0);
    // Fatal, because the two entries are indexed next.
    ASSERT_EQ(who.size(), 2u);
    // Which of the two bodies is reported as A is left open, so both orders pass.
    EXPECT_TRUE((who[0] == floor.get() && who[1] == b.get()) || (who[1] == floor.get() && who[0] == b.get()));
    // Switching the ball off ends the contact, and the pre-solve reports stop.
    b->body()->setActive(false);
    int preBefore = rec.pre;
    w.frames(10);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"began solid", "ended solid"}));
    EXPECT_EQ(rec.pre, preBefore);
}

// Listeners run while the world is stepping and cannot change its structure. The test covers the
// three outcomes: creating a body or joint is refused with a null result and a message, removal
// and setActive() wait for the end of the step, and a velocity is applied immediately.
TEST(Physics, ChangesInsideAReportAreQueuedOrRefusedNeverFatal) {
    World w;
    auto floor = w.box(0, 100, 300, 20, BodyType::Static);
    // The ball's underside is at 95 and the floor's top at 90; this overlap makes the contact
    // begin in the very first frame.
    auto b = w.ball(0, 85);
    auto other = w.ball(100, 0);
    auto spare = newCircle(w.layer.get(), 0, 0, 5);
    BodyPtr otherBody = other->body()->shared_from_this();
    bool fired = false;
    BodyPtr madeInside;
    TouchJointPtr jointInside;
    bool activeSeenInside = false;
    w.phys.addContactListener("t", [&](const ContactEvent& e) {
        if (e.phase != ContactEvent::Phase::Began || fired) return;
        fired = true;
        EXPECT_TRUE(w.phys.isLocked());
        madeInside = w.phys.addBody(*spare, BodyDef{});
        jointInside = w.phys.newTouchJoint(b->body(), 0, 0);
        w.phys.removeBody(otherBody.get());
        b->body()->setActive(false);
        b->body()->setFixedRotation(true);
        b->body()->setLinearVelocity(0, -30);  // applies at once
        activeSeenInside = b->body()->isActive();
        EXPECT_NEAR(b->body()->linearVelocity().y, -30, 1e-3);
    });
    w.frames(1);
    // Fatal, since the checks below mean nothing if no report came.
    ASSERT_TRUE(fired);
    EXPECT_FALSE(madeInside);
    EXPECT_FALSE(jointInside);
    EXPECT_TRUE(w.console.contains("while the world is stepping"));
    EXPECT_TRUE(activeSeenInside);  // queued: still active until the step is over
    EXPECT_FALSE(otherBody->isValid());
    EXPECT_FALSE(b->body()->isActive());
    EXPECT_TRUE(b->body()->isFixedRotation());
    // Floor and b are left: other was removed from the queue and spare was refused.
    EXPECT_EQ(w.phys.bodyCount(), 2u);
    EXPECT_FALSE(w.phys.isLocked());

    // stop() asked for inside a report empties the world after the step.
    World s;
    s.box(0, 100, 300, 20, BodyType::Static);
    auto c = s.ball(0, 85);
    // No phase is filtered out, so stop() may be asked for more than once within the step.
    s.phys.addContactListener("stop", [&](const ContactEvent&) { s.phys.stop(); });
    s.frames(1);
    EXPECT_EQ(s.phys.bodyCount(), 0u);
    EXPECT_FALSE(s.phys.isRunning());
    EXPECT_EQ(c->body(), nullptr);
}

TEST(Physics, TouchJointPullsTowardsItsTarget) {
    World w;
    w.phys.setGravity(0, 0);
    auto b = w.ball(0, 0);
    // The force limit of 1000 is read back below. No frequency is passed, so the 5 is the default.
    auto j = w.phys.newTouchJoint(b->body(), 0, 0, 1000, 0.7f);
    ASSERT_TRUE(j);
    EXPECT_FLOAT_EQ(j->frequency(), 5);
    EXPECT_FLOAT_EQ(j->maxForce(), 1000);
    // Two seconds of setting the target anew in each frame, as a dragging finger would.
    for (int i = 0; i < 120; ++i) {
        j->setTarget(100, 50);
        w.frames(1);
    }
    EXPECT_NEAR(b->x, 100, 3);
    EXPECT_NEAR(b->y, 50, 3);
    EXPECT_NEAR(j->target().x, 100, 1e-3);
    // A ratio far above 1 is kept as given, not clamped.
    j->setDampingRatio(50);
    EXPECT_FLOAT_EQ(j->dampingRatio(), 50);

    // A weak joint barely moves a body: the force limit holds.
    auto heavy = w.ball(0, 200, 30);
    // Same kind of pull with a limit of 0.01 instead of 1000, on a ball with nine times the area
    // of the first. The target is 300 points away, yet one second may move it less than 5.
    auto weak = w.phys.newTouchJoint(heavy->body(), 0, 200, 0.01f, 1);
    for (int i = 0; i < 60; ++i) {
        weak->setTarget(300, 200);
        w.frames(1);
    }
    EXPECT_LT(heavy->x, 5);

    EXPECT_EQ(w.phys.jointCount(), 2u);
    w.phys.removeJoint(j.get());
    EXPECT_FALSE(j->isValid());
    // A joint whose body goes, goes with it.
    w.phys.removeBody(heavy->body());
    EXPECT_FALSE(weak->isValid());
    weak->setTarget(1, 1);
    // One joint was removed directly and the other went with its body.
    EXPECT_EQ(w.phys.jointCount(), 0u);
    // Only a dynamic body can be pulled.
    auto wall = w.box(0, 0, 10, 10, BodyType::Static);
    EXPECT_FALSE(w.phys.newTouchJoint(wall->body(), 0, 0));
}

TEST(Physics, StopEmptiesTheWorldAndKeepsGravity) {
    World w;
    w.phys.setGravity(3, 4);
    auto b = w.ball(0, 0);
    auto j = w.phys.newTouchJoint(b->body(), 0, 0);
    BodyPtr h = b->body()->shared_from_this();
    w.phys.stop();
    EXPECT_FALSE(w.phys.isRunning());
    EXPECT_FALSE(h->isValid());
    EXPECT_FALSE(j->isValid());
    EXPECT_EQ(b->body(), nullptr);
    EXPECT_EQ(w.phys.gravity().x, 3);
    w.phys.start();
    // The gravity of (3, 4) was set before stop(), so drifting to the right shows that it still
    // acts after the restart.
    auto again = w.ball(0, 0);
    w.frames(10);
    EXPECT_GT(again->x, 0);
    w.phys.pause();
    // Compared exactly below, since a paused frame may not change the position at all.
    float y = again->y;
    w.frames(10);
    EXPECT_EQ(again->y, y);
}

TEST(Physics, BadShapesAreRefusedWithTheObjectNamed) {
    struct Case {
        // Text the console message has to contain, so that each shape is refused for its own fault
        // and not for another.
        const char* what;
        ShapeDef shape;
    };
    ShapeDef twoPoints{ShapeDef::Type::Polygon};
    twoPoints.points = {{0, 0}, {10, 0}};
    ShapeDef concave{ShapeDef::Type::Polygon};
    // The point (5, 5) lies inside the triangle of the other three, which makes a dent. Four
    // points are an allowed number, so convexity alone is at fault.
    concave.points = {{0, 0}, {20, 0}, {5, 5}, {0, 20}};
    ShapeDef noRadius{ShapeDef::Type::Circle};
    ShapeDef shortChain{ShapeDef::Type::Chain};
    shortChain.points = {{0, 0}};
    ShapeDef flatBox{ShapeDef::Type::Box};
    flatBox.width = 10;
    ShapeDef badDensity{ShapeDef::Type::Circle};
    badDensity.radius = 3;
    // The radius is valid, leaving the density as the one reason to refuse.
    badDensity.material.density = -1;
    for (const Case& c : {Case{"3 to 8 points", twoPoints}, Case{"convex", concave}, Case{"radius", noRadius},
                          Case{"2 or more points", shortChain}, Case{"width and a height", flatBox},
                          Case{"density", badDensity}}) {
        // A fresh world for each case, so the last console line belongs to this case.
        World w;
        auto o = newCircle(w.layer.get(), 0, 0, 5);
        o->name = "Crate_7";
        BodyDef d;
        d.shapes = {c.shape};
        EXPECT_FALSE(w.phys.addBody(*o, d)) << c.what;
        ASSERT_FALSE(w.console.lines().empty()) << c.what;
        EXPECT_NE(w.console.lines().back().find("'Crate_7'"), std::string::npos) << c.what;
        EXPECT_NE(w.console.lines().back().find(c.what), std::string::npos) << w.console.lines().back();
        // A refusal leaves nothing half made, neither in the world nor on the object.
        EXPECT_EQ(w.phys.bodyCount(), 0u);
        EXPECT_EQ(o->body(), nullptr);
    }
    // A second body on one object is refused too.
    World w;
    auto o = w.ball(0, 0);
    EXPECT_FALSE(w.phys.addBody(*o, BodyDef{}));
}

TEST(Physics, SameSceneTwiceGivesTheSameStateHash) {
    auto run = [] {
        World w;
        auto floor = newRect(w.layer.get(), 0, 0, 1, 1);
        BodyDef fd;
        fd.type = BodyType::Static;
        ShapeDef chain{ShapeDef::Type::Chain};
        // A valley with its lowest point at (0, 160): the bodies slide together and collide, which
        // gives differences in contact order a chance to show.
        chain.points = {{-150, 100}, {0, 160}, {150, 100}};
        fd.shapes = {chain};
        w.phys.addBody(*floor, fd);
        std::vector<ObjectPtr> keep;
        for (int i = 0; i < 12; ++i) {
            // Twelve bodies from x -60 to 61 in four heights, odd ones balls and even ones boxes,
            // turned 15 degrees further per index.
            float x = -60.0f + 11.0f * static_cast<float>(i);
            float y = -20.0f * static_cast<float>(i % 4);
            if (i % 2) keep.push_back(w.ball(x, y, 6));
            else {
                auto r = w.box(x, y, 12, 8, BodyType::Dynamic);
                // Set after the body was made, so the turn reaches it in the first frame, as a
                // teleport.
                r->rotation = 15.0f * static_cast<float>(i);
                keep.push_back(r);
            }
        }
        uint64_t start = w.phys.stateHash();
        w.frames(300);
        // Guards the comparison below: a hash that ignored the bodies' motion would pass it too.
        EXPECT_NE(w.phys.stateHash(), start);
        return w.phys.stateHash();
    };
    uint64_t a = run();
    uint64_t b = run();
    EXPECT_EQ(a, b);
}
