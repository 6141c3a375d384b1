/*
 * Drives buttons, toggles and a slider with the pointer and checks the events they raise and the
 * state they end in; the last tests read colours, positions and text size back from what is drawn.
 * The input helpers step frames themselves, so results can be checked right after a call. The
 * fixture puts one button in the middle of the canvas for every test, and the drawing tests switch
 * it off first so that only their own element is left in the draw list.
 */
#include "engine/ui/tests/ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::test;

namespace {
// Counts the clicks of one 200x80 button, which covers x 540 to 740 and y 320 to 400 in the middle
// of the screen.
struct Widgets : UiFixture {
    Button* button = nullptr;
    int clicks = 0;
    void SetUp() override {
        UiFixture::SetUp();
        button = &CreateButton(*canvas, "PlayBtn", "Играть", {200, 80});
        button->onClick.AddListener([this] { ++clicks; });
    }
};
} // namespace

TEST_F(Widgets, ButtonClicksOnlyWhenPressedAndReleasedOverIt) {
    // The edge point is 5 pixels inside the button's right side, so a press can slide 95 pixels
    // and still end over it.
    const glm::vec2 centre{640, 360}, outside{100, 100}, edge{735, 360};
    struct Case {
        const char* what;
        glm::vec2 down, move, up;
        int clicks;
    };
    const Case cases[] = {
        {"tap", centre, centre, centre, 1},
        {"slide within", centre, edge, edge, 1}, // moving is fine while there is no drag handler
        {"released outside", centre, outside, outside, 0},
        {"pressed outside", outside, centre, centre, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        Down(c.down);
        MoveTo(c.move);
        Up(c.up);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(Widgets, NonInteractableButtonsAndGroupsSwallowTheClickAndTintGrey) {
    button->interactable = false;
    Tap({640, 360});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->GetComponent<Image>()->Tint(), button->disabledColor);
    button->interactable = true;
    // The group is on the canvas and the button's own flag is true again, so the button has to
    // find the block by way of its parents.
    auto& group = canvas->AddComponent<CanvasGroup>();
    group.interactable = false;
    Tap({640, 360});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsInteractable());
    group.interactable = true;
    Down({640, 360});
    EXPECT_TRUE(button->IsPressed());
    // The press is already known after the frame of Down; the tint is compared after one more.
    world.StepFrame();
    EXPECT_EQ(button->GetComponent<Image>()->Tint(), button->pressedColor);
    Up({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, ClickHandlerMayDestroyItsOwnButton) {
    // A handle can still be asked once the object is gone, which the plain button pointer cannot.
    Handle<SceneObject> handle = button->GetSceneObject().GetHandle();
    int second = 0;
    // Destroys the button while its click is still being sent out, with a listener added after
    // this one.
    button->onClick.AddListener([this] { Destroy(button->GetSceneObject()); });
    button->onClick.AddListener([&] { ++second; });
    Tap({640, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(second, 1); // every listener of the click still ran
    EXPECT_FALSE(handle);
    // Taps by position and not by way of the button pointer, which no longer leads to a live
    // object.
    Tap({640, 360}); // nothing there any more
    world.Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, ButtonInsideAScrollViewLetsADragScrollInsteadOfClicking) {
    ScrollRect& scroll = CreateScrollView(*canvas, "List", {600, 300});
    SceneObject& content = scroll.content->GetSceneObject();
    // Ten rows of 80 are far longer than the view of 300, so the drag has something to scroll.
    for (int i = 0; i < 10; ++i) {
        Button& row = CreateButton(content, "Row", "row", {560, 80});
        // The rows share the counter of the fixture's button, so a count of 0 after the drag shows
        // that neither a row nor that button was clicked.
        row.onClick.AddListener([this] { ++clicks; });
    }
    Layout();
    Down({640, 400});
    MoveTo({640, 420});
    MoveTo({640, 480});
    Up({640, 480});
    EXPECT_EQ(clicks, 0);
    EXPECT_LT(scroll.VerticalNormalizedPosition(), 1.f);
    // A drag gives up only its own press: the next tap on the same spot clicks again.
    Tap({640, 400});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, ToggleFlipsNotifiesAndKeepsAGroupExclusive) {
    Toggle& a = CreateToggle(*canvas, "RememberToggle", "Запомнить");
    std::vector<bool> changes;
    a.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    world.StepFrame();
    EXPECT_TRUE(a.IsOn());
    // A new toggle is on, so the first tap turns it off and the recorded changes start with false.
    Tap(a.GetSceneObject());
    EXPECT_FALSE(a.IsOn());
    EXPECT_FALSE(a.graphic->Enabled()); // the check mark hides
    Tap(a.GetSceneObject());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    // Changes the state without calling the listener, so the count stays at the two from the taps.
    a.SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes.size(), 2u);

    auto& group = canvas->AddComponent<ToggleGroup>();
    Toggle& x = CreateToggle(*canvas, "X", "x");
    Toggle& y = CreateToggle(*canvas, "Y", "y");
    RT(x).anchoredPosition = {0, 200};
    RT(y).anchoredPosition = {0, -200};
    x.group = y.group = group.HandleAs<ToggleGroup>();
    // Both toggles were made on. Switching y off by hand leaves x as the one that is on, so the
    // tap on y has something to switch off.
    y.SetIsOnWithoutNotify(false);
    world.StepFrame();
    Tap(y.GetSceneObject());
    EXPECT_TRUE(y.IsOn());
    EXPECT_FALSE(x.IsOn());
    Tap(y.GetSceneObject()); // the last one on stays on
    EXPECT_TRUE(y.IsOn());
}

TEST_F(Widgets, SliderFollowsThePointerAndDrivesItsFill) {
    Slider& s = CreateSlider(*canvas, "VolumeSlider", {400, 40});
    RT(s).anchoredPosition = {0, 200};
    std::vector<float> values;
    s.onValueChanged.AddListener([&](float v) { values.push_back(v); });
    world.StepFrame();
    Layout();
    const ScreenRect r = RT(s).ScreenBounds();
    Down({r.x0 + 0.75f * (r.x1 - r.x0), 0.5f * (r.y0 + r.y1)});
    // The press alone sets the value, before there is any drag. Three quarters of the way across
    // the slider's full width is 0.75.
    EXPECT_NEAR(s.Value(), 0.75f, 1e-3f);
    MoveTo({r.x0 + 0.25f * (r.x1 - r.x0), 0.5f * (r.y0 + r.y1)}); // far enough to start a drag
    Up({r.x0 + 0.25f * (r.x1 - r.x0), 0.5f * (r.y0 + r.y1)});
    EXPECT_NEAR(s.Value(), 0.25f, 1e-3f);
    EXPECT_NEAR(s.fillRect->anchorMax.x, 0.25f, 1e-3f);
    // One notice for the press and one for the drag. The release at the same place adds none.
    EXPECT_EQ(values.size(), 2u);
    s.SetValue(0.25f); // no change, no notice
    EXPECT_EQ(values.size(), 2u);
    s.maxValue = 10.f;
    s.wholeNumbers = true;
    s.SetValue(3.6f);
    EXPECT_EQ(s.Value(), 4.f);
    // The 3.6 was rounded to 4, and the fill shows its share of the range, 4 of 10, not the value
    // itself.
    EXPECT_NEAR(s.fillRect->anchorMax.x, 0.4f, 1e-3f);
}

TEST_F(Widgets, GroupAlphaAndGreyReachTheDrawnColours) {
    Image& img = CreateImage(*canvas, "Icon", Color::Hex(0xff0000), {50, 50});
    auto& group = canvas->AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    button->GetSceneObject().SetActive(false);
    DrawList list;
    RenderService::Of(world).BuildDrawList(list);
    ASSERT_EQ(list.CommandCount(), 1u);
    // The list has just one command, so its first vertex belongs to the icon. The group's alpha of
    // 0.5 must be in the vertex colour, with the red left as it was.
    const Color c = list.Vertices()[list.Commands()[0].firstVertex].color;
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_NEAR(c.r, 1.f, 1e-4f);
    img.grey = true;
    RenderService::Of(world).BuildDrawList(list);
    const Color g = list.Vertices()[list.Commands()[0].firstVertex].color;
    EXPECT_NEAR(g.r, g.g, 1e-4f);
    // The grey of pure red is the weight of red in the Rec. 601 luma, 0.299.
    EXPECT_NEAR(g.r, 0.299f, 1e-3f);
}

TEST_F(Widgets, FilledImageDrawsOnlyItsFraction) {
    button->GetSceneObject().SetActive(false);
    Image& bar = CreateImage(*canvas, "ProgressImage", Color::White(), {400, 20});
    bar.type = ImageType::Filled;
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        float x0, x1, y0, y1;
    };
    // The whole bar covers x 440 to 840 and y 350 to 370. A quarter of its width is 100, kept at
    // the left for origin 0 and at the right for origin 1. Half of its height is 10, filled from
    // the bottom.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, 440, 540, 350, 370},
        {FillMethod::Horizontal, 1, 0.25f, 740, 840, 350, 370},
        {FillMethod::Vertical, 0, 0.5f, 440, 840, 350, 360},
    };
    DrawList list;
    for (const Case& c : cases) {
        bar.fillMethod = c.method;
        bar.fillOrigin = c.origin;
        bar.fillAmount = c.amount;
        // The same list serves all cases, so a count of 1 also needs each build to start it
        // afresh.
        RenderService::Of(world).BuildDrawList(list);
        ASSERT_EQ(list.CommandCount(), 1u);
        // The bounds start inside out, so that the first vertex sets all four; with no vertices
        // they would stay that way and fail the checks.
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const auto& v : list.Vertices()) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        EXPECT_NEAR(x0, c.x0, 0.01f);
        EXPECT_NEAR(x1, c.x1, 0.01f);
        EXPECT_NEAR(y0, c.y0, 0.01f);
        EXPECT_NEAR(y1, c.y1, 0.01f);
    }
    bar.fillAmount = 0.f;
    RenderService::Of(world).BuildDrawList(list);
    // Nothing to fill means no command at all, not a command without triangles.
    EXPECT_EQ(list.CommandCount(), 0u);
}

// The fitted size is kept between frames: it must follow a new text, including one set while fitting was off.
TEST_F(Widgets, BestFitFollowsTheTextItDraws) {
    button->GetSceneObject().SetActive(false);
    Text& t = CreateText(*canvas, "Title", "Ок", 40.f, TextAnchor::MiddleCenter, {300.f, 60.f});
    // Without wrapping, a text wider than the box of 300 can only fit by getting smaller.
    t.wrap = false;
    t.bestFit = true;
    DrawList list;
    // Builds the draw list before reading the size, so that each value belongs to a text drawn
    // with the current settings.
    const auto drawnPx = [&] {
        RenderService::Of(world).BuildDrawList(list);
        return t.Layout().PixelSize();
    };
    const int full = drawnPx();
    const std::string longText = "Уточнение данных поражённой цели";
    t.text = longText;
    EXPECT_LT(drawnPx(), full) << "a long text shrinks to fit";
    t.text = "Ок";
    EXPECT_EQ(drawnPx(), full) << "a short one grows back";
    // The long text is set and drawn while fitting is off, so the last size found by fitting still
    // belongs to the short text when fitting comes back on.
    t.bestFit = false;
    t.text = longText;
    EXPECT_EQ(drawnPx(), full);
    t.bestFit = true;
    EXPECT_LT(drawnPx(), full) << "the fit found for the short text is not reused";
}
