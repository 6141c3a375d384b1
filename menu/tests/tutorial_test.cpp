// The menu's once-only hints on the real client: shown once per place and never again after a restart over the
// same settings, the hint's fades with the taps that land during them, and each hint beside what it describes at
// either shape of the screen.
#include <gtest/gtest.h>

#include "engine/render/render_service.h"
#include "engine/storage/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_service.h"
#include "game_system/testing/client_fixture.h"
#include "menu/game_rates/game_rates_window.h"
#include "menu/games/games_window.h"
#include "menu/login/login_window.h"
#include "menu/tutorial_hint_layout.h"
#include "menu/tutorial_panel.h"
#include "tutorial/hint_placement.h"
#include "tutorial/tutorial_controller.h"

using namespace Base;

namespace {
// Signing in lands on the games screen, which raises the first hint by itself. Tests that need a
// hint of their own therefore stop that one first.
class MenuTutorialTest : public test::ClientFixture {
protected:
    void SignIn() {
        Menu().LoginWindow->OfflinePressed();
        world->Advance(2.5f);
    }
    ::UI::TutorialPanel& Panel() { return *Menu().TutorialPanel; }
    float Opacity() { return Panel().opacityGroup->alpha; }
};
} // namespace

TEST_F(MenuTutorialTest, GamesScreenHintShowsOnceAndNeverAfterARestart) {
    SignIn();
    EXPECT_TRUE(Panel().GetSceneObject().ActiveSelf());
    // One flag for each place, with the games screen first. It is already 1 while the hint is
    // still on screen, so the hint counts as seen from the moment it is shown, not when it is
    // dismissed.
    EXPECT_EQ(engine::Prefs::GetString("TutorialSave").value_or(""), R"({"State":[1,0,0]})");
    // Takes the first hint away, so that an active panel after the screen is reopened could only
    // mean a second showing.
    Panel().Stop(true);
    Menu().ShowMainMenuScreen();
    world->Advance(0.5f);
    EXPECT_FALSE(Panel().GetSceneObject().ActiveSelf()) << "reopening the games screen shows nothing";

    // Starts the client again over the same stored settings; only the saved flags can now keep the
    // hint from returning.
    Restart();
    SignIn();
    EXPECT_TRUE(Menu().GamesWindow->IsShow());
    EXPECT_FALSE(Panel().GetSceneObject().ActiveSelf()) << "the stored flag holds across runs";
    EXPECT_EQ(engine::Prefs::GetString("TutorialSave").value_or(""), R"({"State":[1,0,0]})");
}

TEST_F(MenuTutorialTest, TapDuringTheFadeInFadesOutAtOnceAndTapsDuringTheFadeOutChangeNothing) {
    SignIn();
    ASSERT_TRUE(Panel().GetSceneObject().ActiveSelf());
    // Clears the games hint so that the next Show begins a fresh fade-in.
    Panel().Stop(true);
    Panel().Show(std::string("registration"));
    // Stops partway through the fade-in. The two asserts make sure the opacity lies strictly
    // between 0 and 1, otherwise the tap would not land during the fade.
    world->Advance(0.1f);
    const float shown = Opacity();
    ASSERT_GT(shown, 0.f);
    ASSERT_LT(shown, 1.f);
    Panel().panel->PromptClicked(); // the message box's tap
    world->Advance(0.05f);
    EXPECT_LT(Opacity(), shown) << "the fade-out starts from where the fade-in was";
    EXPECT_TRUE(Panel().Showing());
    Panel().panel->PromptClicked();
    Panel().panel->PromptClicked();
    // 0.05 + 0.26 = 0.31 s since the first tap, just past the 0.3 s fade. Had the later taps
    // restarted it, only 0.26 s would have run and the panel would still be active.
    world->Advance(0.26f); // 0.3 s after the first tap, not after the later ones
    EXPECT_FALSE(Panel().GetSceneObject().ActiveSelf()) << "further taps neither restart nor stop the fade-out";
    EXPECT_FALSE(Panel().Showing());

    Panel().Show(std::string("again"));
    world->Advance(0.1f);
    // No time passes between this call and the check, so the hint must go without a fade-out.
    Menu().ShowMainMenuScreen();
    EXPECT_FALSE(Panel().GetSceneObject().ActiveSelf()) << "entering the main menu removes a hint at once";
}

TEST_F(MenuTutorialTest, EachHintSitsBesideItsTargetOnScreenAtBothShapesAndAfterAResize) {
    // The steps share one client and run in this order: the rates and collections screens are
    // opened by the player whom the first step signs in.
    struct Step {
        const char* what;
        std::function<void()> open;
    } steps[] = {
        {"games", [this] { SignIn(); }},
        {"rates",
         [this] {
             Root().CurrentGameId = "Fighter";
             Menu().GameRatesWindow->Show();
         }},
        {"collections",
         [this] {
             Root().GoToCollections();
             world->Advance(2.5f);
         }},
    };
    // Shown at one shape, then turned twice: the hint follows the live resize in the very next frame.
    const glm::ivec2 shapes[] = {{1280, 720}, {720, 1280}, {1280, 720}, {720, 1280}};
    auto& render = engine::RenderService::Of(*world);
    for (const Step& step : steps) {
        // Every hint opens on the wide screen, so each later shape tests a hint that is already
        // showing and has to move.
        render.SetScreenSize(shapes[0]);
        step.open();
        world->Advance(0.4f);
        ASSERT_TRUE(Panel().GetSceneObject().ActiveSelf()) << step.what;
        for (glm::ivec2 shape : shapes) {
            SCOPED_TRACE(std::string(step.what) + " at " + std::to_string(shape.x) + "x" + std::to_string(shape.y));
            render.SetScreenSize(shape);
            // A single frame is all the hint gets to follow the new size. Nothing is drawn in this
            // test, so the layout pass is run by hand; without it the bounds read below could
            // still belong to the previous shape.
            world->StepFrame();
            engine::ui::UiService::Of(*world).UpdateLayout(); // the pass a drawn frame runs
            engine::ui::RectTransform* target = Panel().Target();
            ASSERT_NE(target, nullptr) << "the hint points at a row";
            const engine::ScreenRect aim = ::UI::TutorialHintLayout::VisiblePart(*target);
            const engine::ScreenRect card =
                Panel().panel->GetSceneObject().GetComponent<engine::ui::RectTransform>()->ScreenBounds();
            const engine::ScreenRect screen{0.f, 0.f, float(shape.x), float(shape.y)};
            EXPECT_FALSE(::Tutorial::Overlaps(card, aim));
            EXPECT_TRUE(::Tutorial::Inside(card, screen));
            EXPECT_TRUE(Panel().hintLayout->pointer->ActiveSelf());
            // Upright only: at 720x1280 the card must be at least 0.9 * 720 = 648 px wide.
            if (shape.y > shape.x) {
                // One full-width column with legible text; the whole card is the tap target.
                EXPECT_GE(card.x1 - card.x0, 0.9f * shape.x);
                // The font size is in layout units; multiplied by the pixel scale it gives the
                // height on the screen, which is what the 16 px limit is about.
                EXPECT_GE(Panel().panel->MessageText->fontSize * Panel()
                                                                     .panel->MessageText->GetSceneObject()
                                                                     .GetComponent<engine::ui::RectTransform>()
                                                                     ->PixelScale(),
                          16.f);
                EXPECT_GE(card.y1 - card.y0, 44.f);
            }
        }
        Panel().Hide();
        // Longer than the 0.3 s fade-out, so the next step cannot mistake this hint for its own.
        world->Advance(0.4f);
    }
}
