// arcade-server: the game server for the client's protocol.
//   arcade-server [serve] [--listen HOST:PORT] [--data-dir DIR] [--database SPEC] [--threads N] [--connections N]
//   arcade-server add-user PHONE NAME        (the password is read from standard input)
//   arcade-server revoke-tokens PHONE        (ends every session of the account)
// Prints "PORT <n>" once it listens; stops on SIGTERM or SIGINT after the requests in flight.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <pthread.h>
#include <thread>

#include "catalogue/game_data.h"
#include "engine/core/log.h"
#include "engine/storage/resources.h"
#include "server/arcade_service.h"
#include "server/http_front.h"
#include "server/schema.h"
#include "server/sqlite_database.h"

namespace {

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "bonus-arcade-server";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/bonus-arcade-server";
    return "arcade-data";
}

arcade::PasswordCost CostNamed(const std::string& name) {
    if (name == "moderate")
        return arcade::PasswordCost::Moderate;
    if (name == "min")
        return arcade::PasswordCost::Minimum;
    return arcade::PasswordCost::Interactive;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"arcade-server: the Bonus Arcade game server"};
    std::string listen = "127.0.0.1:8080";
    std::string dataDir;
    std::string database;
    std::string assets;
    std::string passwordCost = "interactive";
    int threads = arcade::kDefaultThreads;
    int connections = 0;
    int tokenHours = 24 * 30;
    int loginFailures = 5;
    bool quiet = false;
    cli.add_option("--listen", listen, "address and port to listen on (port 0 picks a free one)");
    cli.add_option("--data-dir", dataDir, "folder of the embedded database (default: the user's data folder)");
    cli.add_option("--database", database,
                   "a SQLite file, or a PostgreSQL connection string (postgresql://… or key=value …)");
    cli.add_option("--assets", assets, "the client's assets folder (game data)");
    cli.add_option("--threads", threads, "worker threads, one a connected client")->check(CLI::Range(1, 4096));
    cli.add_option("--connections", connections, "PostgreSQL connections (default: the threads, at most 32)")
        ->check(CLI::Range(1, 1000));
    cli.add_option("--token-hours", tokenHours, "lifetime of a sign-in token")->check(CLI::Range(1, 24 * 365));
    cli.add_option("--login-failures", loginFailures, "failed logins allowed per login and minute")
        ->check(CLI::Range(1, 1000));
    cli.add_option("--password-cost", passwordCost, "password hashing work: interactive, moderate or min (tests)")
        ->check(CLI::IsMember({"interactive", "moderate", "min"}));
    cli.add_flag("--quiet", quiet, "no access log");
    auto* addUser = cli.add_subcommand("add-user", "create an account; the password is read from standard input");
    std::string phone;
    std::string name;
    addUser->add_option("PHONE", phone)->required();
    addUser->add_option("NAME", name)->required();
    auto* revokeTokens = cli.add_subcommand("revoke-tokens", "end every session of an account");
    revokeTokens->add_option("PHONE", phone)->required();
    cli.add_subcommand("serve", "serve the protocol (the default)");
    CLI11_PARSE(cli, argc, argv);

    // The access log is the server's standard output; the engine's own lines go to stderr.
    engine::Log::SetEchoToStderr(true);
    if (!assets.empty())
        engine::Resources::SetRoot(assets);
    auto games = Base::MiniGames::GameData::Load();
    if (!games) {
        std::cerr << "arcade-server: the game data cannot be read (" << games.error() << "); pass --assets\n";
        return 2;
    }
    if (database.empty()) {
        const std::filesystem::path dir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
        if (!arcade::CreatePrivateFolder(dir.string())) {
            std::cerr << "arcade-server: cannot create the data folder " << dir.string() << "\n";
            return 1;
        }
        database = (dir / "arcade.sqlite").string();
    }
    try {
        auto db = arcade::OpenDatabase(database, connections > 0 ? connections : arcade::DefaultConnections(threads));
        arcade::Migrate(*db);
        arcade::ServiceOptions options;
        options.tokenLifetimeSeconds = int64_t{tokenHours} * 3600;
        options.loginFailuresPerMinute = loginFailures;
        options.passwordCost = CostNamed(passwordCost);
        arcade::ArcadeService service(*db, std::move(games).value(), options);

        if (addUser->parsed()) {
            std::string password;
            std::getline(std::cin, password);
            std::string reason;
            if (!service.AddUser(phone, name, password, &reason)) {
                std::cerr << "arcade-server: " << reason << "\n";
                return 1;
            }
            std::cout << "added " << phone << "\n";
            return 0;
        }
        if (revokeTokens->parsed()) {
            if (!service.RevokeTokens(phone)) {
                std::cerr << "arcade-server: no account " << phone << "\n";
                return 1;
            }
            std::cout << "revoked every session of " << phone << "\n";
            return 0;
        }

        const auto colon = listen.rfind(':');
        const std::string host = colon == std::string::npos ? listen : listen.substr(0, colon);
        const int port = colon == std::string::npos ? 8080 : std::atoi(listen.c_str() + colon + 1);
        // Signals go to one waiting thread, which stops the server like any other caller.
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGTERM);
        sigaddset(&stopSignals, SIGINT);
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
        arcade::HttpFront front(service, threads, quiet ? nullptr : stdout);
        const int bound = front.Bind(host, port);
        if (bound < 0) {
            std::cerr << "arcade-server: cannot listen on " << listen << "\n";
            return 1;
        }
        std::thread stopper([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            front.Stop();
        });
        std::fprintf(stderr, "PORT %d\n", bound);
        std::fflush(stderr);
        front.Serve();
        pthread_kill(stopper.native_handle(), SIGTERM); // wakes the stopper when Serve ended another way
        stopper.join();
        std::fprintf(stderr, "arcade-server: stopped\n");
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "arcade-server: " << e.what() << "\n";
        return 1;
    }
}
