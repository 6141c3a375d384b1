// 3D colliders and ray casts: nearest hit, world placement through parents, triggers and filters.
#include <gtest/gtest.h>

#include "engine/physics/collider_3d.h"
#include "engine/physics/physics_world_3d.h"
#include "engine/physics/screen_raycast.h"
#include "engine/render/camera.h"
#include "engine/scene/testing/test_world.h"

using namespace engine;

namespace {

// Checks 3D ray casts and point overlaps on small scenes whose hit distances can be worked out by
// hand. Each test builds named objects with colliders in a world of its own, queries through the
// static calls or the world's physics service, and compares the name of the object that was hit. A
// miss becomes "none", so hits and misses share one kind of assertion. Most queries follow scene
// changes with no frame step in between, so colliders must register, move and drop out
// immediately.
class Physics3DTest : public ::testing::Test {
protected:
    test::TestWorld world;

    SceneObject& At(const std::string& name, glm::vec3 pos) {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(pos);
        return o;
    }
    static std::string NameOf(const std::optional<RaycastHit3D>& hit) {
        return hit ? hit->collider->GetSceneObject().Name() : "none";
    }
};

TEST_F(Physics3DTest, RayPicksTheNearestOfTwoSpheresWhicheverWasAddedFirst) {
    At("far", {0, 0, 10}).AddComponent<SphereCollider>(SphereCollider::Def{.radius = 1.f});
    At("near", {0, 0, 5}).AddComponent<SphereCollider>(SphereCollider::Def{.radius = 1.f});
    // The direction has length 2, yet the distance below is 4 (centre at 5 minus radius 1), so
    // distances are in world units and not multiples of the direction.
    auto hit = Physics3D::Raycast({0, 0, 0}, {0, 0, 2});
    ASSERT_EQ(NameOf(hit), "near");
    EXPECT_NEAR(hit->distance, 4.f, 1e-5f);
    EXPECT_NEAR(hit->point.z, 4.f, 1e-5f);
    EXPECT_NEAR(hit->normal.z, -1.f, 1e-5f);
    EXPECT_EQ(NameOf(Physics3D::Raycast({0, 0, 20}, {0, 0, -1})), "far") << "from the other side";
    EXPECT_EQ(NameOf(Physics3D::Raycast({0, 0, 0}, {0, 0, 1}, 3.9f)), "none") << "out of reach";
    EXPECT_EQ(NameOf(Physics3D::Raycast({0, 1.5f, 0}, {0, 0, 1})), "none") << "passes beside both";
    // The ray starts at the centre of "near". Its exit surface at z = 6 does not count as a hit,
    // so the next entry is "far" at z = 9.
    EXPECT_EQ(NameOf(Physics3D::Raycast({0, 0, 5}, {0, 0, 1})), "far") << "a ray from inside skips that sphere";
    EXPECT_EQ(world.GetService<PhysicsWorld3D>().RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 2u);
}

TEST_F(Physics3DTest, CollidersFollowTheWorldTransformOfTheirObject) {
    SceneObject& parent = At("parent", {10, 0, 0});
    parent.GetTransform().SetLocalScale({2.f, 2.f, 2.f});
    parent.GetTransform().SetLocalEulerAngles({0.f, 90.f, 0.f});
    SceneObject& box = parent.CreateChild("box");
    box.AddComponent<BoxCollider>(BoxCollider::Def{.center = {0, 0, 1}, .size = {1, 1, 1}});
    // The box's centre: local (0,0,1) scaled by 2 and turned 90° about y lands at (12, 0, 0); it spans ±1.
    auto hit = Physics3D::Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(NameOf(hit), "box");
    // The near face is at 12 - 1 = 11. The ray comes from the parent's side, so the world normal
    // points back along -X despite the parent's turn.
    EXPECT_NEAR(hit->distance, 11.f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.f, 1e-4f);
    // The size of 1 doubles under the parent's scale, so the box covers z from -1 to 1: a drop at
    // 0.9 lands on it and one at 1.1 passes.
    EXPECT_EQ(NameOf(Physics3D::Raycast({12, 5, 0.9f}, {0, -1, 0})), "box");
    EXPECT_EQ(NameOf(Physics3D::Raycast({12, 5, 1.1f}, {0, -1, 0})), "none");

    parent.GetTransform().SetPosition({0, 0, 0}); // moving the parent moves the collider
    EXPECT_EQ(NameOf(Physics3D::Raycast({2, 5, 0}, {0, -1, 0})), "box");
    // A zero scale leaves no volume to hit and must give a plain miss. It also keeps the box out
    // of the way of the ball test below.
    parent.GetTransform().SetLocalScale({0.f, 0.f, 0.f});
    EXPECT_EQ(NameOf(Physics3D::Raycast({2, 5, 0}, {0, -1, 0})), "none") << "scaled to nothing";

    SceneObject& ball = At("ball", {0, 0, 0});
    ball.GetTransform().SetLocalScale({1.f, 3.f, 1.f});
    ball.AddComponent<SphereCollider>(SphereCollider::Def{.radius = 0.5f});
    // The ray runs along x, where the scale is only 1, but the sphere stays round and takes the y
    // scale: 0.5 × 3 = 1.5, entered at 10 - 1.5 = 8.5.
    EXPECT_NEAR(Physics3D::Raycast({-10, 0, 0}, {1, 0, 0})->distance, 8.5f, 1e-4f) << "radius × largest scale";
}

TEST_F(Physics3DTest, DisabledCollidersTriggersAndFilteredCollidersAreSkipped) {
    SceneObject& shield = At("shield", {0, 0, 2});
    shield.AddComponent<SphereCollider>(SphereCollider::Def{.radius = 0.5f, .isTrigger = true});
    SceneObject& alien = At("alien", {0, 0, 5});
    alien.AddComponent<BoxCollider>();
    SceneObject& gate = At("gate", {0, 0, 8});
    gate.AddComponent<BoxCollider>();
    const glm::vec3 o{0, 0, 0}, d{0, 0, 1};
    const float inf = std::numeric_limits<float>::infinity();
    // With the default filter a trigger counts as a hit, so callers that want only solid colliders
    // must clear hitTriggers.
    EXPECT_EQ(NameOf(Physics3D::Raycast(o, d)), "shield");
    EXPECT_EQ(NameOf(Physics3D::Raycast(o, d, inf, {.hitTriggers = false})), "alien");
    // A rejected collider does not block the ray: the cast goes on past the shield and the alien
    // to the gate.
    EXPECT_EQ(NameOf(Physics3D::Raycast(
                  o, d, inf, {.accept = [](const Collider3D& c) { return c.GetSceneObject().Name() == "gate"; }})),
              "gate");
    // Two ways out of the queries are covered: deactivating the whole object and disabling just
    // the collider component.
    alien.SetActive(false);
    shield.GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(NameOf(Physics3D::Raycast(o, d)), "gate");
    Destroy(gate);
    EXPECT_EQ(NameOf(Physics3D::Raycast(o, d)), "none") << "gone at once, before the sweep";
    world.StepFrame();
    // The alien and the shield still exist, so a count of 0 shows that only enabled colliders are
    // counted.
    EXPECT_EQ(world.GetService<PhysicsWorld3D>().ColliderCount(), 0);
    alien.SetActive(true);
    // Linecast takes an end point, not a direction. The segment to z = 10 crosses the alien at z =
    // 5, while the one to z = 4 stops short of it.
    EXPECT_EQ(NameOf(Physics3D::Linecast({0, 0, 0}, {0, 0, 10})), "alien");
    EXPECT_EQ(NameOf(Physics3D::Linecast({0, 0, 0}, {0, 0, 4})), "none");
}

TEST_F(Physics3DTest, NearestHitIsTheFirstOfAllHitsRayAfterRayThroughOneKeptBuffer) {
    // "tie" and "ball" are both entered at z = 4; the tie goes to the one enabled first.
    At("ball", {0, 0, 5}).AddComponent<SphereCollider>(SphereCollider::Def{.radius = 1.f});
    At("tie", {0, 0, 5}).AddComponent<BoxCollider>(BoxCollider::Def{.size = {2, 2, 2}});
    At("wall", {0, 0, 9}).AddComponent<BoxCollider>(BoxCollider::Def{.size = {6, 6, 1}});
    At("side", {3, 0, 2}).AddComponent<SphereCollider>(SphereCollider::Def{.radius = 0.5f});
    const auto& physics = world.GetService<PhysicsWorld3D>();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        glm::vec3 origin, direction;
        float reach;
        const char* nearest;
        size_t hits;
    };
    // Edge cases among these: the ray at y = 2.5 clears the ball and the tie but meets the wall,
    // which reaches y = 3; a zero direction hits nothing; a reach of 8.6 just includes the wall's
    // front face at 9 - 0.5 = 8.5, even with a direction of length 3.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, inf, "ball", 3},  {{0, 0, 20}, {0, 0, -1}, inf, "wall", 3},
        {{0, 0, 0}, {0, 0, 1}, 3.9f, "none", 0}, {{0, 2.5f, 0}, {0, 0, 1}, inf, "wall", 1},
        {{-5, 0, 2}, {1, 0, 0}, inf, "side", 1}, {{0, 0, 0}, {0, 0, 0}, inf, "none", 0},
        {{0, 0, 0}, {0, 0, 3}, 8.6f, "ball", 3}, {{0, 9, 9}, {0, 1, 0}, inf, "none", 0},
    };
    // Shared by all cases on purpose: RaycastAll must replace the old contents, or the third case,
    // which expects 0 hits, would still see the 3 from the second.
    std::vector<RaycastHit3D> hits;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nearest);
        const auto hit = physics.Raycast(c.origin, c.direction, c.reach);
        physics.RaycastAll(c.origin, c.direction, c.reach, {}, hits);
        EXPECT_EQ(NameOf(hit), c.nearest);
        // Fatal on a mismatch, because the checks below read hits.front().
        ASSERT_EQ(hits.size(), c.hits);
        for (size_t i = 1; i < hits.size(); ++i)
            EXPECT_LE(hits[i - 1].distance, hits[i].distance);
        if (hit) {
            EXPECT_EQ(hits.front().collider, hit->collider);
            // Exact float comparison: both queries must compute the same hit in the same way, not
            // merely a close one.
            EXPECT_EQ(hits.front().distance, hit->distance);
            EXPECT_EQ(hits.front().point, hit->point);
        }
    }
}

