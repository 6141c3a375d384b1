/*
 * Drives the client from its start scene through guest entry, offline and failed online login,
 * logout and scene reload, comparing the root object's state with what the menu shows. Each test
 * acts through a window or the root object, then steps the world by frames or seconds before
 * reading results, since scene loads and network answers need world time. Guest entry and direct
 * error calls are the exceptions: their effects are read straight after the call.
 */
#include "game_system/game_system.h"

#include <gtest/gtest.h>

#include "base/localization.h"
#include "game_system/testing/client_fixture.h"
#include "menu/games/games_window.h"
#include "menu/login/login_window.h"
#include "tutorial/tutorial_controller.h"
#include "ui_kit/warning_window.h"

using namespace Base;
using Base::test::ClientFixture;

class GameSystemTest : public ClientFixture {};

TEST_F(GameSystemTest, StartShowsLoginAndReloadKeepsOneOfEachSurvivor) {
    EXPECT_TRUE(Visible("MainMenu/LoginWindow"));
    EXPECT_EQ(Root().CurrentMode, GameSystem::Mode::Guest);
    EXPECT_EQ(Root().User, nullptr);
    // Each pass builds the start scene again, so a root, menu, audio or tutorial object that
    // failed to give way to the surviving one would push its count above 1.
    for (int i = 0; i < 2; ++i) {
        world->Scenes().LoadSceneAsync(kStartSceneName);
        world->Frames(4);
    }
    EXPECT_EQ(world->FindObjectsOfType<GameSystem>(true).size(), 1u);
    EXPECT_EQ(world->FindObjectsOfType<::UI::MainMenuSystem>(true).size(), 1u);
    EXPECT_EQ(world->FindObjectsOfType<Audio::AudioController>(true).size(), 1u);
    EXPECT_EQ(world->FindObjectsOfType<Tutorial::TutorialController>(true).size(), 1u);
    // The surviving root must point at the surviving menu, not at one that went away with a
    // reload.
    EXPECT_EQ(GameSystem::Instance()->MainMenu, ::UI::MainMenuSystem::Instance());
}

TEST_F(GameSystemTest, OfflineLoginFillsThePlayerPanelAndEntersTheMenu) {
    Menu().LoginWindow->OfflinePressed();
    EXPECT_TRUE(Visible("MainMenu/WaitingPanel")) << "the request runs behind the waiting panel";
    // Long enough for the offline server's delayed answer; the waiting panel seen before this and
    // the user found after it lie on either side of that answer.
    world->Advance(2.5f);
    ASSERT_NE(Root().User, nullptr);
    EXPECT_EQ(Root().CurrentMode, GameSystem::Mode::Normal);
    EXPECT_EQ(TextAt("MainMenu/PlayerPanel/NameText"), "Игрок");
    EXPECT_EQ(TextAt("MainMenu/PlayerPanel/LevelBadge/LevelText"), "13");
    // The offline bonus is checked as a range with both ends included, not as a fixed value.
    // std::stoi throws when the label holds no number, which fails the test as well.
    const int bonus = std::stoi(TextAt("MainMenu/PlayerPanel/BonusText"));
    EXPECT_GE(bonus, 5000);
    EXPECT_LE(bonus, 9998);
    EXPECT_FALSE(Visible("MainMenu/LoginWindow"));
    EXPECT_FALSE(Visible("MainMenu/WaitingPanel"));
    EXPECT_TRUE(Visible("MainMenu/GamesWindow"));
    EXPECT_EQ(TextAt("MainMenu/PlayerPanel/TitleObject/TitleText"), Localization::Get("choose_game"));
    EXPECT_TRUE(world->log.Contains("analytics: screen MainNenu"));
}

