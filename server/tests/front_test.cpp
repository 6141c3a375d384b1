// The HTTP front on its own: deadlines for slow clients, the worker queue, a graceful stop, the operators' paths,
// the web client's files and requests it cannot read. Run over SQLite: none of this depends on the storage.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "server/loopback_server.h"
#include "server/tests/test_folder.h"
#include "server/worker_pool.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// A client socket that writes exactly what the test says, as slowly as it likes.
class Raw {
public:
    explicit Raw(int port) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The result is kept for the test to judge: the stop test waits for a connection to be
        // refused.
        connected = ::connect(_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~Raw() { ::close(_fd); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    bool Send(const std::string& s) {
        // With MSG_NOSIGNAL, writing to a connection the server has dropped returns an error
        // instead of ending the test with SIGPIPE. A short write counts as a failure.
        return ::send(_fd, s.data(), s.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(s.size());
    }
    /// Waits up to `timeout` for something to read: what came, or nothing with `closed` set when the server
    /// closed the connection.
    std::string Read(std::chrono::milliseconds timeout, bool* closed) {
        *closed = false;
        pollfd p{_fd, POLLIN, 0};
        // Silence and a failed poll both give an empty string with closed left false; the flag is
        // what tells them from the end of the connection.
        if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0)
            return {};
        char chunk[65536];
        const ssize_t n = ::recv(_fd, chunk, sizeof chunk, 0);
        // 0 is an orderly end, a negative result an error such as a reset; either way the
        // connection is over for the test.
        if (n <= 0) {
            *closed = true;
            return {};
        }
        return std::string(chunk, static_cast<size_t>(n));
    }
    /// Everything until the server closes (or `timeout` of silence); `closed` tells which.
    std::string ReadAll(std::chrono::milliseconds timeout, bool* closed) {
        std::string all;
        for (;;) {
            // The time-out starts anew with each piece, so it bounds the silence, not the whole
            // read.
            const std::string part = Read(timeout, closed);
            if (part.empty())
                return all;
            all += part;
        }
    }
    /// One answer of a kept-alive connection (its head and its Content-Length of body).
    std::string ReadAnswer() {
        std::string all;
        bool closed = false;
        for (;;) {
            const auto end = all.find("\r\n\r\n");
            if (end != std::string::npos) {
                const std::string head = all.substr(0, end);
                const auto at = head.find("Content-Length: ");
                // Without the header the body counts as empty, and the answer ends with its blank
                // line. The header's name has 14 characters, and colon and space make 16.
                const size_t length = at == std::string::npos ? 0 : std::stoul(head.substr(at + 16));
                // The 4 is the blank line's two line ends: a head of 100 bytes with a length of 19
                // is whole at 100 + 4 + 19 = 123 bytes.
                if (all.size() >= end + 4 + length)
                    return all;
            }
            const std::string part = Read(5s, &closed);
            if (part.empty())
                return all;
            all += part;
        }
    }

    bool connected = false;

private:
    int _fd = -1;
};

// A request over a fresh connection that the server closes after answering.
std::string Exchange(int port, const std::string& request) {
    Raw raw(port);
    EXPECT_TRUE(raw.Send(request));
    bool closed = false;
    // The request itself must make the server close, by "Connection: close" or by being refused;
    // otherwise this waits out 5 s of silence.
    return raw.ReadAll(5s, &closed);
}

// "name value" or "name{key="value",…} value", as the Prometheus text format has it.
bool SampleLine(const std::string& line) {
    // The last space, because a label's value may hold spaces while the sample's value cannot.
    const auto space = line.rfind(' ');
    if (space == std::string::npos)
        return false;
    char* end = nullptr;
    const std::string value = line.substr(space + 1);
    // strtod has to use up the whole word: "2" and "+Inf" pass, while "2x" leaves end at the x.
    std::strtod(value.c_str(), &end);
    if (value.empty() || *end)
        return false;
    const std::string series = line.substr(0, space);
    const auto brace = series.find('{');
    const std::string name = series.substr(0, brace);
    auto nameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':'; };
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])) ||
        !std::all_of(name.begin(), name.end(), nameChar))
        return false;
    if (brace == std::string::npos)
        return true;
    if (series.back() != '}')
        return false;
    // key="value" pairs separated by commas; our values hold no quotes.
    std::string labels = series.substr(brace + 1, series.size() - brace - 2);
    // For le="+Inf" the equals sign is at 2 and the closing quote at 8, so at becomes 9, the end.
    // If more text follows, it must begin with a comma, and at++ steps over it to the next name.
    for (size_t at = 0; at < labels.size();) {
        const auto eq = labels.find("=\"", at);
        const auto close = eq == std::string::npos ? eq : labels.find('"', eq + 2);
        if (close == std::string::npos || eq == at)
            return false;
        at = close + 1;
        if (at < labels.size() && labels[at++] != ',')
            return false;
    }
    return true;
}

