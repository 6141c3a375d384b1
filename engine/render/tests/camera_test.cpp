/*
 * Checks a camera's projection maths against positions worked out by hand, on a 1280x720 screen
 * with the camera ten units back on the z axis. World points are turned into pixels with depth as
 * the third component, then back into points and rays. Sphere culling is probed just inside and
 * just outside the view's edges. The last test changes the viewport and then follows which camera
 * counts as the main one as others are added, disabled and destroyed.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/scene/testing/test_world.h"

using namespace engine;

namespace {
struct CameraFixture : ::testing::Test {
    test::TestWorld world;
    // Points into the world, which owns the component, so it dangles once a test destroys the
    // object.
    Camera* camera = nullptr;
    void SetUp() override {
        // The expected pixels in the tests come from this size: with an orthographic size of 5,
        // 720 / 10 gives 72 pixels a unit.
        RenderService::Of(world).SetScreenSize({1280, 720});
        auto& o = world.CreateObject("Main Camera");
        o.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &o.AddComponent<Camera>();
    }
};

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST_F(CameraFixture, OrthographicSizeIsHalfTheScreenHeight) {
    camera->orthographicSize = 5.f;
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {640, 360, 10});
    ExpectNear(camera->WorldToScreenPoint({0, 5, 0}), {640, 720, 10});
    const float halfWidth = 5.f * 1280.f / 720.f;
    // The half width is 5 * 1280 / 720 = 8.89 units, so this is the lower left corner. Moving the
    // point to z = 3 changes the depth to 13 but not the pixel, as nothing shrinks with distance
    // here.
    ExpectNear(camera->WorldToScreenPoint({-halfWidth, -5, 3}), {0, 0, 13});
    EXPECT_EQ(Camera::Main(), camera);
}

TEST_F(CameraFixture, ScreenAndWorldRoundTripForBothProjections) {
    struct Case {
        Projection projection;
        glm::vec3 cameraPos;
        glm::vec3 cameraEuler;
        glm::vec3 point;
    };
    const Case cases[] = {
        {Projection::Orthographic, {0, 0, -10}, {0, 0, 0}, {1.5f, -2.f, 0.f}},
        {Projection::Orthographic, {3, 4, -10}, {0, 0, 30}, {2.f, 6.f, 4.f}},
        {Projection::Perspective, {0, 0, -10}, {0, 0, 0}, {1.5f, -2.f, 0.f}},
        {Projection::Perspective, {0, 8, -12}, {30, 10, 0}, {-2.f, 0.5f, 3.f}},
    };
    for (const Case& c : cases) {
        camera->projection = c.projection;
        camera->Node().SetLocalPosition(c.cameraPos);
        camera->Node().SetLocalEulerAngles(c.cameraEuler);
        // The z of the result is the depth along the view, which the way back needs to pick one
        // point on the pixel's ray.
        const glm::vec3 s = camera->WorldToScreenPoint(c.point);
        ExpectNear(camera->ScreenToWorldPoint(s), c.point);
        // The ray through that pixel passes through the point.
        const Ray ray = camera->ScreenPointToRay({s.x, s.y});
        const glm::vec3 toPoint = c.point - ray.origin;
        // The dot product is the distance along the ray to the point's nearest neighbour on it,
        // which holds for a direction of unit length.
        const glm::vec3 closest = ray.GetPoint(glm::dot(toPoint, ray.direction));
        ExpectNear(closest, c.point);
    }
}

TEST_F(CameraFixture, PerspectiveShrinksWithDistanceAndRejectsPointsBehind) {
    camera->projection = Projection::Perspective;
    camera->fieldOfView = 90.f;
    // At distance d, with 90 degrees vertical, y = d reaches the top edge.
    ExpectNear(camera->WorldToScreenPoint({0, 10, 0}), {640, 720, 10});
    // The camera stands at z = -10, so this point is 20 away and 20 up: again the top edge, at
    // twice the height.
    ExpectNear(camera->WorldToScreenPoint({0, 20, 10}), {640, 720, 20});
    EXPECT_TRUE(camera->IsVisible({0, 0, 0}));
    EXPECT_FALSE(camera->IsVisible({0, 0, -20}));
}

TEST_F(CameraFixture, SphereInViewRejectsOnlySpheresWhollyPastASideOrTheNearClip) {
    // 90 degrees vertical on a 16:9 screen: at distance 10 the view reaches y = +-10 and x = +-17.8. An orthographic
    // size of 5 reaches y = +-5 and x = +-8.9 at any distance.
    camera->fieldOfView = 90.f;
    struct Case {
        Projection projection;
        glm::vec3 centre; // camera space
        float radius;
        bool seen;
    };
    // The slanted planes decide by true distance: at 45 degrees, y = 11.3 lies 1.3 / 1.414 = 0.92
    // past the top edge, under the radius of 1, while 11.5 lies 1.06 past it. The near clip
    // compares z plus radius with 0.3: -0.8 gives 0.2 and -0.6 gives 0.4. The orthographic rows
    // rely on the default size and expect a sphere at z = -50 to be seen.
    const Case cases[] = {
        {Projection::Perspective, {0, 0, 10}, 1, true},
        {Projection::Perspective, {0, 11.3f, 10}, 1, true},  // reaches over the top edge
        {Projection::Perspective, {0, 11.5f, 10}, 1, false}, // wholly above it (the edge is a slanted plane)
        {Projection::Perspective, {0, -11.5f, 10}, 1, false},
        {Projection::Perspective, {-19.7f, 0, 10}, 1, true},
        {Projection::Perspective, {-20.f, 0, 10}, 1, false},
        {Projection::Perspective, {20.f, 0, 10}, 1, false},
        {Projection::Perspective, {0, 0, -0.8f}, 1, false}, // wholly nearer than the near clip of 0.3
        {Projection::Perspective, {0, 0, -0.6f}, 1, true},
        {Projection::Perspective, {0, 0, 5000}, 1, true}, // past the far clip, which drawing does not clip at
        {Projection::Orthographic, {0, 5.9f, -50}, 1, true},
        {Projection::Orthographic, {0, 6.1f, 3}, 1, false},
        {Projection::Orthographic, {-9.8f, 0, 3}, 1, true},
        {Projection::Orthographic, {-10.f, 0, 3}, 1, false},
    };
    for (const Case& c : cases) {
        camera->projection = c.projection;
        EXPECT_EQ(camera->SphereInView(c.centre, c.radius), c.seen)
            << (c.projection == Projection::Perspective ? "perspective " : "orthographic ") << c.centre.x << ","
            << c.centre.y << "," << c.centre.z;
    }
}

TEST_F(CameraFixture, ViewportLimitsThePixelRectAndMainFollowsDepthAndEnable) {
    camera->viewport = {0.5f, 0.f, 0.5f, 1.f};
    EXPECT_EQ(camera->PixelRect(), glm::vec4(640, 0, 640, 720));
    // The right half starts at 640 and is 640 wide, so its centre is 640 + 320 = 960.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {960, 360, 10});

    auto& other = world.CreateObject("Other").AddComponent<Camera>();
    other.depth = -1.f;
    // The lower depth wins, although this camera was added later.
    EXPECT_EQ(Camera::Main(), &other);
    other.GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), camera);
    Destroy(camera->GetSceneObject());
    // The other camera is still inactive, so destroying this one leaves none to choose.
    EXPECT_EQ(Camera::Main(), nullptr);
}
