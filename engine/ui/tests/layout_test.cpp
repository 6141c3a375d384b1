/*
 * Checks where elements land in screen pixels, with the origin at the bottom left and y pointing
 * up. Most tests set anchors, offsets or layout components, run a layout pass and compare the
 * screen bounds with rectangles worked out by hand. The Transform holds the place of the pivot and
 * has to agree with the rectangle in both directions: a pass writes it, and a shift made on it is
 * taken over by the next pass. The last tests look at copies and at rows added to a list, where
 * places must be right before a pass has run.
 */
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/template.h"
#include "engine/ui/tests/ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::test;

using UiLayout = UiFixture;

TEST_F(UiLayout, AnchorsOffsetsAndPivotPlaceRectangles) {
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        ScreenRect expected;
    };
    // The size is the anchor span times the parent's size plus sizeDelta, and the position moves
    // the pivot away from the anchors. The bottom strip spans the full width, so it is 1280 - 40 =
    // 1240 wide, from 20 to 1260, and its pivot on the lower edge puts it at y 30 to 90.
    const Case cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 740, 410}},
        {"offset box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}, {640, 260, 840, 360}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -10}, {300, 80}, {960, 630, 1260, 710}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-40, 60}, {20, 30, 1260, 90}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1280, 720}},
    };
    for (const Case& c : cases) {
        SceneObject& o = CreateUIObject(*canvas, c.what);
        RectTransform& rt = RT(o);
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.sizeDelta;
        Layout();
        SCOPED_TRACE(c.what);
        ExpectRect(rt.ScreenBounds(), c.expected.x0, c.expected.y0, c.expected.x1, c.expected.y1);
        // The Transform's world position is the pivot, in screen pixels.
        const glm::vec3 p = o.GetTransform().Position();
        // In the "top-right corner" case the pivot is {1, 1}, so the expected point is the corner
        // (1260, 710) and not the middle of the box.
        EXPECT_NEAR(p.x, c.expected.x0 + (c.expected.x1 - c.expected.x0) * c.pivot.x, 0.01f);
        EXPECT_NEAR(p.y, c.expected.y0 + (c.expected.y1 - c.expected.y0) * c.pivot.y, 0.01f);
    }
}

TEST_F(UiLayout, OffsetsAreTheCornerDistancesAndNestedRectsFollowTheirParent) {
    SceneObject& panel = CreateUIObject(*canvas, "Panel");
    RT(panel).Stretch(100, 50, 300, 20); // left, bottom, right, top
    EXPECT_EQ(RT(panel).OffsetMin(), glm::vec2(100, 50));
    // Stretch takes the right and top distances as positive insets, while OffsetMax is measured
    // from the upper anchor corner and so comes out negative.
    EXPECT_EQ(RT(panel).OffsetMax(), glm::vec2(-300, -20));
    SceneObject& child = CreateUIObject(panel, "Child");
    // The child hangs from the panel's top-left corner, which is at (100, 700). Going 10 right and
    // 10 down puts its own top-left pivot at (110, 690), and the 50x40 size extends right and down
    // from there.
    RT(child).SetAnchored({0, 1}, {10, -10}, {50, 40}, {0, 1});
    Layout();
    ExpectRect(RT(panel).ScreenBounds(), 100, 50, 980, 700);
    ExpectRect(RT(child).ScreenBounds(), 110, 650, 160, 690);
}

TEST_F(UiLayout, CanvasScalesTheReferenceLayoutToTheScreen) {
    SceneObject& box = CreateUIObject(*canvas, "Box");
    RT(box).sizeDelta = {100, 100};
    SceneObject& full = CreateUIObject(*canvas, "Full");
    RT(full).Stretch();
    struct Case {
        glm::ivec2 screen;
        ScaleMode mode;
        float scale;
    };
    // The reference layout is 1280x720. On a 720x1280 screen the ratios are 720/1280 = 0.5625 and
    // 1280/720 = 1.77778; Expand takes the smaller and Shrink the larger. On 2560x1440 both ratios
    // are 2, so any balance between width and height gives 2.
    const Case cases[] = {
        {{1280, 720}, ScaleMode::Expand, 1.f},
        {{720, 1280}, ScaleMode::Expand, 0.5625f},  // the landscape layout fits the phone's width
        {{720, 1280}, ScaleMode::Shrink, 1.77778f}, // covers the height
        {{2560, 1440}, ScaleMode::MatchWidthOrHeight, 2.f},
        {{1280, 720}, ScaleMode::ConstantPixelSize, 1.5f},
    };
    for (const Case& c : cases) {
        auto* cv = canvas->GetComponent<Canvas>();
        cv->scaleMode = c.mode;
        // Set in every case, but it may only show in ConstantPixelSize; the other modes must get
        // their scale from the screen and ignore it.
        cv->scaleFactor = 1.5f;
        RenderService::Of(world).SetScreenSize(c.screen);
        Layout();
        EXPECT_NEAR(RT(box).PixelScale(), c.scale, 1e-3f);
        const ScreenRect b = RT(box).ScreenBounds();
        EXPECT_NEAR(b.x1 - b.x0, 100 * c.scale, 0.05f);
        // The box keeps its default anchors in the middle, so the scale changes its size but not
        // its centre.
        EXPECT_NEAR(0.5f * (b.x0 + b.x1), c.screen.x / 2.f, 0.05f);
        // A stretched element fills the screen at any scale, because the canvas's own size makes
        // up for it: at 0.5625 the 720x1280 screen is about 1280x2276 units.
        ExpectRect(RT(full).ScreenBounds(), 0, 0, static_cast<float>(c.screen.x), static_cast<float>(c.screen.y),
                   0.05f);
    }
}

