// arcade_load: plays the phone's mixed session against a running arcade-server on 127.0.0.1, on a few event-loop
// threads, so ten thousand players cost a socket each and no thread. Every player signs in once, then plays games
// in a loop (users/me, collections, buy with an idempotency key and every tenth purchase sent twice at once on a
// second connection, start, turns to the end, end, leaderboard), pausing 0.2–1 s between requests or not at all.
// Each answer is checked against the player's own count of its bonus, shards, points and tickets; after the run
// the database is read back and audited. A request that loses its connection (a server killed mid-run) is sent
// again with the same key, as the phone does. Optional slow clients send a request head a byte a second.
//   arcade_load --port P --database SPEC [--players N] [--seconds S] [--ramp S] [--closed] [--slow N] …
// Exits 0 when no answer disagreed and the audit is clean, 1 otherwise.
#include <utility> // before Asio: its awaitable.hpp uses std::exchange

#include <CLI/CLI.hpp>
#include <boost/asio.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <thread>

#include "bench/load_accounts.h"
#include "bench/load_stats.h"
#include "engine/core/log.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

namespace load {
namespace {

std::atomic<bool> g_interrupted{false};

/// Seconds the slow clients have to connect before the first player arrives.
constexpr double kSlowLead = 2;

struct Config {
    int port = 0;
    std::string database;
    int players = 100;
    int first = 0;
    double seconds = 10;
    double ramp = 2;
    bool closed = false;
    double pauseMin = 0.2, pauseMax = 1.0;
    int threads = 4;
    int slow = 0;
    double timeout = 30;
    double retrySeconds = 30;
    std::string setupCost = "min";
    int setupThreads = 8;
};

/// The times every thread shares; fixed before the threads start.
struct Timeline {
    Clock::time_point start, windowStart, stopAt, hardStop;
    std::atomic<bool> stop{false};
    bool Stopping() const { return stop.load(std::memory_order_relaxed) || g_interrupted.load(); }
};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Connection {
    explicit Connection(const asio::any_io_executor& ex) : stream(ex) {}
    beast::tcp_stream stream;
    beast::flat_buffer buffer;
    bool open = false;
    void Close() {
        beast::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream.socket().close(ignored);
        buffer.clear();
        open = false;
    }
};

/// An answer's envelope: data when the request was carried out, the refusal keys otherwise.
struct Answer {
    json data;
    std::vector<std::string> errors;
    std::string token;
    bool Ok() const { return errors.empty(); }
};

int64_t TicketsIn(const json& user) {
    int64_t n = 0;
    if (user.contains("games") && user["games"].is_array())
        for (const auto& g : user["games"])
            if (g.contains("tickets") && g["tickets"].is_array())
                for (const auto& t : g["tickets"])
                    n += t.value("count", 0);
    return n;
}

int64_t Field(const json& j, const char* name) {
    return j.is_object() && j.contains(name) && j[name].is_number_integer() ? j[name].get<int64_t>() : -1;
}

class Player {
public:
    Player(int index, const Config& config, const tcp::endpoint& target, Ledger& ledger, Stats& stats,
           const Timeline& timeline, const asio::any_io_executor& ex)
        : _index(index), _config(config), _target(target), _ledger(ledger), _stats(stats), _timeline(timeline), _ex(ex),
          _main(ex), _random(static_cast<uint64_t>(index) * 0x9E3779B97F4A7C15ull ^ std::random_device{}()) {}

    asio::awaitable<void> Run() {
        // With slow clients the players arrive after them, into a server already holding them.
        const double lead = _config.slow > 0 ? kSlowLead : 0;
        const double offset = lead + (_config.players > 1 ? _config.ramp * _index / (_config.players - 1) : 0);
        co_await Sleep(std::chrono::duration<double>(offset));
        if (!co_await SignIn())
            co_return;
        for (int round = 0; !_timeline.Stopping(); ++round) {
            if (!co_await PlayGame(round))
                break;
        }
        _main.Close();
    }

private:
    template <class Duration> asio::awaitable<void> Sleep(Duration d) {
        asio::steady_timer timer(_ex, std::chrono::duration_cast<Clock::duration>(d));
        beast::error_code ec;
        co_await timer.async_wait(asio::redirect_error(asio::use_awaitable, ec));
    }

