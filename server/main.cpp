// arcade-server: the game server for the client's protocol.
//   arcade-server [serve] [--config FILE] [--listen HOST:PORT] [--data-dir DIR] [--database ADDRESS] [--web-dir DIR] …
//   arcade-server add-user PHONE NAME        (the password is read from standard input)
//   arcade-server revoke-tokens PHONE        (ends every session of the account)
// Every option may also come from ARCADE_SERVER_<NAME> or the configuration file (see server_options.h).
// Prints "PORT <n>" once it listens; on SIGTERM or SIGINT it stops accepting, finishes the requests in flight
// and exits.
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <pthread.h>
#include <thread>

#include "catalogue/game_data.h"
#include "engine/core/log.h"
#include "engine/storage/resources.h"
#include "server/arcade_service.h"
#include "server/http_front.h"
#include "server/schema.h"
#include "server/server_options.h"
#include "server/sqlite_database.h"

namespace {

// Tries XDG_DATA_HOME, then HOME, and at last a folder relative to the working directory. A
// variable set to an empty string counts as unset, otherwise the data would land in a path
// relative to wherever the server was started.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "bonus-arcade-server";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/bonus-arcade-server";
    return "arcade-data";
}

// Any name other than the two tested gives Interactive, so an unknown name is not reported here.
arcade::PasswordCost CostNamed(const std::string& name) {
    if (name == "moderate")
        return arcade::PasswordCost::Moderate;
    if (name == "min")
        return arcade::PasswordCost::Minimum;
    return arcade::PasswordCost::Interactive;
}

// Keeps fractions of a second down to the millisecond and cuts off the rest: 2.5 becomes 2500 ms,
// 0.0004 becomes 0.
std::chrono::milliseconds Millis(double seconds) {
    return std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000.0));
}

} // namespace

