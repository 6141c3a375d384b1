// arcade_server_bench: a load generator for arcade-server on loopback. For each storage (SQLite always,
// PostgreSQL when BA_TEST_POSTGRES names a cluster, as scripts/with-postgres does) it serves the protocol in this
// process and runs 1, 50 and 200 concurrent clients, each a player of its own on a kept-alive connection, first
// asking "users/me" over and over, then playing whole games (buy a ticket, start, turns to the end, end). Prints
// a Markdown table: requests per second, games per second and the p50/p99 latency of one request or one game.
//   arcade_server_bench [--seconds S] [--clients 1,50,200] [--threads N] [--connections N]
#include <CLI/CLI.hpp>
#include <httplib.h>
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "server/arcade_service.h"
#include "server/http_front.h"
#include "server/loopback_server.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::json::Json;

namespace {

// Zero for threads or connections means "not chosen": main swaps values of zero or less for
// defaults before the first Bench call, so Bench sees usable numbers.
struct Settings {
    double seconds = 3;
    std::vector<int> clients{1, 50, 200};
    int threads = 0;
    int connections = 0;
};

// One client with its own connection, token and counters. The counters need no lock: Load resets
// them before the player's thread starts and reads them after that thread has been joined.
struct Player {
    explicit Player(int port, std::string token) : http("127.0.0.1", port), token(std::move(token)) {
        http.set_keep_alive(true);
        http.set_tcp_nodelay(true); // as the client's libcurl does
        http.set_read_timeout(60);
        // The parameter of the same name has been moved from by now, so the header must be built
        // from the member.
        headers = {{"Authorization", "Bearer " + this->token}};
    }
    /// The answer's data, or null when the request failed or was refused.
    Json Call(const char* method, const std::string& path, const std::string& body = "") {
        // Only the first letter of the method is looked at: 'G' sends a GET and drops the body,
        // anything else is a POST.
        auto res = method[0] == 'G' ? http.Get(path.c_str(), headers)
                                    : http.Post(path.c_str(), headers, body, "application/json");
        // Counted before the outcome is known, so failed requests are part of requests per second
        // too.
        ++requests;
        if (!res || res->status != 200) {
            ++failures;
            lastFailure = res ? std::to_string(res->status) + " " + res->body : httplib::to_string(res.error());
            return nullptr;
        }
        // A 200 answer that does not parse goes on as null, so the caller stops there, but
        // failures is not raised.
        return engine::json::Parse(res->body).value_or(Json(nullptr))["data"];
    }
    /// Buys a penalty ticket and plays it out: the whole game a player waits through.
    bool PlayGame() {
        if (Call("POST", "/games/Penalty/buy-ticket", R"({"rateId":1})").is_null())
            return false;
        Json record = Call("POST", "/games/Penalty/start", R"({"rateId":1})");
        if (record.is_null())
            return false;
        const std::string id = record["ticketId"];
        // At most three turns, with positions 0, 1 and 2. Each answer replaces the record, so the
        // loop ends early once a turn reports the game finished.
        for (int slot = 0; slot < 3 && !record["finished"].get<bool>(); ++slot) {
            record = Call("POST", "/games/Penalty/turn/" + id, R"({"position":)" + std::to_string(slot) + "}");
            if (record.is_null())
                return false;
        }
        return !Call("POST", "/games/Penalty/end/" + id).is_null();
    }

    httplib::Client http;
    std::string token;
    httplib::Headers headers;
    int64_t requests = 0;
    int64_t failures = 0;
    std::string lastFailure;
};

struct Row {
    double requestsPerSecond = 0, gamesPerSecond = 0, p50 = 0, p99 = 0;
    int64_t failures = 0;
    std::string lastFailure;
};

double Percentile(std::vector<double>& sorted, double q) {
    if (sorted.empty())
        return 0;
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * static_cast<double>(sorted.size())))];
}

/// `clients` threads each run `step` (one timed unit: a request or a game) until the time is up.
Row Load(std::vector<std::unique_ptr<Player>>& players, int clients, double seconds, bool games) {
    std::atomic<bool> stop{false};
    // Sized before any thread starts and never resized, so each thread can append to its own inner
    // list without a lock.
    std::vector<std::vector<double>> times(static_cast<size_t>(clients));
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        Player& p = *players[static_cast<size_t>(i)];
        // Players are reused from row to row, so the counts of the previous row must go before
        // this thread starts.
        p.requests = p.failures = 0;
        p.lastFailure.clear();
        threads.emplace_back([&, i] {
            auto& mine = times[static_cast<size_t>(i)];
            // The flag is read between units, so a game under way is played to its end. Relaxed
            // order is enough because the results are read only after join.
            while (!stop.load(std::memory_order_relaxed)) {
                const auto start = Clock::now();
                const bool ok = games ? p.PlayGame() : !p.Call("GET", "/users/me").is_null();
                // A failed unit leaves no time behind: the percentiles and games per second cover
                // successes only.
                if (ok)
                    mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
        });
    }
    const auto began = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (auto& t : threads)
        t.join();
    // Taken after the joins, so units that ran past the deadline are divided by the time they
    // really took: 3 s asked and a last game 0.2 s late gives 3.2 s.
    const double elapsed = std::chrono::duration<double>(Clock::now() - began).count();
    std::vector<double> all;
    Row row;
    int64_t requests = 0;
    for (int i = 0; i < clients; ++i) {
        all.insert(all.end(), times[static_cast<size_t>(i)].begin(), times[static_cast<size_t>(i)].end());
        requests += players[static_cast<size_t>(i)]->requests;
        row.failures += players[static_cast<size_t>(i)]->failures;
        if (!players[static_cast<size_t>(i)]->lastFailure.empty())
            row.lastFailure = players[static_cast<size_t>(i)]->lastFailure;
    }
    std::sort(all.begin(), all.end());
    // In a game row this counts the single calls: a game of three turns makes six (buy, start,
    // three turns, end), so 600 requests per second would be about 100 games.
    row.requestsPerSecond = static_cast<double>(requests) / elapsed;
    row.gamesPerSecond = games ? static_cast<double>(all.size()) / elapsed : 0;
    row.p50 = Percentile(all, 0.50);
    row.p99 = Percentile(all, 0.99);
    return row;
}

