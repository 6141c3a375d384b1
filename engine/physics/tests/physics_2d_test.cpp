// 2D physics behind the component wrapper: contact delivery and its lifetime rules, kinematic and
// transform-driven bodies, transform sync and fixed-step determinism. The world is stepped by hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_listener_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/testing/test_world.h"

using namespace engine;

namespace {

// Writes each contact callback as one line of text, "listener what other", into a vector shared by
// all recorders of a test, so one list shows both who heard what and in which order. Note() uses
// events unchecked, so it must be set before the first contact; Listen() does that.
struct Recorder : Component, ContactListener2D {
    std::vector<std::string>* events = nullptr;
    std::function<void(Collider2D&)> onEnter; // runs on trigger and collision enter

    // The first name is the object this recorder sits on, the last one the object of the touching
    // collider, which may be a child of the body's object.
    void Note(const char* what, Collider2D& other) {
        events->push_back(GetSceneObject().Name() + " " + what + " " + other.GetSceneObject().Name());
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        // Noted before the handler runs, because the handler may destroy either object and both
        // names are read here.
        Note("trigger+", other);
        if (onEnter)
            onEnter(other);
    }
    void OnTriggerExit2D(Collider2D& other) override { Note("trigger-", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Note("collision+", *c.collider);
        if (onEnter)
            onEnter(*c.collider);
    }
    void OnCollisionExit2D(const Collision2D& c) override { Note("collision-", *c.collider); }
};

class Physics2DTest : public ::testing::Test {
protected:
    test::TestWorld world;
    std::vector<std::string> events;

    // No gravity, so a body moves only by the velocity or transform a test gives it and positions
    // can be worked out by hand.
    void SetUp() override { world.GetService<PhysicsWorld2D>().SetGravity({0.f, 0.f}); }

