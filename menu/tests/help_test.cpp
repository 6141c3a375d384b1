// Help on the real menu: which clouds each screen shows, the fade timings, and taps and requests ignored while
// a fade runs.
#include <gtest/gtest.h>

#include "base/localization.h"
#include "engine/input/input.h"
#include "engine/render/render_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game_system/testing/client_fixture.h"
#include "menu/collections/collections_help.h"
#include "menu/collections/collections_window.h"
#include "menu/games/games_window.h"
#include "menu/help/help_controller.h"
#include "menu/help/help_panel.h"
#include "menu/login/login_window.h"
#include "menu/player_panel.h"
#include "menu/tutorial_panel.h"
#include "ui_kit/help_cloud.h"

using namespace Base;
using ::UI::HelpCloud;
using Window = HelpController::WindowType;

namespace {
// Help's state lives in a shared controller and its look in the menu's panel, so the helpers read
// both: the controller for registered clouds, the panel for the fade.
class HelpTest : public test::ClientFixture {
protected:
    void SetUp() override {
        // The controller outlives a single test. It is reset before the base set-up makes the
        // menu, so clouds of an earlier menu are gone and whatever the new one registers is kept.
        HelpController::ResetInstance();
        ClientFixture::SetUp();
    }
    // Arriving at the games screen brings up a tutorial, which is stopped here so that it is not
    // on screen together with help.
    void SignIn() {
        Menu().LoginWindow->OfflinePressed();
        world->Advance(2.5f);
        Menu().TutorialPanel->Stop(true);
    }
    HelpController& Help() { return HelpController::Instance(); }
    ::UI::HelpPanel& Panel() { return *Menu().HelpPanel; }
    // The opacity of the whole panel, which is what the fades are measured by; Shown reads each
    // cloud's own opacity instead.
    float PanelOpacity() { return Panel().OpacityGroup->alpha; }
    /// The clouds of a screen that are on screen now (active and not fully transparent).
    int Shown(Window window) {
        int n = 0;
        // Activity is asked of the whole hierarchy, so a cloud under a hidden parent does not
        // count even if its own switch is on.
        for (HelpCloud* cloud : Help().Clouds(window))
            n += cloud->GetSceneObject().ActiveInHierarchy() && cloud->Opacity() > 0.f ? 1 : 0;
        return n;
    }
    /// A tap at the middle of the screen through the real input path.
    void Tap() {
        auto& input = engine::Input::Of(*world);
        // A frame runs between press and release so that the input code sees them as two separate
        // events, and one more lets the release take effect.
        input.PointerDown({640, 360});
        world->StepFrame();
        input.PointerUp({640, 360});
        world->StepFrame();
    }
};
} // namespace

TEST_F(HelpTest, GamesScreenOpensWithItsCloudsIgnoresTapsWhileFadingAndClosesInAThirdOfASecond) {
    SignIn();
    ASSERT_TRUE(Menu().GamesWindow->IsShow());
    ASSERT_EQ(Help().Clouds(Window::Common).size(), 4u) << "the player panel's clouds, registered with the user";
    ASSERT_EQ(Help().Clouds(Window::Games).size(), 3u) << "the games screen's two and the tomb game's card";
    // A screen's clouds join the controller when that screen is shown, so the list of an unvisited
    // screen is empty.
    EXPECT_TRUE(Help().Clouds(Window::Collection).empty()) << "the collections screen has never been shown";

    Menu().PlayerPanel->BtnHelpClicked();
    // A quarter of a second lands inside the fade-in, where the opacity must be strictly between 0
    // and 1.
    world->Advance(0.25f);
    EXPECT_TRUE(Panel().GetSceneObject().ActiveSelf());
    EXPECT_GT(PanelOpacity(), 0.f);
    EXPECT_LT(PanelOpacity(), 1.f);
    EXPECT_EQ(Shown(Window::Common), 4);
    EXPECT_EQ(Shown(Window::Games), 3);
    // Had either this tap or the button press after it been obeyed, help would be closing and the
    // full opacity checked below could not be reached.
    Tap(); // during the fade-in: ignored
    Menu().PlayerPanel->BtnHelpClicked();
    world->Advance(0.3f);
    EXPECT_FLOAT_EQ(PanelOpacity(), 1.f);
    EXPECT_TRUE(Help().CanSwitchState());
    EXPECT_EQ(Shown(Window::Games), 3);
    const auto games = Help().Clouds(Window::Games);
    // The cloud is looked up by its title key, not by position, so the test does not depend on the
    // order of registration.
    auto it =
        std::find_if(games.begin(), games.end(), [](HelpCloud* c) { return c->TitleKey == "help_game_level_title"; });
    ASSERT_NE(it, games.end());
    HelpCloud* card = *it;
    EXPECT_EQ(card->Title->text, Localization::Get("help_game_level_title"));
    EXPECT_EQ(card->Description->text, Localization::Get("help_game_level_description"));

    // The same tap that was ignored during the fade-in closes help now that the fade has ended.
    Tap();
    world->Advance(0.1f);
    EXPECT_FALSE(Help().CanSwitchState());
    // Kept as a ceiling: the fade-out can only lower the opacity from here, so a higher value
    // later would mean help had started to reopen.
    const float midway = PanelOpacity();
    EXPECT_LT(midway, 1.f);
    Tap(); // during the fade-out: ignored
    Menu().PlayerPanel->BtnHelpClicked();
    EXPECT_LE(PanelOpacity(), midway) << "a help request during the fade-out does not reopen help";
    // Together with the 0.1 s above and the frames of the taps this passes the end of the
    // fade-out.
    world->Advance(0.2f);
    EXPECT_FALSE(Panel().GetSceneObject().ActiveSelf());
    EXPECT_TRUE(Help().CanSwitchState());
    EXPECT_EQ(Shown(Window::Common) + Shown(Window::Games), 0);
    // Stronger than not being visible: each cloud's own object must be switched off, not merely
    // hidden by the closed panel.
    for (HelpCloud* cloud : Help().Clouds(Window::Games))
        EXPECT_FALSE(cloud->GetSceneObject().ActiveSelf());
}

