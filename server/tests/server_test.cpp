// The server over HTTP on a loopback port, on SQLite and, when a PostgreSQL cluster is given in
// BA_TEST_POSTGRES (scripts/test starts one), on PostgreSQL too: the same cases for both.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <libpq-fe.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/core/json.h"
#include "server/arcade_service.h"
#include "server/loopback_server.h"

namespace fs = std::filesystem;
using engine::json::Json;

namespace {

// An unset variable and an empty one both mean that there is no cluster. The pointer belongs to
// the environment and must not be freed.
const char* Postgres() {
    const char* pg = std::getenv("BA_TEST_POSTGRES");
    return pg && *pg ? pg : nullptr;
}

// A database of its own for each test, so tests may run side by side.
class Store {
public:
    // The process id keeps parallel test processes apart and the counter keeps stores within one
    // process apart, for example arcade_t4242_0 and then arcade_t4242_1. Any backend other than
    // "sqlite" is treated as PostgreSQL, which needs Postgres() to be non-null.
    explicit Store(const std::string& backend) {
        static std::atomic<int> counter{0};
        const std::string name = "arcade_t" + std::to_string(getpid()) + "_" + std::to_string(counter++);
        if (backend == "sqlite") {
            _dir = fs::temp_directory_path() / name;
            // A process id can come round again, so a folder left by an earlier run is cleared
            // before use.
            fs::remove_all(_dir);
            fs::create_directories(_dir);
            spec = (_dir / "arcade.sqlite").string();
        } else {
            // The name goes into the SQL unquoted, which works because it holds only lowercase
            // letters, digits and underscores.
            Admin("CREATE DATABASE " + name);
            _database = name;
            // The database is chosen by appending a keyword, so BA_TEST_POSTGRES has to be in the
            // keyword=value form and not a URI.
            spec = std::string(Postgres()) + " dbname=" + name;
        }
    }
    // The constructor fills either _dir or _database, and the one that is filled decides what is
    // cleaned up. IF EXISTS lets this run after Drop has already removed the database, and FORCE
    // ends sessions that would otherwise block the removal.
    ~Store() {
        if (!_dir.empty())
            fs::remove_all(_dir);
        if (!_database.empty())
            Admin("DROP DATABASE IF EXISTS " + _database + " WITH (FORCE)");
    }
    std::string spec;
    /// The database goes away under whoever uses it.
    void Drop() { Admin("DROP DATABASE IF EXISTS " + _database + " WITH (FORCE)"); }

private:
    // The connection uses the cluster's own string and not spec, because PostgreSQL refuses to
    // drop the database a session is connected to. Each call opens and closes its own connection.
    static void Admin(const std::string& sql) {
        PGconn* conn = PQconnectdb(Postgres());
        PQclear(PQexec(conn, sql.c_str()));
        PQfinish(conn);
    }
    fs::path _dir;
    std::string _database;
};

// The defaults stand for a request that got no reply: status 0 and a null body.
struct Answer {
    int status = 0;
    Json body;
    std::string token;
    // Gives the first error key, or "" when there is none. A null body gives "" as well, but Call
    // has by then recorded a failure, so a lost reply cannot pass as a success.
    std::string Error() const {
        return body.contains("errors") && !body["errors"].empty() ? body["errors"][0].get<std::string>() : "";
    }
    // An absent "data" and a null one both come back as null, so is_null() covers either form of a
    // refusal.
    Json Data() const { return body.contains("data") ? body["data"] : Json(); }
};

class ServerTest : public ::testing::TestWithParam<std::string> {
protected:
    // A skip returns before the store is made and the test body is not run. TearDown still runs,
    // and resetting the empty pointers there does nothing.
    void SetUp() override {
        if (GetParam() == "postgres" && !Postgres())
            GTEST_SKIP() << "no PostgreSQL cluster given (BA_TEST_POSTGRES); scripts/test starts one";
        store = std::make_unique<Store>(GetParam());
        Start();
    }
    void TearDown() override {
        // The server goes first because it works on the store; the other order would take the
        // database away from under it.
        server.reset();
        store.reset();
    }
    void Start() {
        arcade::ServiceOptions options;
        options.passwordCost = arcade::PasswordCost::Minimum;
        // The server reads its time from now, so a test ages tokens and time windows by adding to
        // it instead of sleeping. The lifetime of 3600 seconds below is what the expiry checks
        // count on.
        options.clock = [this] { return now.load(); };
        options.tokenLifetimeSeconds = 3600;
        server = std::make_unique<arcade::LoopbackServer>(store->spec, options, 8, 8);
        ASSERT_GT(server->port, 0);
    }
    void Restart() {
        // The old server is destroyed before the new one opens the same store. The port may
        // change, which is harmless because Call reads it afresh for each request.
        server.reset();
        Start();
    }
    // Sends one request and unpacks the reply. An empty token or key sends no header at all, and
    // the body is used only for POST. Each call has its own client, so several threads may call at
    // once.
    Answer Call(const std::string& method, const std::string& path, const std::string& body = "",
                const std::string& token = "", const std::string& key = "") {
        httplib::Client http("127.0.0.1", server->port);
        http.set_connection_timeout(5);
        http.set_read_timeout(20);
        httplib::Headers headers;
        if (!token.empty())
            headers.emplace("Authorization", "Bearer " + token);
        if (!key.empty())
            headers.emplace("x-idempotency-key", key);
        auto res = method == "GET" ? http.Get(path.c_str(), headers)
                                   : http.Post(path.c_str(), headers, body, "application/json");
        Answer a;
        if (!res) {
            ADD_FAILURE() << "no answer to " << method << " " << path;
            // The caller gets the default Answer with the failure already recorded, so the test
            // can go on without a crash here.
            return a;
        }
        a.status = res->status;
        a.token = res->get_header_value("x-quenvar-token");
        auto parsed = engine::json::Parse(res->body);
        // Holds for each reply that passes through here, refusals and unknown paths included: a
        // JSON object with an "errors" member.
        EXPECT_TRUE(parsed && parsed->is_object() && parsed->contains("errors")) << "not an envelope: " << res->body;
        if (parsed)
            a.body = *parsed;
        return a;
    }
    // The values are pasted into the JSON without escaping, so they must not contain quotes or
    // backslashes.
    Answer Login(const std::string& phone, const std::string& password) {
        return Call("POST", "/users/login",
                    R"({"login":")" + phone + R"(","password":")" + password + R"(","deviceId":"d"})");
    }
    // The account is made directly through the service, and only the login goes over HTTP. The
    // name comes from the last two digits of the phone: 79000000011 becomes "Игрок 11", which the
    // leaderboard test relies on.
    std::string AddAndLogin(const std::string& phone, const std::string& password = "secret1") {
        std::string reason;
        EXPECT_TRUE(server->service->AddUser(phone, "Игрок " + phone.substr(phone.size() - 2), password, &reason))
            << reason;
        const Answer a = Login(phone, password);
        EXPECT_EQ(a.Error(), "");
        EXPECT_EQ(a.token.size(), 64u);
        return a.token;
    }
    // The complete user as the server reports it. Tests keep it as a snapshot and compare it
    // whole, so an unexpected change in any reported field shows up.
    Json Me(const std::string& token) { return Call("GET", "/users/me", "", token).Data(); }
    static int Bonus(const Json& user) { return user["bonus"].get<int>(); }
    // Gives null when the user has no game with this id.
    static Json GameOf(const Json& user, const std::string& id) {
        for (const auto& g : user["games"])
            if (g["gameId"] == id)
                return g;
        return {};
    }
    Json Turn(const std::string& id, int position, const std::string& token) {
        return Call("POST", "/games/Penalty/turn/" + id, R"({"position":)" + std::to_string(position) + "}", token)
            .Data();
    }
    /// Plays a penalty game of rate 1 to its end: slots 0, 1, 2 until the record is finished.
    Json PlayPenalty(const std::string& token) {
        EXPECT_EQ(Call("POST", "/games/Penalty/buy-ticket", R"({"rateId":1})", token).Error(), "");
        Answer start = Call("POST", "/games/Penalty/start", R"({"rateId":1})", token);
        EXPECT_EQ(start.Error(), "");
        const std::string id = start.Data()["ticketId"];
        Json record = start.Data();
        // The layout may finish the game before all three slots are played, and a turn after that
        // is refused, so the flag is checked before each turn.
        for (int slot = 0; slot < 3 && !record["finished"].get<bool>(); ++slot)
            record = Turn(id, slot, token);
        EXPECT_TRUE(record["finished"].get<bool>());
        Answer end = Call("POST", "/games/Penalty/end/" + id, "", token);
        EXPECT_EQ(end.Error(), "");
        return end.Data();
    }

