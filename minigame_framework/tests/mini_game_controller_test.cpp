/*
 * Drives the mini-game controller through the whole client: sign-in, ticket purchase, scene load,
 * turns, end of game and the return to the menu. The fixture's helpers depend on that order, since
 * BuyAndPlay needs the signed-in user and PressStart needs the controller that the loaded scene
 * brings. Paid answers arrive only as a test advances the world, so a test can look both before
 * and after one, while a training turn is checked straight after its call. The session behind
 * Root() is shared by helpers and tests, and several tests overwrite its record, network or mode
 * to reach a rare case.
 */
#include "minigame_framework/mini_game_controller.h"

#include <gtest/gtest.h>

#include "base/localization.h"
#include "game_system/testing/client_fixture.h"
#include "menu/login/login_window.h"
#include "minigame_framework/mini_game_scene.h"
#include "minigame_framework/testing/stand_in_game.h"
#include "network/minigame_emulation.h"
#include "records/testing/record_builders.h"
#include "ui_kit/game_result_window.h"
#include "ui_kit/warning_window.h"

using namespace Base;
using Base::MiniGames::MiniGameController;
using Network::MinigameEmulation;

namespace {
class MiniGameControllerTest : public Base::test::ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        for (const char* scene : {"Fighter", "Penalty", "RelicHunter", "AlienInvasion"}) {
            world->Scenes().Register(scene, MiniGames::BuildStandInGameScene);
        }
    }
    void SignInOffline() {
        Menu().LoginWindow->OfflinePressed();
        world->Advance(2.5f);
        ASSERT_NE(Root().User, nullptr);
    }
    /// Buys a ticket of rate 1 and opens the game: the scene is loaded when this returns.
    void BuyAndPlay(const std::string& gameId) {
        auto rate = MiniGames::MiniGamesSystem::Instance().GetRate(gameId, 1);
        ASSERT_NE(rate, nullptr);
        Root().BuyTicket(gameId, rate);
        // The purchase is answered in a later frame, so CurrentTicket can be read only after this
        // wait; PlayGame below then opens the game on that very ticket.
        world->Advance(2.5f);
        ASSERT_NE(Root().CurrentTicket, nullptr);
        Root().PlayGame(Root().CurrentTicket);
        world->Advance(2.5f);
        ASSERT_NE(MiniGameController::Instance(), nullptr);
    }
    MiniGameController& Controller() { return *MiniGameController::Instance(); }
    /// Enters as a guest and opens `gameId` on a training ticket.
    void PlayTraining(const std::string& gameId) {
        Menu().LoginWindow->GestBtnPressed();
        Root().CurrentGameId = gameId;
        auto training = std::make_shared<Network::TicketEntity>();
        // The ticket is made by hand and never bought. Its rate -1 matches no real rate, and the
        // controller then reports the game as training.
        training->rateId = -1;
        training->count = 1;
        Root().PlayGame(training);
        world->Advance(1.f);
    }
    /// Presses start on the info window (the game's start method runs StartGame).
    void PressStart() {
        ASSERT_TRUE(Controller().StartGameAction);
        Controller().StartGameAction();
    }
};
} // namespace

TEST_F(MiniGameControllerTest, PaidTurnsAreGuardedAndAnsweredInALaterFrame) {
    SignInOffline();
    BuyAndPlay("Penalty");
    EXPECT_EQ(Menu().CanvastMode(), ::UI::MainMenuSystem::Mode::MiniGame);
    EXPECT_FALSE(Controller().IsItTraining());
    PressStart();
    int answers = 0;
    auto count = [&answers](std::shared_ptr<Network::GameTurnEntity>) { ++answers; };
    Controller().DoTurn(0, count, nullptr);
    Controller().DoTurn(1, count, nullptr); // same frame: refused, no callback
    EXPECT_EQ(answers, 0) << "a paid turn answers after the request";
    EXPECT_TRUE(Controller().WebWorkInProcess());
    world->Advance(2.5f);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(Controller().WebWorkInProcess());
    ASSERT_NE(Controller().CurentTurnResult(), nullptr);
    // The refused turn was dropped, not queued: after the wait there is one answer, slot 0 holds
    // an outcome and slot 1 is still -1.
    EXPECT_NE(Controller().CurentTurnResult()->state[0], -1);
    EXPECT_EQ(Controller().CurentTurnResult()->state[1], -1);
}