TEST_F(UiLayout, MovingTheTransformMovesTheElementAndRotationTurnsAboutThePivot) {
    SceneObject& o = CreateUIObject(*canvas, "Moved");
    RT(o).sizeDelta = {200, 100};
    Layout();
    // What a tween or a script does to any object: shift its Transform.
    o.GetTransform().SetLocalPosition(o.GetTransform().LocalPosition() + glm::vec3(30, -20, 0));
    Layout();
    // The pass turns the shift of the Transform into an anchored position. Units and pixels are
    // the same here, as the canvas scale is 1 on this screen.
    EXPECT_EQ(RT(o).anchoredPosition, glm::vec2(30, -20));
    ExpectRect(RT(o).ScreenBounds(), 570, 290, 770, 390);
    Layout(); // adopted once, not again
    ExpectRect(RT(o).ScreenBounds(), 570, 290, 770, 390);
    o.GetTransform().SetPosition({100, 100, 0}); // world position = screen pixels
    Layout();
    // The pivot is in the middle of the element, so the place just given to the Transform is also
    // the centre of its rectangle.
    EXPECT_NEAR(RT(o).ScreenCenter().x, 100, 0.01f);
    EXPECT_NEAR(RT(o).ScreenCenter().y, 100, 0.01f);

    o.GetTransform().SetLocalEulerAngles({0, 0, 90});
    Layout();
    // A quarter turn about the pivot at (100, 100) makes the 200x100 box 100 wide and 200 high on
    // screen, so it reaches 50 to each side and 100 up and down.
    ExpectRect(RT(o).ScreenBounds(), 50, 0, 150, 200, 0.05f);
}

TEST_F(UiLayout, VerticalListStacksActiveRowsAndFitsItsHeight) {
    SceneObject& list = CreateUIObject(*canvas, "List");
    // Pinned by its top edge with a height of 0, so a fitted height grows downwards from y = 720
    // and the first row does not move with it.
    RT(list).SetAnchored({0.5f, 1}, {0, 0}, {400, 0}, {0.5f, 1});
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    // The third value is the top and the fourth the bottom: the first row starts 20 below 720, and
    // the 5 closes the sum of the heights.
    group.padding = {10, 10, 20, 5};
    group.spacing = 8;
    group.fitContent = true;
    std::vector<SceneObject*> rows;
    for (int i = 0; i < 4; ++i) {
        SceneObject& r = CreateUIObject(list, "Row");
        RT(r).sizeDelta = {50, 40};
        rows.push_back(&r);
    }
    // A hidden row gives up its gap along with its height, so three rows and two gaps of 8 are
    // left.
    rows[1]->SetActive(false);
    // The preferred height wins over the 40 in the row's own sizeDelta.
    rows[2]->AddComponent<LayoutElement>().preferredHeight = 60;
    Layout();
    EXPECT_NEAR(RT(list).Size().y, 20 + 40 + 8 + 60 + 8 + 40 + 5, 0.01f);
    ExpectRect(RT(*rows[0]).ScreenBounds(), 450, 660, 830, 700); // stretched across minus padding
    ExpectRect(RT(*rows[2]).ScreenBounds(), 450, 592, 830, 652);
    ExpectRect(RT(*rows[3]).ScreenBounds(), 450, 544, 830, 584);

    rows[1]->SetActive(true); // a refresh that shows a hidden row pushes the rest down
    Layout();
    // Row 1 is back with its height of 40 and a gap of 8, so the top of row 3 drops by 48, from
    // 584 to 536.
    ExpectRect(RT(*rows[3]).ScreenBounds(), 450, 496, 830, 536);
}

