/*
 * Adapts a plain handler, path in and JSON body out, to an HTTP server, and copies the recorded
 * requests into plain structs.
 */
#include "game_system/testing/loopback_game_server.h"

#include "engine/net/testing/loopback_server.h"

namespace Base::test {

struct LoopbackGameServer::Impl {
    engine::net::test::LoopbackServer server;
};

LoopbackGameServer::LoopbackGameServer() : _impl(std::make_unique<Impl>()) {}

// Defaulted here, where Impl is complete, because the unique_ptr has to delete it.
LoopbackGameServer::~LoopbackGameServer() = default;

std::string LoopbackGameServer::Url() const {
    return _impl->server.Url();
}

void LoopbackGameServer::Answer(Handler handler) {
    _impl->server.Answer([handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        // In httplib the target still carries a query string if one was sent.
        response.set_content(handler(request.target), "application/json");
    });
}

std::vector<ServerRequest> LoopbackGameServer::Requests() const {
    std::vector<ServerRequest> requests;
    for (const auto& r : _impl->server.Requests())
        requests.push_back({r.method, r.path, r.body});
    return requests;
}

} // namespace Base::test
