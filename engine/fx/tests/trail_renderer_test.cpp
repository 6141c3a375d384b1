// TrailRenderer: points dropped behind a moving object, aged out after `time`, and the emitting switch.
#include <gtest/gtest.h>

#include "engine/fx/trail_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/scene/testing/test_world.h"

using namespace engine;

namespace {

// Moves its object by 0.1 units in each Update. That is more than the trail's default minimum
// distance of 0.05, so a moving object leaves one point a frame.
struct Mover : Component {
    glm::vec3 step{0.1f, 0.f, 0.f};
    void Update() override { Node().Translate(step); }
};

class TrailTest : public ::testing::Test {
protected:
    test::TestWorld world;
    SceneObject* rocket = nullptr;
    TrailRenderer* trail = nullptr;
    Mover* mover = nullptr;

    void SetUp() override {
        rocket = &world.CreateObject("rocket");
        mover = &rocket->AddComponent<Mover>();
        trail = &rocket->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
    }
};

TEST_F(TrailTest, OldPointsAreDroppedAndTheTrailFollowsTheObject) {
    world.Frames(60);
    // A point is dropped once it is 30 frames old, so those aged 0 to 29 frames remain. The newest
    // was dropped this very frame and lies on the object.
    EXPECT_EQ(trail->PointCount(), 30) << "half a second of points at one per frame";
    const float x = rocket->GetTransform().Position().x;
    EXPECT_NEAR(trail->PointPosition(0).x, x - 0.1f * 29, 1e-3f) << "the oldest is 29 frames behind";
    EXPECT_NEAR(trail->PointPosition(trail->PointCount() - 1).x, x, 1e-4f);

    mover->step = {0.f, 0.f, 0.f}; // standing still: no new points, the old ones run out
    // The newest point had age 0 when the object stopped. After 29 frames it is the only one left,
    // and the 30th frame removes it too.
    world.Frames(29);
    EXPECT_EQ(trail->PointCount(), 1);
    world.Frames(1);
    EXPECT_EQ(trail->PointCount(), 0);

    mover->step = {0.f, 0.1f, 0.f};
    trail->emitting = false;
    world.Frames(10);
    EXPECT_EQ(trail->PointCount(), 0);
    trail->emitting = true;
    world.Frames(10);
    // The first frame after the switch drops two points, the previous position and the present
    // one, and the other nine frames drop one each.
    EXPECT_EQ(trail->PointCount(), 11) << "from where it was when emission resumed";
    trail->Clear();
    EXPECT_EQ(trail->PointCount(), 0);
}

TEST_F(TrailTest, RibbonNarrowsTowardsItsOldestPoint) {
    SceneObject& cam = world.CreateObject("Main Camera");
    cam.GetTransform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>();
    trail->startWidth = 1.f;
    trail->endWidth = 0.f;
    world.Frames(20);
    DrawList list;
    RenderService::Of(world).BuildDrawList(list);
    ASSERT_EQ(list.CommandCount(), 1u);
    const auto& v = list.Vertices();
    // The first sample only records the position, the second leaves two points and the remaining
    // 18 one each, which makes 20. The newest lies on the object, so Draw adds no separate head.
    ASSERT_EQ(v.size(), 2u * 20u) << "19 points dropped since it set off, and the head";
    // Vertices come in pairs from the oldest point to the newest, so the first two are the tail
    // and the last two the head. The trail runs along x, so its width shows in y.
    const float tail = std::abs(v[0].position.y - v[1].position.y);
    const float head = std::abs(v[v.size() - 2].position.y - v[v.size() - 1].position.y);
    EXPECT_NEAR(head, 72.f, 1.f) << "one unit wide at the head (72 px per unit)";
    EXPECT_LT(tail, head * 0.5f);
    EXPECT_LT(v[0].color.a, v[v.size() - 1].color.a) << "fades towards the tail";
}

} // namespace