TEST_F(HelpTest, CollectionsScreenShowsTheCommonAndCollectionCloudsOnly) {
    SignIn();
    Root().GoToCollections();
    world->Advance(2.5f);
    ASSERT_TRUE(Menu().CollectionsWindow->IsShow());
    ASSERT_FALSE(Menu().GamesWindow->IsShow());
    // The screen's own cloud and the first collection's row cloud.
    ASSERT_EQ(Help().Clouds(Window::Collection).size(), 2u);

    Menu().PlayerPanel->BtnHelpClicked();
    // Past the end of the fade-in, so the clouds are counted with help fully open.
    world->Advance(0.6f);
    EXPECT_EQ(Shown(Window::Common), 4);
    EXPECT_EQ(Shown(Window::Collection), 2);
    EXPECT_EQ(Shown(Window::Games), 0) << "the games screen's clouds stay away, though registered";
}

TEST_F(HelpTest, CloudLocalisesTheTextsItHasAndRegistersOnceOnlyForCollectionOne) {
    SignIn();
    // The row is made beside the collections window, not inside it, because that window has not
    // been opened in this test. Both clouds hang on this one row.
    engine::SceneObject& row = engine::ui::CreateUIObject(*Menu().CollectionsWindow->GetSceneObject().Parent(), "Row");
    HelpCloud& first = ::UI::CollectionsHelp::AddRowCloud(row);
    HelpCloud& other = ::UI::CollectionsHelp::AddRowCloud(row);
    first.Description = nullptr; // a cloud without a description shows only its title
    ::UI::CollectionsHelp::ActivateRowClouds(2, {&other});
    ::UI::CollectionsHelp::ActivateRowClouds(1, {&first});
    ::UI::CollectionsHelp::ActivateRowClouds(1, {&first});
    // Only the calls for collection 1 had an effect: the title is translated and the null
    // description is passed over, while the cloud given for collection 2 stays inactive.
    EXPECT_EQ(first.Title->text, Localization::Get("help_collection_item_title"));
    EXPECT_FALSE(other.Activated());
    const auto clouds = Help().Clouds(Window::Collection);
    // Activated twice but listed once.
    EXPECT_EQ(std::count(clouds.begin(), clouds.end(), &first), 1);
    EXPECT_EQ(std::count(clouds.begin(), clouds.end(), &other), 0);
    // Registering directly goes past the check on the collection number, so the unchanged size
    // shows that the controller itself turns duplicates away.
    Help().RegisterCloud(first);
    EXPECT_EQ(Help().Clouds(Window::Collection).size(), clouds.size());
}

// The player panel's four clouds show their bodies at one size at both shapes, none shrunk below the others to fit,
// and no cloud's text below 14 px.
TEST_F(HelpTest, ThePanelCloudsBodiesShareOneReadableSize) {
    for (glm::vec2 screen : {glm::vec2{1280, 720}, glm::vec2{720, 1280}}) {
        SCOPED_TRACE(screen.x);
        Restart();
        // The controller still holds the clouds of the menu before the restart. It is emptied
        // before SignIn, since the new panel's clouds register with the user.
        HelpController::ResetInstance();
        // Set before signing in, so the screens come up at this shape.
        engine::RenderService::Of(*world).SetScreenSize(screen);
        SignIn();
        Menu().PlayerPanel->BtnHelpClicked();
        world->Advance(0.8f);
        engine::DrawList frame; // drawing lays the texts out, best fit included
        engine::RenderService::Of(*world).BuildDrawList(frame);
        // Zero means that no cloud has been measured yet, so the first is compared with itself and
        // each later one with its predecessor: 18, 18, 16 would fail at the third. If the panel
        // had no clouds, size would stay 0 and fail the check for 14 after the loop.
        int size = 0;
        for (HelpCloud* cloud : Menu().PlayerPanel->HelpClouds) {
            ASSERT_TRUE(cloud->GetSceneObject().ActiveInHierarchy()) << cloud->DescriptionKey;
            const int px = cloud->Description->Layout().PixelSize();
            EXPECT_EQ(px, size == 0 ? px : size) << cloud->DescriptionKey;
            size = px;
            EXPECT_GE(cloud->Title->Layout().PixelSize(), 14) << cloud->TitleKey;
        }
        EXPECT_GE(size, 14);
        for (HelpCloud* cloud : Help().Clouds(Window::Games)) {
            // A cloud that is not active is not drawn, so the frame above gives it no layout to
            // measure.
            if (cloud->GetSceneObject().ActiveInHierarchy()) {
                EXPECT_GE(cloud->Description->Layout().PixelSize(), 14) << cloud->DescriptionKey;
            }
        }
    }
}
