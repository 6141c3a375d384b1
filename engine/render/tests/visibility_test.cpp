// Visibility hooks: objects coming into and leaving every camera's view, decided each late update from renderer
// bounds. No test here builds a draw list: visibility must not depend on drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/visibility.h"
#include "engine/scene/testing/test_world.h"

using namespace engine;

namespace {

// Counts the hook calls its object receives and, when a test asks for it, destroys objects from
// inside the invisible hook. With destroyOnInvisible false and alsoDestroy empty it only counts.
struct Watcher : Component, VisibilityListener {
    int visible = 0;
    int invisible = 0;
    bool destroyOnInvisible = false;
    // A handle rather than a pointer: Get() yields null once the other object is gone, so the hook
    // can skip it.
    Handle<SceneObject> alsoDestroy;
    int* invisibleCalls = nullptr; // outlives the watcher, for handlers that destroy it
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override {
        // Both counts are taken before anything is destroyed, so the tally does not depend on the
        // watcher surviving its own handler.
        ++invisible;
        if (invisibleCalls)
            ++*invisibleCalls;
        if (SceneObject* other = alsoDestroy.Get())
            Destroy(*other);
        // Its own object goes last, because no member may be relied on after this call.
        if (destroyOnInvisible)
            Destroy(GetSceneObject());
    }
};

// Each test gets a fresh world. camera stays null until AddCamera is called, so tests that touch
// it must add one first.
struct Visibility : ::testing::Test {
    test::TestWorld world;
    Camera* camera = nullptr;
    // 1280x720 orthographic, size 5: the world rect is x in +-8.89, y in +-5.
    void AddCamera(Projection projection = Projection::Orthographic) {
        auto& o = world.CreateObject("Camera");
        // Ten units back from the z = 0 plane where most watched objects sit; the view runs
        // towards +z.
        o.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &o.AddComponent<Camera>();
        camera->projection = projection;
    }
    // Puts a box of the given size, centred on pos, in the world with a Watcher beside its
    // renderer. The default size reaches 0.5 to each side.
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

    // The box now spans x 19.5 to 20.5, well past the right side at 8.89.
    w.Node().SetLocalPosition({20, 0, 0});
    world.StepFrame();
    EXPECT_EQ(w.invisible, 1); // the same frame the object left
    world.Frames(3);
    EXPECT_EQ(w.invisible, 1);
    EXPECT_EQ(w.visible, 1);