    /// The pause before a request; false once the run is over, so a player stops between requests, never in one.
    asio::awaitable<bool> Pause() {
        if (!_config.closed) {
            std::uniform_real_distribution<double> pause(_config.pauseMin, _config.pauseMax);
            co_await Sleep(std::chrono::duration<double>(pause(_random)));
        }
        co_return !_timeline.Stopping();
    }

    std::string NewKey() {
        static constexpr char kHex[] = "0123456789abcdef";
        std::string key;
        for (int half = 0; half < 2; ++half) {
            uint64_t bits = _random();
            for (int i = 0; i < 16; ++i, bits >>= 4)
                key.push_back(kHex[bits & 0xF]);
        }
        return key;
    }

    /// One request and its answer on `c`, connecting first when it is closed; false on any transport fault.
    asio::awaitable<bool> Exchange(Connection& c, http::request<http::string_body>& req,
                                   http::response<http::string_body>& res) {
        beast::error_code ec;
        const auto limit = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_config.timeout));
        if (!c.open) {
            const auto began = Clock::now();
            c.stream.expires_after(limit);
            co_await c.stream.async_connect(_target, asio::redirect_error(asio::use_awaitable, ec));
            if (ec) {
                c.Close();
                co_return false;
            }
            _stats.connectMs.push_back(static_cast<float>(Ms(Clock::now() - began)));
            c.stream.socket().set_option(tcp::no_delay(true), ec);
            c.open = true;
        }
        c.stream.expires_after(limit);
        co_await http::async_write(c.stream, req, asio::redirect_error(asio::use_awaitable, ec));
        if (!ec) {
            res = {};
            co_await http::async_read(c.stream, c.buffer, res, asio::redirect_error(asio::use_awaitable, ec));
        }
        if (ec) {
            c.Close();
            co_return false;
        }
        if (!res.keep_alive())
            c.Close();
        co_return true;
    }

