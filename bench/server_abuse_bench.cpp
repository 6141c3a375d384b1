// arcade_server_abuse_bench: the server's storage and sign-in under pressure, on loopback only.
//   1. The leaderboard at N players (1,000,000 by default): one player's call, p50/p99/max over many players,
//      with the count over all players the leaderboard used to make timed beside it. SQLite always, PostgreSQL
//      too when BA_TEST_POSTGRES names a cluster (scripts/with-postgres sets it).
//   2. S sign-ins at once (200) at the shipped password cost against an arcade-server process: its peak memory.
//   3. G parallel wrong guesses (60) on one login against a fresh server process: how many hashes were checked,
//      and its peak memory.
//   arcade_server_abuse_bench [--users N] [--calls N] [--sign-ins S] [--guesses G] [--skip-leaderboard]
#include <CLI/CLI.hpp>
#include <httplib.h>
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <unistd.h>

#include "catalogue/game_data.h"
#include "engine/core/log.h"
#include "server/arcade_service.h"
#include "server/passwords.h"
#include "server/schema.h"
#include "server/sqlite_database.h"
#include "server/testing/child_server.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

void Admin(const std::string& cluster, const std::string& sql) {
    PGconn* conn = PQconnectdb(cluster.c_str());
    PQclear(PQexec(conn, sql.c_str()));
    PQfinish(conn);
}

// Players as a season leaves them: most have a few wins, some many, a good share none; scores in steps of 100.
void FillPlayers(arcade::Database& db, int64_t users) {
    const bool postgres = db.GetDialect() == arcade::Database::Dialect::Postgres;
    const std::string numbers = postgres ? "SELECT g AS i FROM generate_series(1::bigint, $1::bigint) AS g"
                                         : "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                           "$1) SELECT i FROM n";
    // A hash of i drawn twice: wins 0..59 skewed low, points 100..400 a win.
    const std::string wins = "((i * 2654435761) % 1000003) % 60 * ((i * 40503) % 7) / 6";
    const std::string points = "(" + wins + ") * 100 * (1 + (i * 69069) % 4)";
    db.Transaction([&](arcade::Session& s) {
        // PostgreSQL keeps every version a transaction writes of a row: a million trigger updates of a few score
        // rows in one transaction would walk ever longer chains. The counts are taken once afterwards instead, as
        // the upgrade to them does; SQLite updates in place and keeps its triggers.
        if (postgres)
            s.Exec("ALTER TABLE users DISABLE TRIGGER USER");
        s.Exec("INSERT INTO users (phone, name, password_hash, level, experience, bonus, shards, wins, points, "
               "created_at) SELECT 'p' || i, 'Игрок ' || i, 'x', 1, 0, 1000, 200, " +
                   wins + ", " + points + ", 0 FROM (" + numbers + ") AS numbers",
               {users});
        if (postgres) {
            s.Exec("INSERT INTO score_counts (points, wins, users) SELECT points, wins, COUNT(*) FROM users GROUP BY "
                   "points, wins");
            s.Exec("INSERT INTO score_blocks (points, wins, block, users) SELECT points, wins, id / $1, COUNT(*) FROM "
                   "users GROUP BY points, wins, id / $1",
                   {arcade::kRankBlock});
            s.Exec("ALTER TABLE users ENABLE TRIGGER USER");
        }
    });
}

