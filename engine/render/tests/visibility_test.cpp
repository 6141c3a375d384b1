// Visibility hooks: objects coming into and leaving every camera's view, decided each late update from renderer
// bounds. No test here builds a draw list: visibility must not depend on drawing.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/visibility.h"
#include "engine/scene/testing/test_world.h"

using namespace engine;

namespace {

struct Watcher : Component, VisibilityListener {
    int visible = 0;
    int invisible = 0;
    bool destroyOnInvisible = false;
    Handle<SceneObject> alsoDestroy;
    int* invisibleCalls = nullptr; // outlives the watcher, for handlers that destroy it
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override {
        ++invisible;
        if (invisibleCalls)
            ++*invisibleCalls;
        if (SceneObject* other = alsoDestroy.Get())
            Destroy(*other);
        if (destroyOnInvisible)
            Destroy(GetSceneObject());
    }
};

struct Visibility : ::testing::Test {
    test::TestWorld world;
    Camera* camera = nullptr;
    // 1280x720 orthographic, size 5: the world rect is x in +-8.89, y in +-5.
    void AddCamera(Projection projection = Projection::Orthographic) {
        auto& o = world.CreateObject("Camera");
        o.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &o.AddComponent<Camera>();
        camera->projection = projection;
    }
    Watcher& Watched(glm::vec3 pos, glm::vec2 size = {1, 1}) {
        auto& o = world.CreateObject("Watched");
        o.GetTransform().SetLocalPosition(pos);
        o.AddComponent<ShapeRenderer>().size = size;
        return o.AddComponent<Watcher>();
    }
};

} // namespace

TEST_F(Visibility, LeavingAndReturningToAnOrthographicViewCallsEachHookOncePerChange) {
    AddCamera();
    Watcher& w = Watched({0, 0, 0});
    world.StepFrame();
    EXPECT_EQ(w.visible, 1); // new renderers start unseen: the first frame in view counts
    world.Frames(3);
    EXPECT_EQ(w.visible, 1);
    EXPECT_EQ(w.invisible, 0);

    w.Node().SetLocalPosition({20, 0, 0});
    world.StepFrame();
    EXPECT_EQ(w.invisible, 1); // the same frame the object left
    world.Frames(3);
    EXPECT_EQ(w.invisible, 1);
    EXPECT_EQ(w.visible, 1);

    w.Node().SetLocalPosition({0, -3, 0});
    world.Frames(3);
    EXPECT_EQ(w.visible, 2);
    EXPECT_EQ(w.invisible, 1);
}

TEST_F(Visibility, BoundsLayersAndEnablingDecideWhatIsSeen) {
    AddCamera();
    struct Case {
        const char* name;
        glm::vec3 pos;
        glm::vec2 size;
        float scale;
        uint32_t layer;
        bool rendererEnabled;
        bool seen;
    };
    const Case cases[] = {
        {"centre", {0, 0, 0}, {1, 1}, 1, 0, true, true},
        {"edge overlaps the right side", {9.2f, 0, 0}, {1, 1}, 1, 0, true, true},
        {"just past the right side", {9.5f, 0, 0}, {1, 1}, 1, 0, true, false},
        {"scaled up into view", {10, 0, 0}, {1, 1}, 3, 0, true, true},
        {"wide box across the view", {0, 7, 0}, {1, 6}, 1, 0, true, true},
        {"above the top", {0, 6, 0}, {1, 1}, 1, 0, true, false},
        {"depth does not matter orthographically", {0, 0, 500}, {1, 1}, 1, 0, true, true},
        {"layer the camera does not draw", {0, 0, 0}, {1, 1}, 1, 3, true, false},
        {"disabled renderer", {0, 0, 0}, {1, 1}, 1, 0, false, false},
    };
    camera->cullingMask = ~(1u << 3);
    std::vector<Watcher*> watchers;
    for (const Case& c : cases) {
        Watcher& w = Watched(c.pos, c.size);
        w.Node().SetLocalScale(glm::vec3(c.scale));
        auto* r = w.GetSceneObject().GetComponent<ShapeRenderer>();
        r->renderLayer = c.layer;
        r->SetEnabled(c.rendererEnabled);
        watchers.push_back(&w);
    }
    world.Frames(2);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(watchers[i]->visible, cases[i].seen ? 1 : 0) << cases[i].name;
}

TEST_F(Visibility, PerspectiveSeesWhatIsInFrontAndNothingBehind) {
    AddCamera(Projection::Perspective);
    Watcher& front = Watched({0, 0, 0});
    Watcher& behind = Watched({0, 0, -20});
    Watcher& aside = Watched({30, 0, 0});
    world.Frames(2);
    EXPECT_EQ(front.visible, 1);
    EXPECT_EQ(behind.visible, 0);
    EXPECT_EQ(aside.visible, 0);
}

TEST_F(Visibility, AHandlerMayDestroyItsOwnObjectAndAnotherThatAlsoChanged) {
    AddCamera();
    Watcher& first = Watched({0, 0, 0});
    Watcher& second = Watched({1, 0, 0});
    const auto firstObject = first.GetSceneObject().GetHandle();
    const auto secondObject = second.GetSceneObject().GetHandle();
    int calls = 0;
    for (Watcher* w : {&first, &second}) {
        w->destroyOnInvisible = true;
        w->invisibleCalls = &calls;
    }
    first.alsoDestroy = secondObject;
    second.alsoDestroy = firstObject;
    world.StepFrame();
    ASSERT_EQ(first.visible, 1);
    ASSERT_EQ(second.visible, 1);

    // Both leave in the same frame; whichever hears first destroys the other, which then hears nothing.
    first.Node().SetLocalPosition({50, 0, 0});
    second.Node().SetLocalPosition({50, 0, 0});
    world.StepFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(firstObject);
    EXPECT_FALSE(secondObject);
    world.Frames(3); // the freed objects are gone from the tracked set
}

TEST_F(Visibility, WithoutAnActiveCameraNothingIsVisible) {
    RenderService::Of(world); // the pass runs, but there is no camera
    Watcher& w = Watched({0, 0, 0});
    world.Frames(3);
    EXPECT_EQ(w.visible, 0);

    AddCamera();
    world.StepFrame();
    EXPECT_EQ(w.visible, 1);
    camera->SetEnabled(false);
    world.StepFrame();
    EXPECT_EQ(w.invisible, 1);
}

TEST_F(Visibility, ADeactivatedObjectIsUnseenAndHearsAgainWhenBackInView) {
    AddCamera();
    Watcher& w = Watched({0, 0, 0});
    world.StepFrame();
    w.GetSceneObject().SetActive(false);
    world.StepFrame();
    EXPECT_EQ(w.invisible, 0); // inactive listeners hear nothing
    w.GetSceneObject().SetActive(true);
    world.StepFrame();
    EXPECT_EQ(w.visible, 2);
}
