// A purchase or a start whose answer is lost after the server acted: the player must see the true balance and
// tickets before they can buy again, or a second press buys a second ticket.
#include <gtest/gtest.h>

#include <mutex>

#include "base/localization.h"
#include "game_system/game_system.h"
#include "game_system/testing/online_client_fixture.h"
#include "menu/main_menu_system.h"
#include "menu/player_panel.h"
#include "ui_kit/warning_window.h"

using namespace Base;

namespace {
// Builds the success envelope for a user with one game whose ticket costs 10. User(100, 1) is the
// state before a charge and User(90, 2) the state after it: 100 - 10 = 90, and one ticket more.
std::string User(int bonus, int tickets) {
    return R"({"errors":[],"data":{"userId":7,"name":"Тест","bonus":)" + std::to_string(bonus) +
           R"(,"games":[{"gameId":"Penalty","level":2,"tickets":[{"isNew":true,"rateId":1,"count":)" +
           std::to_string(tickets) + R"(}],"rates":[{"rateId":1,"cost":10}]}]}})";
}

// Signs in online against a server that acts on a purchase or start but answers it with whatever
// body the test has set. Other paths get the current user, so a refresh reveals what the server
// really holds.
class LostAnswerTest : public Base::test::OnlineClientFixture {
protected:
    void SetUp() override {
        OnlineClientFixture::SetUp();
        server.Answer([this](const std::string& path) {
            std::lock_guard lock(_mutex);
            if (path.ends_with("/buy-ticket") || path.ends_with("/start")) {
                // Never cleared, and charging twice changes nothing further: after the first
                // purchase or start, later user answers stay at 90 and 2. That is why every row of
                // the table below can expect the same figures.
                _charged = true; // the server acts, then its answer is lost on the way
                return _lostAnswer;
            }
            if (path == "/users/me" && _refreshFails)
                return std::string("<html>502 Bad Gateway</html>");
            // The returns must agree on one type for the lambda's result to be deduced, hence the
            // explicit std::string for the page above.
            return _charged ? User(90, 2) : User(100, 1);
        });
        Root().NetworkMode = Network::NetworkSystem::Mode::Online;
        Root().InitNetworkSystem();
        Root().Login("79001234567", "secret1");
        EXPECT_TRUE(PumpUntil([this] { return Root().User != nullptr; }));
        Root().CurrentGameId = "Penalty";
    }
    // Leaving out refreshFails also switches a failing refresh back off.
    void LoseAnswersWith(std::string body, bool refreshFails = false) {
        std::lock_guard lock(_mutex);
        _lostAnswer = std::move(body);
        _refreshFails = refreshFails;
    }
    std::vector<std::string> PathsSinceLogin() {
        std::vector<std::string> paths;
        for (const auto& r : server.Requests())
            paths.push_back(r.path);
        paths.erase(paths.begin());
        return paths;
    }

private:
    // Guards the three fields below, which the test's thread sets and the handler reads on the
    // server's thread.
    std::mutex _mutex;
    std::string _lostAnswer;
    bool _charged = false;
    bool _refreshFails = false;
};
} // namespace

TEST_F(LostAnswerTest, AFailedPurchaseOrStartShowsTheTrueBalanceAndTicketsBeforeThePlayerCanActAgain) {
    struct Case {
        const char* what;
        const char* answer;
        bool buy; // else a start
        const char* path;
    } cases[] = {
        {"purchase, a gateway's page", "<html><body>502 Bad Gateway</body></html>", true, "/games/Penalty/buy-ticket"},
        {"purchase, cut off", R"({"errors":[],"data":{"userId":7,"bo)", true, "/games/Penalty/buy-ticket"},
        {"start, cut off", R"({"errors":[],"data":{"bonusPrize":0,"st)", false, "/games/Penalty/start"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoseAnswersWith(c.answer);
        // The rows share one server and its growing record, so positions are taken relative to
        // this count. If it is 1, the purchase or start is request 1 and the refresh request 2,
        // counting from zero.
        const size_t before = server.Requests().size();
        if (c.buy)
            Root().BuyTicket("Penalty", MiniGames::MiniGamesSystem::Instance().GetRate("Penalty", 1));
        else
            Root().PlayGame(MiniGames::MiniGamesSystem::Instance().GetTicket("Penalty", 1));
        ASSERT_TRUE(PumpUntil([this] { return Visible("MainMenu/WarningWindow"); }));
        // By the time the failure is shown the user has been fetched again, and nothing was left clickable
        // under an uncovered menu in between: the waiting panel stayed up until the warning came.
        const auto requests = server.Requests();
        // Stops the test on a wrong count, because the indexing below would run past the end if
        // the refresh had not been sent.
        ASSERT_EQ(requests.size(), before + 2);
        EXPECT_EQ(requests[before].path, c.path);
        EXPECT_EQ(requests[before + 1].path, "/users/me");
        EXPECT_FALSE(Visible("MainMenu/WaitingPanel"));
        EXPECT_EQ(Root().User->bonus, 90);
        EXPECT_EQ(MiniGames::MiniGamesSystem::Instance().GetTicket("Penalty", 1)->count, 2);
        // Reads the label as well as the record, to show that the panel was redrawn with the new
        // balance.
        EXPECT_EQ(Menu().PlayerPanel->BonusText->text, "90");
        EXPECT_EQ(TextAt("MainMenu/WarningWindow/Card/MessageText"), Localization::Get("error_default"));
        EXPECT_TRUE(Visible("MainMenu/WarningWindow/Card/CloseButton")) << "the failure itself leaves the player in";
        // The warning has to be closed before the next row, or that row's wait would end at once
        // on this row's window.
        Menu().WarningWindow->OnOkClicked();
        world->Frames(2);
    }
}

TEST_F(LostAnswerTest, WhenTheUserCannotBeFetchedEitherThePlayerIsLoggedOut) {
    // Both the purchase and the refresh after it now get an error page, so the server stands at 90
    // while the client still holds 100.
    LoseAnswersWith("<html>502</html>", true);
    Root().BuyTicket("Penalty", MiniGames::MiniGamesSystem::Instance().GetRate("Penalty", 1));
    ASSERT_TRUE(PumpUntil([this] { return Visible("MainMenu/WarningWindow"); }));
    EXPECT_FALSE(Visible("MainMenu/WarningWindow/Card/CloseButton")) << "a stale balance must not stay usable";
    EXPECT_EQ(Root().User->bonus, 100) << "still the stale record";
    // Confirming the warning is what logs the player out: the user is still present just before it
    // and gone two frames later.
    Menu().WarningWindow->OnOkClicked();
    world->Frames(2);
    EXPECT_EQ(Root().User, nullptr);
    EXPECT_TRUE(Visible("MainMenu/LoginWindow")) << "the next login fetches the true record";
}