    /// Sends the request until it has an envelope, with the same key every time: after a lost connection, a
    /// proxy's own error page or a server.error the server has either acted once or not at all. Nothing when
    /// no envelope came within the retry time.
    asio::awaitable<std::optional<Answer>> Call(Endpoint e, http::verb verb, const std::string& target,
                                                const std::string& body, const std::string& key,
                                                Connection* on = nullptr, bool closeAfter = false) {
        Connection& c = on ? *on : _main;
        http::request<http::string_body> req{verb, target, 11};
        req.set(http::field::host, "127.0.0.1");
        req.set(http::field::content_type, "application/json");
        if (!_token.empty())
            req.set(http::field::authorization, "Bearer " + _token);
        if (!key.empty())
            req.set("x-idempotency-key", key);
        req.keep_alive(!closeAfter);
        if (verb == http::verb::post)
            req.body() = body;
        req.prepare_payload();
        const auto began = Clock::now();
        const auto giveUp = std::min(
            began + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_config.retrySeconds)),
            _timeline.hardStop);
        for (int attempt = 0;; ++attempt) {
            if (attempt > 0) {
                ++_stats.retried[static_cast<size_t>(e)];
                if (Clock::now() >= giveUp || g_interrupted.load()) {
                    _stats.Fault(std::string("no answer to ") + EndpointName(e) + " of " + _ledger.phone +
                                 " within the retry time");
                    co_return std::nullopt;
                }
                co_await Sleep(std::chrono::milliseconds(50 * std::min(attempt, 10)));
            }
            http::response<http::string_body> res;
            if (!co_await Exchange(c, req, res))
                continue;
            json envelope = json::parse(res.body(), nullptr, false);
            if (envelope.is_discarded() || !envelope.is_object() || !envelope.contains("errors") ||
                !envelope["errors"].is_array())
                continue; // not the server's answer: the balancer's page for a server that went away
            Answer answer;
            for (const auto& k : envelope["errors"])
                answer.errors.push_back(k.is_string() ? k.get<std::string>() : "?");
            if (!answer.errors.empty() && answer.errors.front() == "server.error") {
                ++_stats.refused[static_cast<size_t>(e)]["server.error (sent again)"];
                continue;
            }
            answer.data = std::move(envelope["data"]);
            if (auto token = res.find("x-quenvar-token"); token != res.end())
                answer.token = std::string(token->value());
            if (closeAfter)
                c.Close();
            const auto done = Clock::now();
            _stats.ms[static_cast<size_t>(e)].push_back(static_cast<float>(Ms(done - began)));
            if (done >= _timeline.windowStart && done <= _timeline.stopAt)
                ++_stats.inWindow;
            for (const auto& k : answer.errors)
                ++_stats.refused[static_cast<size_t>(e)][k];
            co_return answer;
        }
    }

    /// A state-changing request: the ledger is unsettled until its answer is in.
    asio::awaitable<std::optional<Answer>> Change(Endpoint e, const std::string& target, const std::string& body,
                                                  const std::string& key) {
        _ledger.settled = false;
        auto answer = co_await Call(e, http::verb::post, target, body, key);
        _ledger.settled = answer.has_value();
        co_return answer;
    }

    void Mismatch(const std::string& what, const json& got) {
        ++_stats.mismatches;
        _stats.Fault(_ledger.phone + ": " + what + ": bonus " + std::to_string(_ledger.bonus) + " shards " +
                     std::to_string(_ledger.shards) + " points " + std::to_string(_ledger.points) + " tickets " +
                     std::to_string(_ledger.tickets) + " expected, the answer has " + got.dump().substr(0, 200));
    }

    /// Compares a user record with the ledger; on a difference it is counted and the ledger follows the server,
    /// so one lost change is reported once.
    void CheckUser(const char* where, const json& user) {
        const int64_t bonus = Field(user, "bonus"), shards = Field(user, "shards"), points = Field(user, "points");
        const int64_t tickets = TicketsIn(user);
        if (bonus == _ledger.bonus && shards == _ledger.shards && points == _ledger.points &&
            tickets == _ledger.tickets)
            return;
        json summary{{"bonus", bonus}, {"shards", shards}, {"points", points}, {"tickets", tickets}};
        Mismatch(where, summary);
        _ledger.bonus = bonus;
        _ledger.shards = shards;
        _ledger.points = points;
        _ledger.tickets = tickets;
    }

    asio::awaitable<bool> SignIn() {
        json body{{"login", _ledger.phone}, {"password", kPassword}, {"deviceId", "load-" + std::to_string(_index)}};
        auto answer = co_await Call(Endpoint::Login, http::verb::post, "/users/login", body.dump(), {});
        if (!answer || !answer->Ok() || answer->token.empty() || !answer->data.is_object())
            co_return false;
        _token = answer->token;
        _user = answer->data;
        _ledger.bonus = Field(_user, "bonus");
        _ledger.shards = Field(_user, "shards");
        _ledger.points = Field(_user, "points");
        _ledger.tickets = TicketsIn(_user);
        _ledger.signedIn = true;
        co_return true;
    }

    /// The cost of rate 1 of the game, from the last user record.
    int64_t CostOf(const std::string& gameId) const {
        for (const auto& g : _user["games"])
            if (g.value("gameId", "") == gameId)
                for (const auto& r : g["rates"])
                    if (r.value("rateId", 0) == 1)
                        return r.value("cost", 0);
        return -1;
    }

    int NextPosition(const std::string& gameId, const json& record) {
        // Penalty and Fighter take a slot not played yet; the tomb's doors are 0 or 1; the invasion ignores it.
        if (gameId == "Penalty" || gameId == "Fighter") {
            const auto& state = record["state"];
            for (size_t i = 0; i < state.size(); ++i)
                if (state[i].is_number_integer() && state[i].get<int>() == -1)
                    return static_cast<int>(i);
            return 0;
        }
        if (gameId == "RelicHunter")
            return static_cast<int>(_random() % 2);
        return 0;
    }

    asio::awaitable<std::optional<Answer>> Buy(const std::string& path, const std::string& body, bool twice) {
        const std::string key = NewKey();
        if (!twice)
            co_return co_await Change(Endpoint::Buy, path, body, key);
        // The same purchase on a second connection at the same moment, as a phone that sent it again would.
        auto second = std::make_shared<std::optional<Answer>>();
        auto done = std::make_shared<bool>(false);
        auto signal = std::make_shared<asio::steady_timer>(_ex, Clock::time_point::max());
        auto other = std::make_shared<Connection>(_ex);
        asio::co_spawn(
            _ex,
            [this, path, body, key, second, done, signal, other]() -> asio::awaitable<void> {
                *second = co_await Call(Endpoint::BuyTwice, http::verb::post, path, body, key, other.get(), true);
                *done = true;
                signal->cancel();
            },
            asio::detached);
        auto first = co_await Change(Endpoint::BuyTwice, path, body, key);
        while (!*done) {
            beast::error_code ec;
            co_await signal->async_wait(asio::redirect_error(asio::use_awaitable, ec));
        }
        if (!first || !*second) {
            _ledger.settled = false;
            co_return std::nullopt;
        }
        if (first->Ok() != (*second)->Ok() || first->data != (*second)->data)
            Mismatch("two answers to one purchase differ", (*second)->data);
        co_return first;
    }

    asio::awaitable<bool> PlayGame(int round) {
        if (!co_await Pause())
            co_return false;
        auto me = co_await Call(Endpoint::Me, http::verb::get, "/users/me", {}, {});
        if (!me)
            co_return false;
        if (me->Ok()) {
            _user = me->data;
            CheckUser("users/me", _user);
        }
        if (!co_await Pause())
            co_return false;
        if (!co_await Call(Endpoint::Collections, http::verb::get, "/collections", {}, {}))
            co_return false;

        static const char* kGames[] = {"Penalty", "Fighter", "RelicHunter", "AlienInvasion"};
        const std::string gameId = kGames[round % 4];
        const std::string rate = R"({"rateId":1})";
        const int64_t cost = CostOf(gameId);
        if (!co_await Pause())
            co_return false;
        // Every tenth purchase, the players' tenths staggered so that short runs have them too.
        const bool twice = (_ledger.bought + _index) % 10 == 9;
        auto bought = co_await Buy("/games/" + gameId + "/buy-ticket", rate, twice);
        if (!bought)
            co_return false;
        if (bought->Ok()) {
            ++_ledger.bought;
            _ledger.bonus -= cost;
            ++_ledger.tickets;
            _user = bought->data;
            CheckUser("buy-ticket", _user);
        } else {
            Mismatch("purchase refused (" + bought->errors.front() + ")", bought->data);
        }

        if (!co_await Pause())
            co_return false;
        auto started = co_await Change(Endpoint::Start, "/games/" + gameId + "/start", rate, NewKey());
        if (!started)
            co_return false;
        if (!started->Ok())
            co_return true; // counted as refused; the next round buys afresh
        json record = started->data;
        const std::string ticket = record.value("ticketId", "");
        for (int turns = 0; !record.value("finished", false); ++turns) {
            if (turns == 64) {
                _stats.Fault(_ledger.phone + ": a " + gameId + " game still open after 64 turns");
                co_return true;
            }
            if (!co_await Pause())
                co_return false;
            const json turn{{"position", NextPosition(gameId, record)}};
            auto answer =
                co_await Change(Endpoint::Turn, "/games/" + gameId + "/turn/" + ticket, turn.dump(), NewKey());
            if (!answer)
                co_return false;
            if (!answer->Ok())
                co_return true;
            record = answer->data;
        }

        if (!co_await Pause())
            co_return false;
        auto ended = co_await Change(Endpoint::End, "/games/" + gameId + "/end/" + ticket, {}, NewKey());
        if (!ended)
            co_return false;
        if (ended->Ok()) {
            const json& prize = ended->data;
            _ledger.bonus += std::max<int64_t>(0, Field(prize, "bonusPrize"));
            _ledger.shards += std::max<int64_t>(0, Field(prize, "shardsPrize"));
            _ledger.points += std::max<int64_t>(0, Field(prize, "points"));
            --_ledger.tickets;
            ++_ledger.ended;
        }

        if (!co_await Pause())
            co_return false;
        auto board = co_await Call(Endpoint::Leaderboard, http::verb::get, "/leaderboard", {}, {});
        if (!board)
            co_return false;
        if (board->Ok() && board->data.is_array()) {
            const int64_t me = Field(_user, "userId");
            for (const auto& row : board->data)
                if (Field(row, "userId") == me && Field(row, "points") != _ledger.points)
                    Mismatch("leaderboard points", row);
        }
        co_return true;
    }

    int _index;
    const Config& _config;
    tcp::endpoint _target;
    Ledger& _ledger;
    Stats& _stats;
    const Timeline& _timeline;
    asio::any_io_executor _ex;
    Connection _main;
    std::mt19937_64 _random;
    std::string _token;
    json _user;
};