    SceneObject& Object(const std::string& name, glm::vec2 pos) {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition({pos.x, pos.y, 0.f});
        return o;
    }
    Recorder& Listen(SceneObject& o) {
        auto& r = o.AddComponent<Recorder>();
        r.events = &events;
        return r;
    }
    // A sensor circle on its own static body.
    SceneObject& Sensor(const std::string& name, glm::vec2 pos, float radius = 1.f) {
        SceneObject& o = Object(name, pos);
        o.AddComponent<CircleCollider2D>(CircleCollider2D::Def{.radius = radius, .isTrigger = true});
        Listen(o);
        return o;
    }
    // Dynamic and solid unless told otherwise. The radius of 0.25 is what the distances in the
    // tests below count with.
    SceneObject& Ball(const std::string& name, glm::vec2 pos, Rigidbody2D::Def def = {}, bool trigger = false) {
        SceneObject& o = Object(name, pos);
        o.AddComponent<Rigidbody2D>(def);
        o.AddComponent<CircleCollider2D>(CircleCollider2D::Def{.radius = 0.25f, .isTrigger = trigger});
        Listen(o);
        return o;
    }
    // Compares whole lines, so "zone trigger+ ball" and "ball trigger+ zone" are counted apart.
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

// Runs one story for four ways of taking the ball out of contact: fly in, rest inside, switch off,
// switch on again. Each way must give one exit and then a fresh enter.
TEST_F(Physics2DTest, SensorReportsEnterOnceAndExitWhenTheBodyIsSwitchedOff) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&ball)> switchOff, switchOn;
        // False when the ball's whole object goes inactive: its recorder goes with it, so only the
        // zone hears the exit.
        bool ballHearsExit;
    };
    // In the last case the ball's collider stays where it is, but then both colliders are on
    // static bodies, and such a pair does not count as touching.
    const std::vector<Case> cases = {
        {"simulated off", [](SceneObject& b) { b.GetComponent<Rigidbody2D>()->SetSimulated(false); },
         [](SceneObject& b) { b.GetComponent<Rigidbody2D>()->SetSimulated(true); }, true},
        {"object inactive", [](SceneObject& b) { b.SetActive(false); }, [](SceneObject& b) { b.SetActive(true); },
         false},
        {"collider disabled", [](SceneObject& b) { b.GetComponent<Collider2D>()->SetEnabled(false); },
         [](SceneObject& b) { b.GetComponent<Collider2D>()->SetEnabled(true); }, true},
        {"rigidbody disabled (collider falls back to a static body)",
         [](SceneObject& b) { b.GetComponent<Rigidbody2D>()->SetEnabled(false); },
         [](SceneObject& b) { b.GetComponent<Rigidbody2D>()->SetEnabled(true); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        SceneObject& zone = Sensor("zone", {0, 0});
        SceneObject& ball = Ball("ball", {-3, 0}, {.velocity = {6.f, 0.f}});
        // The circles touch when their centres are 1.25 apart. From x = -3 at 6 units per second
        // that takes 1.75 units, or 17.5 frames of 1/60 s; after 20 frames the ball is at -1.
        world.Frames(20); // 2 units in: inside by now
        EXPECT_EQ(Count("zone trigger+ ball"), 1);
        EXPECT_EQ(Count("ball trigger+ zone"), 1);
        // Stopped at x = -1, still overlapping, so the later exit can come only from the switch
        // and the later enter only from switching back.
        ball.GetComponent<Rigidbody2D>()->SetVelocity({0.f, 0.f});
        world.Frames(10);
        EXPECT_EQ(events.size(), 2u) << "staying inside reports nothing more";

        c.switchOff(ball);
        // The exit is delivered with the next step, not from inside the switching call.
        world.StepFrame();
        EXPECT_EQ(Count("zone trigger- ball"), 1);
        EXPECT_EQ(Count("ball trigger- zone"), c.ballHearsExit ? 1 : 0);
        world.Frames(5);
        EXPECT_EQ(Count("zone trigger- ball"), 1);

        c.switchOn(ball);
        world.StepFrame();
        // The count runs from the start of the case: one enter from flying in, one from switching
        // on.
        EXPECT_EQ(Count("zone trigger+ ball"), 2) << "back inside: a new enter";
        Destroy(zone);
        Destroy(ball);
        world.StepFrame();
    }
    // Every way of switching off and on must have given back its bodies, including the static one
    // made for a collider without a rigidbody.
    EXPECT_EQ(world.GetService<PhysicsWorld2D>().BodyCount(), 0);
}

// Contacts are judged from one step to the next, so an exit and an enter that cancel out between
// two steps must not reach the listeners. The two events are the first enter, heard on both sides.
TEST_F(Physics2DTest, SwitchingOffAndOnBetweenStepsReportsNothing) {
    Sensor("zone", {0, 0});
    SceneObject& ball = Ball("ball", {0, 0});
    world.StepFrame();
    ASSERT_EQ(Count("zone trigger+ ball"), 1);
    auto* rb = ball.GetComponent<Rigidbody2D>();
    rb->SetSimulated(false);
    rb->SetSimulated(true);
    ball.GetComponent<Collider2D>()->SetIsTrigger(true); // rebuilt fixture, same pair kind (the zone is a sensor)
    world.Frames(3);
    EXPECT_EQ(events.size(), 2u) << "the pair never stopped touching from one step to the next";
}

TEST_F(Physics2DTest, HandlerMayDestroyTheOtherObjectDuringDelivery) {
    SceneObject& base = Sensor("base", {0, 0});
    SceneObject& rocket = Ball("rocket", {0, 0});
    // Taken while the rocket lives. After the step the reference may dangle, but the handle can
    // still be tested and turns false.
    Handle<SceneObject> rocketH = rocket.GetHandle();
    base.GetComponent<Recorder>()->onEnter = [](Collider2D& other) { Destroy(other.GetSceneObject()); };
    world.StepFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"base trigger+ rocket"}))
        << "the base was enabled first and hears first; the rocket's own enter is dropped once it is destroyed";
    EXPECT_FALSE(rocketH);
    world.Frames(3);
    EXPECT_EQ(events.size(), 1u) << "no exit for a destroyed object";
}

