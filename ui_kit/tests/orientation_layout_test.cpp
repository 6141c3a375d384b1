// A live resize between wide and tall re-places a window's children in the very layout pass that sees it.
#include "ui_kit/orientation_layout.h"

#include <gtest/gtest.h>

#include "engine/render/render_service.h"
#include "engine/scene/testing/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_service.h"
#include "ui_kit/widgets.h"

namespace {

// Runs three layout passes: wide, tall, then tall at another size. The button's position shows
// when the re-flow happened, and the recorded calls show how often.
TEST(OrientationLayout, AResizeReflowsInTheSamePassAndOnlyOnAChangeOfShape) {
    engine::test::TestWorld world;
    auto& render = engine::RenderService::Of(world);
    render.SetScreenSize({1280, 720});
    engine::SceneObject& canvas = engine::ui::CreateCanvas(world, "Canvas");
    // With a 720 by 720 reference the test counts on one canvas unit being one pixel at 1280x720,
    // so the 300 offset below can be compared directly with screen pixels.
    canvas.GetComponent<engine::ui::Canvas>()->referenceResolution = {720.f, 720.f};
    engine::SceneObject& window = engine::ui::CreateUIObject(canvas, "Window");
    UI::Widgets::RectOf(window).Stretch();
    engine::SceneObject& button = engine::ui::CreateUIObject(window, "Button");
    std::vector<bool> calls;
    UI::OrientationLayout::AddTo(window, [&](bool tall) {
        calls.push_back(tall);
        // Anchored at half the window's width: wide gives 1280 / 2 + 300 = 940, tall gives 720 / 2
        // + 0 = 360.
        UI::Widgets::Place(button, {0.5f, 0.f}, {tall ? 0.f : 300.f, 70.f}, {200, 76});
    });
    auto& ui = engine::ui::UiService::Of(world);
    ui.UpdateLayout();
    EXPECT_NEAR(button.GetComponent<engine::ui::RectTransform>()->ScreenCenter().x, 640.f + 300.f, 0.5f);

    render.SetScreenSize({720, 1280});
    ui.UpdateLayout();
    EXPECT_NEAR(button.GetComponent<engine::ui::RectTransform>()->ScreenCenter().x, 360.f, 0.5f)
        << "placed for the tall shape in the pass that first saw it";
    // Still taller than wide, so the callback must stay silent; the first pass gave false and the
    // second true.
    render.SetScreenSize({800, 1400});
    ui.UpdateLayout();
    EXPECT_EQ(calls, (std::vector<bool>{false, true})) << "a resize that keeps the shape re-flows nothing";
}

} // namespace
