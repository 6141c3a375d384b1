/*
 * Drives HttpClient against local servers and checks what reaches the wire, what comes back and
 * when callbacks run. Most tests share a fixture that owns a server and a test world, whose
 * HttpClient service sends the requests. A test queues requests with Send, steps the world until
 * an Outcome has counted a call or the server has logged a request, then inspects both ends.
 * Answers arrive while the world is stepped, so each check on a result has to follow a pump.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/net/http_client.h"
#include "engine/net/testing/loopback_server.h"
#include "engine/net/testing/pump.h"

using namespace engine::net;
using engine::net::test::LoopbackServer;
using engine::net::test::PumpUntil;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    // Results land here; each slot counts its callbacks so a second delivery shows.
    struct Outcome {
        int calls = 0;
        HttpResult result;
        std::thread::id thread;
    };
    // The callback holds a reference to the outcome, so the Outcome must outlive the request
    // unless the request is cancelled or dropped first.
    HttpCallback Record(Outcome& outcome) {
        return [&outcome](HttpResult result) {
            ++outcome.calls;
            outcome.result = std::move(result);
            outcome.thread = std::this_thread::get_id();
        };
    }
    // Returns at once if the callback has already run, and false if 3000 frames pass without it.
    bool Await(const Outcome& outcome) {
        return PumpUntil(world, http, [&] { return outcome.calls > 0; });
    }

    LoopbackServer server; // declared first: the client (and its open connections) goes before the server
    engine::test::TestWorld world;
    // Must stay below world, whose service this initialiser fetches.
    HttpClient& http = world.GetService<HttpClient>();
};

} // namespace

TEST_F(HttpClientTest, GetAndPostCarryTheirHeadersAndOnlyPostItsBody) {
    // The repeated header differs in case between its two entries, so the lookups below test
    // case-insensitive matching and first-wins together.
    server.AnswerWith(201, R"({"ok":true})",
                      {{"X-Quenvar-Token", "tok-123"}, {"X-Twice", "first"}, {"x-twice", "second"}});
    Outcome get, post, emptyPost;
    http.Send({.method = Method::Get,
               .url = server.Url() + "users/me",
               .headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer "}},
               .body = "ignored for GET"},
              Record(get));
    http.Send({.method = Method::Post,
               .url = server.Url() + "games/Penalty/start",
               .headers = {{"Content-Type", "application/json"}},
               .body = R"({"rateId":2})"},
              Record(post));
    http.Send({.method = Method::Post, .url = server.Url() + "games/Penalty/end/t1", .headers = {}, .body = ""},
              Record(emptyPost));
    ASSERT_TRUE(Await(get) && Await(post) && Await(emptyPost));

    for (const Outcome* o : {&get, &post, &emptyPost}) {
        EXPECT_EQ(o->calls, 1);
        ASSERT_TRUE(o->result.response) << o->result.error;
        EXPECT_EQ(o->result.response->status, 201);
        EXPECT_EQ(o->result.response->body, R"({"ok":true})");
        EXPECT_EQ(o->result.response->Header("x-QUENVAR-token"), "tok-123");
        EXPECT_EQ(o->result.response->Header("X-TWICE"), "first"); // the first of repeated headers
        EXPECT_FALSE(o->result.response->Header("X-Missing"));
        // Callbacks must run on the thread that steps the world, which lets Record write to the
        // outcome without a lock.
        EXPECT_EQ(o->thread, std::this_thread::get_id());
    }
    EXPECT_EQ(http.InFlight(), 0u);

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // Concurrent requests can reach the server in any order. Sorting by path fixes it:
    // /games/Penalty/end/t1, then /games/Penalty/start ('e' before 's'), then /users/me.
    std::sort(requests.begin(), requests.end(), [](auto& a, auto& b) { return a.path < b.path; });
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/games/Penalty/end/t1");
    EXPECT_EQ(requests[0].body, "");
    // A POST without a body must still state its length, so the server knows that nothing follows
    // the headers.
    EXPECT_EQ(requests[0].Header("Content-Length"), "0");
    EXPECT_FALSE(requests[0].HasHeader("Expect"));
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].path, "/games/Penalty/start");
    EXPECT_EQ(requests[1].body, R"({"rateId":2})");
    EXPECT_EQ(requests[1].Header("Content-Type"), "application/json");
    EXPECT_EQ(requests[2].method, "GET");
    EXPECT_EQ(requests[2].path, "/users/me");
    EXPECT_EQ(requests[2].body, "");
    EXPECT_EQ(requests[2].Header("Authorization"), "Bearer"); // httplib trims; the wire is checked below
    EXPECT_EQ(requests[2].Header("Content-Type"), "application/json");
}

// A 404 or a 500 is a completed exchange: its status, body and headers must all get through to the
// callback.
TEST_F(HttpClientTest, AnErrorStatusIsStillAResponse) {
    for (int status : {404, 500}) {
        server.AnswerWith(status, "<html>not here</html>", {{"X-Quenvar-Token", "t"}});
        Outcome outcome;
        http.Send({.url = server.Url() + "nowhere"}, Record(outcome));
        ASSERT_TRUE(Await(outcome));
        ASSERT_TRUE(outcome.result.response) << outcome.result.error;
        EXPECT_EQ(outcome.result.response->status, status);
        EXPECT_EQ(outcome.result.response->body, "<html>not here</html>");
        EXPECT_EQ(outcome.result.response->Header("x-quenvar-token"), "t");
    }
}

TEST_F(HttpClientTest, NoAnswerIsNoResponse) {
    struct Case {
        const char* name;
        std::string url;
        const char* why;
    };
    // Some expected fragments drop their first letter so that capitalisation does not matter:
    // "onnect" matches both "Connect" and "connect".
    const Case cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(test::RefusingLoopbackPort()) + "/users/me", "onnect"},
        {"no URL", "", "no URL"},
        {"another scheme", "file:///etc/hostname", "rotocol"},
        {"not a URL", "http://[::1", "URL"},
    };
    for (const auto& c : cases) {
        Outcome outcome;
        http.Send({.url = c.url}, Record(outcome));
        // Even a URL that fails at once is reported on a later frame, so a caller can store the id
        // Send returns before its callback runs.
        EXPECT_EQ(outcome.calls, 0) << c.name << ": never inside Send";
        ASSERT_TRUE(Await(outcome)) << c.name;
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.result.response) << c.name;
        EXPECT_NE(outcome.result.error.find(c.why), std::string::npos) << c.name << ": " << outcome.result.error;
    }
}

TEST_F(HttpClientTest, AServerThatNeverAnswersTimesOut) {
    server.Hold();
    Outcome outcome;
    // The time-out leaves the server's thread time to take the request first, on a loaded machine or under an
    // emulator too.
    http.Send({.url = server.Url() + "slow", .connectTimeoutSeconds = 5.f, .totalTimeoutSeconds = 1.f},
              Record(outcome));
    ASSERT_TRUE(PumpUntil(world, http, [&] { return !server.Requests().empty(); })); // it did reach the server
    ASSERT_TRUE(Await(outcome));
    EXPECT_FALSE(outcome.result.response);
    EXPECT_NE(outcome.result.error.find("28"), std::string::npos) << outcome.result.error;
    // A count of one also shows that the timed-out request was not sent again.
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(HttpClientTest, CancelledRequestsNeverAnswer) {
    // Two answers due in the same poll: the first one's callback cancels the second.
    Outcome first, second, held, early;
    // Captured by reference in the first callback and filled in by the second Send. This works
    // because callbacks do not run inside Send; otherwise Cancel would be given 0.
    RequestId secondId = 0;
    http.Send({.url = ""}, [&](HttpResult result) {
        Record(first)(std::move(result));
        http.Cancel(secondId);
    });
    secondId = http.Send({.url = ""}, Record(second));
    // One cancelled while the server holds it, one before it was ever polled.
    server.Hold();
    const RequestId heldId = http.Send({.url = server.Url() + "held"}, Record(held));
    http.Cancel(http.Send({.url = server.Url() + "early"}, Record(early)));
    ASSERT_TRUE(PumpUntil(world, http, [&] { return !server.Requests().empty(); }));
    http.Cancel(heldId);
    // Released after the cancel, so the server is free to answer a request nobody waits for; the
    // three frames below would expose a late delivery.
    server.Release();
    EXPECT_EQ(http.InFlight(), 0u);
    world.Frames(3);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls + held.calls + early.calls, 0);
    http.Cancel(secondId); // harmless once gone
    http.Cancel(12345);
}

TEST_F(HttpClientTest, ACallbackMaySendAgainAndAThrowingOneIsLogged) {
    Outcome chained;
    http.Send({.url = server.Url() + "first"}, [&](HttpResult) {
        // The new request is queued before the throw, so its answer shows that the exception did
        // not stop the client from serving it.
        http.Send({.url = server.Url() + "second"}, Record(chained));
        throw std::runtime_error("boom");
    });
    ASSERT_TRUE(Await(chained));
    EXPECT_TRUE(chained.result.response);
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Error, "boom"));
}

TEST_F(HttpClientTest, AnAnswerLargerThanTheLimitIsNoResponse) {
    http.SetMaxBodyBytes(1000);
    server.AnswerWith(200, std::string(5000, 'x'));
    Outcome outcome;
    http.Send({.url = server.Url() + "big"}, Record(outcome));
    ASSERT_TRUE(Await(outcome));
    // The whole answer is dropped rather than cut to 1000 bytes, so a caller cannot mistake a
    // truncated body for a full one.
    EXPECT_FALSE(outcome.result.response);
    EXPECT_NE(outcome.result.error.find("longer than 1000"), std::string::npos) << outcome.result.error;
}

TEST_F(HttpClientTest, HeadersGoOnTheWireExactlyAsGiven) {
    // httplib trims header values, so the trailing space in "Bearer " has to be checked in the raw
    // bytes. The canned Content-Length of 2 matches the body "{}".
    test::RawOneShotServer raw("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nX-Quenvar-Token: raw\r\n\r\n{}");
    Outcome outcome;
    http.Send({.url = raw.Url() + "users/me",
               .headers = {{"Authorization", "Bearer "}, {"Content-Type", "application/json"}}},
              Record(outcome));
    ASSERT_TRUE(Await(outcome));
    ASSERT_TRUE(outcome.result.response) << outcome.result.error;
    EXPECT_EQ(outcome.result.response->body, "{}");
    EXPECT_EQ(outcome.result.response->Header("X-QUENVAR-TOKEN"), "raw");
    const std::string head = raw.Head();
    // The request set no method, so this also pins GET as the default.
    EXPECT_TRUE(head.starts_with("GET /users/me HTTP/1.1\r\n")) << head;
    EXPECT_NE(head.find("\r\nAuthorization: Bearer \r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("\r\nContent-Type: application/json"), std::string::npos) << head;
}

TEST(HttpClientLifetime, RequestsInFlightDieSilentlyWithTheWorld) {
    // The server and the counter sit outside the block so that both outlive the world, and a late
    // callback would still find a live counter.
    LoopbackServer server;
    server.Hold();
    int calls = 0;
    {
        engine::test::TestWorld world;
        auto& http = world.GetService<HttpClient>();
        http.Send({.url = server.Url() + "held"}, [&](HttpResult) { ++calls; });
        PumpUntil(world, http, [&] { return !server.Requests().empty(); });
        EXPECT_EQ(http.InFlight(), 1u);
        http.Send({.url = ""}, [&](HttpResult) { ++calls; }); // due on the next frame, which never comes
    }
    EXPECT_EQ(calls, 0);
}
