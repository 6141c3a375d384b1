// ParticleSystem: bursts and rate, cycles and the end of a non-looping system, stop actions, its own random
// stream, collision reports against 3D colliders, and drawing through a camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/fx/particle_system.h"
#include "engine/physics/collider_3d.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/scene/testing/test_world.h"

using namespace engine;

namespace {

// The test framework builds a new fixture for each test, so each starts with its own empty world
// and nothing carries over from the test before.
class ParticleTest : public ::testing::Test {
protected:
    test::TestWorld world;

    // Sets the rate to zero, so that the particles a test counts come from the bursts, rate or
    // Emit calls it adds itself. The component is already attached when it is returned, and the
    // tests finish setting it up before the first step, which is when the burst at time 0 fires.
    // The world owns the component, so the reference is good until the object is destroyed.
    ParticleSystem& Emitter(const std::string& name = "fx") {
        auto& ps = world.CreateObject(name).AddComponent<ParticleSystem>();
        ps.rateOverTime = 0.f;
        return ps;
    }
    // A burst of still particles of size 1 at the next step, seen by an orthographic camera of size 5.
    ParticleSystem& StillBurstBeforeACamera(int count) {
        SceneObject& cam = world.CreateObject("Main Camera");
        cam.GetTransform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>();
        ParticleSystem& ps = Emitter();
        ps.bursts = {{.time = 0.f, .count = count}};
        ps.startSpeed = 0.f;
        ps.startSize = 1.f;
        return ps;
    }
};

// Sits on the object that has the collider, not on the emitter. It keeps a copy of the emitter's
// name, so the text can still be read whatever happens to the emitter later.
struct HitCounter : Component, ParticleCollisionListener {
    int hits = 0;
    std::string lastSource;
    void OnParticleCollision(ParticleSystem& source) override {
        ++hits;
        lastSource = source.GetSceneObject().Name();
    }
};

TEST_F(ParticleTest, BurstDiesAfterItsLifetime) {
    ParticleSystem& ps = Emitter();
    ps.duration = 5.f;
    ps.startLifetime = 1.f;
    ps.bursts = {{.time = 0.f, .count = 20}};
    world.StepFrame();
    EXPECT_EQ(ps.ParticleCount(), 20);
    // The burst is born on the first step with age 0, so 59 more steps of 1/60 s make it 59/60 s
    // old. The next step brings its age to the full lifetime of 1 s, and a particle that has
    // reached its lifetime is gone in that same step.
    world.Frames(59);
    EXPECT_EQ(ps.ParticleCount(), 20) << "59/60 s old";
    world.StepFrame();
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(ps.IsAlive()) << "still within its 5 s duration";
}

TEST_F(ParticleTest, NonLoopingSystemEndsAfterItsDurationAndItsLastParticle) {
    ParticleSystem& ps = Emitter("explosion");
    ps.duration = 1.f;
    ps.rateOverTime = 30.f;
    ps.startLifetime = 0.5f;
    ps.stopAction = ParticleStopAction::Destroy;
    int stopped = 0;
    ps.onStopped = [&] { ++stopped; };
    // A handle turns false when its object is destroyed. The stop action destroys the object that
    // owns ps, so from then on the handle, not ps, has to answer whether it still exists.
    Handle<SceneObject> object = ps.GetSceneObject().GetHandle();
    world.Frames(30);
    EXPECT_TRUE(ps.IsPlaying());
    world.Frames(30);
    EXPECT_FALSE(ps.IsPlaying()) << "one second of emission";
    EXPECT_TRUE(ps.IsAlive()) << "the last particles still fly";
    EXPECT_GT(ps.ParticleCount(), 0);
    // At 30 particles a second one is born every second frame, so the last appears close to frame
    // 60 and lives 30 frames, to about frame 90. Frame 85 is therefore still before the end and
    // frame 91 is past it, which leaves a few frames of slack on both sides.
    world.Frames(25);
    EXPECT_TRUE(object) << "the last particle, born near the end of the second, lives half a second";
    EXPECT_EQ(stopped, 0);
    world.Frames(6);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(object) << "its stop action removed the object";
}

TEST_F(ParticleTest, RateAndBurstsRepeatEveryCycleOfALoopingSystemUntilStopped) {
    ParticleSystem& ps = Emitter();
    ps.duration = 0.5f;
    ps.looping = true;
    ps.startLifetime = 100.f;
    ps.bursts = {{.time = 0.f, .count = 5}, {.time = 0.25f, .count = 1}};
    ps.rateOverTime = 10.f;
    world.Frames(61); // cycles start on frames 1, 31 and 61
    // No particle dies here, as each lives 100 s, so the count is the sum of births. The burst at
    // 0 fires in three cycles (15), the one at 0.25 s on frames 16 and 46 (2), and 10 a second
    // over one second adds 10, which makes 27.
    EXPECT_EQ(ps.ParticleCount(), 3 * 5 + 2 * 1 + 10);
    ps.Stop();
    world.Frames(60);
    EXPECT_EQ(ps.ParticleCount(), 27) << "stopping ends emission, not the particles";
    EXPECT_TRUE(ps.IsAlive());
    // With true, Stop also removes the living particles, so nothing is left to keep the system
    // alive. The plain Stop above left 27 of them flying.
    ps.Stop(true);
    EXPECT_FALSE(ps.IsAlive());
    ps.Play();
    // One step at 10 a second is worth only a sixth of a particle, so the rate adds none yet and
    // the 5 come from the burst at time 0.
    world.StepFrame();
    EXPECT_EQ(ps.ParticleCount(), 5) << "a new play starts a fresh cycle";
}

// Runs a spray in a world of its own and returns where its particles are after 45 frames. Each
// call builds the world from the same argument and adds the objects in the same order, so two
// calls can differ only through the seed passed in. The cone and the speed range make the
// positions depend on the random stream.
std::vector<glm::vec3> Spray(uint32_t seed) {
    test::TestWorld w(777);
    w.CreateObject("first").AddComponent<ParticleSystem>(); // takes the first seed from the service
    auto& ps = w.CreateObject("spray").AddComponent<ParticleSystem>();
    ps.randomSeed = seed;
    ps.coneAngle = 40.f;
    ps.startSpeed = {1.f, 3.f};
    ps.gravity = {0.f, -9.81f, 0.f};
    ps.rateOverTime = 40.f;
    ps.looping = true;
    w.Frames(45);
    std::vector<glm::vec3> out;
    for (const auto& p : ps.Particles())
        out.push_back(p.position);
    return out;
}

TEST_F(ParticleTest, OwnRandomStreamGivesTheSameSprayAndLeavesTheGameGeneratorAlone) {
    const auto a = Spray(0), b = Spray(0), c = Spray(99);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Setting the same state twice makes the generator repeat its sequence. The first value is
    // noted, the state is set again, and 50 particles are emitted in between. A single draw from
    // the shared generator by the particle system would shift the sequence, and the last
    // comparison would fail.
    Random::InitState(5);
    const float expected = Random::Value();
    Random::InitState(5);
    Emitter().bursts = {{.time = 0.f, .count = 50}};
    world.Frames(3);
    EXPECT_EQ(Random::Value(), expected);
}

TEST_F(ParticleTest, ParticlesReportHitsOnColliders) {
    SceneObject& body = world.CreateObject("player");
    body.GetTransform().SetPosition({0, 0, 5});
    body.AddComponent<SphereCollider>(SphereCollider::Def{.radius = 1.f});
    auto& counter = body.AddComponent<HitCounter>();
    // The trigger lies between the emitter at the origin and the player at z = 5, spanning z = 1.5
    // to 2.5, so particles flying straight along z pass through it before they reach the player.
    SceneObject& ghost = world.CreateObject("shield");
    ghost.GetTransform().SetPosition({0, 0, 2});
    ghost.AddComponent<SphereCollider>(SphereCollider::Def{.radius = 0.5f, .isTrigger = true});
    auto& shieldCounter = ghost.AddComponent<HitCounter>();

    ParticleSystem& gun = Emitter("Particle_gun_l");
    gun.collisionEnabled = true;
    gun.coneAngle = 0.f;
    gun.startSpeed = 20.f;
    gun.bursts = {{.time = 0.f, .count = 5}};
    gun.duration = 5.f;
    std::vector<glm::vec3> points;
    std::vector<std::string> hitNames;
    // A hit is told in two places: to this callback on the emitter, and to the listeners on the
    // object that was struck. The test compares both.
    gun.onParticleCollision = [&](Collider3D& c, glm::vec3 p) {
        hitNames.push_back(c.GetSceneObject().Name());
        points.push_back(p);
    };
    world.Frames(30);
    EXPECT_EQ(counter.hits, 5) << "the trigger in the way is ignored";
    EXPECT_EQ(hitNames, std::vector<std::string>(5, "player"));
    EXPECT_EQ(counter.lastSource, "Particle_gun_l");
    ASSERT_EQ(points.size(), 5u);
    // The player's sphere has its centre at z = 5 and radius 1, so a particle coming from the
    // origin meets its surface at z = 4.
    EXPECT_NEAR(points[0].z, 4.f, 1e-3f);
    EXPECT_EQ(gun.ParticleCount(), 0) << "particles die on a hit";

    gun.killOnCollision = false;
    gun.collideWithTriggers = true;
    // Each of the 3 new particles now enters both the shield and the player and flies on. That
    // adds 3 hits to the player's 5, gives the shield its first 3, and brings the callback's
    // points to 5 + 3 * 2 = 11.
    gun.Emit(3);
    world.Frames(30);
    EXPECT_EQ(counter.hits, 8) << "flying on, each reports once per collider entered";
    EXPECT_EQ(std::count(hitNames.begin(), hitNames.end(), "shield"), 3);
    EXPECT_EQ(shieldCounter.hits, 3) << "a collider's listeners hear of its own hits only";
    EXPECT_EQ(points.size(), 11u);
}

TEST_F(ParticleTest, CollisionHandlerMayDestroyTheEmitterOrTheCollider) {
    SceneObject& target = world.CreateObject("target");
    target.GetTransform().SetPosition({0, 0, 3});
    target.AddComponent<BoxCollider>();
    ParticleSystem& gun = Emitter("gun");
    gun.collisionEnabled = true;
    gun.coneAngle = 0.f;
    gun.startSpeed = 30.f;
    gun.bursts = {{.time = 0.f, .count = 4}};
    Handle<SceneObject> gunH = gun.GetSceneObject().GetHandle(), targetH = target.GetHandle();
    int calls = 0;
    // The four particles share one burst, speed and direction, so they reach the box together and
    // three more reports would follow the first. The handler destroys both objects during that
    // first report, so the system must not touch itself or the collider again afterwards.
    gun.onParticleCollision = [&](Collider3D& c, glm::vec3) {
        ++calls;
        Destroy(c.GetSceneObject());
        Destroy(*gunH.Get());
    };
    world.Frames(20);
    EXPECT_EQ(calls, 1) << "the rest of the reports are dropped";
    EXPECT_FALSE(gunH);
    EXPECT_FALSE(targetH);
}

TEST_F(ParticleTest, LiveParticlesAreDrawnFacingTheCamera) {
    StillBurstBeforeACamera(3);
    DrawList list;
    RenderService::Of(world).BuildDrawList(list);
    // No step has run yet, so the burst has not been born and there is nothing to draw.
    EXPECT_EQ(list.CommandCount(), 0u);
    world.StepFrame();
    RenderService::Of(world).BuildDrawList(list);
    // The three particles of one system share a single draw command.
    ASSERT_EQ(list.CommandCount(), 1u);
    // One unit at orthographic size 5 on a 720 px high screen is 72 px across, centred on the screen.
    float minX = 1e9f, maxX = -1e9f;
    for (const Vertex& v : list.Vertices()) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    EXPECT_NEAR(maxX - minX, 72.f, 3.f);
    EXPECT_NEAR((maxX + minX) / 2.f, 640.f, 1.f);
}

TEST_F(ParticleTest, ParticlesWhollyOffScreenAreNotTessellated) {
    // Orthographic size 5 on 1280 x 720: the view reaches x = +-8.9 and y = +-5; a particle of size 1 is a disc of
    // 36 px radius (72 px a unit).
    ParticleSystem& ps = StillBurstBeforeACamera(2);
    ps.worldSpace = false; // the particles move with the emitter
    world.StepFrame();
    struct Case {
        glm::vec3 at;
        bool drawn;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},      {{9.3f, 0, 0}, true}, // its centre 30 px right of the edge, its disc reaching back in
        {{9.5f, 0, 0}, false},                        // 44 px right of it, rim and all outside
        {{0, -5.6f, 0}, false},                       // 43 px below
        {{-20, 30, 0}, false},
    };
    // One list serves all the cases, so BuildDrawList has to start it afresh each time; otherwise
    // the vertices of a drawn case would still be there in the next one.
    DrawList list;
    for (const Case& c : cases) {
        // No step is needed between cases. The particles stand still relative to the emitter, so
        // moving it puts them at the position under test.
        ps.GetSceneObject().GetTransform().SetPosition(c.at);
        RenderService::Of(world).BuildDrawList(list);
        EXPECT_EQ(!list.Vertices().empty(), c.drawn) << c.at.x << "," << c.at.y;
    }
}

} // namespace
