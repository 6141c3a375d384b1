// LoopbackServer: a cpp-httplib server on 127.0.0.1 and an ephemeral port, for tests of HTTP clients. It records
// every request and answers through one handler the test sets. Link PkgConfig::HTTPLIB (never the bare library:
// its class layout depends on the defines the package was built with).
#pragma once
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::net::test {

struct RecordedRequest {
    std::string method;
    std::string path; ///< as sent, still percent-encoded
    std::string body;
    httplib::Headers headers; ///< httplib compares names without regard to case
    bool HasHeader(const std::string& name) const { return headers.find(name) != headers.end(); }
    std::string Header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
    size_t HeaderCount(const std::string& name) const { return headers.count(name); }
};

class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LoopbackServer() {
        auto handle = [this](const httplib::Request& request, httplib::Response& response) {
            Handler handler;
            {
                std::unique_lock lock(_mutex);
                RecordedRequest recorded{request.method, request.target, request.body, request.headers};
                _requests.push_back(std::move(recorded));
                // A held server keeps the client waiting (its time-out fires first); bounded so a failing test
                // cannot hang the run.
                _released.wait_for(lock, std::chrono::seconds(20), [this] { return !_holding; });
                handler = _handler;
            }
            if (handler) {
                handler(request, response);
            } else {
                response.set_content(R"({"errors":[],"data":null})", "application/json");
            }
        };
        _server.Get(".*", handle);
        _server.Post(".*", handle);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    ~LoopbackServer() {
        Release();
        // stop() before the accept loop runs is lost, and join() would then wait for ever.
        while (!_server.is_running()) {
            std::this_thread::yield();
        }
        _server.stop();
        _thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return _port; }
    /// "http://127.0.0.1:PORT/"
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

    void Answer(Handler handler) {
        std::lock_guard lock(_mutex);
        _handler = std::move(handler);
    }
    /// Answers a fixed status, body and headers to every request.
    void AnswerWith(int status, std::string body, httplib::Headers headers = {}) {
        Answer([=](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            for (const auto& [name, value] : headers) {
                response.set_header(name, value);
            }
            response.set_content(body, "application/json");
        });
    }
    /// Requests are recorded but not answered until Release (or the server's end).
    void Hold() {
        std::lock_guard lock(_mutex);
        _holding = true;
    }
    void Release() {
        {
            std::lock_guard lock(_mutex);
            _holding = false;
        }
        _released.notify_all();
    }

    std::vector<RecordedRequest> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::condition_variable _released;
    bool _holding = false;
    Handler _handler;
    std::vector<RecordedRequest> _requests;
};

/// Answers exactly one request with fixed bytes and keeps the request's head as it came off the wire, for checks
/// that a parsing server would hide (httplib trims the trailing space of "Bearer ").
class RawOneShotServer {
public:
    explicit RawOneShotServer(std::string reply) : _reply(std::move(reply)) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        ::listen(_fd, 1);
        _thread = std::thread([this] { Serve(); });
    }
    ~RawOneShotServer() {
        ::shutdown(_fd, SHUT_RDWR); // wakes accept() when no request came
        _thread.join();
        ::close(_fd);
    }
    RawOneShotServer(const RawOneShotServer&) = delete;
    RawOneShotServer& operator=(const RawOneShotServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
    /// The request line and headers, each ending in CRLF, without the blank line; empty until the request came.
    std::string Head() const {
        std::lock_guard lock(_mutex);
        return _head;
    }

private:
    void Serve() {
        int client = ::accept(_fd, nullptr, nullptr);
        if (client < 0) {
            return;
        }
        std::string data;
        char buffer[4096];
        while (data.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) {
                break;
            }
            data.append(buffer, static_cast<size_t>(n));
        }
        {
            std::lock_guard lock(_mutex);
            _head = data.substr(0, data.find("\r\n\r\n") + 2); // each line keeps its CRLF
        }
        ::send(client, _reply.data(), _reply.size(), MSG_NOSIGNAL);
        ::close(client);
    }

    std::string _reply;
    int _fd = -1;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::string _head;
};

/// A loopback port nobody listens on: bound, never listened, then closed, so a connection is refused.
inline int RefusingLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

} // namespace engine::net::test