TEST_F(Physics3DTest, AFilterThatQueriesAgainAndEnablesAColliderLeavesTheOuterWalkAsItBegan) {
    SceneObject& late = At("late", {0, 0, 1});
    late.AddComponent<SphereCollider>(SphereCollider::Def{.radius = 0.2f});
    // Deactivated after its collider is added, so the collider exists but is not part of the
    // world's queries when the outer cast begins.
    late.SetActive(false);
    At("first", {0, 0, 2}).AddComponent<SphereCollider>(SphereCollider::Def{.radius = 0.5f});
    At("second", {0, 0, 4}).AddComponent<SphereCollider>(SphereCollider::Def{.radius = 0.5f});
    const auto& physics = world.GetService<PhysicsWorld3D>();
    std::string inner;
    // The filter changes the set of colliders and starts a second query while the outer one is
    // still running, so the outer walk must not depend on state that either action disturbs.
    const QueryFilter3D outer{.accept = [&](const Collider3D& c) {
        if (c.GetSceneObject().Name() != "first")
            return true;
        late.SetActive(true); // enabled during the walk: not part of it
        inner =
            NameOf(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.f, {.accept = [](const Collider3D&) { return true; }}));
        // Rejecting "first" forces the outer walk to continue after the nested query has finished.
        return false;
    }};
    // "late" would be entered at z = 0.8, ahead of everything, and the filter would accept it, so
    // "second" proves that the outer walk left it out.
    EXPECT_EQ(NameOf(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.f, outer)), "second");
    EXPECT_EQ(inner, "late") << "the nested query sees the collider enabled before it";
}

