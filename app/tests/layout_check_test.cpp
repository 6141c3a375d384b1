// The layout check on a small screen built by hand: each kind of fault is found and named, and a clean screen,
// a hidden window, a control covered by a window in front and texts of two different windows pass.
#include <gtest/gtest.h>

#include "app/layout_check.h"
#include "engine/render/render_service.h"
#include "engine/scene/testing/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "ui_kit/help_cloud.h"

namespace {

// A 720 by 1280 screen with one canvas and one window stretched over it. Tests put controls in the
// window, then compare the fault list, or search it for the line they expect.
struct LayoutCheck : ::testing::Test {
    engine::test::TestWorld world;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* window = nullptr;
    void SetUp() override {
        engine::RenderService::Of(world).SetScreenSize({720, 1280});
        canvas = &engine::ui::CreateCanvas(world, "Canvas");
        // With constant pixel size the sizes given below are also the pixel sizes the faults
        // report, such as 40 px for a button made 40 wide.
        canvas->GetComponent<engine::ui::Canvas>()->scaleMode = engine::ui::ScaleMode::ConstantPixelSize;
        window = &engine::ui::CreateUIObject(*canvas, "Window");
        window->GetComponent<engine::ui::RectTransform>()->Stretch();
    }
    engine::ui::Button& ButtonAt(const std::string& name, glm::vec2 at, glm::vec2 size,
                                 engine::SceneObject* parent = nullptr) {
        // The caption is empty, so these buttons bring no words of their own into the text checks.
        auto& b = engine::ui::CreateButton(parent ? *parent : *window, name, "", size);
        // Anchor and pivot are both the lower left corner, so `at` is where the button's own lower
        // left corner goes: {10, 10} with size {200, 80} covers x 10 to 210 and y 10 to 90.
        b.GetSceneObject().GetComponent<engine::ui::RectTransform>()->SetAnchored({0.f, 0.f}, at, size, {0.f, 0.f});
        return b;
    }
    std::string Faults() {
        std::string all;
        // Each fault ends its own line, and an empty result means a clean screen.
        for (const auto& f : app::CheckLayout(world))
            all += f + "\n";
        return all;
    }
};

TEST_F(LayoutCheck, FindsOverlapsSmallTextAndSmallTargets) {
    // Left ends at x 210 and Right begins at 220, so a gap of 10 px is enough to pass.
    ButtonAt("Left", {10, 10}, {200, 80});
    ButtonAt("Right", {220, 10}, {200, 80});
    EXPECT_EQ(Faults(), "") << "side by side is fine";

    // Over covers x 150 to 350 and y 20 to 80, which cuts 60 px into Left and 130 px into Right.
    ButtonAt("Over", {150, 20}, {200, 60});
    // Tiny and the note stand clear of the other controls and of each other, so each is there for
    // its size alone.
    ButtonAt("Tiny", {600, 600}, {40, 40});
    auto& note = engine::ui::CreateText(*window, "Note", "fine print", 12.f);
    note.GetSceneObject().GetComponent<engine::ui::RectTransform>()->SetAnchored({0.5f, 0.5f}, {0, 0}, {300, 40},
                                                                                 {0.5f, 0.5f});
    const std::string faults = Faults();
    EXPECT_NE(faults.find("overlap: Canvas/Window/Left and Canvas/Window/Over"), std::string::npos) << faults;
    // Over covers Right's centre: Right still counts, and clashes.
    EXPECT_NE(faults.find("overlap: Canvas/Window/Right and Canvas/Window/Over"), std::string::npos) << faults;
    EXPECT_NE(faults.find("small target: Canvas/Window/Tiny is 40 px across"), std::string::npos) << faults;
    EXPECT_NE(faults.find("small text: Canvas/Window/Note \"fine print\" at 12 px"), std::string::npos) << faults;
}

TEST_F(LayoutCheck, TextsOfOneWindowAndHelpCloudsMustNotOverlap) {
    // Boxes may overlap; only what the lines draw counts. Short words in wide, overlapping boxes read fine.
    auto label = [](engine::SceneObject& parent, const std::string& name, const std::string& text, glm::vec2 at) {
        // Size 28 is large enough not to be reported as small text, which leaves overlap as the
        // only fault these labels can cause.
        auto& t = engine::ui::CreateText(parent, name, text, 28.f, engine::TextAnchor::MiddleLeft);
        t.GetSceneObject().GetComponent<engine::ui::RectTransform>()->SetAnchored({0.f, 0.f}, at, {400, 60},
                                                                                  {0.f, 0.f});
    };
    // The boxes of Name and Score share x 300 to 420 and y 620 to 660, but the four letters drawn
    // from x 20 end long before Score starts at 300.
    label(*window, "Name", "Иван", {20, 600});
    label(*window, "Score", "12", {300, 620});
    EXPECT_EQ(Faults(), "");

    // This text starts at x 40, inside the word drawn by Name, and its line lies only 10 px
    // higher, so here the drawn letters do meet.
    label(*window, "Balance", "1 000 000 бонусов", {40, 610});
    engine::SceneObject& other = engine::ui::CreateUIObject(*canvas, "Other");
    other.GetComponent<engine::ui::RectTransform>()->Stretch();
    label(other, "Caption", "Подпись", {20, 600});
    for (auto* cloud : {&UI::HelpCloud::Build(*window, UI::HelpWindowType::Games, "a_title", "a_text", {0, -300}),
                        &UI::HelpCloud::Build(other, UI::HelpWindowType::Common, "b_title", "b_text", {100, -250})}) {
        // Each cloud is switched on and made fully opaque by hand, so that both count as shown at
        // the moment of the check.
        cloud->GetSceneObject().SetActive(true);
        cloud->OpacityGroup->alpha = 1.f;
    }
    const std::string faults = Faults();
    EXPECT_NE(faults.find("text overlap: Canvas/Window/Name and Canvas/Window/Balance"), std::string::npos) << faults;
    // The search is for the bare name, so a fault of whatever kind that mentions Caption fails the
    // test.
    EXPECT_EQ(faults.find("Caption"), std::string::npos) << "a text of another window may lie under this one\n"
                                                         << faults;
    EXPECT_NE(faults.find("cloud overlap: Canvas/Window/HelpCloud and Canvas/Other/HelpCloud"), std::string::npos)
        << "clouds of different windows show together\n"
        << faults;
}

TEST_F(LayoutCheck, HiddenAndCoveredControlsDoNotCount) {
    ButtonAt("Under", {10, 10}, {300, 300});
    // A window in front, its backdrop taking taps, with its own button: the one below can no longer be reached
    // and cannot clash.
    engine::SceneObject& front = engine::ui::CreateCanvas(world, "Front", 5);
    front.GetComponent<engine::ui::Canvas>()->scaleMode = engine::ui::ScaleMode::ConstantPixelSize;
    engine::ui::CreatePanel(front, "Backdrop", engine::Color::Hex(0x000000, 0.6f));
    // Ok lies wholly inside the area of Under, so the two would clash if Under still counted.
    ButtonAt("Ok", {50, 50}, {200, 80}, &front);
    // At 20 px, and inside the area of Ok, this button would be both a small target and an overlap
    // if inactive objects were checked.
    auto& hidden = ButtonAt("Hidden", {60, 60}, {20, 20});
    hidden.GetSceneObject().SetActive(false);
    EXPECT_EQ(Faults(), "");
}

} // namespace
