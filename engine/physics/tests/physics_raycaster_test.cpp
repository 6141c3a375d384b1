// Pointers on scene objects: a press that no UI element takes is cast through the main camera, and the nearest
// 2D or 3D collider's object receives pointer-down; a UI element in front still takes it.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collider_3d.h"
#include "engine/physics/physics_raycaster.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/scene/testing/test_world.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_factory.h"

using namespace engine;

namespace {

// Counts the pointer-down events that reach scene objects when taps go through the whole input
// path. A tap turns a world point into pixels with the camera, feeds them to the input service and
// steps the world, after which the caster on the camera's object picks the collider and its
// object's handler runs. The fixture supplies the camera and the tap, while each test adds
// colliders to its targets and compares the running counts, which are not reset between taps.
struct Presses : Component, ui::IPointerDownHandler {
    int downs = 0;
    void OnPointerDown(ui::PointerEventData&) override { ++downs; }
};

class PhysicsRaycasterTest : public ::testing::Test {
protected:
    test::TestWorld world;
    Camera* camera = nullptr;

    void SetUp() override {
        // The screen size is set first because the camera derives its pixel mapping from it. With
        // a half-height of 5 units, 720 pixels make 72 pixels per unit.
        RenderService::Of(world).SetScreenSize({1280, 720});
        SceneObject& cam = world.CreateObject("Main Camera");
        cam.GetTransform().SetPosition({0.f, 0.f, -10.f});
        camera = &cam.AddComponent<Camera>();
        camera->orthographicSize = 5.f;
        cam.AddComponent<PhysicsRaycaster>();
        world.StepFrame();
    }
    Presses& Target(const std::string& name, glm::vec3 at) {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(at);
        return o.AddComponent<Presses>();
    }
    // The camera is orthographic and unrotated, so the z of the point does not affect where the
    // tap lands. Press and release get a frame each, so that neither is folded into the other.
    void Tap(glm::vec3 worldPoint) {
        const glm::vec2 p(camera->WorldToScreenPoint(worldPoint));
        Input::Of(world).PointerDown(p);
        world.StepFrame();
        Input::Of(world).PointerUp(p);
        world.StepFrame();
    }
};

TEST_F(PhysicsRaycasterTest, APressReachesTheNearestColliderOfEitherKind) {
    // Seen from z = -10, the box's front face is at z = 2.5 and the sphere's front at z = -2.5, so
    // the sphere is nearer although it is added later.
    Presses& far = Target("far", {2.f, 0.f, 3.f});
    far.GetSceneObject().AddComponent<BoxCollider>(BoxCollider::Def{.size = {2.f, 2.f, 1.f}});
    Presses& near = Target("near", {2.f, 0.f, -2.f});
    near.GetSceneObject().AddComponent<SphereCollider>(SphereCollider::Def{.radius = 0.5f});
    Presses& flat = Target("flat", {-3.f, 1.f, 0.f});
    flat.GetSceneObject().AddComponent<BoxCollider2D>(BoxCollider2D::Def{.size = {1.f, 1.f}});
    world.StepFrame();

    Tap({2.f, 0.f, 0.f});
    EXPECT_EQ(near.downs, 1);
    EXPECT_EQ(far.downs, 0) << "the sphere stands in front of the box";
    // 0.8 is above the sphere's radius of 0.5 but within the box's half-height of 1.
    Tap({2.f, 0.8f, 0.f});
    EXPECT_EQ(far.downs, 1) << "beside the sphere, the box behind it";
    Tap({-3.f, 1.f, 0.f});
    EXPECT_EQ(flat.downs, 1) << "a 2D collider under the pointer";
    // This point is still on screen, where the view spans about ±8.9 by ±5 units, so it tests a
    // miss and not a tap outside the view. The sum stays at the three earlier presses.
    Tap({-6.f, -3.f, 0.f});
    EXPECT_EQ(near.downs + far.downs + flat.downs, 3) << "empty space takes nothing";
}

TEST_F(PhysicsRaycasterTest, UiInFrontWinsAndADisabledCasterReachesNothing) {
    Presses& box = Target("box", {0.f, 0.f, 0.f});
    box.GetSceneObject().AddComponent<BoxCollider>(BoxCollider::Def{.size = {4.f, 4.f, 1.f}});
    SceneObject& canvas = ui::CreateCanvas(world, "Canvas");
    ui::Image& cover = ui::CreateImage(canvas, "Cover", Color::White(), {100.f, 100.f});
    world.StepFrame();

    Tap({0.f, 0.f, 0.f}); // the image sits at the screen's centre, over the box
    EXPECT_EQ(box.downs, 0);
    cover.raycastTarget = false;
    Tap({0.f, 0.f, 0.f});
    EXPECT_EQ(box.downs, 1) << "an image that takes no pointers lets it through";

    // The cover still lets pointers through, so the unchanged count is down to the disabled caster
    // alone.
    camera->GetSceneObject().GetComponent<PhysicsRaycaster>()->SetEnabled(false);
    Tap({0.f, 0.f, 0.f});
    EXPECT_EQ(box.downs, 1);
}

} // namespace