TEST_F(Physics3DTest, OverlapPointFindsEveryContainingCollider) {
    At("a", {0, 0, 0}).AddComponent<SphereCollider>(SphereCollider::Def{.radius = 1.f});
    At("b", {0.5f, 0, 0}).AddComponent<BoxCollider>();
    auto& physics = world.GetService<PhysicsWorld3D>();
    // x = 0.6 lies inside the sphere of radius 1 and also in the box centred at 0.5; x = -0.9 lies
    // only in the sphere.
    EXPECT_EQ(physics.OverlapPoint({0.6f, 0, 0}).size(), 2u);
    EXPECT_EQ(physics.OverlapPoint({-0.9f, 0, 0}).size(), 1u);
    EXPECT_TRUE(physics.OverlapPoint({0, 2, 0}).empty());
}

} // namespace

TEST_F(Physics3DTest, AScreenPointCastsAlongTheCameraRay) {
    SceneObject& cam = At("Main Camera", {0, 0, 0});
    auto& camera = cam.AddComponent<Camera>();
    camera.projection = Projection::Perspective;
    At("ahead", {0, 0, 50}).AddComponent<SphereCollider>(SphereCollider::Def{.radius = 2.f});
    At("right", {30, 0, 50}).AddComponent<SphereCollider>(SphereCollider::Def{.radius = 2.f});
    const glm::vec4 px = camera.PixelRect();
    // Half the size is the centre only because the default viewport starts at pixel (0, 0);
    // otherwise px.x and px.y would have to be added.
    const glm::vec2 centre{px.z / 2.f, px.w / 2.f};
    EXPECT_EQ(NameOf(RaycastThroughScreen(camera, centre)), "ahead");
    // A round trip: the point is projected to pixels, its depth is dropped, and the ray rebuilt
    // from the pixel must pass through the same point.
    EXPECT_EQ(NameOf(RaycastThroughScreen(camera, glm::vec2(camera.WorldToScreenPoint({30, 0, 50})))), "right");
    // The sphere's front is at 50 - 2 = 48, beyond the reach of 40.
    EXPECT_EQ(NameOf(RaycastThroughScreen(camera, centre, 40.f)), "none");
    cam.GetTransform().SetLocalEulerAngles({0, 180, 0});
    EXPECT_EQ(NameOf(RaycastThroughScreen(camera, centre)), "none") << "looking away";
}
