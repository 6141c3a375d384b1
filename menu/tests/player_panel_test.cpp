// The player panel's profile button: a signed-in player gets the leaderboard fetched and the profile shown; a guest,
// who has neither, gets nothing at all.
#include "menu/player_panel.h"

#include <functional>

#include <gtest/gtest.h>

#include "game_system/testing/client_fixture.h"
#include "menu/login/login_window.h"
#include "menu/profile/profile_window.h"

class PlayerPanelTest : public Base::test::ClientFixture {};

TEST_F(PlayerPanelTest, TheProfileOpensOnlyInANormalSession) {
    struct Case {
        const char* what;
        std::function<void()> enter;
        bool opens;
    } cases[] = {
        {"a guest", [this] { Menu().LoginWindow->GestBtnPressed(); }, false},
        {"signed in", [this] { Menu().LoginWindow->OfflinePressed(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        c.enter();
        world->Advance(2.5f);
        ASSERT_TRUE(Visible("MainMenu/GamesWindow"));
        Menu().PlayerPanel->BtnProfileClicked();
        EXPECT_EQ(Visible("MainMenu/WaitingPanel"), c.opens) << "the leaderboard is fetched behind the waiting panel";
        world->Advance(2.5f);
        EXPECT_EQ(Menu().ProfileWindow->IsShow(), c.opens);
        EXPECT_FALSE(Visible("MainMenu/WarningWindow"));
    }
}