TEST_F(UiLayout, HorizontalGroupAndAspectRatioFitter) {
    SceneObject& bar = CreateUIObject(*canvas, "Bar");
    RT(bar).sizeDelta = {600, 100};
    auto& h = bar.AddComponent<HorizontalLayoutGroup>();
    h.spacing = 10;
    h.childAlignment = TextAnchor::MiddleCenter;
    // The cells keep their own height of 50 and are centred in the bar's 100. Across, two cells
    // and the gap take 100 + 10 + 100 = 210, so centred on 640 they start at 535.
    h.controlChildCrossSize = false;
    for (int i = 0; i < 2; ++i)
        RT(CreateUIObject(bar, "Cell")).sizeDelta = {100, 50};
    Layout();
    ExpectRect(RT(bar.GetChild(0)).ScreenBounds(), 535, 335, 635, 385);
    ExpectRect(RT(bar.GetChild(1)).ScreenBounds(), 645, 335, 745, 385);

    struct Case {
        AspectMode mode;
        ScreenRect expected;
    };
    const Case cases[] = {
        {AspectMode::FitInParent, {320, 0, 960, 720}},       // 8:9 inside 16:9
        {AspectMode::EnvelopeParent, {0, -360, 1280, 1080}}, // covers the screen
        {AspectMode::WidthControlsHeight, {590, 303.75f, 690, 416.25f}},
    };
    SceneObject& pic = CreateUIObject(*canvas, "Picture");
    auto& fitter = pic.AddComponent<AspectRatioFitter>();
    // Width over height. A height of 720 gives a width of 640 for the fit inside, a width of 1280
    // gives a height of 1440 for the cover, and a width of 100 gives a height of 112.5.
    fitter.aspectRatio = 8.f / 9.f;
    for (const Case& c : cases) {
        // Each case starts from the same box again, because WidthControlsHeight works from the
        // element's own width, which an earlier fit can have changed.
        RT(pic).SetAnchored({0.5f, 0.5f}, {0, 0}, {100, 100}, {0.5f, 0.5f});
        fitter.mode = c.mode;
        Layout();
        ExpectRect(RT(pic).ScreenBounds(), c.expected.x0, c.expected.y0, c.expected.x1, c.expected.y1, 0.05f);
    }
}

TEST_F(UiLayout, CopyLayoutFromReproducesAWindowUnderAnotherRoot) {
    // A window template designed on one canvas, copied under a differently placed root.
    auto tpl = MakeTemplate("Window", [](SceneObject& root) {
        auto& rt = root.AddComponent<RectTransform>();
        rt.anchorMin = {0.1f, 0.2f};
        rt.anchorMax = {0.9f, 0.8f};
        rt.SetOffsetMin({5, 6});
        rt.SetOffsetMax({-7, -8});
        root.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
        root.GetTransform().SetLocalEulerAngles({0, 0, 10});
    });
    SceneObject& designed = Instantiate(tpl, canvas, Placement::KeepLocal);
    SceneObject& other = CreateUIObject(*canvas, "OtherRoot");
    // Half the canvas's size and away from its corner, so a layout copied in pixels instead of
    // anchors and offsets would come out wrong.
    RT(other).SetAnchored({0, 0}, {300, 200}, {640, 360}, {0, 0});
    Layout();
    SceneObject& copy = Instantiate(tpl, &other, Placement::KeepWorld); // the world placement is now skewed
    RT(copy).CopyLayoutFrom(RT(designed));
    Layout();
    EXPECT_EQ(RT(copy).OffsetMin(), glm::vec2(5, 6));
    EXPECT_EQ(RT(copy).OffsetMax(), glm::vec2(-7, -8));
    EXPECT_EQ(copy.GetTransform().LocalScale(), glm::vec3(0.5f, 0.5f, 1));
    EXPECT_NEAR(copy.GetTransform().LocalEulerAngles().z, 10.f, 1e-3f);
    // Same size in its parent's units as the original in its own.
    EXPECT_NEAR(RT(copy).Size().x, 0.8f * 640 - 12, 0.01f);
    // The anchors span 0.8 of the parent's width and the offsets 5 and -7 take off 12. That is
    // 1024 - 12 = 1012 on the canvas and 512 - 12 = 500 for the copy: only the span follows the
    // parent.
    EXPECT_NEAR(RT(designed).Size().x, 0.8f * 1280 - 12, 0.01f);
}