// The ball's line is there because Note() runs before the handler destroys the ball. The zone gets
// no exit for it in the two frames that follow, so the total stays at 2.
TEST_F(Physics2DTest, HandlerMayDestroyItsOwnObjectDuringDelivery) {
    Sensor("zone", {0, 0});
    SceneObject& ball = Ball("ball", {0, 0});
    ball.GetComponent<Recorder>()->onEnter = [&ball](Collider2D&) { Destroy(ball); };
    world.Frames(3);
    EXPECT_EQ(Count("zone trigger+ ball"), 1);
    EXPECT_EQ(Count("ball trigger+ zone"), 1);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(Physics2DTest, PendingContactsOfADestroyedObjectAreDropped) {
    // Both balls start inside the zone, so both enters come from the same step; the first one's handler
    // destroys the second ball before its enter is delivered.
    SceneObject& zone = Sensor("zone", {0, 0}, 2.f);
    // The balls are 1 apart and their radii add up to 0.5, so they never touch each other and only
    // contacts with the zone are recorded.
    SceneObject& a = Ball("a", {-0.5f, 0});
    SceneObject& b = Ball("b", {0.5f, 0});
    Handle<SceneObject> aH = a.GetHandle(), bH = b.GetHandle();
    zone.GetComponent<Recorder>()->onEnter = [&](Collider2D& other) {
        // Picks whichever ball was not reported, so the test does not depend on which of the two
        // enters comes first. The handles give null for a ball that is already gone.
        SceneObject* victim = &other.GetSceneObject() == aH.Get() ? bH.Get() : aH.Get();
        if (victim)
            Destroy(*victim);
    };
    world.StepFrame();
    ASSERT_EQ(events.size(), 2u);
    // Takes the name after the last space: "zone trigger+ a" gives "a".
    const std::string survivor = events[0].substr(events[0].rfind(' ') + 1);
    EXPECT_EQ(events, (std::vector<std::string>{"zone trigger+ " + survivor, survivor + " trigger+ zone"}))
        << "the zone was enabled first, so it hears first; nothing about the destroyed ball";

    // An exit buffered by switching a body off, then its object destroyed before the next step: dropped.
    SceneObject& s = survivor == "a" ? a : b;
    s.GetComponent<Rigidbody2D>()->SetSimulated(false);
    Destroy(s);
    world.Frames(2);
    EXPECT_EQ(events.size(), 2u);
}

// Box2D by itself makes no contact between two bodies when neither is dynamic, so these pairs
// depend on what PhysicsWorld2D adds. The solid cases also show that a reported collision does not
// move either body.
TEST_F(Physics2DTest, KinematicBodiesMovedByTransformReportContactsWithStaticAndKinematicBodies) {
    struct Case {
        const char* name;
        bool moverTrigger;
        bool targetHasBody; // kinematic rigidbody on the target; otherwise a plain static collider
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"sensor against static", true, false, "mover trigger+ target"},
        {"solid against static", false, false, "mover collision+ target"},
        {"solid against kinematic", false, true, "mover collision+ target"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        SceneObject& target = Object("target", {0, 0});
        if (c.targetHasBody)
            target.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.bodyType = RigidbodyType2D::Kinematic});
        target.AddComponent<BoxCollider2D>(BoxCollider2D::Def{.size = {1.f, 1.f}});
        Listen(target);
        SceneObject& mover = Ball("mover", {-3, 0}, {.bodyType = RigidbodyType2D::Kinematic}, c.moverTrigger);
        // Steps of 0.1 from -3 to 2.9. The mover's radius and half the box add up to 0.75, so
        // contact lasts from about x = -0.7 (i = 23) until about 0.8 (i = 38). A step is far
        // shorter than the box, so the contact cannot be skipped.
        for (int i = 0; i < 60; ++i) { // game code drives it straight through the target
            mover.GetTransform().SetPosition({-3.f + 0.1f * static_cast<float>(i), 0.f, 0.f});
            world.StepFrame();
        }
        EXPECT_EQ(Count(c.expected), 1);
        EXPECT_FLOAT_EQ(mover.GetTransform().Position().x, -3.f + 0.1f * 59) << "never pushed back";
        EXPECT_FLOAT_EQ(target.GetTransform().Position().x, 0.f);
        // Exactly four also rules out repeated enters during the frames of overlap.
        EXPECT_EQ(events.size(), 4u) << "enter and exit, on both sides";
        Destroy(target);
        Destroy(mover);
        world.StepFrame();
    }
}

