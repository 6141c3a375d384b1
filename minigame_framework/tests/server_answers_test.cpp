// Paid games against a loopback server that answers what the offline server never would: turn records too short
// for the slot just played, and a won slot whose game ends without a bonus.
#include "minigame_framework/mini_game_controller.h"

#include <gtest/gtest.h>

#include <mutex>

#include "base/localization.h"
#include "game_system/testing/online_client_fixture.h"
#include "minigame_framework/mini_game_scene.h"
#include "minigame_framework/testing/stand_in_game.h"

using namespace Base;
using Base::MiniGames::MiniGameController;

namespace {

// Every game at level 1 with one ticket of rate 1.
constexpr const char* kUser =
    R"({"errors":[],"data":{"userId":7,"name":"Тест","bonus":500,"games":[)"
    R"({"gameId":"Fighter","level":1,"tickets":[{"isNew":true,"rateId":1,"count":1}],"rates":[{"rateId":1,"cost":10}]},)"
    R"({"gameId":"Penalty","level":1,"tickets":[{"isNew":true,"rateId":1,"count":1}],"rates":[{"rateId":1,"cost":10}]},)"
    R"({"gameId":"RelicHunter","level":1,"tickets":[{"isNew":true,"rateId":1,"count":1}],)"
    R"("rates":[{"rateId":1,"cost":10}]},)"
    R"({"gameId":"AlienInvasion","level":1,"tickets":[{"isNew":true,"rateId":1,"count":1}],)"
    R"("rates":[{"rateId":1,"cost":10}]}]}})";

// `state` is pasted into the body as raw JSON, so it must be a complete array: "[1,0]" gives
// "state":[1,0]. That lets a test send a record of any length.
std::string TurnEnvelope(const std::string& state, bool finished) {
    return R"({"errors":[],"data":{"bonusPrize":0,"state":)" + state + R"(,"ticketId":"t1","finished":)" +
           (finished ? "true" : "false") + "}}";
}
std::string ResultEnvelope(int bonusPrize) {
    return R"({"errors":[],"data":{"bonusPrize":)" + std::to_string(bonusPrize) +
           R"(,"shardsPrize":1,"experience":10,"points":3}})";
}

// Plays the server's part by request path: turns and ends get the bodies a test has chosen, and
// starts get a fixed unplayed record. The body is picked when the request arrives, so a test may
// change it at any time before that.
class ServerAnswersTest : public Base::test::OnlineClientFixture {
protected:
    void SetUp() override {
        OnlineClientFixture::SetUp();
        server.Answer([this](const std::string& path) { return ReplyFor(path); });
    }
    std::string ReplyFor(const std::string& path) {
        // The lock guards _turn and _end, which the test may replace while the server is
        // answering.
        std::lock_guard lock(_mutex);
        if (path.find("/turn/") != std::string::npos)
            return _turn;
        if (path.find("/end/") != std::string::npos)
            return _end;
        // A new game gets six unplayed slots whichever game it is, so only the turn answer is ever
        // too short. Requests that match no rule, the login among them, get the user.
        if (path.ends_with("/start"))
            return TurnEnvelope("[-1,-1,-1,-1,-1,-1]", false);
        return kUser;
    }
    void AnswerTurnsWith(std::string body) {
        std::lock_guard lock(_mutex);
        _turn = std::move(body);
    }
    void AnswerEndsWith(std::string body) {
        std::lock_guard lock(_mutex);
        _end = std::move(body);
    }