TEST_F(MiniGameControllerTest, TrainingTurnsAnswerInsideTheCallAndAZeroResultStillWinsOnAWonSlot) {
    PlayTraining("Fighter");
    ASSERT_NE(MiniGameController::Instance(), nullptr);
    EXPECT_TRUE(Controller().IsItTraining());
    EXPECT_EQ(Root().CurrentRate->cost, 0) << "a training game has an all-zero rate";
    // Fixes the outcome, so the turn below must write 1 and the test does not hang on a random
    // draw.
    Controller().CurrentTrainingMode = MinigameEmulation::TrainingMode::Win;
    PressStart();
    bool answered = false;
    Controller().DoTurn(
        2, [&](std::shared_ptr<Network::GameTurnEntity> r) { answered = r && r->state[2] == 1; }, nullptr);
    // No frame is stepped between the call and this check, so the callback must have run inside
    // DoTurn. The outcome lands in the slot of the chosen position, 2, although this is the first
    // turn.
    EXPECT_TRUE(answered);
    Controller().EndGame();
    ASSERT_NE(Controller().CurentGameResult(), nullptr);
    // Training pays no bonus, so the win event below can only come from the slot played. A paid
    // game is judged the other way round, by its bonus.
    EXPECT_EQ(Controller().CurentGameResult()->bonusPrize, 0);
    EXPECT_TRUE(world->log.Contains("event Other GameWin"));
    EXPECT_TRUE(Root().ForceUpdateUser());
}

TEST_F(MiniGameControllerTest, AFailedTurnForcesALogoutOnTheWayBack) {
    SignInOffline();
    BuyAndPlay("Fighter");
    PressStart();
    Root().CurrentGameTurnEntity->state.clear(); // nothing the server could answer would change this
    Root().InitNetworkSystem();                  // a facade with no open game: the turn fails with ["Error"]
    Controller().DoTurn(0, nullptr, nullptr);
    // The failure also comes back later. The turn was given no callbacks, so the warning window is
    // the controller's own doing.
    world->Advance(2.5f);
    EXPECT_TRUE(Visible("GameCanvas/WarningWindow"));
    EXPECT_FALSE(Controller().WebWorkInProcess());
    auto* warning = world->FindObject("GameCanvas/WarningWindow")->GetComponent<::UI::WarningWindow>();
    warning->OnOkClicked();
    // Leaving happens inside the click: the controller is gone before another frame is stepped.
    // What remains is the forced-logout flag, and over the next seconds the menu turns it into an
    // empty session and the login window.
    EXPECT_EQ(MiniGameController::Instance(), nullptr);
    EXPECT_TRUE(Root().ForceLogout());
    world->Advance(3.f);
    EXPECT_TRUE(Visible("MainMenu/LoginWindow"));
    EXPECT_EQ(Root().User, nullptr);
}

TEST_F(MiniGameControllerTest, ReturningFromANormalGameEntersTheMenuAndRefreshesTheUser) {
    SignInOffline();
    BuyAndPlay("AlienInvasion");
    PressStart();
    Controller().DoTurn(0, nullptr, nullptr);
    // The turn and the end of the game are two separate requests, so each gets its own wait;
    // EndGame is called only once the turn has been answered.
    world->Advance(2.5f);
    Controller().EndGame();
    world->Advance(2.5f);
    ASSERT_NE(Controller().CurentGameResult(), nullptr);
    // The result window shows the player as the session has them, and its continue is the way back.
    auto* shown = world->FindObject("GameCanvas/GameResultWindow");
    ASSERT_NE(shown, nullptr);
    auto* result = shown->GetComponent<Base::UI::GameResultWindow>();
    ASSERT_NE(result, nullptr);
    // The level is compared with the session's own value, not a fixed number, so the check holds
    // whatever level the offline player has.
    EXPECT_EQ(result->PlayerLevelText->text, std::to_string(Root().GetUserLevel()));
    result->OnContinueClicked();
    // A short step on purpose: long enough for the menu to appear, too short for the user request
    // to be answered. The waiting panel is therefore still up here and gone after the 2.5 s below,
    // when the refresh flag is cleared too.
    world->Advance(0.2f);
    EXPECT_EQ(Menu().CanvastMode(), ::UI::MainMenuSystem::Mode::MainMenu);
    EXPECT_TRUE(Visible("MainMenu/GamesWindow"));
    EXPECT_TRUE(Visible("MainMenu/WaitingPanel")) << "the user is fetched again behind the waiting panel";
    world->Advance(2.5f);
    EXPECT_FALSE(Visible("MainMenu/WaitingPanel"));
    EXPECT_FALSE(Root().ForceUpdateUser());
}