// Two colliders on one body make two separate pairs with the rocket, one a trigger and one a
// collision, and each must be reported once to each side.
TEST_F(Physics2DTest, EachColliderPairIsDeliveredOnceInTheOrderItBegins) {
    // A base with a wide sensor and a small solid core, hit by a rocket whose transform game code drives.
    SceneObject& base = Object("base", {0, 0});
    base.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.bodyType = RigidbodyType2D::Kinematic});
    base.AddComponent<CircleCollider2D>(CircleCollider2D::Def{.radius = 1.5f, .isTrigger = true});
    base.CreateChild("core").AddComponent<BoxCollider2D>(BoxCollider2D::Def{.size = {1.f, 1.f}});
    Listen(base);
    SceneObject& rocket = Ball("rocket", {0, 4}, {.bodyType = RigidbodyType2D::Kinematic});
    // With radius 0.25 the rocket meets the sensor at y = 1.75 (i = 23 puts it at 1.7) and the
    // core at about 0.75 (i = 33 puts it at 0.7). It ends at y = 0, inside both, so no exits are
    // expected.
    for (int i = 1; i <= 40; ++i) {
        rocket.GetTransform().SetPosition({0.f, 4.f - 0.1f * static_cast<float>(i), 0.f});
        world.StepFrame();
    }
    EXPECT_EQ(Count("base trigger+ rocket"), 1);
    EXPECT_EQ(Count("base collision+ rocket"), 1) << "heard on the rigidbody's object, from its child's collider";
    EXPECT_EQ(Count("rocket trigger+ base"), 1);
    // The rocket is told the object of the collider it hit, so here it sees the child "core" and
    // not the base that carries the body.
    EXPECT_EQ(Count("rocket collision+ core"), 1);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], "base trigger+ rocket") << "the wide sensor is reached first";
}

TEST_F(Physics2DTest, KinematicVelocityPushesDynamicBodiesAndIsNotPushed) {
    SceneObject& paddle = Object("paddle", {-2, 0});
    paddle.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.bodyType = RigidbodyType2D::Kinematic, .velocity = {3, 0}});
    paddle.AddComponent<BoxCollider2D>(BoxCollider2D::Def{.size = {0.5f, 2.f}});
    SceneObject& ball = Ball("ball", {0, 0});
    // In one second the paddle goes from -2 to 1. Its front face is 0.25 ahead and reaches the
    // ball at x = -0.25 after half a second; at the end the face is at 1.25, so a ball of radius
    // 0.25 in front of it is near 1.5 or beyond.
    world.Frames(60);
    EXPECT_NEAR(paddle.GetTransform().Position().x, 1.f, 1e-4f) << "exactly where its velocity takes it";
    EXPECT_GT(ball.GetTransform().Position().x, 1.2f) << "the ball was shoved ahead of the paddle";
}

// The child's position comes from its parent while it is off and from its own body once it is on.
TEST_F(Physics2DTest, BodiesFollowTheirTransformAndWriteBackWhenDynamic) {
    // A rocket riding on a moving mount, unsimulated, then simulated: it starts from where the mount took it.
    SceneObject& mount = Object("mount", {0, 0});
    SceneObject& rocket = mount.CreateChild("rocket");
    rocket.GetTransform().SetLocalPosition({0.f, 1.f, 5.f});
    auto& rb = rocket.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.simulated = false, .velocity = {0, 2}});
    rocket.AddComponent<CircleCollider2D>();
    SceneObject& wall = Sensor("wall", {4, 1});
    (void)wall;
    // The velocity of 2 is already set, but must not move the rocket while it is unsimulated.
    world.Frames(5);
    // The rocket's local offset (0, 1, 5) puts it at (4, 1, 5), on the wall's centre in the plane.
    mount.GetTransform().SetPosition({4.f, 0.f, 0.f}); // now the rocket overlaps the wall, but is off
    world.Frames(5);
    EXPECT_TRUE(events.empty());
    rb.SetSimulated(true);
    world.StepFrame();
    EXPECT_EQ(Count("wall trigger+ rocket"), 1);
    // With the step above that makes 30 frames, 0.5 s, so y goes from 1 to 2. Time spent
    // unsimulated adds nothing.
    world.Frames(29); // half a second at 2 units per second, measured from the mount's placement
    const glm::vec3 p = rocket.GetTransform().Position();
    EXPECT_NEAR(p.x, 4.f, 1e-4f);
    EXPECT_NEAR(p.y, 2.f, 1e-3f);
    EXPECT_FLOAT_EQ(p.z, 5.f) << "depth is left alone";
}

