// A world with a 1280x720 screen and one canvas, plus pointer helpers that go through the real input path.
#pragma once
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/render_service.h"
#include "engine/scene/testing/test_world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_service.h"

namespace engine::ui::test {

// Base of the UI tests. Each input helper hands its event to the input service and then steps a
// frame, so the effect can be checked as soon as the call returns. Layout runs a layout pass
// alone, for checks that need only rectangles.
struct UiFixture : ::testing::Test {
    // As a base member it outlives the members of a derived fixture, so listeners that write into
    // those have to be removed before the world goes.
    engine::test::TestWorld world;
    SceneObject* canvas = nullptr;

    void SetUp() override {
        RenderService::Of(world).SetScreenSize({1280, 720});
        canvas = &CreateCanvas(world, "Canvas");
    }
    void Layout() { UiService::Of(world).UpdateLayout(); }
    Input& In() { return Input::Of(world); }
    void Down(glm::vec2 p) {
        In().PointerDown(p);
        world.StepFrame();
    }
    void MoveTo(glm::vec2 p) {
        In().PointerMove(p);
        world.StepFrame();
    }
    void Up(glm::vec2 p) {
        In().PointerUp(p);
        world.StepFrame();
    }
    void Tap(glm::vec2 p) {
        Down(p);
        Up(p);
    }
    void Tap(const SceneObject& o) {
        // The object can have been made or moved since the last pass, so its rectangle is brought
        // up to date before its centre is used.
        Layout();
        Tap(o.GetComponent<RectTransform>()->ScreenCenter());
    }
    void Type(std::string_view text) {
        In().Text(text);
        world.StepFrame();
    }
    void Press(Key k) {
        // Both halves fall into one frame, so no key is still held when the next call starts.
        In().KeyDown(k);
        In().KeyUp(k);
        world.StepFrame();
    }
    static RectTransform& RT(SceneObject& o) { return *o.GetComponent<RectTransform>(); }
    // For components, which lead to the rectangle on their object. A SceneObject takes the
    // overload above, as a plain function wins over an equally good template.
    template <class C> static RectTransform& RT(C& c) { return *c.template GetComponent<RectTransform>(); }
};

inline void ExpectRect(const ScreenRect& r, float x0, float y0, float x1, float y1, float eps = 0.01f) {
    EXPECT_NEAR(r.x0, x0, eps);
    EXPECT_NEAR(r.y0, y0, eps);
    EXPECT_NEAR(r.x1, x1, eps);
    EXPECT_NEAR(r.y1, y1, eps);
}

} // namespace engine::ui::test