    /// Signs in online, opens the game on its rate-1 ticket and presses start.
    void OpenPaidGame(const std::string& gameId) {
        for (const char* scene : {"Fighter", "Penalty", "RelicHunter", "AlienInvasion"})
            world->Scenes().Register(scene, MiniGames::BuildStandInGameScene);
        // The mode has to be set before the network is initialised and the login sent, or the
        // sign-in would not go to the loopback server.
        Root().NetworkMode = Network::NetworkSystem::Mode::Online;
        Root().InitNetworkSystem();
        Root().Login("79001234567", "secret1");
        // Real requests take an unknown time, so the helper waits for a condition, not a fixed
        // number of seconds. The ticket below comes from this user's data and cannot be looked up
        // earlier.
        ASSERT_TRUE(PumpUntil([this] { return Root().User != nullptr; }));
        Root().CurrentGameId = gameId;
        Root().PlayGame(MiniGames::MiniGamesSystem::Instance().GetTicket(gameId, 1));
        ASSERT_TRUE(PumpUntil([] { return MiniGameController::Instance() != nullptr; }));
        world->Frames(2);
        ASSERT_FALSE(Controller().IsItTraining());
        Controller().StartGameAction();
    }
    MiniGameController& Controller() { return *MiniGameController::Instance(); }

private:
    std::mutex _mutex;
    std::string _turn = TurnEnvelope("[-1,-1,-1]", false);
    std::string _end = ResultEnvelope(0);
};

} // namespace

// Each answer is well formed but lacks the outcome of the slot played. For example, Fighter plays
// position 2 and gets "[1,0]", which ends at index 1.
TEST_F(ServerAnswersTest, ATurnRecordWithoutTheSlotJustPlayedIsAFailedTurn) {
    struct Case {
        const char* gameId;
        int position;
        const char* state;
    } cases[] = {
        {"Fighter", 2, "[1,0]"},
        {"Penalty", 1, "[1]"},
        {"RelicHunter", 0, "[-1,-1,-1,-1]"}, // no pair played
        {"AlienInvasion", 0, "[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameId);
        Restart();
        AnswerTurnsWith(TurnEnvelope(c.state, false));
        OpenPaidGame(c.gameId);
        int answers = 0;
        Controller().DoTurn(
            c.position, [&answers](std::shared_ptr<Network::GameTurnEntity>) { ++answers; }, nullptr);
        // Waits for either ending, so a record wrongly passed to the game stops the wait at once
        // and fails the count below. The three extra frames would catch a callback that comes
        // after the warning.
        ASSERT_TRUE(PumpUntil([&] { return answers > 0 || Visible("GameCanvas/WarningWindow"); }));
        world->Frames(3);
        EXPECT_EQ(answers, 0) << "the game never sees a record it cannot read";
        EXPECT_TRUE(Visible("GameCanvas/WarningWindow"));
        EXPECT_EQ(TextAt("GameCanvas/WarningWindow/Card/MessageText"), Localization::Get("error_default"));
        EXPECT_FALSE(Controller().WebWorkInProcess());
    }
}

// Both cases send the same finished record with slot 0 won, and only the bonus differs: 0 must
// show the lost title and log no win, 12 the won title and the event.
TEST_F(ServerAnswersTest, APaidGameIsWonOnlyByItsBonusWhateverTheLastSlotSays) {
    struct Case {
        int bonusPrize;
        const char* title;
    } cases[] = {{0, "LoseTitle"}, {12, "WinTitle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Restart();
        AnswerTurnsWith(TurnEnvelope("[1,-1,-1]", true));
        AnswerEndsWith(ResultEnvelope(c.bonusPrize));
        OpenPaidGame("Penalty");
        Controller().DoTurn(
            0, [this](std::shared_ptr<Network::GameTurnEntity>) { Controller().EndGame(); }, nullptr);
        ASSERT_TRUE(PumpUntil([this] { return Controller().CurentGameResult() != nullptr; }));
        world->Frames(2);
        EXPECT_EQ(Controller().CurentTurnResult()->state[0], 1) << "the slot played was won";
        EXPECT_TRUE(Visible(std::string("GameCanvas/GameResultWindow/Card/") + c.title));
        EXPECT_EQ(world->log.Contains("event Other GameWin"), c.bonusPrize > 0);
    }
}
