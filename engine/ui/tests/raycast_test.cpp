/*
 * Checks which elements are hit at a screen point and in what order, from front to back. The
 * helper runs a layout pass before each query, so that objects just made or moved have their
 * rectangles, and turns the hits into names that are compared as one list. The tests vary canvas
 * order, nesting, groups, shapes and masks. One of them also builds the draw list, whose order
 * runs the other way round.
 */
#include "engine/ui/tests/ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::test;

namespace {
struct Raycasting : UiFixture {
    std::vector<std::string> NamesAt(glm::vec2 p) {
        Layout();
        std::vector<std::string> out;
        for (const auto& h : UiService::Of(world).Raycast(p))
            out.push_back(h.object->Name());
        return out;
    }
};
} // namespace

TEST_F(Raycasting, ReturnsEveryHitFrontToBackAcrossSiblingsChildrenAndCanvases) {
    CreatePanel(*canvas, "Back", Color::White());
    Image& middle = CreateImage(*canvas, "Middle", Color::White(), {400, 400});
    CreateImage(middle.GetSceneObject(), "Inner", Color::White(), {100, 100});
    CreateImage(*canvas, "Front", Color::White(), {200, 200});
    SceneObject& overlay = CreateCanvas(world, "Overlay", 5);
    CreateImage(overlay, "Popup", Color::White(), {50, 50});
    // The order of -1 puts this canvas behind the others although it is made last.
    SceneObject& under = CreateCanvas(world, "Under", -1);
    CreateImage(under, "Background", Color::White(), {2000, 2000});

    EXPECT_EQ(NamesAt({640, 360}),
              (std::vector<std::string>{"Popup", "Front", "Inner", "Middle", "Back", "Background"}));
    // At 150 right of the centre only Middle, which reaches 200, and the larger images are left.
    // Front ends at 100, Inner at 50 and Popup at 25.
    EXPECT_EQ(NamesAt({640 + 150, 360}), (std::vector<std::string>{"Middle", "Back", "Background"}));

    // The UI draws in the reverse order: back to front.
    DrawList list;
    RenderService::Of(world).BuildDrawList(list);
    std::vector<int32_t> layers;
    for (const auto& c : list.Commands())
        layers.push_back(c.key.layer - UiService::kLayerBase);
    // One command for each of the six images. With the base taken off, the layer is the order of
    // the canvas, from -1 at the back to 5 at the front.
    ASSERT_EQ(layers.size(), 6u);
    EXPECT_EQ(layers.front(), -1);
    EXPECT_EQ(layers.back(), 5);
}

TEST_F(Raycasting, NestedCanvasThatOverridesSortingComesFirst) {
    SceneObject& window = CreatePanel(*canvas, "Window", Color::White()).GetSceneObject();
    SceneObject& busy = CreateUIObject(window, "Busy");
    auto& nested = busy.AddComponent<Canvas>();
    // The override takes the nested canvas out of the tree order of its parent, so its order of
    // 100 beats a sibling that comes later.
    nested.overrideSorting = true;
    nested.sortingOrder = 100;
    CreateImage(busy, "Spinner", Color::White(), {80, 80});
    CreateImage(window, "LaterSibling", Color::White(), {300, 300}); // drawn after Busy in the tree
    EXPECT_EQ(NamesAt({640, 360}), (std::vector<std::string>{"Spinner", "LaterSibling", "Window"}));
}

TEST_F(Raycasting, SkipsNonTargetsBlockedGroupsInactiveObjectsAndMaskedParts) {
    Image& a = CreateImage(*canvas, "NotATarget", Color::White(), {300, 300});
    a.raycastTarget = false;
    Image& grouped = CreateImage(*canvas, "Grouped", Color::White(), {300, 300});
    CreateImage(grouped.GetSceneObject(), "GroupedChild", Color::White(), {300, 300});
    auto& group = grouped.GetSceneObject().AddComponent<CanvasGroup>();
    // The flag works on the group's own object and on what lies below it, so both Grouped and
    // GroupedChild drop out of the hits.
    group.blocksRaycasts = false;
    CreateImage(*canvas, "Hidden", Color::White(), {300, 300}).GetSceneObject().SetActive(false);
    Image& round = CreateImage(*canvas, "Round", Color::White(), {200, 200}, ImageShape::Ellipse);
    EXPECT_EQ(NamesAt({640, 360}), (std::vector<std::string>{"Round"}));
    // The point is inside the 200x200 box, but it is about 134 from the centre, past the radius of
    // 100. The other images here are larger and still give no hit, as each is excluded in its own
    // way.
    EXPECT_TRUE(NamesAt({640 + 95, 360 + 95}).empty()); // the corner of the box is outside the ellipse
    group.blocksRaycasts = true;
    group.alpha = 0.f; // invisible still blocks, as it still takes the pointer
    EXPECT_EQ(NamesAt({640, 360}), (std::vector<std::string>{"Round", "GroupedChild", "Grouped"}));
    (void)round;

    Image& viewport = CreateImage(*canvas, "Viewport", Color::White(), {100, 100});
    viewport.GetSceneObject().AddComponent<RectMask>();
    Image& big = CreateImage(viewport.GetSceneObject(), "Row", Color::White(), {600, 40});
    RT(big).anchoredPosition = {250, 0};
    // Row is centred at 640 + 250 and reaches from 590 to 1190, so 840 lies on it, while the mask
    // ends at 690.
    EXPECT_EQ(NamesAt({640 + 200, 360}), (std::vector<std::string>{})); // outside the mask, though on the row
    // At 680 the point is inside the mask as well as on the row. Only the first hit is compared,
    // because the viewport and the older images lie behind it.
    EXPECT_EQ(NamesAt({640 + 40, 360}).front(), "Row");
}