void Bench(const std::string& storage, const std::string& address, const Settings& settings) {
    arcade::ServiceOptions options;
    options.passwordCost = arcade::PasswordCost::Minimum;
    arcade::LoopbackServer server(address, options, settings.threads, settings.connections);
    // Players are made once for the largest row; with 1, 50 and 200 that is 200, and the smaller
    // rows use the first ones. The list must not be empty.
    const int most = *std::max_element(settings.clients.begin(), settings.clients.end());
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < most; ++i) {
        const std::string phone = "7900" + std::to_string(1000000 + i);
        std::string reason;
        server.service->AddUser(phone, "Bench " + std::to_string(i), "bench-password", &reason);
        const arcade::Reply login =
            server.service->Login(R"({"login":")" + phone + R"(","password":"bench-password","deviceId":"bench"})");
        players.push_back(std::make_unique<Player>(server.port, login.token));
    }
    // Must follow the loop above, as the update reaches only players that already exist.
    server.db->Transaction([](arcade::Session& s) { s.Exec("UPDATE users SET bonus = 1000000000"); });
    // The rows share one server and database, so the game rows come last and each runs on what the
    // earlier games stored.
    for (const bool games : {false, true}) {
        for (const int clients : settings.clients) {
            const Row r = Load(players, clients, settings.seconds, games);
            // Adding 0.5 before the cast rounds games per second to the nearest whole: 99.6 prints
            // as 100. The temporary strings live until printf returns, so their c_str() pointers
            // stay valid.
            std::printf("| %s | %s | %d | %.0f | %s | %.2f | %.2f |%s\n", storage.c_str(),
                        games ? "whole game" : "users/me", clients, r.requestsPerSecond,
                        games ? std::to_string(static_cast<int>(r.gamesPerSecond + 0.5)).c_str() : "–", r.p50, r.p99,
                        r.failures ? (" " + std::to_string(r.failures) + " failed").c_str() : "");
            // Goes to stderr, so the table on stdout stays whole when redirected.
            if (r.failures)
                std::fprintf(stderr, "last failure: %s\n", r.lastFailure.c_str());
            std::fflush(stdout);
        }
    }
}

// Opens a connection for a single statement outside any transaction block, which PostgreSQL
// requires for CREATE DATABASE and DROP DATABASE.
void Admin(const std::string& cluster, const std::string& sql) {
    PGconn* conn = PQconnectdb(cluster.c_str());
    PQclear(PQexec(conn, sql.c_str()));
    PQfinish(conn);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"arcade_server_bench: arcade-server under load on loopback"};
    Settings settings;
    cli.add_option("--seconds", settings.seconds, "seconds of load per row")->check(CLI::PositiveNumber);
    cli.add_option("--clients", settings.clients, "concurrent clients of the rows")->delimiter(',');
    cli.add_option("--threads", settings.threads, "the server's worker threads (default: as arcade-server)");
    cli.add_option("--connections", settings.connections, "PostgreSQL connections (default: as arcade-server)");
    CLI11_PARSE(cli, argc, argv);
    if (settings.threads <= 0)
        settings.threads = arcade::kDefaultThreads;
    // Comes after the thread count is settled, because the default is worked out from it.
    if (settings.connections <= 0)
        settings.connections = arcade::DefaultConnections(settings.threads);
    engine::Log::SetEchoToStderr(false);

    std::printf("| Storage | Load | Clients | Requests/s | Games/s | p50 ms | p99 ms |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|\n");
    const fs::path dir = fs::temp_directory_path() / ("arcade_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    Bench("SQLite", (dir / "arcade.sqlite").string(), settings);
    // Bench has returned by now and its server is destroyed, so the database file is no longer in
    // use.
    fs::remove_all(dir);
    if (const char* cluster = std::getenv("BA_TEST_POSTGRES"); cluster && *cluster) {
        const std::string name = "arcade_bench_" + std::to_string(getpid());
        Admin(cluster, "CREATE DATABASE " + name);
        // The name is appended as a further keyword, so the variable has to hold a keyword=value
        // connection string.
        Bench("PostgreSQL", std::string(cluster) + " dbname=" + name, settings);
        // FORCE ends sessions still connected to the database, which would otherwise block the
        // drop.
        Admin(cluster, "DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
    }
    return 0;
}