/// Opens a connection and sends a request head a byte a second, for as long as the run lasts; when the server
/// drops it, it connects again.
asio::awaitable<void> SlowClient(tcp::endpoint target, const Timeline& timeline, Stats& stats, int index) {
    auto ex = co_await asio::this_coro::executor;
    asio::steady_timer timer(ex);
    beast::error_code ec;
    timer.expires_after(std::chrono::milliseconds(10 * (index % 100)));
    co_await timer.async_wait(asio::redirect_error(asio::use_awaitable, ec));
    const std::string head = "GET /users/me HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
    while (!timeline.Stopping() && Clock::now() < timeline.stopAt) {
        tcp::socket socket(ex);
        co_await socket.async_connect(target, asio::redirect_error(asio::use_awaitable, ec));
        if (!ec) {
            ++stats.slowOpened;
            for (size_t sent = 0; !timeline.Stopping() && Clock::now() < timeline.stopAt; ++sent) {
                const char byte = sent < head.size() ? head[sent] : 'a';
                co_await asio::async_write(socket, asio::buffer(&byte, 1),
                                           asio::redirect_error(asio::use_awaitable, ec));
                if (ec) {
                    ++stats.slowDropped;
                    break;
                }
                timer.expires_after(std::chrono::seconds(1));
                co_await timer.async_wait(asio::redirect_error(asio::use_awaitable, ec));
            }
        }
        socket.close(ec);
        timer.expires_after(std::chrono::seconds(1));
        co_await timer.async_wait(asio::redirect_error(asio::use_awaitable, ec));
    }
}