TEST_F(UiLayout, ElementsHavePositionsRightAfterCreationAndCopiesKeepTheirLocalPlace) {
    auto row = MakeTemplate("Row", [](SceneObject& root) {
        root.AddComponent<RectTransform>().SetAnchored({0, 1}, {100, -50}, {200, 40}, {0.5f, 0.5f});
        root.AddComponent<Image>();
    });
    SceneObject& list = CreateUIObject(*canvas, "List");
    RT(list).Stretch();
    SceneObject& first = Instantiate(row, &list, Placement::KeepLocal);
    // No layout pass has run since: the Transform already holds the pivot's place (in screen pixels).
    EXPECT_NEAR(first.GetTransform().Position().x, 100, 0.01f);
    // The list covers the canvas, so the row's top-left anchor is at (0, 720), and 50 down from it
    // is 670.
    EXPECT_NEAR(first.GetTransform().Position().y, 670, 0.01f);

    // Copying a live element (its local placement taken over) under a differently sized parent puts it at the
    // same local place, as the copied local position says, and keeps it there.
    SceneObject& small = CreateUIObject(*canvas, "Small");
    RT(small).SetAnchored({0.5f, 0.5f}, {0, 0}, {400, 300}, {0.5f, 0.5f});
    Layout();
    const glm::vec3 local = first.GetTransform().LocalPosition();
    SceneObject* copy = Instantiate(first, &small);
    ASSERT_NE(copy, nullptr);
    Layout();
    // The second pass would show a place that is taken over once and then lost to the anchors.
    Layout();
    EXPECT_NEAR(copy->GetTransform().LocalPosition().x, local.x, 0.01f);
    EXPECT_NEAR(copy->GetTransform().LocalPosition().y, local.y, 0.01f);
    // The row's anchored position alone would put the copy at (440 + 100, 510 - 50) = (540, 460),
    // measured from Small's top-left corner. The copied local position has to win, counted from
    // Small's centre at (640, 360).
    ExpectRect(RT(*copy).ScreenBounds(), 640 + local.x - 100, 360 + local.y - 20, 640 + local.x + 100,
               360 + local.y + 20);
}

TEST_F(UiLayout, RowsAddedOneByOneArePlacedAtOnceWhereThePassPutsThem) {
    // Each row is sized right after it is made, as list code does; its place must already be the pass's, and a
    // fitted list's height must already count it. A centred stack moves as it grows, so that case is compared
    // with a pass after every row; the fitted one only once, after all of them.
    struct Case {
        const char* what;
        TextAnchor alignment;
        bool fitContent;
    };
    const Case cases[] = {{"fitted list", TextAnchor::UpperLeft, true},
                          {"centred in a fixed box", TextAnchor::MiddleCenter, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& list = CreateUIObject(*canvas, "List");
        // Pinned at the top. The fitted case replaces the height of 500, while the other keeps it
        // as the fixed box in which the stack is centred.
        RT(list).SetAnchored({0.5f, 1}, {0, 0}, {400, 500}, {0.5f, 1});
        auto& group = list.AddComponent<VerticalLayoutGroup>();
        group.padding = {10, 10, 20, 5};
        group.spacing = 8;
        group.childAlignment = c.alignment;
        group.fitContent = c.fitContent;
        Layout();
        std::vector<glm::vec3> atOnce;
        // The height expected so far: the top and bottom padding, then every active row, with a
        // gap in front of each but the first. After the last row it is 25 + 30 + 40 + 50 + 70 + 3
        // * 8 = 239.
        float height = 20 + 5;
        for (int i = 0; i < 5; ++i) {
            SceneObject& row = CreateUIObject(list, "Row");
            // The lengths run from 30 to 70 and all differ, so a row placed with the length of
            // another, or with its size from before this line, lands in the wrong place.
            const float length = 30.f + 10.f * static_cast<float>(i);
            RT(row).sizeDelta = {50, length};
            if (i == 3) {
                row.SetActive(false); // takes no part
                // An empty entry for the hidden row keeps the vector in step with the child index,
                // since the loop after this one uses one index for both.
                atOnce.emplace_back();
                continue;
            }
            height += (i > 0 ? 8 : 0) + length;
            SceneObject& mark = CreateUIObject(row, "Mark"); // placed with its row, from the row's new size
            // Read before a pass has seen this row; the mark shows whether the row's place and its
            // new size have already reached its children.
            atOnce.push_back(mark.GetTransform().Position());
            if (c.fitContent) {
                EXPECT_NEAR(RT(list).sizeDelta.y, height, 0.01f) << "row " << i;
            } else {
                Layout();
                EXPECT_NEAR(glm::distance(atOnce.back(), mark.GetTransform().Position()), 0.f, 0.01f) << "row " << i;
            }
        }
        Layout();
        for (size_t i = 0; c.fitContent && i < atOnce.size(); ++i) {
            if (i == 3)
                continue;
            const glm::vec3 settled = list.GetChild(static_cast<int>(i)).GetChild(0).GetTransform().Position();
            EXPECT_NEAR(glm::distance(atOnce[i], settled), 0.f, 0.01f) << "row " << i;
        }
        Destroy(list);
        world.StepFrame();
    }
}
