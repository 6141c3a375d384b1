// Turns a player cannot foresee: two arcade-server processes started afresh on empty databases play the same long
// run of games and decide them differently.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/testing/temp_folder.h"
#include "server_process.h"

namespace fs = std::filesystem;

namespace {

// One server process over a data folder of its own, with one account.
class FreshServer {
public:
    explicit FreshServer(const std::string& name) : _folder(name), _process(_folder.Path(), "79005550000", "Игрок") {}
    ~FreshServer() { _process.Stop(); }
    int Port() const { return _process.port; }

private:
    engine::test::TempFolder _folder; // outlives the process, which is stopped before the folder goes
    ServerProcess _process;
};

engine::json::Json Data(const httplib::Result& res) {
    if (!res)
        return nullptr;
    auto body = engine::json::Parse(res->body);
    return body && body->contains("data") ? (*body)["data"] : engine::json::Json(nullptr);
}

// The outcome of each of `games` one-turn air strikes, in order.
std::string Outcomes(int port, int games) {
    httplib::Client http("127.0.0.1", port);
    http.set_read_timeout(20);
    auto login =
        http.Post("/users/login", R"({"login":"79005550000","password":"secret1","deviceId":"d"})", "application/json");
    if (!login)
        return "no login";
    const httplib::Headers auth{{"Authorization", "Bearer " + login->get_header_value("x-quenvar-token")}};
    std::string outcomes;
    for (int i = 0; i < games; ++i) {
        http.Post("/games/Fighter/buy-ticket", auth, R"({"rateId":1})", "application/json");
        const auto start = Data(http.Post("/games/Fighter/start", auth, R"({"rateId":1})", "application/json"));
        if (!start.is_object())
            return outcomes + " no game";
        const std::string id = start["ticketId"];
        const auto turn = Data(http.Post("/games/Fighter/turn/" + id, auth, R"({"position":0})", "application/json"));
        if (!turn.is_object())
            return outcomes + " no turn";
        outcomes += std::to_string(turn["state"][0].get<int>());
        http.Post("/games/Fighter/end/" + id, auth, "", "application/json");
    }
    return outcomes;
}

TEST(FairTurns, TwoFreshServersDecideALongRunDifferently) {
    std::vector<std::string> runs;
    for (const char* name : {"arcade_fair_a", "arcade_fair_b"}) {
        const FreshServer server(name);
        ASSERT_GT(server.Port(), 0);
        runs.push_back(Outcomes(server.Port(), 48));
        ASSERT_EQ(runs.back().size(), 48u) << runs.back();
    }
    // Two equal runs of 48 fair outcomes come once in 2^48.
    EXPECT_NE(runs[0], runs[1]);
    for (const auto& run : runs) {
        EXPECT_NE(run.find('0'), std::string::npos) << run;
        EXPECT_NE(run.find('1'), std::string::npos) << run;
    }
}

} // namespace
