// HttpFront: the protocol's paths over HTTP in front of the service, on a few event-loop threads: a connection
// costs a socket and a little memory, never a thread. The service's blocking calls run on a worker pool sized to
// the database's connections, and requests beyond it wait in order. Every API answer, an unknown path or a
// failure included, is a JSON envelope; one JSON access-log line per request, without bodies, tokens or
// passwords. Operators get /healthz and /metrics; with a web folder, the web client is served at "/".
#pragma once
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/arcade_service.h"
#include "server/database.h"

namespace arcade {

/// Database workers by default: as many as the database connections it opens.
inline constexpr int kDefaultThreads = 32;

struct FrontOptions {
    /// Threads running the service's calls; size it to the database connections.
    int workers = kDefaultThreads;
    /// Event-loop threads; 0 picks a few from the cores.
    int ioThreads = 0;
    /// From a request's first byte to the end of its head; slow or stalled clients are dropped.
    std::chrono::milliseconds headTimeout{10'000};
    /// For the whole body once the head is in, and for writing the answer.
    std::chrono::milliseconds bodyTimeout{30'000};
    /// A kept-alive connection waiting for its next request.
    std::chrono::milliseconds idleTimeout{60'000};
    /// On Stop, requests in flight get this long to finish before their connections are closed.
    std::chrono::milliseconds stopGrace{10'000};
    /// Dropped connections (deadlines passed, clients gone mid-request) get a line in the access log too.
    bool logDropped = false;
    /// The web client's folder; empty for none.
    std::string webDir;
    /// The cross-origin isolation headers on the web files (a threaded web build needs them).
    bool webIsolation = true;
    /// Balancers whose "X-Forwarded-For" names the client (its last address); any other peer's is ignored, so
    /// that a client cannot choose the address its sign-ins are counted against.
    std::vector<std::string> trustedProxies;
    /// True while the database answers (/healthz); run on a worker. Unset: always healthy.
    std::function<bool()> healthCheck;
};

/// A check that runs a trivial query on `db`.
std::function<bool()> DatabaseHealthCheck(Database& db);

class HttpFront {
public:
    /// `accessLog` gets one line per request; null for none.
    HttpFront(ArcadeService& service, FrontOptions options, std::FILE* accessLog);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    /// Binds `host`:`port` (0 picks a free port); the bound port, or -1 when binding failed.
    int Bind(const std::string& host, int port);
    /// Serves until Stop(); requests in flight are finished before it returns.
    void Serve();
    /// Stops accepting, closes idle connections and lets requests in flight finish (for at most the stop grace).
    /// Safe from any thread, before or during Serve.
    void Stop();
    /// A gauge for /metrics, read on every scrape (so cheap and thread-safe). Safe from any thread.
    void AddGauge(std::string name, std::string help, std::function<double()> read);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace arcade