TEST_F(GameSystemTest, GuestEntryNeedsNoWaitAndHasNothingToRefresh) {
    Menu().LoginWindow->GestBtnPressed();
    ASSERT_NE(Root().User, nullptr) << "the guest arrives inside the call";
    EXPECT_EQ(Root().User->name, "Гость");
    EXPECT_EQ(Root().CurrentMode, GameSystem::Mode::Guest);
    EXPECT_FALSE(Visible("MainMenu/WaitingPanel"));
    world->Frames(2);
    EXPECT_TRUE(Visible("MainMenu/GamesWindow"));
    EXPECT_FLOAT_EQ(Root().GetUserExperienceProgress(), 0.f) << "no NaN for the guest's empty next level";
    // Setting the flag first lets the check below show that GetUser clears it for a guest too,
    // without raising the waiting panel.
    Root().SetForceUpdateUser();
    Root().GetUser();
    EXPECT_FALSE(Root().ForceUpdateUser());
    EXPECT_FALSE(Visible("MainMenu/WaitingPanel"));
}

TEST_F(GameSystemTest, FailedOnlineLoginKeepsUserAbsentAndShowsTheLocalisedError) {
    Root().NetworkMode = Network::NetworkSystem::Mode::Online; // no server configured
    Root().InitNetworkSystem();
    Root().Login("79001234567", "secret");
    // A few frames suffice, as there is no server whose answer has to be waited for.
    world->Frames(5);
    EXPECT_EQ(Root().User, nullptr);
    EXPECT_EQ(Root().CurrentMode, GameSystem::Mode::Guest);
    EXPECT_TRUE(Visible("MainMenu/WarningWindow"));
    EXPECT_EQ(TextAt("MainMenu/WarningWindow/Card/TitleText"), Localization::Get("error"));
    EXPECT_EQ(TextAt("MainMenu/WarningWindow/Card/MessageText"), Localization::Get("noConnection"));
    EXPECT_TRUE(Visible("MainMenu/LoginWindow"));
    EXPECT_FALSE(Visible("MainMenu/WaitingPanel"));
}

TEST_F(GameSystemTest, OfflineLogoutWaitsForTheServerThenShowsLogin) {
    Menu().LoginWindow->OfflinePressed();
    world->Advance(2.5f);
    // Logging out drops the user at once, while the login window appears only after the server's
    // answer, so the two are checked at different times.
    Root().Logout();
    EXPECT_EQ(Root().User, nullptr);
    world->Frames(2);
    EXPECT_FALSE(Visible("MainMenu/LoginWindow")) << "the offline server answers after its delay";
    world->Advance(2.1f);
    EXPECT_TRUE(Visible("MainMenu/LoginWindow"));
    EXPECT_FALSE(Visible("MainMenu/GamesWindow"));
}

TEST_F(GameSystemTest, ErrorKeysAreLookedUpWithoutLetterCase) {
    Root().NetworkError({"Error"}, true, nullptr);
    // Copied before the second call, which writes to the same label.
    const std::string upper = TextAt("MainMenu/WarningWindow/Card/MessageText");
    Root().NetworkError({"error"}, true, nullptr);
    EXPECT_EQ(upper, TextAt("MainMenu/WarningWindow/Card/MessageText"));
    // An empty key list falls back to the default message, and false as the second argument leaves
    // the window without its close button.
    Root().NetworkError({}, false, nullptr);
    EXPECT_EQ(TextAt("MainMenu/WarningWindow/Card/MessageText"), Localization::Get("error_default"));
    EXPECT_FALSE(Visible("MainMenu/WarningWindow/Card/CloseButton"));
}

TEST_F(GameSystemTest, ExperienceProgressIsAFillFraction) {
    struct Case {
        int experience, next;
        float expected;
    } cases[] = {{0, 0, 0.f}, {5, 10, 0.5f}, {15, 10, 1.f}, {-3, 10, 0.f}, {4, -1, 0.f}};
    for (const Case& c : cases) {
        auto user = std::make_shared<Network::UserEntity>();
        user->experience = c.experience;
        user->experienceForNextLevel = c.next;
        Root().User = user;
        EXPECT_FLOAT_EQ(Root().GetUserExperienceProgress(), c.expected) << c.experience << "/" << c.next;
    }
    EXPECT_EQ(GameSystem::GetCollectionBonusReward(3, 2), 30);
}
