// The real client (root object, network facade, REST client, curl) against a server that misbehaves on purpose.
// Every row ends in exactly one callback with the right error key, nothing crashes or hangs, and afterwards the
// client still works and shows the user as the server holds them.
#include <gtest/gtest.h>

#include <mutex>
#include <optional>

#include "base/localization.h"
#include "catalogue/mini_games_system.h"
#include "engine/net/http_client.h"
#include "engine/net/testing/pump.h"
#include "game_system/testing/client_fixture.h"
#include "game_system/testing/faulty_game_server.h"
#include "menu/main_menu_system.h"
#include "ui_kit/warning_window.h"

using namespace Base;
using Base::test::Fault;

namespace {

constexpr int kCost = 100;
constexpr int kBonus = 500;

std::string UserEnvelope(int bonus, int tickets) {
    return R"({"errors":[],"data":{"userId":7,"name":"Тест","bonus":)" + std::to_string(bonus) +
           R"(,"games":[{"gameId":"Penalty","level":1,"tickets":[{"isNew":true,"rateId":1,"count":)" +
           std::to_string(tickets) + R"(}],"rates":[{"rateId":1,"cost":)" + std::to_string(kCost) + "}]}]}}";
}

class FaultTableTest : public Base::test::ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        // Short time-outs: the silent row waits for them.
        GameSystem::NetworkSettings = {.ServerUrl = server.Url(),
                                       .ConnectTimeoutSeconds = 2.f,
                                       .TotalTimeoutSeconds = 2.f,
                                       .DeviceId = "device-1"};
        server.Answer([this](const std::string& path) { return Reply(path); });
    }

    // The server's truth: a buy charges before it answers, whatever then becomes of the answer.
    Fault Reply(const std::string& path) {
        std::lock_guard lock(_mutex);
        std::optional<Fault> fault;
        if (path.ends_with("/buy-ticket")) {
            _bonus -= kCost;
            _tickets += 1;
            fault = _buyFault;
        } else if (path == "/users/me") {
            fault = _userFault;
        }
        Fault reply = fault.value_or(Fault::Json(""));
        if (reply.body.empty()) {
            reply.body = UserEnvelope(_bonus, _tickets);
        }
        return reply;
    }
    /// The next buy (charged) or user request is answered with `fault`; every other request is answered well.
    void FailNext(bool buy, Fault fault) {
        std::lock_guard lock(_mutex);
        (buy ? _buyFault : _userFault) = std::move(fault);
    }
    void Heal() {
        std::lock_guard lock(_mutex);
        _buyFault.reset();
        _userFault.reset();
    }
    int ServerBonus() {
        std::lock_guard lock(_mutex);
        return _bonus;
    }

    void SignIn() {
        Root().NetworkMode = Network::NetworkSystem::Mode::Online;
        Root().InitNetworkSystem();
        Root().Login("79001234567", "secret1");
        ASSERT_TRUE(PumpUntil([this] { return Root().User != nullptr; }));
    }
    template <class Done> bool PumpUntil(Done done) {
        return engine::net::test::PumpUntil(*world, world->GetService<engine::net::HttpClient>(), done);
    }
    int ShownTickets() { return MiniGames::MiniGamesSystem::Instance().GetTicket("Penalty", 1)->count; }
    std::shared_ptr<Network::RateEntity> Rate() { return MiniGames::MiniGamesSystem::Instance().GetRate("Penalty", 1); }
    size_t RequestsTo(const std::string& suffix) {
        size_t n = 0;
        for (const auto& r : server.Requests())
            n += r.path.ends_with(suffix) ? 1 : 0;
        return n;
    }

    Base::test::FaultyGameServer server; // outlives the world, which TearDown destroys

private:
    std::mutex _mutex;
    int _bonus = kBonus;
    int _tickets = 0;
    std::optional<Fault> _buyFault;
    std::optional<Fault> _userFault;
};

const std::string kNoConnection = Network::kNoConnectionError;
// What a row's call ends in: no answer at all, an answer that does not read (no keys: the default message), or
// success.
const std::optional<Network::ErrorKeys> kOffline = Network::ErrorKeys{kNoConnection};
const std::optional<Network::ErrorKeys> kUnreadable = Network::ErrorKeys{};
const std::optional<Network::ErrorKeys> kSucceeds = std::nullopt;

} // namespace

