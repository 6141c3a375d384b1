// FaultyGameServer: a game server on 127.0.0.1 that misbehaves on purpose, for fault tests of the real client.
// Each request is answered as the test's handler says: a whole answer, an answer cut off by a reset, an answer
// dripped a byte at a time, an endless body, or silence until the server goes. Plain sockets, one thread a
// connection; every connection is closed after its answer.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game_system/testing/loopback_game_server.h"

namespace Base::test {

struct Fault {
    enum class Kind {
        Answer,       ///< the status and body, whole
        ResetMidBody, ///< the head and half the body, then a connection reset
        Drip,         ///< the whole answer, one byte at a time
        HugeBody,     ///< a 200 head announcing `hugeBytes` and that many bytes of body
        Silent,       ///< the request is read and never answered
    };
    Kind kind = Kind::Answer;
    int status = 200;
    std::string body; ///< empty: the handler's owner fills in its normal answer
    std::string contentType = "application/json";
    size_t hugeBytes = 50u << 20;

    static Fault Json(std::string body) { return Make(Kind::Answer, 200, std::move(body)); }
    static Fault Page(int status, std::string html) { return Make(Kind::Answer, status, std::move(html), "text/html"); }
    static Fault Reset(std::string body = {}) { return Make(Kind::ResetMidBody, 200, std::move(body)); }
    static Fault Drip(std::string body = {}) { return Make(Kind::Drip, 200, std::move(body)); }
    static Fault Huge() { return Make(Kind::HugeBody, 200, {}); }
    static Fault Silence() { return Make(Kind::Silent, 200, {}); }

private:
    static Fault Make(Kind kind, int status, std::string body, std::string contentType = "application/json") {
        Fault fault;
        fault.kind = kind;
        fault.status = status;
        fault.body = std::move(body);
        fault.contentType = std::move(contentType);
        return fault;
    }
};

class FaultyGameServer {
public:
    /// How to answer a request for `path` (as sent, with its leading "/"). Runs on a connection's thread.
    using Handler = std::function<Fault(const std::string& path)>;

    FaultyGameServer();
    /// Ends silent connections and joins every thread.
    ~FaultyGameServer();
    FaultyGameServer(const FaultyGameServer&) = delete;
    FaultyGameServer& operator=(const FaultyGameServer&) = delete;

    /// "http://127.0.0.1:PORT/"
    std::string Url() const;
    /// Without a handler every request gets an envelope with no data.
    void Answer(Handler handler);
    std::vector<ServerRequest> Requests() const;
    /// "http://127.0.0.1:PORT/" for a loopback port nobody listens on: a connection there is refused.
    static std::string RefusingUrl();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Base::test