void RaiseOpenFiles() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

arcade::PasswordCost CostNamed(const std::string& name) {
    if (name == "interactive")
        return arcade::PasswordCost::Interactive;
    if (name == "moderate")
        return arcade::PasswordCost::Moderate;
    return arcade::PasswordCost::Minimum;
}

int Main(const Config& config) {
    RaiseOpenFiles();
    const tcp::endpoint target(asio::ip::address_v4::loopback(), static_cast<unsigned short>(config.port));
    std::printf(
        "setup: %d accounts made at the %s password cost\n",
        MakeAccounts(config.database, config.first, config.players, CostNamed(config.setupCost), config.setupThreads),
        config.setupCost.c_str());
    const int64_t endedBefore = EndedGames(config.database, config.first, config.players);

    std::vector<Ledger> ledgers(static_cast<size_t>(config.players));
    for (int i = 0; i < config.players; ++i)
        ledgers[static_cast<size_t>(i)].phone = PhoneOf(config.first + i);
    Timeline timeline;
    auto seconds = [](double s) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
    };
    timeline.start = Clock::now();
    timeline.windowStart = timeline.start + seconds((config.slow > 0 ? kSlowLead : 0) + config.ramp);
    timeline.stopAt = timeline.windowStart + seconds(config.seconds);
    // Past this, requests still unanswered are abandoned and their players left out of the audit.
    timeline.hardStop = timeline.stopAt + seconds(config.timeout + 10);

    const int threads = std::max(1, config.threads);
    std::vector<std::unique_ptr<asio::io_context>> loops;
    std::vector<Stats> stats(static_cast<size_t>(threads));
    std::vector<std::unique_ptr<Player>> players;
    for (int t = 0; t < threads; ++t)
        loops.push_back(std::make_unique<asio::io_context>(1));
    for (int i = 0; i < config.players; ++i) {
        const auto t = static_cast<size_t>(i % threads);
        players.push_back(std::make_unique<Player>(i, config, target, ledgers[static_cast<size_t>(i)], stats[t],
                                                   timeline, loops[t]->get_executor()));
        asio::co_spawn(*loops[t], players.back()->Run(), asio::detached);
    }
    for (int i = 0; i < config.slow; ++i) {
        const auto t = static_cast<size_t>(i % threads);
        asio::co_spawn(*loops[t], SlowClient(target, timeline, stats[t], i), asio::detached);
    }
    std::vector<std::thread> workers;
    for (auto& loop : loops)
        workers.emplace_back([&loop] { loop->run(); });
    std::thread clock([&] {
        while (Clock::now() < timeline.stopAt && !g_interrupted.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        timeline.stop = true;
        while (Clock::now() < timeline.hardStop) {
            bool idle = true;
            for (auto& loop : loops)
                idle = idle && loop->stopped();
            if (idle)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        for (auto& loop : loops)
            loop->stop();
    });
    for (auto& w : workers)
        w.join();
    clock.join();
    const double window = std::chrono::duration<double>(std::min(Clock::now(), timeline.stopAt) -
                                                        std::min(timeline.windowStart, timeline.stopAt))
                              .count();

    Stats total;
    for (auto& s : stats)
        total.Merge(std::move(s));
    int signedIn = 0;
    for (const auto& l : ledgers)
        signedIn += l.signedIn ? 1 : 0;
    std::printf("\n%d players (%s), %d signed in, %d slow clients, %d threads\n\n", config.players,
                config.closed ? "closed loop" : "paced", signedIn, config.slow, threads);
    Print(total, window);
    // The players' objects hold the loops' sockets: they go before the loops.
    players.clear();
    loops.clear();

    const AuditResult audit = Audit(config.database, config.first, ledgers, endedBefore);
    std::printf("audit: %d players compared, %d differ, %d unsettled; games ended %lld by the players' count, %lld "
                "in the database; bonus %lld told, %lld stored; tickets %lld told, %lld stored: %s\n",
                audit.checked, audit.mismatched, audit.unsettled, static_cast<long long>(audit.endedByPlayers),
                static_cast<long long>(audit.endedAfter - audit.endedBefore),
                static_cast<long long>(audit.bonusInLedgers), static_cast<long long>(audit.bonusInDatabase),
                static_cast<long long>(audit.ticketsInLedgers), static_cast<long long>(audit.ticketsInDatabase),
                audit.Clean() ? "clean" : "FAULTY");
    for (const auto& f : audit.firstFaults)
        std::printf("  %s\n", f.c_str());
    // The audit compares the database with what the players were told; a player whose answer differed from its
    // own count follows the server from then on, so the differences are counted here, not in the audit.
    const bool clean = audit.Clean() && total.mismatches == 0 && audit.unsettled == 0;
    std::printf("result: %s\n", clean ? "clean" : "FAULTY");
    return clean ? 0 : 1;
}

} // namespace
} // namespace load

