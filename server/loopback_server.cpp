/*
 * Builds a complete server in its constructor, the database first, then the service on it and the
 * front on that, and serves it from a background thread until the destructor runs.
 */
#include "server/loopback_server.h"

#include "catalogue/game_data.h"
#include "server/schema.h"

namespace arcade {

LoopbackServer::LoopbackServer(const std::string& spec, ServiceOptions options, int threads, int connections,
                               FrontOptions frontOptions) {
    db = OpenDatabase(spec, connections);
    Migrate(*db);
    service = std::make_unique<ArcadeService>(*db, Base::MiniGames::GameData::Load().value(), std::move(options));
    frontOptions.workers = threads;
    if (!frontOptions.healthCheck)
        frontOptions.healthCheck = DatabaseHealthCheck(*db);
    front = std::make_unique<HttpFront>(*service, std::move(frontOptions), nullptr);
    port = front->Bind("127.0.0.1", 0);
    thread = std::thread([this] { front->Serve(); });
}

LoopbackServer::~LoopbackServer() {
    // Stop lets Serve return so the join can end; both must happen before the members go, since
    // the thread uses front.
    front->Stop();
    if (thread.joinable())
        thread.join();
}

} // namespace arcade