int StatusOf(const std::string& answer) {
    // "HTTP/1.1 " is 9 characters, so the code starts at 9 and atoi stops at the space after it; a
    // short or empty answer gives 0.
    return answer.size() > 12 ? std::atoi(answer.c_str() + 9) : 0;
}

// Holds the calls that enter it until it is opened.
class Gate {
public:
    void Enter() {
        std::unique_lock lock(_lock);
        // Counted before the wait, so that WaitEntered can see a call that is being held. One
        // condition serves both kinds of waiter, hence notify_all.
        ++_entered;
        _changed.notify_all();
        _changed.wait(lock, [this] { return _open; });
    }
    void WaitEntered(int count) {
        std::unique_lock lock(_lock);
        _changed.wait(lock, [&] { return _entered >= count; });
    }
    void Open() {
        std::lock_guard lock(_lock);
        // Stays open for good: later calls to Enter pass without waiting.
        _open = true;
        _changed.notify_all();
    }

private:
    std::mutex _lock;
    std::condition_variable _changed;
    int _entered = 0;
    bool _open = false;
};

// A front of the test's own over a server's service, with its access log kept in a file.
struct LoggedFront {
    // The members are set up in the order they are declared: the log before the front that is
    // given it, and Bind before the thread that serves. Port 0 lets the system choose a free one.
    LoggedFront(arcade::ArcadeService& service, arcade::FrontOptions options)
        : log(std::tmpfile()), front(service, std::move(options), log), port(front.Bind("127.0.0.1", 0)),
          serving([this] { front.Serve(); }) {}
    ~LoggedFront() {
        // Destroying a joinable thread would end the process. After StopAndRead the thread is no
        // longer joinable, and only the log is left to close.
        if (serving.joinable())
            StopAndRead();
        std::fclose(log);
    }
    std::string StopAndRead() {
        front.Stop();
        // Serve has to return before the log is read back from its start, or the last lines could
        // be missing.
        serving.join();
        std::rewind(log);
        std::string text;
        for (int c; (c = std::fgetc(log)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }
    std::FILE* log;
    arcade::HttpFront front;
    int port;
    std::thread serving;
};

class FrontTest : public ::testing::Test {
protected:
    // The server goes before the folder that holds its database. A test's local variables are gone
    // by now, so a health check that refers to one must not be called after the test body ends.
    void TearDown() override { server.reset(); }
    void Start(arcade::FrontOptions options, int workers = 8) {
        arcade::ServiceOptions service;
        service.passwordCost = arcade::PasswordCost::Minimum;
        server = std::make_unique<arcade::LoopbackServer>((dir / "arcade.sqlite").string(), service, workers, workers,
                                                          std::move(options));
        ASSERT_GT(server->port, 0);
    }
    httplib::Result Get(const std::string& path) {
        httplib::Client http("127.0.0.1", server->port);
        http.set_read_timeout(20);
        return http.Get(path.c_str());
    }

    arcade::test::TestFolder folder{"arcade_front"};
    const fs::path& dir = folder.path;
    std::unique_ptr<arcade::LoopbackServer> server;
};

// The pool's one worker is held at the gate, so the 20 jobs behind it must queue; once the gate
// opens, that worker takes them one by one and order records the sequence.
TEST(WorkerPool, JobsBeyondTheWorkersWaitInTheOrderTheyCame) {
    Gate gate;
    std::mutex lock;
    std::vector<int> order;
    {
        arcade::WorkerPool pool(1);
        pool.Submit([&] { gate.Enter(); });
        // Without this wait the first job might still be in the queue, and the counts could be 0
        // busy and 21 queued.
        gate.WaitEntered(1);
        for (int i = 0; i < 20; ++i)
            pool.Submit([&, i] {
                std::lock_guard l(lock);
                order.push_back(i);
            });
        EXPECT_EQ(pool.Busy(), 1);
        EXPECT_EQ(pool.Queued(), 20u);
        gate.Open();
        // Both are asked, since the queue is already empty while the last job still runs.
        while (pool.Queued() > 0 || pool.Busy() > 0)
            std::this_thread::yield();
    }
    std::vector<int> expected(20);
    for (int i = 0; i < 20; ++i)
        expected[static_cast<size_t>(i)] = i;
    EXPECT_EQ(order, expected);
}

// Slow clients trickle a byte at a time: a per-read time-out would never fire, a whole-request deadline does,
// and a normal request sent after them is answered before the first of them is dropped.
TEST_F(FrontTest, TricklingClientsAreDroppedAtTheDeadlineWhileOthersAreAnswered) {
    arcade::FrontOptions options;
    // The driver sleeps 20 ms between bytes, so 300 bytes take at least 300 × 20 ms = 6 s, well
    // past the 1 s allowed for head or body.
    options.headTimeout = 1000ms;
    options.bodyTimeout = 1000ms;
    options.idleTimeout = 30s; // so that only the head and body deadlines can drop them
    Start(options);
    struct Slow {
        std::unique_ptr<Raw> raw;
        std::string sent;     // at once
        std::string trickled; // a byte at a time
        size_t next = 0;
        bool dropped = false;
        bool answered = false;
        Clock::time_point droppedAt;
    };
    std::vector<Slow> slow;
    for (int i = 0; i < 30; ++i) {
        Slow s;
        s.raw = std::make_unique<Raw>(server->port);
        ASSERT_TRUE(s.raw->connected);
        // Even ones trickle their head, odd ones send a whole head at once and trickle the body,
        // so both deadlines are tried, with 15 clients each.
        if (i % 2 == 0) {
            s.trickled = "GET /users/me HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: " + std::string(300, 'a') + "\r\n\r\n";
        } else {
            s.sent = "POST /users/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 300\r\n\r\n";
            s.trickled = std::string(300, ' ');
        }
        s.raw->Send(s.sent);
        slow.push_back(std::move(s));
    }
    std::atomic<int> trickling{0};
    std::thread driver([&] {
        const auto until = Clock::now() + 20s;
        for (bool any = true; any && Clock::now() < until;) {
            any = false;
            for (Slow& s : slow) {
                if (s.dropped || s.answered || s.next >= s.trickled.size())
                    continue;
                bool closed = false;
                // A read of 0 ms only looks: text means the server answered, closed that it hung
                // up, and neither that the next byte can go.
                if (!s.raw->Read(0ms, &closed).empty())
                    s.answered = true;
                else if (closed) {
                    s.dropped = true;
                    s.droppedAt = Clock::now();
                } else {
                    s.raw->Send(s.trickled.substr(s.next++, 1));
                    // Counts a client once, at its third byte; the normal request is sent when all
                    // 30 have got that far.
                    if (s.next == 3)
                        ++trickling;
                    any = true;
                }
            }
            std::this_thread::sleep_for(20ms);
        }
    });
    while (trickling.load() < static_cast<int>(slow.size()))
        std::this_thread::sleep_for(5ms);
    const auto res = Get("/users/me");
    const auto answeredAt = Clock::now();
    driver.join();
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 401);
    Clock::time_point firstDrop = Clock::time_point::max();
    for (const Slow& s : slow) {
        EXPECT_TRUE(s.dropped) << "a slow client was still trickling after " << s.next << " bytes";
        EXPECT_FALSE(s.answered);
        EXPECT_LT(s.next, s.trickled.size()) << "dropped before its request was whole";
        firstDrop = std::min(firstDrop, s.droppedAt);
    }
    EXPECT_LT(answeredAt, firstDrop) << "the normal request waited for the slow ones";
}

TEST_F(FrontTest, AKeptAliveConnectionServesRequestsThenClosesWhenIdle) {
    arcade::FrontOptions options;
    options.idleTimeout = 300ms;
    Start(options);
    Raw raw(server->port);
    const std::string request = "GET /users/me HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    // The same socket carries all three, so a server that closed after an answer would fail the
    // next round.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(raw.Send(request));
        const std::string answer = raw.ReadAnswer();
        EXPECT_EQ(StatusOf(answer), 401) << answer;
        EXPECT_NE(answer.find("user.unauthorized"), std::string::npos);
    }
    bool closed = false;
    EXPECT_EQ(raw.ReadAll(10s, &closed), "");
    EXPECT_TRUE(closed) << "an idle connection is closed";
}