    // Spanning y -3.5 to -2.5 it is wholly inside again; three frames show that the return is
    // counted once, not per frame.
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
    // The edges decide, not the centres. With the right side at 8.89, a unit box at 9.2 starts at
    // 8.7 and is seen, while one at 9.5 starts at 9.0 and is not. Scale 3 at x = 10 brings the
    // left edge to 8.5; height 6 at y = 7 brings the lower edge to 4, under the top at 5.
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
    // Clears only bit 3, so layer 0 is still drawn and layer 3 is not.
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
    // The mask, scales, layers and enabled flags are all set before the first frame, so no hook
    // call can come from default settings.
    world.Frames(2);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(watchers[i]->visible, cases[i].seen ? 1 : 0) << cases[i].name;
}

TEST_F(Visibility, PerspectiveSeesWhatIsInFrontAndNothingBehind) {
    AddCamera(Projection::Perspective);
    Watcher& front = Watched({0, 0, 0});
    Watcher& behind = Watched({0, 0, -20});
    // At depth 10 and 30 to the side, this is about 72 degrees off the view axis.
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
    // Handles are taken while both objects live; the references cannot be used once the handlers
    // have run.
    const auto firstObject = first.GetSceneObject().GetHandle();
    const auto secondObject = second.GetSceneObject().GetHandle();
    int calls = 0;
    for (Watcher* w : {&first, &second}) {
        w->destroyOnInvisible = true;
        w->invisibleCalls = &calls;
    }
    // Each names the other, so the result is the same whichever is told first.
    first.alsoDestroy = secondObject;
    second.alsoDestroy = firstObject;
    world.StepFrame();
    // Both must have been seen first, since only a change from visible to invisible calls the hook
    // under test.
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
    // The object has not moved: gaining a camera is enough to make it visible, and disabling that
    // camera below counts as leaving view.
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
    // The two counts need not pair up: visible reaches 2 while invisible is still 0, because
    // deactivation forgets the seen state silently.
    EXPECT_EQ(w.visible, 2);
}

TEST(LocalBoxMayReach, AgreesWithTheMappedCornersUnderEveryKindOfMapping) {
    // Brute force: map the four corners and grow their screen box by the margin. Boxes whose answer hangs on less
    // than a hundredth of a pixel are left out, as the two ways round may round differently there.
    const ScreenRect view{0.f, 0.f, 320.f, 240.f};
    struct Mapping {
        const char* what;
        glm::mat4 m;
        glm::vec2 scale{1.f, 1.f};
        glm::vec2 offset{0.f, 0.f};
    };
    // The product applies right to left: turn, stretch by 3 and 2, then shift. Stretching after
    // the turn slants the boxes, so their corners no longer form a rectangle.
    const glm::mat4 turned =
        glm::rotate(glm::scale(glm::translate(glm::mat4(1.f), glm::vec3(160, 120, 0)), glm::vec3(3.f, 2.f, 1.f)),
                    glm::radians(37.f), glm::vec3(0, 0, 1));
    const Mapping mappings[] = {
        {"shift", glm::translate(glm::mat4(1.f), glm::vec3(160, 120, 0))},
        {"turned and stretched", turned},
        {"mirrored screen", turned, {-1.f, 1.f}, {320.f, 0.f}},
        {"perspective",
         glm::perspective(glm::radians(60.f), 4.f / 3.f, 0.1f, 100.f) *
             glm::translate(glm::mat4(1.f), glm::vec3(0, 0, -40)) *
             glm::rotate(glm::mat4(1.f), glm::radians(50.f), glm::vec3(1, 0.3f, 0)),
         {160.f, 120.f},
         {160.f, 120.f}},
    };
    // A fixed seed gives the same boxes on every run, so a failure can be repeated.
    uint32_t seed = 12345;
    const auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly and give a fraction below 1; a fraction of 0.5 over
        // -200 to 200 gives 0.
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (const Mapping& mp : mappings) {
        SCOPED_TRACE(mp.what);
        ScreenMap map;
        map.m = mp.m;
        map.scale = mp.scale;
        map.offset = mp.offset;
        int reached = 0, missed = 0;
        for (int i = 0; i < 400; ++i) {
            // Braced lists evaluate left to right, which keeps the order of draws, and so the
            // boxes, fixed.
            const glm::vec2 a{next(-200, 200), next(-200, 200)}, size{next(0, 40), next(0, 40)};
            const float margin = next(0, 6);
            glm::vec2 smin{1e30f}, smax{-1e30f};
            bool behind = false;
            for (const glm::vec2 c : {a, a + glm::vec2(size.x, 0), a + size, a + glm::vec2(0, size.y)}) {
                glm::vec2 p;
                // One corner that cannot be mapped is enough: the box then has no usable screen
                // bounds and must be reported as reaching the view.
                behind |= !map.Map(c, p);
                smin = glm::min(smin, p);
                smax = glm::max(smax, p);
            }
            // How far the grown box reaches past each side of the view, negative when it falls
            // short. With smax.x = -4, a margin of 6 gives 2, a margin of 3 gives -1 and a miss.
            const float gaps[4] = {smax.x + margin - view.x0, view.x1 - (smin.x - margin), smax.y + margin - view.y0,
                                   view.y1 - (smin.y - margin)};
            if (!behind && std::any_of(std::begin(gaps), std::end(gaps), [](float g) { return std::abs(g) < 0.01f; }))
                continue;
            const bool expected =
                behind || std::all_of(std::begin(gaps), std::end(gaps), [](float g) { return g >= 0; });
            // Equality checks both directions: a box in reach must not be dropped, nor one out of
            // reach kept.
            EXPECT_EQ(LocalBoxMayReach(map, a, a + size, margin, view), expected) << a.x << "," << a.y;
            (expected ? reached : missed)++;
        }
        // Guards against a mapping whose boxes nearly all fall on one side, where a constant
        // answer could pass.
        EXPECT_GT(reached, 20);
        EXPECT_GT(missed, 20);
    }
}