int main(int argc, char** argv) {
    CLI::App cli{"arcade_load: the phone's mixed session against arcade-server on 127.0.0.1"};
    load::Config c;
    cli.add_option("--port", c.port, "the server's (or balancer's) port on 127.0.0.1")
        ->required()
        ->check(CLI::Range(1, 65535));
    cli.add_option("--database", c.database, "the server's database: a SQLite file or a PostgreSQL string")->required();
    cli.add_option("--players", c.players, "players, one connection each")->check(CLI::Range(1, 15000));
    cli.add_option("--first", c.first, "index of the first player's account")->check(CLI::Range(0, 9000000));
    cli.add_option("--seconds", c.seconds, "measured seconds after the ramp")->check(CLI::Range(0.5, 900.0));
    cli.add_option("--ramp", c.ramp, "seconds over which the players arrive")->check(CLI::Range(0.0, 300.0));
    cli.add_flag("--closed", c.closed, "no pause between requests (closed loop)");
    cli.add_option("--pause-min", c.pauseMin, "shortest pause, seconds")->check(CLI::Range(0.0, 10.0));
    cli.add_option("--pause-max", c.pauseMax, "longest pause, seconds")->check(CLI::Range(0.0, 10.0));
    cli.add_option("--threads", c.threads, "event-loop threads")->check(CLI::Range(1, 64));
    cli.add_option("--slow", c.slow, "slow clients sending a request head a byte a second")->check(CLI::Range(0, 5000));
    cli.add_option("--timeout", c.timeout, "seconds one attempt may take")->check(CLI::Range(0.1, 300.0));
    cli.add_option("--retry-seconds", c.retrySeconds, "seconds a request is sent again before it counts as lost")
        ->check(CLI::Range(0.0, 300.0));
    cli.add_option("--setup-cost", c.setupCost, "password cost of the accounts made: min, moderate, interactive")
        ->check(CLI::IsMember({"min", "moderate", "interactive"}));
    cli.add_option("--setup-threads", c.setupThreads, "threads making accounts")->check(CLI::Range(1, 64));
    CLI11_PARSE(cli, argc, argv);
    if (c.pauseMax < c.pauseMin)
        c.pauseMax = c.pauseMin;
    engine::Log::SetEchoToStderr(false);
    // Line by line even into a file: a script watching the output starts its clock at the setup line.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::signal(SIGINT, [](int) { load::g_interrupted = true; });
    std::signal(SIGTERM, [](int) { load::g_interrupted = true; });
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return load::Main(c);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "arcade_load: %s\n", e.what());
        return 2;
    }
}