TEST_F(FrontTest, AClientThatAsksToSendItsBodyIsToldToGoOn) {
    Start({});
    Raw raw(server->port);
    ASSERT_TRUE(raw.Send("POST /users/login HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\n"
                         "Content-Length: 2\r\n\r\n"));
    bool closed = false;
    // Read, not ReadAnswer, takes the interim answer by itself; the body is held back until it has
    // come.
    EXPECT_EQ(raw.Read(10s, &closed), "HTTP/1.1 100 Continue\r\n\r\n");
    ASSERT_TRUE(raw.Send("{}"));
    const std::string answer = raw.ReadAnswer();
    EXPECT_EQ(StatusOf(answer), 400) << answer;
    EXPECT_NE(answer.find("request.malformed"), std::string::npos);
}

// The address a request is counted against (the log's "remote", the one sign-in is given): the peer's, or a
// trusted balancer's word for it.
TEST_F(FrontTest, OnlyATrustedBalancerNamesTheClient) {
    Start({});
    struct Case {
        std::vector<std::string> trusted;
        std::string forwarded, remote;
    };
    // From a trusted peer the last entry of the list counts, the one nearest the server. An IPv4
    // address in IPv6 form is expected back in plain form, and unreadable or missing text falls
    // back to the peer. From any other peer the header changes nothing.
    const std::vector<Case> cases{
        {{}, "", "127.0.0.1"},
        {{}, "203.0.113.9", "127.0.0.1"},
        {{"127.0.0.1"}, "198.51.100.1, 203.0.113.9", "203.0.113.9"},
        {{"127.0.0.1"}, "2001:db8::5", "2001:db8::5"},
        {{"127.0.0.1"}, "::ffff:198.51.100.7", "198.51.100.7"},
        {{"127.0.0.1"}, "not an address", "127.0.0.1"},
        {{"127.0.0.1"}, "", "127.0.0.1"},
        {{"10.0.0.1"}, "203.0.113.9", "127.0.0.1"},
    };
    for (const auto& c : cases) {
        arcade::FrontOptions options;
        options.trustedProxies = c.trusted;
        // A front for each case, since the trusted list is given when it is built; the service
        // behind them is shared.
        LoggedFront front(*server->service, options);
        const std::string forwarded = c.forwarded.empty() ? "" : "X-Forwarded-For: " + c.forwarded + "\r\n";
        Exchange(front.port, "GET /users/me HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + forwarded + "\r\n");
        const std::string log = front.StopAndRead();
        EXPECT_NE(log.find("\"remote\":\"" + c.remote + "\""), std::string::npos) << c.forwarded << ": " << log;
    }
}

TEST_F(FrontTest, DroppedConnectionsAreLoggedWhenAsked) {
    Start({});
    for (const bool asked : {false, true}) {
        arcade::FrontOptions options;
        options.headTimeout = 200ms;
        options.logDropped = asked;
        LoggedFront front(*server->service, options);
        Raw raw(front.port);
        // No blank line follows, so the head never ends and the 200 ms deadline has to drop it.
        ASSERT_TRUE(raw.Send("GET /users/me HTTP/1.1\r\n"));
        bool closed = false;
        raw.ReadAll(10s, &closed);
        EXPECT_TRUE(closed);
        Exchange(front.port, "GET /users/me HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 70000\r\n\r\n");
        const std::string log = front.StopAndRead();
        // Compares found with asked: the line must be there when asked for and absent when not.
        EXPECT_EQ(log.find(R"("dropped":"head","reason":"deadline")") != std::string::npos, asked) << log;
        EXPECT_NE(log.find(R"("remote":"127.0.0.1","method":"GET","path":"/users/me","status":413,"ms":0.0})"),
                  std::string::npos)
            << "a refused request is logged like any other: " << log;
    }
}

TEST_F(FrontTest, UnreadableRequestsAnswerAnEnvelopeAndClose) {
    Start({});
    struct Case {
        std::string request;
        int status;
    };
    // A body of 70000 bytes and a head of over 20000 are refused as too large, with 413 and 431;
    // the last two cannot be parsed and get 400. The large body is only announced, not sent, so
    // the answer must come from the head alone.
    const std::vector<Case> cases{
        {"POST /users/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 70000\r\n\r\n", 413},
        {"GET /users/me HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: " + std::string(20000, 'a') + "\r\n\r\n", 431},
        {"NOT HTTP AT ALL\r\n\r\n", 400},
        {"GET /users/me HTTP/1.1\r\nContent-Length: x\r\n\r\n", 400},
    };
    for (const auto& c : cases) {
        const std::string answer = Exchange(server->port, c.request);
        EXPECT_EQ(StatusOf(answer), c.status) << c.request.substr(0, 40);
        EXPECT_NE(answer.find(R"({"errors":["request.malformed"],"data":null})"), std::string::npos) << answer;
    }
    EXPECT_EQ(Get("/users/me")->status, 401) << "and the server goes on";
    const std::string metrics = Get("/metrics")->body;
    EXPECT_NE(metrics.find(R"(arcade_http_requests_total{route="unreadable",status="413"} 1)"), std::string::npos)
        << metrics;
}

TEST_F(FrontTest, StopFinishesRequestsInFlightAndClosesIdleConnections) {
    Gate gate;
    arcade::FrontOptions options;
    options.healthCheck = [&gate] {
        gate.Enter();
        return true;
    };
    Start(options);
    Raw idle(server->port);
    // One answered request first makes this a kept-alive connection at rest, not merely a new one.
    ASSERT_TRUE(idle.Send("GET /users/me HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    EXPECT_EQ(StatusOf(idle.ReadAnswer()), 401);
    auto inFlight = std::async(std::launch::async, [this] {
        const auto res = Get("/healthz");
        return res ? res->status : -1;
    });
    // From here the request is inside the health check; stopping sooner could turn it away
    // instead.
    gate.WaitEntered(1);

    server->front->Stop();
    bool closed = false;
    idle.ReadAll(10s, &closed);
    EXPECT_TRUE(closed) << "the idle connection is closed at once";
    bool refused = false;
    for (int i = 0; i < 200 && !refused; ++i) {
        refused = !Raw(server->port).connected;
        if (!refused)
            std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(refused) << "no new connections once stopping";
    // A wait of 0 ms only asks; ready here would mean that it was cut or answered while the gate
    // was shut.
    EXPECT_EQ(inFlight.wait_for(0ms), std::future_status::timeout) << "the request in flight is still running";

    gate.Open();
    EXPECT_EQ(inFlight.get(), 200) << "and is answered";
    server->thread.join(); // Serve returns once nothing is left
}

TEST_F(FrontTest, AtTheEndOfTheStopGraceWhatStillRunsIsCut) {
    Gate gate;
    arcade::FrontOptions options;
    options.stopGrace = 200ms;
    options.healthCheck = [&gate] {
        gate.Enter();
        return true;
    };
    Start(options);
    auto stuck = std::async(std::launch::async, [this] { return static_cast<bool>(Get("/healthz")); });
    gate.WaitEntered(1);
    server->front->Stop();
    // 10 s is less than the client's own 20 s read time-out, so a failure within it is not the
    // client giving up. get is called only when the result is ready, as it could block while the
    // gate is shut.
    const bool cut = stuck.wait_for(10s) == std::future_status::ready && !stuck.get();
    gate.Open();
    EXPECT_TRUE(cut) << "the stuck request's connection is closed after the grace";
    server->thread.join();
}

TEST_F(FrontTest, OperatorsReadHealthAndPrometheusMetrics) {
    bool healthy = true;
    arcade::FrontOptions options;
    options.healthCheck = [&healthy] { return healthy; };
    Start(options, 3);
    server->front->AddGauge("arcade_test_hashes_queued", "Queued hashes.", [] { return 7.5; });
    EXPECT_EQ(Get("/users/me")->status, 401);
    EXPECT_EQ(Get("/users/me")->status, 401);
    EXPECT_EQ(Get("/no/such")->status, 404);
    const auto ok = Get("/healthz");
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, R"({"errors":[],"data":{"database":"ok"}})");
    healthy = false;
    const auto down = Get("/healthz");
    EXPECT_EQ(down->status, 503);
    EXPECT_EQ(down->body, R"({"errors":["server.error"],"data":null})");

    // The counts expected below come from the requests above: two to /users/me, one to a path
    // without a route of its own, and one failed health check.
    const auto res = Get("/metrics");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->get_header_value("Content-Type"), "text/plain; version=0.0.4; charset=utf-8");
    const std::string& text = res->body;
    // The line end is part of the search, so that a value of 2 is not found in 20 or 2.5.
    for (const std::string line :
         {R"(arcade_http_requests_total{route="/users/me",status="401"} 2)",
          R"(arcade_http_requests_total{route="other",status="404"} 1)",
          R"(arcade_http_requests_total{route="/healthz",status="503"} 1)",
          R"(arcade_http_request_duration_seconds_bucket{route="/users/me",le="+Inf"} 2)",
          R"(arcade_http_request_duration_seconds_count{route="/users/me"} 2)",
          "# TYPE arcade_http_request_duration_seconds histogram", "arcade_pool_workers 3",
          "arcade_pool_queue_length 0", "# TYPE arcade_test_hashes_queued gauge", "arcade_test_hashes_queued 7.5"})
        EXPECT_NE(text.find(line + "\n"), std::string::npos) << line << " missing in\n" << text;
    // Every sample line is "name{labels} value"; a route's buckets only grow.
    std::map<std::string, long> last;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# HELP ", 0) == 0 || line.rfind("# TYPE ", 0) == 0)
            continue;
        EXPECT_TRUE(SampleLine(line)) << line;
        const std::string prefix = "arcade_http_request_duration_seconds_bucket{route=\"";
        if (line.rfind(prefix, 0) == 0) {
            // The route is what lies between the prefix and the next quote. The map starts a new
            // route at 0; the buckets are cumulative and listed by rising bound, so no count may
            // be under the one before it.
            const std::string route = line.substr(prefix.size(), line.find('"', prefix.size()) - prefix.size());
            const long count = std::stol(line.substr(line.rfind(' ') + 1));
            EXPECT_GE(count, last[route]) << line;
            last[route] = count;
        }
    }
}

TEST_F(FrontTest, TheWebClientIsServedBesideTheUnchangedApi) {
    fs::create_directories(dir / "site");
    std::ofstream(dir / "site" / "index.html") << "<html>arcade</html>";
    std::ofstream(dir / "site" / "app.js") << "plain";
    // Not real gzip: its text differs from the plain file's, so the body tells which of the two
    // was sent.
    std::ofstream(dir / "site" / "app.js.gz") << "packed";
    // Beside the web folder, not in it: two of the refused targets below try to reach it.
    std::ofstream(dir / "secret.txt") << "secret";
    std::string big;
    // Counting numbers rather than one repeated letter, so that a lost, doubled or swapped piece
    // changes the content.
    for (int i = 0; big.size() < 3 * 1024 * 1024; ++i)
        big += std::to_string(i) + ",";
    std::ofstream(dir / "site" / "app.data", std::ios::binary) << big;
    arcade::FrontOptions options;
    options.webDir = (dir / "site").string();
    Start(options);
    const auto page = Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body, "<html>arcade</html>");
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(page->get_header_value("Cross-Origin-Embedder-Policy"), "require-corp");
    const std::string tag = page->get_header_value("ETag");

    const auto data = Get("/app.data");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->get_header_value("Content-Type"), "application/octet-stream");
    EXPECT_TRUE(data->body == big) << "a file of megabytes arrives whole, " << data->body.size() << " bytes";

    // These requests are written by hand, so the headers are just those given here and the target
    // goes out unchanged, dots included.
    const std::string close = "Host: 127.0.0.1\r\nConnection: close\r\n";
    const std::string packed =
        Exchange(server->port, "GET /app.js HTTP/1.1\r\n" + close + "Accept-Encoding: gzip\r\n\r\n");
    EXPECT_EQ(StatusOf(packed), 200);
    EXPECT_NE(packed.find("Content-Encoding: gzip\r\n"), std::string::npos) << packed;
    EXPECT_EQ(packed.substr(packed.size() - 6), "packed");
    const std::string kept =
        Exchange(server->port, "GET / HTTP/1.1\r\n" + close + "If-None-Match: " + tag + "\r\n\r\n");
    EXPECT_EQ(StatusOf(kept), 304) << kept;
    const std::string head = Exchange(server->port, "HEAD / HTTP/1.1\r\n" + close + "\r\n");
    EXPECT_EQ(StatusOf(head), 200);
    // HEAD still states the length GET would have: the page written above is 6 + 6 + 7 = 19
    // characters.
    EXPECT_NE(head.find("Content-Length: 19\r\n"), std::string::npos) << head;
    EXPECT_EQ(head.substr(head.size() - 4), "\r\n\r\n") << "no body";
    // The first two are the same path once decoded; both must get the same status and error as a
    // file that is simply missing.
    for (const std::string target : {"/../secret.txt", "/%2e%2e/secret.txt", "/missing.js"}) {
        const std::string refused = Exchange(server->port, "GET " + target + " HTTP/1.1\r\n" + close + "\r\n");
        EXPECT_EQ(StatusOf(refused), 404) << target;
        EXPECT_NE(refused.find("request.notFound"), std::string::npos) << target;
        // Neither the file's content nor its name may come back.
        EXPECT_EQ(refused.find("secret"), std::string::npos) << target;
    }
    const auto api = Get("/users/me");
    EXPECT_EQ(api->status, 401);
    EXPECT_EQ(api->body, R"({"errors":["user.unauthorized"],"data":null})");
}

} // namespace
