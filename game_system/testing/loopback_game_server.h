// LoopbackGameServer: a game server on 127.0.0.1 for client tests, answering every request with the envelope
// the test's handler gives for its path, and recording what came in. Its HTTP library stays behind this plain
// interface: that library's TLS headers declare a global `UI`, which clashes with the client's namespace.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Base::test {

struct ServerRequest {
    std::string method;
    std::string path; ///< as sent, with its leading "/"
    std::string body;
};

class LoopbackGameServer {
public:
    /// The answer body (a JSON envelope, status 200) for a request's path. Runs on the server's thread.
    using Handler = std::function<std::string(const std::string& path)>;

    LoopbackGameServer();
    ~LoopbackGameServer();
    LoopbackGameServer(const LoopbackGameServer&) = delete;
    LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

    /// "http://127.0.0.1:PORT/"
    std::string Url() const;
    /// Without a handler every request gets an envelope with no data.
    void Answer(Handler handler);
    std::vector<ServerRequest> Requests() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Base::test
