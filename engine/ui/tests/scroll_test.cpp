/*
 * Exercises a vertical scroll view by wheel, by drag and from code. Ten rows of 100 sit in a
 * viewport 300 high, and the normalised position runs from 1 at the top to 0 at the end. A layout
 * pass follows each scroll before the places of the rows are read, since these come from the
 * rectangles. Going down the list moves the rows up, so their screen y grows.
 */
#include "engine/ui/tests/ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::test;

namespace {
struct Scrolling : UiFixture {
    ScrollRect* scroll = nullptr;
    std::vector<SceneObject*> rows;
    void SetUp() override {
        UiFixture::SetUp();
        scroll = &CreateScrollView(*canvas, "GamesList", {600, 316}); // viewport 300 high
        // Off, so that a list stays where a drag leaves it. Only the flick test turns it on again.
        scroll->inertia = false;
        auto& content = scroll->content->GetSceneObject();
        auto* list = content.GetComponent<VerticalLayoutGroup>();
        // Padding and gaps would add to the content's length. Without them it is 10 * 100 = 1000,
        // which leaves 1000 - 300 = 700 to scroll.
        list->padding = {};
        list->spacing = 0;
        for (int i = 0; i < 10; ++i) {
            SceneObject& r = CreateImage(content, "GamesListItem", Color::White(), {0, 100}).GetSceneObject();
            rows.push_back(&r);
        }
        // The frame and the pass settle the content's height and the places of the rows, so the
        // tests start from a finished list.
        world.StepFrame();
        Layout();
    }
    float RowTop(int i) { return RT(*rows[static_cast<size_t>(i)]).ScreenBounds().y1; }
};
} // namespace

TEST_F(Scrolling, StartsAtTheTopAndWheelAndDragMoveWithinTheExtent) {
    const float viewTop = RT(scroll->viewport->GetSceneObject()).ScreenBounds().y1;
    EXPECT_NEAR(RowTop(0), viewTop, 0.01f);
    EXPECT_EQ(scroll->ScrollableLength().y, 700.f);
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1.f);

    In().Wheel({0, -2}, {640, 360}); // two steps down
    world.StepFrame();
    Layout();
    // The wheel counts in steps of scrollSensitivity, so two steps down lift the top of row 0 by
    // twice that amount above the edge of the view.
    EXPECT_NEAR(RowTop(0), viewTop + 2 * scroll->scrollSensitivity, 0.01f);

    Down({640, 300});
    MoveTo({640, 330});
    MoveTo({640, 2000}); // far past the end: clamped
    Up({640, 2000});
    Layout();
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 0.f);
    EXPECT_NEAR(RT(*rows[9]).ScreenBounds().y0, RT(scroll->viewport->GetSceneObject()).ScreenBounds().y0, 0.01f);
}

TEST_F(Scrolling, NormalisedPositionIsSettableAndRowsOutsideTheViewportTakeNoTaps) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    Layout();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
    const float viewTop = RT(scroll->viewport->GetSceneObject()).ScreenBounds().y1;
    // Half of the 700 that can be scrolled is 350, and row 0 has moved up by that much.
    EXPECT_NEAR(RowTop(0), viewTop + 350.f, 0.01f);
    // Row 0 is above the viewport: its centre is on screen but masked away.
    const glm::vec2 hidden = RT(*rows[0]).ScreenCenter();
    const auto& hits = UiService::Of(world).Raycast(hidden);
    for (const auto& h : hits)
        EXPECT_NE(h.object, rows[0]);
}

TEST_F(Scrolling, AFlickGlidesAndSlowsDown) {
    scroll->inertia = true;
    Down({640, 300});
    MoveTo({640, 320});
    MoveTo({640, 340});
    Up({640, 340});
    Layout();
    const float released = scroll->VerticalNormalizedPosition();
    world.Frames(10);
    Layout();
    const float later = scroll->VerticalNormalizedPosition();
    // The value falls on the way to the end of the list, so a smaller one after the release means
    // that the glide went on in the direction of the drag.
    EXPECT_LT(later, released);
    world.Frames(600);
    Layout();
    const float settled = scroll->VerticalNormalizedPosition();
    world.Frames(60);
    Layout();
    // Compared exactly: after 600 frames the list must have come to rest and not just be slow.
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), settled);
}