TEST_F(FaultTableTest, EveryMisbehaviourEndsInOneOutcomeAndTheClientCarriesOn) {
    const std::string user = UserEnvelope(kBonus, 0);
    struct Row {
        const char* name;
        bool buy; ///< a charged buy; else a user request
        Fault fault;
        std::optional<Network::ErrorKeys> keys; ///< nothing: the call succeeds
    } rows[] = {
        {"reset mid-body", false, Fault::Reset(user), kOffline},
        {"drip", false, Fault::Drip(user), kSucceeds},
        {"502 page", false, Fault::Page(502, "<html><body><h1>502 Bad Gateway</h1></body></html>"), kUnreadable},
        {"truncated JSON", false, Fault::Json(user.substr(0, user.size() / 2)), kUnreadable},
        {"wrong types", false, Fault::Json(R"({"errors":[],"data":{"userId":"7","bonus":true,"games":{}}})"),
         kUnreadable},
        {"errors not a list", false, Fault::Json(R"({"errors":"none","data":{"userId":7}})"), kUnreadable},
        {"64-bit number", false, Fault::Json(R"({"errors":[],"data":{"userId":7,"bonus":577777777777}})"), kUnreadable},
        {"50 MB body", false, Fault::Huge(), kOffline},
        {"never answers", false, Fault::Silence(), kOffline},
        {"charged, answer reset", true, Fault::Reset(), kOffline},
        {"charged, answer a 502 page", true, Fault::Page(502, "<html>502</html>"), kUnreadable},
    };
    SignIn();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FailNext(row.buy, row.fault);
        const auto before = Root().User;
        const size_t sent = server.Requests().size();
        int completions = 0;
        int errors = 0;
        Network::ErrorKeys keys;
        auto onUser = [&](const std::shared_ptr<Network::UserEntity>& u) {
            ++completions;
            EXPECT_TRUE(u && u->bonus == ServerBonus());
        };
        auto onError = [&](const Network::ErrorKeys& k) {
            ++errors;
            keys = k;
        };
        if (row.buy) {
            Root().Network()->BuyTicket("Penalty", 1, onUser, onError);
        } else {
            Root().Network()->GetUser(onUser, onError);
        }
        ASSERT_TRUE(PumpUntil([&] { return completions + errors > 0; })) << "no callback: the client hangs";
        world->Frames(5);
        EXPECT_EQ(completions + errors, 1);
        EXPECT_EQ(completions, row.keys ? 0 : 1);
        if (row.keys) {
            EXPECT_EQ(keys, *row.keys);
        }
        EXPECT_EQ(server.Requests().size(), sent + 1) << "one request, never retried on its own";
        EXPECT_EQ(Root().User, before) << "a failed answer leaves the shown user alone";

        // Afterwards the client works, and asking again shows the user as the server holds them.
        Heal();
        Root().UpdateUser();
        ASSERT_TRUE(PumpUntil([&] { return Root().User != before; }));
        world->Frames(2);
        EXPECT_EQ(Root().User->bonus, ServerBonus());
        EXPECT_FALSE(Visible("MainMenu/WaitingPanel"));
    }
}

TEST_F(FaultTableTest, ARefusedPortIsNoConnectionAtOnce) {
    GameSystem::NetworkSettings.ServerUrl = Base::test::FaultyGameServer::RefusingUrl();
    Root().NetworkMode = Network::NetworkSystem::Mode::Online;
    Root().InitNetworkSystem();
    int completions = 0;
    std::vector<Network::ErrorKeys> errors;
    Root().Network()->Login(
        "79001234567", "secret1", [&](const auto&) { ++completions; },
        [&](const Network::ErrorKeys& k) { errors.push_back(k); });
    ASSERT_TRUE(PumpUntil([&] { return completions + errors.size() > 0; }));
    world->Frames(5);
    EXPECT_EQ(completions, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], Network::ErrorKeys{kNoConnection});
    EXPECT_EQ(Root().User, nullptr);
}

// A buy the server charged but whose answer was lost: the player is told there is no connection, once, and the
// client does not buy again by itself.
TEST_F(FaultTableTest, ALostChargeAnswerIsNoConnectionAndIsNotSentTwice) {
    SignIn();
    ASSERT_EQ(ShownTickets(), 0);
    FailNext(true, Fault::Reset());
    Root().BuyTicket("Penalty", Rate());
    ASSERT_TRUE(PumpUntil([this] { return Menu().WarningWindow && Menu().WarningWindow->IsShow(); }));
    world->Frames(5);
    EXPECT_EQ(Menu().WarningWindow->MessageText->text, Localization::Get(kNoConnection));
    EXPECT_FALSE(Visible("MainMenu/WaitingPanel"));
    EXPECT_EQ(RequestsTo("/buy-ticket"), 1u);
    EXPECT_EQ(ServerBonus(), kBonus - kCost) << "the server did charge";
}

// Enable once the client refreshes the user after a failed buy: without the player doing anything, the shown
// balance and tickets become the server's (the charged ticket is there, so buying again is not needed).
TEST_F(FaultTableTest, ALostChargeAnswerRefreshesTheBalanceAndTickets) {
    SignIn();
    FailNext(true, Fault::Reset());
    Root().BuyTicket("Penalty", Rate());
    ASSERT_TRUE(PumpUntil([this] { return RequestsTo("/users/me") > 0 && Root().User->bonus == kBonus - kCost; }))
        << "the user was not refreshed after the failed buy";
    world->Frames(5);
    EXPECT_EQ(Root().User->bonus, kBonus - kCost);
    EXPECT_EQ(ShownTickets(), 1);
}