void Leaderboard(const std::string& label, const std::string& spec, int64_t users, int calls) {
    arcade::DatabaseOptions options;
    options.connections = 4;
    options.statementTimeout = std::chrono::seconds(600);
    auto db = arcade::OpenDatabase(spec, options);
    arcade::Migrate(*db);
    const auto fillStart = Clock::now();
    FillPlayers(*db, users);
    std::fprintf(stderr, "%s: %lld players written in %.1f s\n", label.c_str(), static_cast<long long>(users),
                 Ms(Clock::now() - fillStart) / 1000);
    if (db->GetDialect() == arcade::Database::Dialect::Postgres)
        db->Transaction([](arcade::Session& s) { s.Exec("ANALYZE"); });
    arcade::ServiceOptions serviceOptions;
    serviceOptions.passwordCost = arcade::PasswordCost::Minimum;
    arcade::ArcadeService service(*db, Base::MiniGames::GameData::Load().value(), serviceOptions);
    // Tokens for players spread over the whole ranking.
    std::mt19937_64 draw(1);
    std::vector<std::string> tokens;
    std::vector<int64_t> ids;
    db->Transaction([&](arcade::Session& s) {
        for (int i = 0; i < 1000; ++i) {
            const int64_t id = 1 + static_cast<int64_t>(draw() % static_cast<uint64_t>(users));
            tokens.push_back(arcade::NewToken());
            ids.push_back(id);
            s.Exec("INSERT INTO tokens (hash, user_id, expires_at) VALUES ($1, $2, $3)",
                   {arcade::TokenHash(tokens.back()), id, int64_t{4'000'000'000}});
        }
    });
    std::vector<double> took;
    for (int i = 0; i < calls; ++i) {
        const auto start = Clock::now();
        const arcade::Reply r = service.Leaderboard("Bearer " + tokens[static_cast<size_t>(i) % tokens.size()]);
        took.push_back(Ms(Clock::now() - start));
        if (r.status != 200) {
            std::fprintf(stderr, "leaderboard failed: %s\n", r.Body().c_str());
            return;
        }
    }
    // The count over all players ahead that the leaderboard made before, for the same players.
    std::vector<double> counted;
    db->Transaction([&](arcade::Session& s) {
        for (size_t i = 0; i < 50; ++i) {
            auto me = s.QueryOne("SELECT points, wins FROM users WHERE id = $1", {ids[i]});
            const auto start = Clock::now();
            s.QueryOne("SELECT COUNT(*) FROM users WHERE points > $1 OR (points = $1 AND wins > $2) OR (points = $1 "
                       "AND wins = $2 AND id < $3)",
                       {me->Int(0), me->Int(1), ids[i]});
            counted.push_back(Ms(Clock::now() - start));
        }
    });
    std::printf("| leaderboard, %s, %lld players | %d calls | p50 %.2f ms | p99 %.2f ms | max %.2f ms | the old count "
                "alone: p50 %.1f ms, p99 %.1f ms |\n",
                label.c_str(), static_cast<long long>(users), calls, Percentile(took, 0.5), Percentile(took, 0.99),
                Percentile(took, 1.0), Percentile(counted, 0.5), Percentile(counted, 0.99));
    std::fflush(stdout);
}

// An arcade-server process on a free loopback port, at the shipped password cost.
struct ServerProcess : arcade::test::ChildServer {
    ServerProcess(const fs::path& dataDir, int threads)
        : ChildServer({BA_SERVER_EXE, "--listen", "127.0.0.1:0", "--data-dir", dataDir.string(), "--threads",
                       std::to_string(threads), "--quiet"},
                      2) {}
    /// A line of /proc/<pid>/status in MiB ("VmHWM" the peak resident memory, "VmRSS" the present one).
    double Memory(const std::string& key) const {
        std::ifstream in("/proc/" + std::to_string(Pid()) + "/status");
        for (std::string line; std::getline(in, line);)
            if (line.rfind(key + ":", 0) == 0)
                return std::stod(line.substr(key.size() + 1)) / 1024;
        return -1;
    }
};

struct Burst {
    int ok = 0, wrong = 0, throttled = 0, other = 0;
    double seconds = 0;
};

// `n` sign-ins released together, each on a connection of its own.
Burst SignIns(int port, int n, const std::function<std::string(int)>& body) {
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::string> answers(static_cast<size_t>(n));
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i)
        threads.emplace_back([&, i] {
            httplib::Client http("127.0.0.1", port);
            http.set_read_timeout(300);
            const std::string b = body(i);
            ++ready;
            while (!go)
                std::this_thread::yield();
            auto res = http.Post("/users/login", b, "application/json");
            answers[static_cast<size_t>(i)] = res ? std::to_string(res->status) : "none";
        });
    while (ready < n)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto start = Clock::now();
    go = true;
    for (auto& t : threads)
        t.join();
    Burst b;
    b.seconds = Ms(Clock::now() - start) / 1000;
    for (const auto& a : answers) {
        if (a == "200")
            ++b.ok;
        else if (a == "401")
            ++b.wrong;
        else if (a == "429")
            ++b.throttled;
        else
            ++b.other;
    }
    return b;
}

void SignInBursts(int signIns, int guesses) {
    const fs::path dir = fs::temp_directory_path() / ("arcade_abuse_" + std::to_string(getpid()));
    fs::remove_all(dir);
    {
        arcade::CreatePrivateFolder(dir.string());
        auto db = arcade::OpenDatabase((dir / "arcade.sqlite").string(), 1);
        arcade::Migrate(*db);
        arcade::ServiceOptions options; // the shipped cost
        arcade::ArcadeService service(*db, Base::MiniGames::GameData::Load().value(), options);
        std::vector<std::thread> adders;
        std::atomic<int> next{0};
        for (int t = 0; t < 8; ++t)
            adders.emplace_back([&] {
                for (int i = next++; i < signIns; i = next++)
                    service.AddUser("7900" + std::to_string(1000000 + i), "Игрок", "password-" + std::to_string(i),
                                    nullptr);
            });
        for (auto& a : adders)
            a.join();
    }
    auto body = [](const std::string& phone, const std::string& password) {
        return R"({"login":")" + phone + R"(","password":")" + password + R"(","deviceId":"bench"})";
    };
    {
        ServerProcess server(dir, 256);
        const double before = server.Memory("VmRSS");
        const Burst b = SignIns(server.port, signIns, [&](int i) {
            return body("7900" + std::to_string(1000000 + i), "password-" + std::to_string(i));
        });
        std::printf("| %d sign-ins at once, shipped cost (%d hashes at a time) | %d signed in, %d failed | %.1f s | "
                    "server memory %.0f MiB before, peak %.0f MiB |\n",
                    signIns, arcade::PasswordHashSlots(), b.ok, b.wrong + b.throttled + b.other, b.seconds, before,
                    server.Memory("VmHWM"));
    }
    {
        ServerProcess server(dir, 256);
        const Burst b =
            SignIns(server.port, guesses, [&](int i) { return body("79001000000", "guess-" + std::to_string(i)); });
        std::printf(
            "| %d parallel wrong guesses on one login (limit 5) | %d checked (hashed), %d throttled, %d other | "
            "%.1f s | server peak %.0f MiB |\n",
            guesses, b.wrong, b.throttled, b.other + b.ok, b.seconds, server.Memory("VmHWM"));
    }
    std::fflush(stdout);
    fs::remove_all(dir);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"arcade_server_abuse_bench: leaderboard at scale, sign-in bursts and guessing"};
    int64_t users = 1'000'000;
    int calls = 2000;
    int signIns = 200;
    int guesses = 60;
    bool skipLeaderboard = false;
    cli.add_option("--users", users, "players on the leaderboard");
    cli.add_option("--calls", calls, "leaderboard calls timed");
    cli.add_option("--sign-ins", signIns, "sign-ins at once");
    cli.add_option("--guesses", guesses, "parallel wrong guesses on one login");
    cli.add_flag("--skip-leaderboard", skipLeaderboard, "only the sign-in bursts");
    CLI11_PARSE(cli, argc, argv);
    engine::Log::SetEchoToStderr(true);
    arcade::InitCrypto();

    if (!skipLeaderboard) {
        const fs::path dir = fs::temp_directory_path() / ("arcade_board_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Leaderboard("SQLite", (dir / "arcade.sqlite").string(), users, calls);
        fs::remove_all(dir);
        if (const char* cluster = std::getenv("BA_TEST_POSTGRES"); cluster && *cluster) {
            const std::string name = "arcade_board_" + std::to_string(getpid());
            Admin(cluster, "CREATE DATABASE " + name);
            Leaderboard("PostgreSQL", std::string(cluster) + " dbname=" + name, users, calls);
            Admin(cluster, "DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
        }
    }
    SignInBursts(signIns, guesses);
    return 0;
}
