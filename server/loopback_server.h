// LoopbackServer: a whole server in this process (storage migrated, service, HTTP front) on a free loopback port,
// serving on a thread of its own until it is destroyed; what the server tests and the benchmark run against.
#pragma once
#include <memory>
#include <string>
#include <thread>

#include "server/arcade_service.h"
#include "server/database.h"
#include "server/http_front.h"

namespace arcade {

struct LoopbackServer {
    /// `spec` as OpenDatabase takes it; the game data comes from the client's assets. `threads` sets the front's
    /// workers (and `frontOptions.healthCheck` is the database's own when unset).
    LoopbackServer(const std::string& spec, ServiceOptions options, int threads, int connections,
                   FrontOptions frontOptions = {});
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::unique_ptr<Database> db;
    std::unique_ptr<ArcadeService> service;
    std::unique_ptr<HttpFront> front;
    /// The bound port, or -1 when binding failed.
    int port = -1;
    /// Runs Serve; a test may Stop the front and join it first.
    std::thread thread;
};

} // namespace arcade
