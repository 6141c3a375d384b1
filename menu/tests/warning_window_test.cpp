/*
 * Checks what the menu does when a warning is confirmed, when it is given a screen mode it does
 * not know, and when the player logs out from the settings. A warning goes in through ShowWarning
 * with its title, text, close-button flag and optional action, and OnOkClicked stands in for the
 * press. Volumes pass through the shared AudioController, which is compared with the sliders in
 * both directions.
 */
#include "ui_kit/warning_window.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game_system/testing/client_fixture.h"
#include "menu/login/login_window.h"
#include "menu/profile/profile_window.h"
#include "menu/settings/settings_window.h"

class WarningWindowTest : public Base::test::ClientFixture {};

TEST_F(WarningWindowTest, OkHidesBeforeItsActionSoTheActionMayShowAgain) {
    auto& menu = Menu();
    int ran = 0;
    // The action shows a second warning from inside the first one's OK. If the window hid after
    // running the action, it would take the second warning away too.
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

TEST_F(WarningWindowTest, SettingsShowVolumesAndLogoutReturnsToLogin) {
    Menu().LoginWindow->GestBtnPressed();
    world->Frames(2);
    auto& settings = *Menu().SettingsWindow;
    // Set before Show, so the slider has to pick up the current volume as the window opens; moving
    // the sound slider then tests the way back.
    Base::Audio::AudioController::Instance()->MusicVolume(0.25f);
    settings.Show();
    EXPECT_FLOAT_EQ(settings.MusicSlider->Value(), 0.25f);
    settings.SoundSlider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(Base::Audio::AudioController::Instance()->SoundsVolume(), 0.5f);
    EXPECT_TRUE(world->log.Contains("analytics: screen Settings"));
    settings.BtnLogoutPressed();
    world->Advance(2.5f);
    EXPECT_FALSE(settings.IsShow());
    EXPECT_TRUE(Visible("MainMenu/LoginWindow"));
    EXPECT_EQ(Root().User, nullptr);
}