TEST_F(Physics2DTest, SpinningBodyTurnsItsObjectAboutZ) {
    SceneObject& wheel = Object("wheel", {0, 0});
    // Damping is set to 0 because the default of 0.05 would slow the wheel to about 87.8 degrees
    // in one second, outside the tolerance of 0.5.
    wheel.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.angularVelocity = 90.f, .angularDamping = 0.f});
    wheel.AddComponent<CircleCollider2D>();
    world.Frames(60);
    EXPECT_NEAR(wheel.GetTransform().EulerAngles().z, 90.f, 0.5f);
}

TEST_F(Physics2DTest, ChildCollidersRideOnTheRigidbodyAddedAfterThem) {
    SceneObject& car = Object("car", {0, 0});
    SceneObject& bumper = car.CreateChild("bumper");
    bumper.GetTransform().SetLocalPosition({1.f, 0.f, 0.f});
    bumper.AddComponent<BoxCollider2D>(BoxCollider2D::Def{.size = {0.2f, 0.2f}});
    // The bumper's collider came first and got a static body; adding the rigidbody to its parent
    // moves it over at once, before any step.
    auto& rb = car.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.velocity = {1.f, 0.f}});
    EXPECT_EQ(bumper.GetComponent<Collider2D>()->AttachedRigidbody(), &rb);
    EXPECT_EQ(world.GetService<PhysicsWorld2D>().BodyCount(), 1) << "the bumper's own static body is gone";
    world.Frames(60);
    EXPECT_NEAR(bumper.GetTransform().Position().x, 2.f, 1e-3f);
    // After one second at 1 unit per second the bumper covers x from 1.9 to 2.1, so its old place
    // at 1 must be empty.
    EXPECT_EQ(Physics2D::OverlapPoint({2.f, 0.f}), bumper.GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({1.f, 0.f}), nullptr);

    Destroy(rb); // the bumper stays, on a static body of its own
    // Checked without a step in between: the collider is detached as soon as the rigidbody is
    // destroyed.
    EXPECT_EQ(bumper.GetComponent<Collider2D>()->AttachedRigidbody(), nullptr);
    world.Frames(10);
    EXPECT_NEAR(bumper.GetTransform().Position().x, 2.f, 1e-3f);
    EXPECT_EQ(world.GetService<PhysicsWorld2D>().BodyCount(), 1);
}

TEST_F(Physics2DTest, MirroredObjectMirrorsItsShapes) {
    SceneObject& truck = Object("truck", {0, 0});
    truck.AddComponent<BoxCollider2D>(BoxCollider2D::Def{.size = {1.f, 1.f}, .offset = {2.f, 0.f}});
    world.StepFrame();
    EXPECT_NE(Physics2D::OverlapPoint({2.f, 0.f}), nullptr);
    // Half a turn about Y negates x, which in the plane is a mirror image and not a rotation.
    truck.GetTransform().SetLocalEulerAngles({0.f, 180.f, 0.f}); // facing the other way
    truck.GetTransform().SetLocalScale({2.f, 2.f, 1.f});
    world.StepFrame();
    EXPECT_EQ(Physics2D::OverlapPoint({2.f, 0.f}), nullptr);
    // The offset 2 becomes -4 and the half size 0.5 becomes 1. The point's y of 0.8 lies only
    // within the doubled box, so size is tested as well as offset.
    EXPECT_NE(Physics2D::OverlapPoint({-4.f, 0.8f}), nullptr) << "offset and size doubled, x mirrored";
}

TEST_F(Physics2DTest, RaycastFindsTheNearestColliderAndCanSkipTriggers) {
    Sensor("near", {2, 0}, 0.5f);
    SceneObject& far = Object("far", {5, 0});
    far.AddComponent<BoxCollider2D>();
    world.StepFrame();
    auto hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetSceneObject().Name(), "near");
    // The circle at x = 2 with radius 0.5 begins at 1.5.
    EXPECT_NEAR(hit->distance, 1.5f, 1e-4f);
    // The last argument leaves out the sensor, so the ray goes on to the box, whose near face is
    // at 4.5. The direction need not have unit length.
    hit = Physics2D::Raycast({0, 0}, {2, 0}, 100.f, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetSceneObject().Name(), "far");
    EXPECT_NEAR(hit->point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.f, 1e-4f);
    // A reach of 1 ends before the sensor at 1.5, and a direction of zero length gives no hit.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.f));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
}