TEST_F(MiniGameControllerTest, AGameAlreadyFinishedGoesStraightToTheResult) {
    SignInOffline();
    auto rate = MiniGames::MiniGamesSystem::Instance().GetRate("Penalty", 1);
    Root().BuyTicket("Penalty", rate);
    world->Advance(2.5f);
    auto finished = std::make_shared<Network::GameTurnEntity>();
    finished->state = {1, 0, 1};
    finished->finished = true;
    // The finished record must be in the session before the scene loads, because the controller
    // looks at it at scene start. Loading the scene directly, without PlayGame, keeps this
    // hand-made record in place.
    Root().CurrentGameTurnEntity = finished;
    Root().LoadMinigameScene("Penalty");
    // Half a second starts the scene but leaves the end request unanswered, which is why the
    // controller still counts as busy below.
    world->Advance(0.5f);
    ASSERT_NE(MiniGameController::Instance(), nullptr);
    EXPECT_TRUE(Controller().WebWorkInProcess()) << "the end request runs at scene start";
    EXPECT_FALSE(Visible("GameCanvas/GameInfoWindow"));
}

TEST_F(MiniGameControllerTest, ATurnRecordTooShortForItsSlotIsAFailedTurn) {
    SignInOffline();
    BuyAndPlay("Penalty");
    PressStart();
    bool called = false;
    // Position 5 lies past the end of the record, so there is no outcome to hand over: the game's
    // callback stays silent and the warning takes its place.
    Controller().DoTurn(
        5, [&](std::shared_ptr<Network::GameTurnEntity>) { called = true; }, nullptr);
    world->Advance(2.5f);
    EXPECT_FALSE(called);
    EXPECT_TRUE(Visible("GameCanvas/WarningWindow"));
}

// The exit window promises that the game is kept only where the ticket is: a signed-in online game; a demo world's
// game and a training game are gone once left.
TEST_F(MiniGameControllerTest, TheExitWindowPromisesAKeptGameOnlyWhereTheTicketIsKept) {
    struct Case {
        const char* what;
        bool guest;
        Network::NetworkSystem::Mode network;
        const char* key;
    } cases[] = {
        {"a paid game online", false, Network::NetworkSystem::Mode::Online, "exit_message"},
        {"a paid game in the offline world", false, Network::NetworkSystem::Mode::Offline, "exit_message_unkept"},
        {"a training game", true, Network::NetworkSystem::Mode::Offline, "exit_message_unkept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        for (const char* scene : {"Fighter", "Penalty", "RelicHunter", "AlienInvasion"})
            world->Scenes().Register(scene, MiniGames::BuildStandInGameScene);
        if (c.guest) {
            PlayTraining("Penalty");
        } else {
            SignInOffline();
            BuyAndPlay("Penalty");
        }
        // The offline world stands in for the server; the session's mode is what decides.
        Root().NetworkMode = c.network;
        ASSERT_NE(MiniGameController::Instance(), nullptr);
        Controller().ShowExitWindow();
        world->Frames(1);
        auto* exit = world->FindObjectOfType<::UI::ExitWindow>();
        ASSERT_NE(exit, nullptr);
        // Comparing through the key pins which message is chosen and leaves its wording free to
        // change.
        EXPECT_EQ(exit->MessageText->text, Localization::Get(c.key));
    }
}