int main(int argc, char** argv) {
    const auto parsed =
        arcade::ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc), arcade::ProcessEnvironment());
    // No options means there is nothing to run: the message goes to standard output when the exit
    // code is 0 and to standard error otherwise.
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << "\n";
        return parsed.exitCode;
    }
    const arcade::ServerOptions& o = *parsed.options;

    // The access log is the server's standard output; the engine's own lines go to stderr.
    engine::Log::SetEchoToStderr(true);
    // The root has to be set before the game data is loaded just below, or --assets would come too
    // late for it.
    if (!o.assets.empty())
        engine::Resources::SetRoot(o.assets);
    auto games = Base::MiniGames::GameData::Load();
    if (!games) {
        std::cerr << "arcade-server: the game data cannot be read (" << games.error() << "); pass --assets\n";
        return 2;
    }
    std::string database = o.database;
    // The data folder is worked out and created only when no database address is given.
    if (database.empty()) {
        const std::filesystem::path dir = o.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(o.dataDir);
        if (!arcade::CreatePrivateFolder(dir.string())) {
            std::cerr << "arcade-server: cannot create the data folder " << dir.string() << "\n";
            return 1;
        }
        database = (dir / "arcade.sqlite").string();
    }
    try {
        // A positive connection count wins; otherwise it is derived from the thread count, taking
        // 32 when that is unset too. The worker default used further down depends on the dialect,
        // which can be asked for only once the database is open.
        auto db = arcade::OpenDatabase(
            database, o.connections > 0 ? o.connections : arcade::DefaultConnections(o.threads > 0 ? o.threads : 32));
        arcade::Migrate(*db);
        arcade::ServiceOptions options;
        // Widened to 64 bits before multiplying, so a large number of hours cannot overflow an
        // int.
        options.tokenLifetimeSeconds = int64_t{o.tokenHours} * 3600;
        options.loginFailuresPerMinute = o.loginFailures;
        options.passwordCost = CostNamed(o.passwordCost);
        arcade::ArcadeService service(*db, std::move(games).value(), options);

        // Both account commands run after the migration, so they also work on a new database, and
        // they return before a port is bound.
        if (o.command == arcade::ServerOptions::Command::AddUser) {
            std::string password;
            // Reads one line without its newline; the password stays empty when the input is
            // already at its end.
            std::getline(std::cin, password);
            std::string reason;
            if (!service.AddUser(o.phone, o.name, password, &reason)) {
                std::cerr << "arcade-server: " << reason << "\n";
                return 1;
            }
            std::cout << "added " << o.phone << "\n";
            return 0;
        }
        if (o.command == arcade::ServerOptions::Command::RevokeTokens) {
            if (!service.RevokeTokens(o.phone)) {
                std::cerr << "arcade-server: no account " << o.phone << "\n";
                return 1;
            }
            std::cout << "revoked every session of " << o.phone << "\n";
            return 0;
        }

        // Splits at the last colon, because an IPv6 host has colons of its own: "[::]:8080" gives
        // "[::]" and 8080, and the brackets are then removed. Without a colon the whole text is
        // the host and the port is 8080.
        const auto colon = o.listen.rfind(':');
        std::string host = colon == std::string::npos ? o.listen : o.listen.substr(0, colon);
        if (host.size() > 2 && host.front() == '[' && host.back() == ']') // "[::]:8080"
            host = host.substr(1, host.size() - 2);
        const int port = colon == std::string::npos ? 8080 : std::atoi(o.listen.c_str() + colon + 1);
        // Signals go to one waiting thread, which stops the server like any other caller.
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGTERM);
        sigaddset(&stopSignals, SIGINT);
        // New threads inherit this mask, so it is set before the front and the stopper are
        // created. A thread with these signals unblocked could take one with its default action
        // and end the process at once, with no orderly stop.
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
        arcade::FrontOptions front;
        front.workers = o.threads > 0 ? o.threads : arcade::DefaultWorkers(db->GetDialect());
        front.ioThreads = o.ioThreads;
        front.headTimeout = Millis(o.headTimeout);
        front.bodyTimeout = Millis(o.bodyTimeout);
        front.idleTimeout = Millis(o.idleTimeout);
        front.webDir = o.webDir;
        front.webIsolation = o.webIsolation;
        front.trustedProxies = o.trustedProxies;
        front.logDropped = o.logLevel == "debug";
        front.healthCheck = arcade::DatabaseHealthCheck(*db);
        const bool accessLog = !o.quiet && (o.logLevel == "info" || o.logLevel == "debug");
        // The optional lets construction fail in a try block of its own, with its own message and
        // exit code, while the front outlives that block.
        std::optional<arcade::HttpFront> http;
        try {
            http.emplace(service, front, accessLog ? stdout : nullptr);
        } catch (const std::filesystem::filesystem_error& e) {
            std::cerr << "arcade-server: cannot serve the web folder " << o.webDir << ": " << e.what() << "\n";
            return 2;
        }
        http->AddGauge("arcade_password_hashes_running", "Password hashes being computed.",
                       [] { return arcade::PasswordHashStats().running; });
        http->AddGauge("arcade_password_hashes_queued", "Password hashes waiting for a core.",
                       [] { return arcade::PasswordHashStats().queued; });
        // Holds the service by reference; service is declared before http and therefore destroyed
        // after it.
        http->AddGauge("arcade_logins_throttled", "Sign-ins refused for too many failures since the start.",
                       [&service] { return static_cast<double>(service.ThrottledLogins()); });
        // Returns the port really bound, which is the one announced below, or a negative number on
        // failure.
        const int bound = http->Bind(host, port);
        if (bound < 0) {
            std::cerr << "arcade-server: cannot listen on " << o.listen << "\n";
            return 1;
        }
        std::mutex servedLock;
        std::condition_variable servedChanged;
        bool served = false;
        // Sleeps in sigwait until a signal arrives, asks the front to stop, then allows Serve the
        // stop grace plus five seconds to return.
        std::thread stopper([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            http->Stop();
            // The front closes what is still running at the end of its grace; a request stuck in the database
            // past that must not keep the process from ending.
            std::unique_lock lock(servedLock);
            // The predicate covers a Serve that returned before this wait began: served is already
            // true then, and the missed notification does not matter.
            if (!servedChanged.wait_for(lock, front.stopGrace + std::chrono::seconds(5), [&] { return served; })) {
                std::fprintf(stderr, "arcade-server: requests still running after the stop grace; exiting\n");
                // Ends the process without running destructors or joining threads, either of which
                // could wait on the stuck request.
                std::_Exit(1);
            }
        });
        std::fprintf(stderr, "PORT %d\n", bound);
        std::fflush(stderr);
        // Blocks the main thread for the whole life of the server.
        http->Serve();
        {
            std::lock_guard lock(servedLock);
            served = true;
        }
        servedChanged.notify_all();
        // Sent before the join, while the handle is still valid. If Serve ended without a signal,
        // the stopper wakes, calls Stop, finds served true and returns. If a signal had already
        // woken it, this one is blocked and has no effect.
        pthread_kill(stopper.native_handle(), SIGTERM); // wakes the stopper when Serve ended another way
        // The stopper uses http, the lock and the flag by reference, so it must be finished before
        // they leave scope.
        stopper.join();
        std::fprintf(stderr, "arcade-server: stopped\n");
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "arcade-server: " << e.what() << "\n";
        return 1;
    }
}
