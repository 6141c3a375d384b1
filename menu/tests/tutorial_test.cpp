// The menu's once-only hints on the real client: shown once per place and never again after a restart over the
// same settings, and the hint's fades with the taps that land during them.
#include <gtest/gtest.h>

#include "engine/storage/prefs.h"
#include "engine/ui/canvas.h"
#include "game_system/testing/client_fixture.h"
#include "menu/games/games_window.h"
#include "menu/login/login_window.h"
#include "menu/tutorial_panel.h"
#include "tutorial/tutorial_controller.h"

using namespace Base;

namespace {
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
    EXPECT_EQ(engine::Prefs::GetString("TutorialSave").value_or(""), R"({"State":[1,0,0]})");
    Panel().Stop(true);
    Menu().ShowMainMenuScreen();
    world->Advance(0.5f);
    EXPECT_FALSE(Panel().GetSceneObject().ActiveSelf()) << "reopening the games screen shows nothing";

    Restart();
    SignIn();
    EXPECT_TRUE(Menu().GamesWindow->IsShow());
    EXPECT_FALSE(Panel().GetSceneObject().ActiveSelf()) << "the stored flag holds across runs";
    EXPECT_EQ(engine::Prefs::GetString("TutorialSave").value_or(""), R"({"State":[1,0,0]})");
}

TEST_F(MenuTutorialTest, TapDuringTheFadeInFadesOutAtOnceAndTapsDuringTheFadeOutChangeNothing) {
    SignIn();
    ASSERT_TRUE(Panel().GetSceneObject().ActiveSelf());
    Panel().Stop(true);
    Panel().Show(std::string("registration"));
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
    world->Advance(0.26f); // 0.3 s after the first tap, not after the later ones
    EXPECT_FALSE(Panel().GetSceneObject().ActiveSelf()) << "further taps neither restart nor stop the fade-out";
    EXPECT_FALSE(Panel().Showing());

    Panel().Show(std::string("again"));
    world->Advance(0.1f);
    Menu().ShowMainMenuScreen();
    EXPECT_FALSE(Panel().GetSceneObject().ActiveSelf()) << "entering the main menu removes a hint at once";
}
