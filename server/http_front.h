// HttpFront: the protocol's paths over HTTP (cpp-httplib and its thread pool) in front of the service; every
// answer, an unknown path or a failure included, is a JSON envelope; one JSON access-log line per request,
// without bodies, tokens or passwords.
#pragma once
#include <cstdio>
#include <memory>
#include <string>

#include "server/arcade_service.h"

namespace httplib {
class Server;
}

namespace arcade {

/// Worker threads by default: a kept-alive connection holds one while it is open, so there is one a client.
inline constexpr int kDefaultThreads = 256;

class HttpFront {
public:
    /// `accessLog` gets one line per request; null for none.
    HttpFront(ArcadeService& service, int threads, std::FILE* accessLog);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    /// Binds `host`:`port` (0 picks a free port); the bound port, or -1 when binding failed.
    int Bind(const std::string& host, int port);
    /// Serves until Stop(); requests in flight are finished before it returns.
    void Serve();
    /// Safe from any thread, before or during Serve.
    void Stop();

private:
    std::unique_ptr<httplib::Server> _http;
    int _listenSocket = -1;
};

} // namespace arcade
