// Launching a mini-game that cannot start: the player is never left behind the waiting panel, and gets the
// default error in the menu's warning window instead.
#include <gtest/gtest.h>

#include "base/localization.h"
#include "game_system/game_system.h"
#include "game_system/testing/client_fixture.h"
#include "menu/login/login_window.h"
#include "records/testing/record_builders.h"

using namespace Base;
using Base::test::ClientFixture;

class GameLaunchTest : public ClientFixture {
protected:
    /// The game data of `gameId` with another scene name, in place of the root object's own.
    void RenameScene(const std::string& gameId, const std::string& sceneName) {
        for (auto& data : Root().MiniGamesDatas.MiniGamesDatas) {
            if (Network::MinigameTypeName(data->Type) == gameId) {
                auto copy = std::make_shared<MiniGames::MiniGameDataContainer>(*data);
                copy->GameSceneName = sceneName;
                data = copy;
            }
        }
    }
};

TEST_F(GameLaunchTest, AGameThatCannotStartHidesTheWaitingPanelAndShowsTheDefaultError) {
    struct Case {
        const char* what;
        const char* gameId;
        const char* sceneName; // null: the game data as shipped
        const char* logLine;   // empty: none named
    } cases[] = {
        {"no game data for the id", "Nope", nullptr, "MiniGameDataContainer - is null!"},
        {"an empty scene name", "Fighter", "", "Mini game scene name not found!"},
        {"a scene that fails to load", "Fighter", "NoSuchScene", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Menu().LoginWindow->GestBtnPressed();
        world->Frames(2);
        if (c.sceneName)
            RenameScene(c.gameId, c.sceneName);
        Root().CurrentGameId = c.gameId;
        Root().PlayGame(Network::test::MakeTickets(Network::TicketEntity::kTrainingRateId));
        world->Frames(5);
        EXPECT_FALSE(Visible("MainMenu/WaitingPanel"));
        EXPECT_TRUE(Visible("MainMenu/WarningWindow"));
        EXPECT_EQ(TextAt("MainMenu/WarningWindow/Card/TitleText"), Localization::Get("error"));
        EXPECT_EQ(TextAt("MainMenu/WarningWindow/Card/MessageText"), Localization::Get("error_default"));
        EXPECT_EQ(Menu().CanvastMode(), ::UI::MainMenuSystem::Mode::MainMenu);
        if (*c.logLine) {
            EXPECT_TRUE(world->log.Contains(c.logLine));
        }
    }
}
