/*
 * Runs NetworkController against the local server of the RestTest fixture and checks both the
 * requests it sends and the callbacks it makes. A test sets the reply for a path, makes a call,
 * waits for its Outcome and then reads the recorded requests. The controller carries state from
 * one call to the next: the token of the last answer that had one, the name of the game last
 * started and the ticket id of the last game that opened. The order of calls is therefore part of
 * what is tested, and requests are compared by their position.
 */
#include <gtest/gtest.h>

#include <set>

#include "network/server_text_caps.h"
#include "network/tests/rest_fixture.h"

using namespace rest_test;

namespace {
using UserPtr = std::shared_ptr<UserEntity>;
using TurnPtr = std::shared_ptr<GameTurnEntity>;
using ResultPtr = std::shared_ptr<GameResultEntity>;
using Collections = std::vector<std::shared_ptr<CollectionEntity>>;
using Rows = std::vector<std::shared_ptr<LeaderboardEntity>>;
} // namespace

TEST_F(RestTest, EveryOperationSendsItsMethodPathHeadersAndBody) {
    // The token arrives in a header of the login answer, not in its body, and the requests after
    // it must present it as their Bearer value.
    SetReply("/users/login", {200, kUser, {{"X-Quenvar-Token", "tok-1"}}});
    NetworkController client(http, Config());

    Outcome<UserPtr> login, me, bought;
    Outcome<TurnPtr> started, turned;
    Outcome<ResultPtr> ended;
    Outcome<Collections> collections, spent, rewarded;
    Outcome<Rows> rows;
    client.Login("79990001122", "p@ss", login.Complete(), login.Error());
    // Waiting after each call keeps the recorded order fixed and lets the answer's token or ticket
    // id be stored before the next request is built.
    Await(login);
    client.GetUser(me.Complete(), me.Error());
    Await(me);
    client.BuyTicket("Fighter", 3, bought.Complete(), bought.Error());
    Await(bought);
    // The game name and the ticket id of this answer are remembered: DoGameTurn and EndGame below
    // take neither and still have to name both in their paths.
    client.PlayGame("Penalty", 2, started.Complete(), started.Error());
    Await(started);
    client.DoGameTurn(1, turned.Complete(), turned.Error());
    Await(turned);
    client.EndGame(ended.Complete(), ended.Error());
    Await(ended);
    client.GetCollections(collections.Complete(), collections.Error());
    Await(collections);
    client.UseFragmentsOnCollectionItem(3, 12, spent.Complete(), spent.Error());
    Await(spent);
    client.GetCollectionReward(4, rewarded.Complete(), rewarded.Error());
    Await(rewarded);
    client.GetLeaderboards(rows.Complete(), rows.Error());
    Await(rows);
    int loggedOut = 0;
    client.Logout([&] { ++loggedOut; }, nullptr);
    EXPECT_EQ(loggedOut, 1); // inside the call, with no request

    struct Expected {
        const char* method;
        const char* path;
        const char* body;
        const char* authorization; // nullptr: no such header
    };
    // The ticket id is "t/1?x". Its slash becomes %2F and its question mark %3F; left as they are,
    // they would split the path and start a query string. The login row expects no Authorization
    // header at all, because no token is needed to ask for one.
    const Expected expected[] = {
        {"POST", "/users/login", R"({"login":"79990001122","password":"p@ss","deviceId":"device-1"})", nullptr},
        {"GET", "/users/me", "", "Bearer tok-1"},
        {"POST", "/games/Fighter/buy-ticket", R"({"rateId":3})", "Bearer tok-1"},
        {"POST", "/games/Penalty/start", R"({"rateId":2})", "Bearer tok-1"},
        {"POST", "/games/Penalty/turn/t%2F1%3Fx", R"({"position":1})", "Bearer tok-1"},
        {"POST", "/games/Penalty/end/t%2F1%3Fx", "", "Bearer tok-1"},
        {"GET", "/collections", "", "Bearer tok-1"},
        {"POST", "/collections/3/items/12/shards", "", "Bearer tok-1"},
        {"POST", "/collections/4/reward", "", "Bearer tok-1"},
        {"GET", "/leaderboard", "", "Bearer tok-1"},
    };
    const auto requests = server.Requests();
    // Eleven calls make ten requests, as Logout sends none. The sizes must match before the loop,
    // which uses one index for both lists.
    ASSERT_EQ(requests.size(), std::size(expected));
    for (size_t i = 0; i < requests.size(); ++i) {
        const auto& got = requests[i];
        const auto& want = expected[i];
        EXPECT_EQ(got.method, want.method) << want.path;
        EXPECT_EQ(got.path, want.path);
        EXPECT_EQ(got.body, want.body) << want.path;
        // The count is checked beside the value because a header sent twice could still read back
        // correctly.
        EXPECT_EQ(got.HeaderCount("Content-Type"), 1u) << want.path;
        EXPECT_EQ(got.Header("Content-Type"), "application/json") << want.path;
        if (want.authorization) {
            EXPECT_EQ(got.HeaderCount("Authorization"), 1u) << want.path;
            EXPECT_EQ(got.Header("Authorization"), want.authorization) << want.path;
        } else {
            EXPECT_FALSE(got.HasHeader("Authorization")) << want.path;
        }
    }

    // Each state-changing request carries a key of its own; reads and the login carry none.
    std::set<std::string> keys;
    for (const auto& got : requests) {
        const bool changesState = got.method == "POST" && got.path != "/users/login";
        EXPECT_EQ(got.HeaderCount("x-idempotency-key"), changesState ? 1u : 0u) << got.path;
        if (changesState) {
            EXPECT_EQ(got.Header("x-idempotency-key").size(), 32u) << got.path;
            keys.insert(got.Header("x-idempotency-key"));
        }
    }
    // Of the ten requests three are GETs and one is the login, which leaves six keys. A repeated
    // key would collapse in the set and lower the count.
    EXPECT_EQ(keys.size(), 6u) << "no two requests share a key";

    // Each completion gets the envelope's data, decoded.
    for (int completions :
         {login.completions, me.completions, bought.completions, started.completions, turned.completions,
          ended.completions, collections.completions, spent.completions, rewarded.completions, rows.completions}) {
        // This stops the test before the values below are dereferenced: an operation that failed
        // would have left its value empty.
        ASSERT_EQ(completions, 1);
    }
    EXPECT_EQ(login.value->userId, 42);
    EXPECT_EQ(me.value->name, "Мария");
    ASSERT_EQ(bought.value->games.size(), 1u);
    EXPECT_EQ(bought.value->games[0]->tickets[0]->rateId, 2);
    EXPECT_EQ(started.value->ticketId, "t/1?x");
    EXPECT_EQ(turned.value->state, (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(ended.value->bonusPrize, 12);
    EXPECT_EQ(ended.value->points, 5);
    ASSERT_EQ(spent.value.size(), 1u);
    EXPECT_EQ(spent.value[0]->items[0]->collectionItemId, 12);
    EXPECT_EQ(collections.value[0]->name, "Cars");
    EXPECT_EQ(rewarded.value[0]->collectionId, 3);
    ASSERT_EQ(rows.value.size(), 1u);
    EXPECT_EQ(rows.value[0]->points, 30);
}

TEST_F(RestTest, ARequestBeforeAnyTokenCarriesAnEmptyBearer) {
    // Content-Length counts bytes, which is what size() returns, also for text outside ASCII.
    const std::string body = kUser;
    engine::net::test::RawOneShotServer raw("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                            std::to_string(body.size()) + "\r\n\r\n" + body);
    NetworkController client(http, {.ServerUrl = raw.Url()});
    Outcome<UserPtr> me;
    client.GetUser(me.Complete(), me.Error());
    Await(me);
    EXPECT_EQ(me.completions, 1);
    // The head is checked as raw text because the blank after Bearer matters here, and header
    // parsers usually trim blanks around a value.
    const std::string head = raw.Head();
    EXPECT_TRUE(head.starts_with("GET /users/me HTTP/1.1\r\n")) << head;
    // The line breaks on both sides pin the whole header line: it is sent, unlike in a login, but
    // nothing follows the blank.
    EXPECT_NE(head.find("\r\nAuthorization: Bearer \r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("\r\nContent-Type: application/json"), std::string::npos) << head;
}

TEST_F(RestTest, TheTokenComesFromAnyAnswerThatCarriesItInAnyLetterCase) {
    // A failed login still hands out a token, and a later answer with another replaces it.
    SetReply("/users/login", {401, R"({"errors":["wrongPassword"],"data":null})", {{"X-QUENVAR-TOKEN", "tok-fail"}}});
    NetworkController client(http, Config());
    Outcome<UserPtr> login;
    client.Login("7999", "bad", login.Complete(), login.Error());
    Await(login);
    EXPECT_EQ(login.keys, ErrorKeys{"wrongPassword"});

    // The body cannot be decoded, so the call fails without keys, yet the header of the same
    // answer is still used.
    SetReply("/users/me", {500, "<html>oops</html>", {{"x-quenvar-token", "tok-2"}}});
    Outcome<UserPtr> first, second;
    client.GetUser(first.Complete(), first.Error());
    Await(first);
    EXPECT_EQ(first.errors, 1);
    SetReply("/users/me", {200, kUser, {}}); // no header: the token stays
    client.GetUser(second.Complete(), second.Error());
    Await(second);
    EXPECT_EQ(second.completions, 1);

    const auto requests = server.Requests();
    // A new token becomes visible one request later: request 1 carries the one from the 401 login
    // answer, request 2 the one from the 500 answer.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].Header("Authorization"), "Bearer tok-fail");
    EXPECT_EQ(requests[2].Header("Authorization"), "Bearer tok-2");
}

TEST_F(RestTest, EveryAnswerEndsInExactlyOneCallbackDecidedByTheEnvelope) {
    // When completes is false and keys is empty, the error callback is expected with no keys,
    // which is how an unreadable answer is reported.
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool completes;
        ErrorKeys keys;
    };
    // This record is valid by itself, so in the rows that use it with a bad errors member, that
    // member alone causes the failure.
    const std::string user = R"({"userId":7,"name":"N","games":[]})";
    // The HTTP status does not decide the outcome: a 500 with a valid envelope completes, while a
    // 200 with a broken one fails. Error keys win over data that is present. The number 5000000000
    // is refused because a signed 32-bit integer ends at 2147483647, and negative levels,
    // balances, counts and costs are refused although they parse.
    const Case cases[] = {
        {"empty body", 200, "", false, {}},
        {"HTML page", 502, "<html><body>Bad gateway</body></html>", false, {}},
        {"truncated JSON", 200, std::string(kUser).substr(0, 40), false, {}},
        {"JSON that is not an object", 200, "[1,2]", false, {}},
        {"errors of the wrong type", 200, R"({"errors":"bad","data":)" + user + "}", false, {}},
        {"an error key that is not a string", 200, R"({"errors":[1],"data":)" + user + "}", false, {}},
        {"a member of the wrong type", 200, R"({"errors":[],"data":{"userId":"seven"}})", false, {}},
        {"a number beyond 32 bits", 200, R"({"errors":[],"data":{"userId":5000000000}})", false, {}},
        {"a null record in a list", 200, R"({"errors":[],"data":{"games":[null]}})", false, {}},
        {"a negative level", 200, R"({"errors":[],"data":{"userId":7,"level":-1}})", false, {}},
        {"a negative balance", 200, R"({"errors":[],"data":{"userId":7,"bonus":-50}})", false, {}},
        {"a negative ticket count",
         200,
         R"({"errors":[],"data":{"userId":7,"games":[{"gameId":"Penalty","tickets":[{"rateId":1,"count":-2}]}]}})",
         false,
         {}},
        {"a negative cost",
         200,
         R"({"errors":[],"data":{"userId":7,"games":[{"gameId":"Penalty","rates":[{"rateId":1,"cost":-3}]}]}})",
         false,
         {}},
        {"missing data", 200, R"({"errors":[]})", false, {}},
        {"null data", 200, R"({"errors":[],"data":null})", false, {}},
        {"missing errors", 200, R"({"data":)" + user + "}", false, {}},
        {"null errors", 200, R"({"errors":null,"data":)" + user + "}", false, {}},
        {"error keys with data",
         200,
         R"({"errors":["noMoney","late"],"data":)" + user + "}",
         false,
         {"noMoney", "late"}},
        {"error keys on a 404", 404, R"({"errors":["notFound"],"data":null})", false, {"notFound"}},
        {"a valid envelope on a 500", 500, R"({"errors":[],"data":)" + user + "}", true, {}},
        {"unknown members are ignored", 200, R"({"errors":[],"extra":1,"data":{"userId":7,"hat":true}})", true, {}},
    };
    // One controller serves all the cases, so a bad answer must also leave it able to handle the
    // next one.
    NetworkController client(http, Config());
    for (const auto& c : cases) {
        SetReply("/users/me", {c.status, c.body, {}});
        // A new Outcome for each case starts its counts at zero, so a callback of an earlier case
        // cannot pass for this one.
        Outcome<UserPtr> outcome;
        client.GetUser(outcome.Complete(), outcome.Error());
        Await(outcome);
        EXPECT_EQ(outcome.completions, c.completes ? 1 : 0) << c.name;
        EXPECT_EQ(outcome.keys, c.keys) << c.name;
        if (c.completes) {
            // The record must exist before its userId is read; ASSERT leaves the test where EXPECT
            // would go on to a null pointer.
            ASSERT_NE(outcome.value, nullptr) << c.name;
            EXPECT_EQ(outcome.value->userId, 7) << c.name;
        }
    }
    // A list payload may be empty but must be there.
    SetReply("/collections", {200, R"({"errors":[],"data":[]})", {}});
    Outcome<Collections> empty;
    client.GetCollections(empty.Complete(), empty.Error());
    Await(empty);
    EXPECT_EQ(empty.completions, 1);
    SetReply("/collections", {200, R"({"errors":[]})", {}});
    Outcome<Collections> absent;
    client.GetCollections(absent.Complete(), absent.Error());
    Await(absent);
    // Missing data in a list answer fails like an unreadable one, so a caller can tell it from an
    // empty list.
    EXPECT_EQ(absent.errors, 1);
    EXPECT_TRUE(absent.keys.empty());
}

TEST_F(RestTest, TurnAndEndGoToTheLastGameThatOpened) {
    NetworkController client(http, Config());
    Outcome<TurnPtr> opened, broken, noTicket, turn;
    Outcome<ResultPtr> end;
    client.PlayGame("Penalty", 1, opened.Complete(), opened.Error());
    // From here the controller holds the game Penalty and the ticket id "t/1?x".
    Await(opened);
    // A failed start names the new game at once but keeps the last ticket id: nothing of its answer is taken.
    SetReply("/games/Fighter/start", {200, R"({"errors":[],"data":{"ticketId":)", {}});
    client.PlayGame("Fighter", 1, broken.Complete(), broken.Error());
    Await(broken);
    // The answer breaks off inside the ticketId member, so it cannot be parsed and there are no
    // error keys to pass on.
    EXPECT_EQ(broken.errors, 1);
    // A start without a ticket id opened no game the turns could name: a failure, like an unreadable answer.
    SetReply("/games/Fighter/start",
             {200, R"({"errors":[],"data":{"bonusPrize":0,"state":[-1],"ticketId":"","finished":false}})", {}});
    client.PlayGame("Fighter", 1, noTicket.Complete(), noTicket.Error());
    Await(noTicket);
    EXPECT_EQ(noTicket.errors, 1);
    // The envelope itself was valid with an empty errors list, so the controller has no server key
    // to report.
    EXPECT_TRUE(noTicket.keys.empty());
    client.DoGameTurn(2, turn.Complete(), turn.Error());
    Await(turn);
    SetReply("/games/Penalty/start", {200, R"({"errors":[],"data":{"ticketId":"42"}})", {}});
    client.PlayGame("Penalty", 1, opened.Complete(), opened.Error());
    // The first start already left one completion in opened, so waiting for just an answer could
    // end too early. The count has to reach 2 before EndGame, which needs the new ticket id 42.
    engine::net::test::PumpUntil(world, http, [&] { return opened.completions == 2; });
    client.EndGame(end.Complete(), end.Error());
    Await(end);

    const auto requests = server.Requests();
    // The order is Penalty start, two Fighter starts, the turn, the second Penalty start and the
    // end, so the turn is request 3 and the end is request 5.
    ASSERT_EQ(requests.size(), 6u);
    // The name comes from the failed Fighter starts and the ticket id from the first Penalty game.
    EXPECT_EQ(requests[3].path, "/games/Fighter/turn/t%2F1%3Fx");
    EXPECT_EQ(requests[3].body, R"({"position":2})");
    EXPECT_EQ(requests[5].path, "/games/Penalty/end/42");
}

TEST_F(RestTest, NoAnswerIsNoConnection) {
    struct Case {
        const char* name;
        NetworkConfig config;
    };
    server.Hold(); // the time-out case: the request arrives and is never answered in time
    // The time-out row allows 5 seconds to connect but 0.2 in total, so the total limit ends it.
    // The last row has no address, so there is nothing to connect to, and it must report the same
    // key as a real failure.
    const Case cases[] = {
        {"refused", {.ServerUrl = "http://127.0.0.1:" + std::to_string(engine::net::test::RefusingLoopbackPort())}},
        {"time-out", {.ServerUrl = server.Url(), .ConnectTimeoutSeconds = 5.f, .TotalTimeoutSeconds = 0.2f}},
        {"no server configured", {}},
    };
    for (const auto& c : cases) {
        NetworkController client(http, c.config);
        Outcome<UserPtr> outcome;
        client.Login("7999", "pw", outcome.Complete(), outcome.Error());
        // Even the row without a server must wait for a later pump. A callback inside Login would
        // run before the caller has finished its own work after the call.
        EXPECT_EQ(outcome.Total(), 0) << c.name << ": never inside the call";
        Await(outcome);
        // The controller makes this key itself, and it reaches the caller through the same error
        // callback as keys sent by a server.
        EXPECT_EQ(outcome.keys, ErrorKeys{"noConnection"}) << c.name;
    }
    server.Release();
}

TEST_F(RestTest, TheLogShowsPathsAndAnswersButNeverThePasswordOrTheToken) {
    // The answer echoes the token in its body; the log must not repeat it.
    const std::string echo = R"({"errors":[],"data":{"userId":9,"name":"tok-SECRET-77"}})";
    SetReply("/users/login", {200, echo, {{"X-Quenvar-Token", "tok-SECRET-77"}}});
    NetworkController client(http, Config());
    Outcome<UserPtr> login, me;
    client.Login("79990001122", "hunter2-password", login.Complete(), login.Error());
    Await(login);
    client.GetUser(me.Complete(), me.Error());
    Await(me);
    // Both answers must have arrived, or the search below would run over a log that lacks some of
    // the lines it is meant to check.
    ASSERT_EQ(login.completions + me.completions, 2);
    EXPECT_EQ(login.value->name, "tok-SECRET-77"); // the data itself is untouched

    // These checks show that requests and answers are logged at all; with an empty log the loop
    // below would pass without testing anything.
    EXPECT_TRUE(world.log.Contains("users/login"));
    EXPECT_TRUE(world.log.Contains("users/me"));
    // The login answer is still logged around the removed token, so the rest of its body stays
    // readable.
    EXPECT_TRUE(world.log.Contains(R"("userId":9)"));
    // Text outside ASCII must appear in the log as itself, not as escape sequences.
    EXPECT_TRUE(world.log.Contains("Мария"));
    for (const auto& line : world.log.Lines()) {
        EXPECT_EQ(line.text.find("hunter2-password"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("tok-SECRET-77"), std::string::npos) << line.text;
        // The second request sent an Authorization header, so this would catch request headers
        // being written to the log, even with the token masked.
        EXPECT_EQ(line.text.find("Bearer"), std::string::npos) << line.text;
    }
}

TEST_F(RestTest, ServerUrlWithoutTheFinalSlashGetsOne) {
    std::string url = server.Url();
    // Url() ends in a slash. Without it the port and the word leaderboard would run together in
    // the address.
    url.pop_back();
    NetworkController client(http, {.ServerUrl = url});
    Outcome<Rows> rows;
    client.GetLeaderboards(rows.Complete(), rows.Error());
    Await(rows);
    EXPECT_EQ(rows.completions, 1);
    // The path has exactly one slash at its start, so the controller neither leaves it out nor
    // doubles it.
    EXPECT_EQ(server.Requests().at(0).path, "/leaderboard");
}

TEST_F(RestTest, ADestroyedControllerNeverAnswersAndACallbackMayDestroyIt) {
    auto client = std::make_unique<NetworkController>(http, Config());
    Outcome<UserPtr> orphan;
    client->GetUser(orphan.Complete(), orphan.Error());
    // No frame has run since GetUser, so its answer has not been delivered when the controller
    // goes away.
    client.reset();
    // These frames give a late answer the chance to reach the callback, which would then show in
    // orphan.
    world.Frames(3);
    EXPECT_EQ(http.InFlight(), 0u);

    // The next login replaces the facade from inside the answer of the last one; a throwing callback is logged.
    client = std::make_unique<NetworkController>(http, Config());
    Outcome<UserPtr> replaced;
    client->Login(
        "a", "b",
        [&](const UserPtr& user) {
            // The assignment destroys the controller whose answer is being delivered. The code
            // that called this lambda therefore must not use that controller once the lambda
            // returns or throws.
            client = std::make_unique<NetworkController>(http, Config());
            // The result is recorded before the throw; otherwise replaced would stay without an
            // answer and Await would have nothing to end on.
            replaced.Complete()(user);
            throw std::runtime_error("window gone");
        },
        replaced.Error());
    Await(replaced);
    EXPECT_EQ(replaced.value->userId, 42);
    // The check comes last so that the frames pumped for the second login also had the chance to
    // deliver the abandoned answer.
    EXPECT_EQ(orphan.Total(), 0);
    // The exception ends as an Error line carrying its message and does not escape into the code
    // that pumps the frames.
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Error, "window gone"));
}

TEST_F(RestTest, ServerNamesAndErrorKeysAreCutToTheirCapsBetweenCodePoints) {
    auto repeat = [](const std::string& piece, size_t times) {
        std::string s;
        for (size_t i = 0; i < times; ++i)
            s += piece;
        return s;
    };
    // Each long text has a code point of another byte length right where the cap falls.
    const std::string longName = repeat("Я", 255) + "😀" + repeat("x", 100000);
    // 255 letters of two bytes and one emoji of four make 256 code points in 514 bytes. A cap
    // counted in bytes would keep just 128 letters, and one counted in UTF-16 units would split
    // the emoji.
    const std::string cutName = repeat("Я", 255) + "😀";
    const std::string longKey = repeat("k", 1023) + "€" + repeat("ы", 5000);
    // 1023 bytes of k and the three of the euro sign make 1024 code points in 1026 bytes, so a cut
    // at byte 1024 would leave a broken sign.
    const std::string cutKey = repeat("k", 1023) + "€";
    // 256 letters take 512 bytes and must come back unchanged, which shows that a text exactly at
    // the cap is not shortened.
    const std::string atCap = repeat("ж", ServerTextCaps::kNameChars);
    NetworkController client(http, Config());

    struct Case {
        const char* what;
        std::string name;
        std::string expected;
    };
    const Case names[] = {{"a long name", longName, cutName}, {"a name at the cap", atCap, atCap}};
    // The same name travels through a single user, a list of collections and a list of rows, since
    // each of these shapes has its own CapNames overload.
    for (const Case& c : names) {
        SCOPED_TRACE(c.what);
        SetReply("/users/me", {200, R"({"errors":[],"data":{"userId":7,"name":")" + c.name + R"(","games":[]}})", {}});
        SetReply("/collections",
                 {200, R"({"errors":[],"data":[{"collectionId":3,"name":")" + c.name + R"(","items":[]}]})", {}});
        SetReply("/leaderboard", {200, R"({"errors":[],"data":[{"userId":1,"name":")" + c.name + R"("}]})", {}});
        Outcome<UserPtr> user;
        client.GetUser(user.Complete(), user.Error());
        Await(user);
        // The name is read through this pointer, so a refused answer has to stop the test here.
        ASSERT_NE(user.value, nullptr);
        EXPECT_EQ(user.value->name, c.expected) << "user";
        Outcome<Collections> collections;
        client.GetCollections(collections.Complete(), collections.Error());
        Await(collections);
        ASSERT_EQ(collections.value.size(), 1u);
        EXPECT_EQ(collections.value[0]->name, c.expected) << "collection";
        Outcome<Rows> rows;
        client.GetLeaderboards(rows.Complete(), rows.Error());
        Await(rows);
        ASSERT_EQ(rows.value.size(), 1u);
        EXPECT_EQ(rows.value[0]->name, c.expected) << "leaderboard";
    }

    SetReply("/users/me", {200, R"({"errors":[")" + longKey + R"(","short"],"data":null})", {}});
    Outcome<UserPtr> failed;
    client.GetUser(failed.Complete(), failed.Error());
    Await(failed);
    // Keys are cut on the failure path as well, where data is null and there is no name to cut.
    // The cap applies to each key separately, so "short" arrives whole behind the long one.
    EXPECT_EQ(failed.keys, (ErrorKeys{cutKey, "short"}));
}
