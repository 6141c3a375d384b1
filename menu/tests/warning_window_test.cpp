#include "menu/warning_window.h"

#include <gtest/gtest.h>

#include "core/game/testing/client_fixture.h"
#include "engine/ui/button.h"

class WarningWindowTest : public Base::test::ClientFixture {};

TEST_F(WarningWindowTest, OkHidesBeforeItsActionSoTheActionMayShowAgain) {
    auto& menu = Menu();
    int ran = 0;
    menu.ShowWarning("first", "one", true, [&] {
        ++ran;
        menu.ShowWarning("second", "two", false, nullptr);
    });
    EXPECT_TRUE(Visible("MainMenu/WarningWindow/Card/CloseButton"));
    menu.WarningWindow->OnOkClicked();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(Visible("MainMenu/WarningWindow"));
    EXPECT_EQ(TextAt("MainMenu/WarningWindow/Card/TitleText"), "second");
    EXPECT_FALSE(Visible("MainMenu/WarningWindow/Card/CloseButton"));
    menu.WarningWindow->OnOkClicked(); // no action now
    EXPECT_FALSE(Visible("MainMenu/WarningWindow"));
    EXPECT_EQ(ran, 1);
}

TEST_F(WarningWindowTest, UnknownScreenModeLeavesBothScreensHidden) {
    Menu().SwitchMainMenuMode(static_cast<UI::MainMenuSystem::MainMenuMode>(7));
    EXPECT_FALSE(Visible("MainMenu/GamesWindow"));
    EXPECT_FALSE(Visible("MainMenu/CollectionsWindow"));
}
