// The guided-step panels on a real canvas: placing a panel over an element, and the interaction panel handing a
// tap to the first clickable element under it (past itself and the overlay it sits on).
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/tests/ui_fixture.h"
#include "engine/ui/text.h"
#include "tutorial/tutorial_interaction_panel.h"
#include "tutorial/tutorial_prompt_panel.h"
#include "tutorial/tutorial_steps.h"

using namespace engine;
using namespace engine::ui;
using Tutorial::TutorialInteractionPanel;

namespace {
struct TutorialPanels : ui::test::UiFixture {
    // Back to front: the element the step points at, the dimming overlay, the interaction panel.
    struct Stack {
        Button* target = nullptr;
        Button* overlayButton = nullptr;
        TutorialInteractionPanel* panel = nullptr;
        int targetClicks = 0, overlayClicks = 0, started = 0;
    };
    void Build(Stack& s, bool clickableTarget, bool clickableOverlay) {
        SceneObject* target = nullptr;
        if (clickableTarget) {
            s.target = &CreateButton(*canvas, "Target", "Go", {200, 100});
            s.target->onClick.AddListener([&s] { ++s.targetClicks; });
            target = &s.target->GetSceneObject();
        } else {
            target = &CreateImage(*canvas, "Target", Color::White(), {200, 100}).GetSceneObject();
        }
        RT(*target).anchoredPosition = {-300, 100};
        Image& overlay = CreatePanel(*canvas, "Overlay", Color::Hex(0x000000, 0.5f));
        if (clickableOverlay) {
            s.overlayButton = &overlay.GetSceneObject().AddComponent<Button>();
            s.overlayButton->onClick.AddListener([&s] { ++s.overlayClicks; });
        }
        Image& face = CreateImage(*canvas, "TutorialInteractionPanel", Color::Hex(0xffffff, 0.1f), {10, 10});
        s.panel = &face.GetSceneObject().AddComponent<TutorialInteractionPanel>();
        s.panel->InteractionStartedAction = [&s] { ++s.started; };
        face.GetSceneObject().SetActive(false);
        Layout();
        s.panel->Set(*target);
        Layout();
    }
};
} // namespace

TEST_F(TutorialPanels, InteractionPanelCoversItsTargetAndPassesTheTapToTheFirstClickableElementBehind) {
    struct Case {
        bool clickableTarget, clickableOverlay;
        int targetClicks, overlayClicks, started;
    };
    const Case cases[] = {
        {true, false, 1, 0, 1},  // the element under the overlay gets the click
        {true, true, 1, 0, 1},   // the overlay is skipped even when it could take clicks
        {false, false, 0, 0, 0}, // nothing clickable behind: nothing happens, no interaction raised
    };
    for (const Case& c : cases) {
        Destroy(*canvas);
        world.StepFrame();
        canvas = &CreateCanvas(world, "Canvas");
        Stack s;
        Build(s, c.clickableTarget, c.clickableOverlay);
        SCOPED_TRACE(testing::Message() << "target " << c.clickableTarget << " overlay " << c.clickableOverlay);
        ASSERT_TRUE(s.panel->GetSceneObject().ActiveSelf());
        const ScreenRect covered = RT(*s.panel).ScreenBounds();
        // 1280x720 screen, one canvas unit a pixel: the target's 200x100 box around (340, 460).
        ui::test::ExpectRect(covered, 240, 410, 440, 510, 0.5f);
        Tap(RT(*s.panel).ScreenCenter());
        EXPECT_EQ(s.targetClicks, c.targetClicks);
        EXPECT_EQ(s.overlayClicks, c.overlayClicks);
        EXPECT_EQ(s.started, c.started);
    }
}

TEST_F(TutorialPanels, PromptPanelShowsTheStepTextUnchangedOverItsRectangle) {
    SceneObject& root = CreateUIObject(*canvas, "TutorialPromptPanel");
    auto& prompt = root.AddComponent<Tutorial::TutorialPromptPanel>();
    prompt.promptText = &CreateText(root, "promptText", "");
    root.SetActive(false);
    Layout();
    Tutorial::TutorialHolderItem step{.Id = 3, .CloudRect = {100, 200, 500, 300}, .Text = "tutorial_games"};
    prompt.Set(step);
    Layout();
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_EQ(prompt.promptText->text, "tutorial_games") << "a step's text is shown as it is, not looked up";
    ui::test::ExpectRect(RT(root).ScreenBounds(), 100, 200, 500, 300, 0.5f);
}