    // Atomic because server threads read it through the clock while the test moves it. It is
    // declared before server, so it is destroyed later and the clock stays valid while the server
    // shuts down.
    std::atomic<int64_t> now{1'800'000'000};
    std::unique_ptr<Store> store;
    std::unique_ptr<arcade::LoopbackServer> server;
};

TEST_P(ServerTest, EveryPathButLoginWantsALiveToken) {
    const std::string token = AddAndLogin("79000000001");
    // The ids in these paths belong to nothing. The token must be checked before the lookup, or
    // the answers would be not-found keys instead of user.unauthorized.
    const std::vector<std::pair<std::string, std::string>> paths{{"GET", "/users/me"},
                                                                 {"POST", "/games/Penalty/buy-ticket"},
                                                                 {"POST", "/games/Penalty/start"},
                                                                 {"POST", "/games/Penalty/turn/1"},
                                                                 {"POST", "/games/Penalty/end/1"},
                                                                 {"GET", "/collections"},
                                                                 {"POST", "/collections/1/items/1/shards"},
                                                                 {"POST", "/collections/1/reward"},
                                                                 {"GET", "/leaderboard"}};
    for (const auto& [method, path] : paths) {
        // Three kinds of bad token: no header at all, one of the right length that was never
        // issued, and a live one with a character added.
        for (const std::string& bad : {std::string(), std::string(64, 'a'), token + "x"}) {
            const Answer a = Call(method, path, R"({"rateId":1,"position":0})", bad);
            EXPECT_EQ(a.Error(), "user.unauthorized") << method << " " << path << " with '" << bad << "'";
            EXPECT_TRUE(a.Data().is_null());
        }
    }
    EXPECT_EQ(Call("GET", "/users/me", "", token).Error(), "");
    // One second past the lifetime of 3600; the same token worked just before the clock moved.
    now += 3601;
    EXPECT_EQ(Call("GET", "/users/me", "", token).Error(), "user.unauthorized") << "an expired token";
}

TEST_P(ServerTest, LoginChecksThePasswordAndThrottlesGuessing) {
    AddAndLogin("79000000002");
    const Answer wrong = Login("79000000002", "nope");
    EXPECT_EQ(wrong.Error(), "user.login.wrong");
    EXPECT_TRUE(wrong.token.empty());
    EXPECT_EQ(Login("79999999999", "secret1").Error(), "user.login.wrong")
        << "an unknown login reads like a wrong password";
    // With "nope" above these make five wrong passwords for this login, all at the same clock
    // time.
    for (int i = 0; i < 4; ++i)
        Login("79000000002", "guess" + std::to_string(i));
    EXPECT_EQ(Login("79000000002", "secret1").Error(), "user.login.throttled")
        << "five failures in a minute shut the door, the right password too";
    // The clock has not moved since the failures, so 61 seconds puts all five outside the minute
    // at once.
    now += 61;
    const Answer good = Login("79000000002", "secret1");
    EXPECT_EQ(good.Error(), "");
    EXPECT_EQ(good.Data()["name"], "Игрок 02");
}

TEST_P(ServerTest, MalformedInputAnswersAKeyAndChangesNothing) {
    const std::string token = AddAndLogin("79000000003");
    const Json before = Me(token);
    struct Case {
        std::string method, path, body, key;
    };
    // An id that is no number gets the same key as one that does not exist: abc and 999 both
    // answer game.ticket.notFound. 1e99 is valid JSON but fits no integer, so it counts as
    // malformed. Starting with rate 2 fails on the ticket, not on the rate, as none was bought.
    const std::vector<Case> cases{
        {"POST", "/users/login", "not json", "request.malformed"},
        {"POST", "/users/login", R"({"login":5,"password":"x"})", "request.malformed"},
        {"POST", "/games/Penalty/buy-ticket", "{", "request.malformed"},
        {"POST", "/games/Penalty/buy-ticket", R"({"rateId":"one"})", "request.malformed"},
        {"POST", "/games/Penalty/buy-ticket", R"({"rateId":1e99})", "request.malformed"},
        {"POST", "/games/Chess/buy-ticket", R"({"rateId":1})", "game.notFound"},
        {"POST", "/games/Penalty/buy-ticket", R"({"rateId":9})", "game.rate.notFound"},
        {"POST", "/games/Penalty/buy-ticket", R"({"rateId":4})", "game.rate.locked"},
        {"POST", "/games/Penalty/start", R"({"rateId":2})", "game.ticket.notFound"},
        {"POST", "/games/Penalty/turn/abc", R"({"position":0})", "game.ticket.notFound"},
        {"POST", "/games/Penalty/turn/999", R"({"position":0})", "game.ticket.notFound"},
        {"POST", "/games/Penalty/end/999", "", "game.ticket.notFound"},
        {"POST", "/collections/x/items/1/shards", "", "collection.notFound"},
        {"POST", "/collections/99/items/1/shards", "", "collection.notFound"},
        {"POST", "/collections/99/reward", "", "collection.notFound"},
        {"GET", "/no/such/path", "", "request.notFound"},
    };
    for (const auto& c : cases) {
        const Answer a = Call(c.method, c.path, c.body, token);
        EXPECT_EQ(a.Error(), c.key) << c.method << " " << c.path << " " << c.body;
        EXPECT_TRUE(a.Data().is_null());
    }
    // Comparing the whole user catches a refusal that still left a trace, such as a purchase
    // refused after the bonus was taken.
    EXPECT_EQ(Me(token), before);
}

TEST_P(ServerTest, AGameTakesItsTicketPlaysByTheLayoutAndCreditsThePrizes) {
    const std::string token = AddAndLogin("79000000004");
    const Json before = Me(token);
    const Json bought = Call("POST", "/games/Penalty/buy-ticket", R"({"rateId":1})", token).Data();
    // The price is read from the server's answer, so a change to the price list does not break the
    // test.
    const int cost = GameOf(bought, "Penalty")["rates"][0]["cost"];
    EXPECT_EQ(Bonus(bought), Bonus(before) - cost);
    EXPECT_EQ(GameOf(bought, "Penalty")["tickets"][0]["count"], 1);

    const Answer start = Call("POST", "/games/Penalty/start", R"({"rateId":1})", token);
    ASSERT_EQ(start.Error(), "");
    const std::string id = start.Data()["ticketId"];
    EXPECT_EQ(start.Data()["state"], Json::parse("[-1,-1,-1]"));
    // Starting does not remove the ticket: it stays listed, no longer new, until the end call
    // takes it.
    EXPECT_EQ(GameOf(Me(token), "Penalty")["tickets"][0]["isNew"], false) << "the ticket is in play";
    EXPECT_EQ(Call("POST", "/games/Penalty/end/" + id, "", token).Error(), "game.notFinished");

    // -1 marks a slot not yet played. Beginning with slot 1 also shows that slots need not be
    // played in order.
    Json record = Turn(id, 1, token);
    EXPECT_NE(record["state"][1], -1);
    // The first turn may already finish the game, depending on the layout. The checks inside need
    // a game still open, because a finished one answers with another key.
    if (!record["finished"].get<bool>()) {
        EXPECT_EQ(Call("POST", "/games/Penalty/turn/" + id, R"({"position":1})", token).Error(), "game.turn.invalid")
            << "a played slot is refused";
        // The valid slots are 0 to 2, so 3 is the first one past the end.
        EXPECT_EQ(Call("POST", "/games/Penalty/turn/" + id, R"({"position":3})", token).Error(), "game.turn.invalid");
        // A resumed game: the same id, the slot already played, no second ticket taken.
        const Answer again = Call("POST", "/games/Penalty/start", R"({"rateId":1})", token);
        EXPECT_EQ(again.Data()["ticketId"], id);
        EXPECT_EQ(again.Data()["state"], record["state"]);
    }
    // Plays the two slots left over, stopping as soon as the record is finished.
    for (int slot : {0, 2}) {
        if (!record["finished"].get<bool>())
            record = Turn(id, slot, token);
    }
    ASSERT_TRUE(record["finished"].get<bool>());
    EXPECT_EQ(Call("POST", "/games/Penalty/turn/" + id, R"({"position":0})", token).Error(), "game.finished");

    const Json prizes = Call("POST", "/games/Penalty/end/" + id, "", token).Data();
    const Json after = Me(token);
    // With a balance of 100, a cost of 10 and a prize of 25, the result has to be 115. The prizes
    // differ with the layout, so they are taken from the answer.
    EXPECT_EQ(Bonus(after), Bonus(before) - cost + prizes["bonusPrize"].get<int>());
    EXPECT_EQ(after["shards"], before["shards"].get<int>() + prizes["shardsPrize"].get<int>());
    // The account is new and this is its first game, so its points equal the prize with nothing to
    // add.
    EXPECT_EQ(after["points"], prizes["points"]);
    EXPECT_EQ(after["wins"], prizes["bonusPrize"].get<int>() > 0 ? 1 : 0);
    const int gained = prizes["experience"].get<int>();
    // The experience shown starts again at each level, so the total is rebuilt: level 1 with 300
    // is 300, level 2 with 50 is 1050. This covers a rise of one level at most.
    const int total =
        after["level"].get<int>() == 1 ? after["experience"].get<int>() : 1000 + after["experience"].get<int>();
    EXPECT_EQ(total, before["experience"].get<int>() + gained) << "experience is credited, the level rises at 1000";
    EXPECT_TRUE(GameOf(after, "Penalty")["tickets"].empty()) << "the end takes the ticket";
    // No idempotency key is sent, so this is a new request and not a replay. It is refused, and
    // the comparison below shows that nothing was credited twice.
    EXPECT_EQ(Call("POST", "/games/Penalty/end/" + id, "", token).Error(), "game.finished") << "a second end";
    EXPECT_EQ(Me(token), after);
}

TEST_P(ServerTest, ACompleteCollectionPaysItsRewardOnce) {
    const std::string token = AddAndLogin("79000000005");
    // Written straight to the database to spare playing for shards. The statement has no WHERE,
    // which is fine because the store holds a single user.
    server->db->Transaction([](arcade::Session& s) { s.Exec("UPDATE users SET shards = 100000"); });
    EXPECT_EQ(Call("POST", "/collections/1/reward", "", token).Error(), "collection.reward.unavailable");
    const Json first = Call("GET", "/collections", "", token).Data()[0];
    int needed = 0;
    // One call per item pays everything that item still needs. Items of 10 and 20 shards would
    // give needed = 30 and leave 99970.
    for (const auto& item : first["items"]) {
        needed += item["shardsRequired"].get<int>();
        const std::string path =
            "/collections/1/items/" + std::to_string(item["collectionItemId"].get<int>()) + "/shards";
        EXPECT_EQ(Call("POST", path, "", token).Error(), "");
    }
    EXPECT_EQ(Me(token)["shards"], 100000 - needed);
    const int bonus = Bonus(Me(token));
    const Json claimed = Call("POST", "/collections/1/reward", "", token).Data();
    // The claim raises the level and empties the items. That is why the second claim below is
    // refused: the collection is incomplete again.
    EXPECT_EQ(claimed[0]["level"], 2);
    EXPECT_EQ(claimed[0]["items"][0]["shards"], 0);
    EXPECT_EQ(Bonus(Me(token)), bonus + 1 * 1 * 5);
    EXPECT_EQ(Call("POST", "/collections/1/reward", "", token).Error(), "collection.reward.unavailable");
    EXPECT_EQ(Bonus(Me(token)), bonus + 5);
}

TEST_P(ServerTest, TwoPurchasesAtOnceWithMoneyForOneSellOneTicket) {
    const std::string token = AddAndLogin("79000000006");
    const int cost = GameOf(Me(token), "Penalty")["rates"][0]["cost"];
    // The balance is set to exactly one ticket's price, so a second sale could only come from two
    // requests both seeing the money before either had spent it.
    server->db->Transaction([&](arcade::Session& s) { s.Exec("UPDATE users SET bonus = $1", {int64_t{cost}}); });
    std::atomic<int> sold{0};
    std::vector<std::thread> buyers;
    // The lambda captures locals by reference, so the threads must be joined before the test goes
    // on or returns.
    for (int i = 0; i < 8; ++i)
        buyers.emplace_back([&] {
            if (Call("POST", "/games/Penalty/buy-ticket", R"({"rateId":1})", token).Error().empty())
                ++sold;
        });
    for (auto& b : buyers)
        b.join();
    EXPECT_EQ(sold.load(), 1);
    const Json user = Me(token);
    // Zero, not a negative balance: the seven refused purchases charged nothing.
    EXPECT_EQ(Bonus(user), 0);
    EXPECT_EQ(GameOf(user, "Penalty")["tickets"][0]["count"], 1);
}

TEST_P(ServerTest, ARepeatedKeyGetsTheFirstAnswerAndActsOnce) {
    const std::string token = AddAndLogin("79000000008");
    const int start = Bonus(Me(token));
    const int cost = GameOf(Me(token), "Penalty")["rates"][0]["cost"];
    // The key comes first because it is what varies; the body is changed only to show one key used
    // for two different requests.
    auto buy = [&](const std::string& key, const std::string& body = R"({"rateId":1})") {
        return Call("POST", "/games/Penalty/buy-ticket", body, token, key);
    };
    const Answer first = buy("k-1");
    ASSERT_EQ(first.Error(), "");
    const Answer repeat = buy("k-1");
    EXPECT_EQ(repeat.status, first.status);
    EXPECT_EQ(repeat.body, first.body) << "the stored answer, word for word";
    EXPECT_EQ(Bonus(Me(token)), start - cost) << "charged once";
    EXPECT_EQ(buy("k-2").Error(), "");
    EXPECT_EQ(Bonus(Me(token)), start - 2 * cost) << "another key is another purchase";
    EXPECT_EQ(buy("k-1", R"({"rateId":2})").Error(), "request.malformed") << "one key, another request";
    // A key of 129 characters is refused, and the balance check after it shows that neither
    // refusal was charged.
    EXPECT_EQ(buy(std::string(129, 'k')).Error(), "request.malformed");
    EXPECT_EQ(Bonus(Me(token)), start - 2 * cost);

    // A game's end repeated after a lost answer: the prizes are credited once and the answer is the same.
    EXPECT_EQ(Call("POST", "/games/Penalty/buy-ticket", R"({"rateId":1})", token).Error(), "");
    const std::string id = Call("POST", "/games/Penalty/start", R"({"rateId":1})", token).Data()["ticketId"];
    // An empty object lets value() fall back to false before the first turn has returned a record.
    Json record = Json::object();
    for (int slot = 0; slot < 3 && !record.value("finished", false); ++slot)
        record = Call("POST", "/games/Penalty/turn/" + id, R"({"position":)" + std::to_string(slot) + "}", token,
                      "turn-" + std::to_string(slot))
                     .Data();
    const Answer end = Call("POST", "/games/Penalty/end/" + id, "", token, "end-1");
    ASSERT_EQ(end.Error(), "");
    const Json afterEnd = Me(token);
    // Sent without the key, this second end would answer game.finished; with it the first answer
    // comes back.
    EXPECT_EQ(Call("POST", "/games/Penalty/end/" + id, "", token, "end-1").body, end.body);
    EXPECT_EQ(Me(token), afterEnd);

    // One second more than a day. The token's hour has passed as well, so a fresh login is needed
    // before the old key can be tried.
    now += 24 * 3600 + 1;
    EXPECT_EQ(Call("GET", "/users/me", "", token).Error(), "user.unauthorized") << "the token is gone too";
    const std::string again = Login("79000000008", "secret1").token;
    EXPECT_EQ(Call("POST", "/games/Penalty/buy-ticket", R"({"rateId":1})", again, "k-1").Error(), "");
    // A replayed answer would have left the balance alone, so the second charge proves that k-1
    // was treated as new.
    EXPECT_EQ(Bonus(Me(again)), Bonus(afterEnd) - cost) << "a key expires after a day";
}

TEST_P(ServerTest, EverythingSurvivesARestart) {
    const std::string token = AddAndLogin("79000000007");
    // A finished game and an unused ticket give the snapshot something to lose: prizes, points and
    // a ticket.
    PlayPenalty(token);
    EXPECT_EQ(Call("POST", "/games/Penalty/buy-ticket", R"({"rateId":1})", token).Error(), "");
    const Json before = Me(token);
    Restart();
    // The clock does not move over the restart, so the token is still within its lifetime and must
    // be found in the store.
    EXPECT_EQ(Me(token), before) << "tokens, balances and tickets are stored";
    // Login returns the same user data as /users/me, so one snapshot serves for both.
    EXPECT_EQ(Login("79000000007", "secret1").Data(), before);
}

TEST_P(ServerTest, TheLeaderboardRanksPlayersByPoints) {
    const std::string a = AddAndLogin("79000000010");
    AddAndLogin("79000000011");
    // The account created second gets the higher score, so a list in order of creation would fail.
    server->db->Transaction([](arcade::Session& s) {
        s.Exec("UPDATE users SET points = 500 WHERE phone = '79000000011'");
        s.Exec("UPDATE users SET points = 100 WHERE phone = '79000000010'");
    });
    const Json rows = Call("GET", "/leaderboard", "", a).Data();
    // Exactly two rows, because each test has a store of its own.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["name"], "Игрок 11");
    // Positions count from 0.
    EXPECT_EQ(rows[0]["position"], 0);
    EXPECT_EQ(rows[1]["points"], 100);
}

TEST_P(ServerTest, HealthIsTheDatabaseAnswering) {
    // Called without a token: this path is open, unlike those in the token test.
    const Answer up = Call("GET", "/healthz");
    EXPECT_EQ(up.status, 200);
    EXPECT_EQ(up.Data()["database"], "ok");
    if (GetParam() != "postgres")
        return;
    // Drop works only on a PostgreSQL database, which is why the SQLite run has returned above.
    // The server is still running and has to notice the loss by itself.
    store->Drop();
    const Answer down = Call("GET", "/healthz");
    EXPECT_EQ(down.status, 503);
    EXPECT_EQ(down.Error(), "server.error");
}

// The parameter doubles as the suffix of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Storage, ServerTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

// The executable: an account from the command line, the protocol on a free port, and SIGTERM while a sign-in is
// being checked: the sign-in is answered, then the process ends.
TEST(ArcadeServerExecutable, AddsAUserServesAndStopsOnSigterm) {
    const fs::path dir = fs::temp_directory_path() / ("arcade_exe_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A cross build's programs start through its emulator (BA_LAUNCHER is empty natively).
    const std::string add = "echo secret1 | " BA_LAUNCHER BA_SERVER_EXE " --data-dir " + dir.string() +
                            " --password-cost min add-user 79001112233 Тест";
    // The command has to finish before the server starts, since the login below needs the account
    // to be in the data folder.
    ASSERT_EQ(std::system(add.c_str()), 0);
    // At the shipped cost a hash takes long enough to be caught in flight.
    const std::string slow = "echo secret2 | " BA_LAUNCHER BA_SERVER_EXE " --data-dir " + dir.string() +
                             " --password-cost interactive add-user 79001112234 Медленный";
    // The server below runs with the cost min, so the slow check has to come from the cost this
    // account's password was hashed with.
    ASSERT_EQ(std::system(slow.c_str()), 0);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        // The child's stderr goes into the pipe because the line with the port is read from there.
        dup2(out[1], 2);
        close(out[0]);
        // BA_LAUNCHER_ARGV puts the emulator in front when there is one, so argv[0] is the program
        // to start in either case.
        const char* argv[] = {BA_LAUNCHER_ARGV BA_SERVER_EXE,
                              "--listen",
                              "127.0.0.1:0",
                              "--data-dir",
                              dir.c_str(),
                              "--password-cost",
                              "min",
                              "--quiet",
                              nullptr};
        execvp(argv[0], const_cast<char* const*>(argv));
        // Reached only when execvp fails. _exit leaves without flushing the buffers copied from
        // the parent or running its exit handlers; the parent then reads the end of the pipe and
        // port stays 0.
        _exit(127);
    }
    // The parent must give up its write end, or fgets would wait forever if the child died before
    // printing its port.
    close(out[1]);
    FILE* err = fdopen(out[0], "r");
    int port = 0;
    char line[256];
    // Lines that do not match leave port at 0 and are skipped; the loop ends at the port line or
    // at the end of the pipe.
    while (port == 0 && std::fgets(line, sizeof line, err))
        std::sscanf(line, "PORT %d", &port);
    ASSERT_GT(port, 0);
    httplib::Client http("127.0.0.1", port);
    auto res =
        http.Post("/users/login", R"({"login":"79001112233","password":"secret1","deviceId":"d"})", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->get_header_value("x-quenvar-token").size(), 64u);
    EXPECT_NE(res->body.find("\"name\":\"Тест\""), std::string::npos) << res->body;
    // 0 means no outcome yet, -1 that no answer came, anything else is the HTTP status. The
    // polling loop below stops on any outcome.
    std::atomic<int> inFlight{0};
    std::thread signIn([&] {
        // A client of its own, because the main thread uses http for polling at the same time.
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(60);
        auto r = client.Post("/users/login", R"({"login":"79001112234","password":"secret2","deviceId":"d"})",
                             "application/json");
        inFlight = r ? r->status : -1;
    });
    bool seen = false;
    for (int i = 0; i < 2000 && !seen && inFlight.load() == 0; ++i) {
        auto metrics = http.Get("/metrics");
        // The newlines on both sides match the whole line, so a value such as 10 is not taken for
        // 1.
        seen = metrics && metrics->body.find("\narcade_pool_workers_busy 1\n") != std::string::npos;
    }
    // Sent while a worker is busy with the sign-in, which is the moment the test is about.
    kill(pid, SIGTERM);
    signIn.join();
    // Checked only after the join and without ending the test: returning with the thread still
    // joinable would terminate the program.
    EXPECT_TRUE(seen) << "the sign-in was not seen running";
    EXPECT_EQ(inFlight.load(), 200) << "the sign-in in flight is answered";
    int status = 0;
    waitpid(pid, &status, 0);
    // A process killed by the signal would fail WIFEXITED, so this requires the server to catch
    // SIGTERM and exit with 0 by itself.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The read end stays open until the child has ended, so a late line on its stderr does not hit
    // a broken pipe. This also closes out[0].
    fclose(err);
    fs::remove_all(dir);
}

} // namespace
