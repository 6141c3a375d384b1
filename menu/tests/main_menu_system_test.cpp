// The main menu's own rules: one menu at a time (a later copy removes itself and the first keeps its state), and a
// screen mode it does not know changes nothing on screen, the title included.
#include "menu/main_menu_system.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game_system/testing/client_fixture.h"
#include "menu/games/games_window.h"
#include "menu/login/login_window.h"
#include "menu/player_panel.h"

using UI::MainMenuSystem;

class MainMenuSystemTest : public Base::test::ClientFixture {
protected:
    void EnterAsGuest() {
        Menu().LoginWindow->GestBtnPressed();
        world->Frames(2);
        ASSERT_TRUE(Menu().GamesWindow->IsShow());
    }
};

TEST_F(MainMenuSystemTest, ASecondMenuRemovesItselfAndTheFirstKeepsItsState) {
    EnterAsGuest();
    MainMenuSystem* first = &Menu();
    engine::Instantiate(MainMenuSystem::MakeTemplate(), nullptr);
    world->Frames(2);
    EXPECT_EQ(MainMenuSystem::Instance(), first);
    EXPECT_EQ(world->FindObjectsOfType<MainMenuSystem>(true).size(), 1u);
    EXPECT_EQ(Root().MainMenu, first);
    EXPECT_TRUE(first->GamesWindow->IsShow());
    EXPECT_EQ(first->CanvastMode(), MainMenuSystem::Mode::MainMenu);
}

TEST_F(MainMenuSystemTest, AScreenModeItDoesNotKnowLeavesTheTitleAsItWas) {
    EnterAsGuest();
    UI::PlayerPanel& panel = *Menu().PlayerPanel;
    panel.UpdateTitle("before");
    panel.SetTitleHidden(true);
    Menu().SwitchMainMenuMode(static_cast<MainMenuSystem::MainMenuMode>(2));
    EXPECT_FALSE(Menu().GamesWindow->IsShow());
    EXPECT_EQ(panel.TitleText->text, "before");
    EXPECT_FALSE(panel.TitleObject->ActiveSelf());
}