// A small pile of bodies under gravity; returns the final positions.
std::vector<glm::vec3> RunPile(float frameDt, int frames) {
    // Each run has a world of its own, so no state can pass from one run to the next.
    test::TestWorld w;
    w.GetService<PhysicsWorld2D>().SetGravity({0.f, -9.81f});
    SceneObject& floor = w.CreateObject("floor");
    floor.AddComponent<BoxCollider2D>(BoxCollider2D::Def{.size = {20.f, 1.f}});
    std::vector<SceneObject*> bodies;
    for (int i = 0; i < 6; ++i) {
        SceneObject& o = w.CreateObject(std::string("b").append(std::to_string(i)));
        // Three columns 0.3 apart, each body 0.6 higher than the last: b0 starts at (0, 1) and b5
        // at (0.6, 4). The columns are narrower than the bodies, so they knock into each other as
        // they fall.
        o.GetTransform().SetPosition({0.3f * static_cast<float>(i % 3), 1.f + 0.6f * static_cast<float>(i), 0.f});
        o.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.velocity = {static_cast<float>(i) - 2.f, 0.f}});
        if (i % 2) {
            o.AddComponent<BoxCollider2D>(BoxCollider2D::Def{.size = {0.5f, 0.5f}});
        } else {
            o.AddComponent<CircleCollider2D>(CircleCollider2D::Def{.radius = 0.3f});
        }
        bodies.push_back(&o);
    }
    for (int i = 0; i < frames; ++i)
        w.Step(frameDt);
    std::vector<glm::vec3> out;
    for (SceneObject* o : bodies)
        out.push_back(o->GetTransform().Position());
    return out;
}

// Both frame rates cover 2 seconds and 120 fixed steps. Positions are compared exactly, not within
// a tolerance, since a small difference in a pile of contacts would grow with time.
TEST(Physics2DStep, SameInputsGiveTheSamePositionsAndFrameRateDoesNotChangeTheSimulation) {
    const auto a = RunPile(1.f / 60.f, 120);
    const auto b = RunPile(1.f / 60.f, 120);
    const auto c = RunPile(1.f / 30.f, 60); // two fixed steps per frame
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i], b[i]) << "body " << i;
        EXPECT_EQ(a[i], c[i]) << "body " << i;
    }
    // b0 starts at y = 1; resting on the floor, whose top is at 0.5, its centre would be at 0.8.
    EXPECT_LT(a[0].y, 1.f) << "gravity did act";
}

TEST(Physics2DStep, FixedStepsAccumulateAndPauseWithTheGameClock) {
    test::TestWorld w;
    auto& physics = w.GetService<PhysicsWorld2D>();
    // 0.01 s is less than a fixed step of 1/60 s, so it is only saved up. The second call makes
    // 0.02 s, enough for one step, with about 0.0033 s left over.
    w.Step(0.01f);
    EXPECT_EQ(physics.StepCount(), 0);
    w.Step(0.01f);
    EXPECT_EQ(physics.StepCount(), 1);
    w.Frames(60);
    EXPECT_EQ(physics.StepCount(), 61);
    // At time scale 0 frames still run but add no game time, so no steps are owed when the clock
    // starts again.
    w.GetTime().SetTimeScale(0.f);
    w.Frames(10);
    EXPECT_EQ(physics.StepCount(), 61);
    w.GetTime().SetTimeScale(1.f);
    // Ten seconds would be 600 steps; only 5 are run, taking the count from 61 to 66. The next
    // ordinary frame adds a single step, which shows that the rest is not caught up later.
    w.Step(10.f); // a stall: capped, the backlog is dropped
    EXPECT_EQ(physics.StepCount(), 66);
    w.StepFrame();
    EXPECT_EQ(physics.StepCount(), 67);
}

} // namespace
