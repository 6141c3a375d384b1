/*
 * Runs a small HTTP server whose answers can be broken in chosen ways. The constructor opens a
 * loopback socket and starts an accepting thread, which gives each connection its own thread. That
 * thread reads one request, records it, asks the handler for a Fault, plays the fault out on the
 * socket and closes it. The threads and the test share their state under one mutex, and the
 * destructor wakes the blocked threads before joining them.
 */
#include "game_system/testing/faulty_game_server.h"

#include "engine/net/testing/loopback_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace Base::test {

namespace {

const char* Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 502:
        return "Bad Gateway";
    default:
        // The phrase is only informative in HTTP, so a code without its own case still makes a
        // valid status line: 404 goes out as "404 Status".
        return "Status";
    }
}

// `length` is only announced, not checked against what follows, which lets a fault promise a full
// body and send less.
std::string Head(int status, const std::string& contentType, size_t length) {
    return "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
}

// send() may accept only part of the data, so the loop moves on by what was taken: if 4 of 10
// bytes go out, the next call offers the remaining 6. MSG_NOSIGNAL turns a write to a closed peer
// into a false result instead of a SIGPIPE that would end the test process.
bool SendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool SendAll(int fd, const std::string& text) {
    return SendAll(fd, text.data(), text.size());
}

} // namespace

// The mutex guards stopping, handler, requests, connections and openFds. The listening socket and
// port are set before the acceptor starts, so they are read without it.
struct FaultyGameServer::Impl {
    int listenFd = -1;
    int port = 0;
    std::thread acceptor;
    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    Handler handler;
    std::vector<ServerRequest> requests;
    std::vector<std::thread> connections;
    std::vector<int> openFds;

    void AcceptLoop() {
        for (;;) {
            int fd = ::accept(listenFd, nullptr, nullptr);
            if (fd < 0) {
                return; // shut down
            }
            std::lock_guard lock(mutex);
            // Checked under the same lock that registers the connection. A socket is thus either
            // in openFds when the destructor shuts them down, or it arrives after stopping was set
            // and is closed here.
            if (stopping) {
                ::close(fd);
                return;
            }
            openFds.push_back(fd);
            connections.emplace_back([this, fd] { Serve(fd); });
        }
    }

    // Reads one request: the head up to its blank line, then as many body bytes as Content-Length says.
    bool Read(int fd, ServerRequest& request) {
        std::string data;
        char buffer[4096];
        size_t headEnd = std::string::npos;
        size_t length = 0;
        for (;;) {
            // Runs once, when the blank line first appears; headEnd then stays set, and later
            // passes only wait for the body.
            if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
                std::string head = data.substr(0, headEnd);
                std::string lower = head;
                std::transform(lower.begin(), lower.end(), lower.begin(),
                               [](unsigned char c) { return std::tolower(c); });
                // Header names are case-insensitive, so the search uses the lowercase copy, whose
                // offsets match the original. The 15 skips "content-length:" itself; without the
                // header the length stays 0 and the request ends at the blank line.
                if (size_t at = lower.find("content-length:"); at != std::string::npos) {
                    length = std::strtoul(head.c_str() + at + 15, nullptr, 10);
                }
                // For "GET /ab HTTP/1.1" the first space is at 3 and the next at 7, so the path
                // starts at 4 and takes 7 - 3 - 1 = 3 characters, "/ab".
                size_t space = head.find(' ');
                request.method = head.substr(0, space);
                request.path = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
            }
            // The 4 is the size of the blank-line marker: a head ending at 100 with a 20-byte body
            // needs 124 bytes in all.
            if (headEnd != std::string::npos && data.size() >= headEnd + 4 + length) {
                request.body = data.substr(headEnd + 4, length);
                return true;
            }
            ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
            // The peer closed or the socket failed before the request was whole; Serve then closes
            // without recording it.
            if (n <= 0) {
                return false;
            }
            data.append(buffer, static_cast<size_t>(n));
        }
    }

    void Serve(int fd) {
        ServerRequest request;
        if (!Read(fd, request)) {
            Close(fd);
            return;
        }
        Handler answer;
        {
            std::lock_guard lock(mutex);
            requests.push_back(request);
            // The handler is copied under the lock but called outside it, so a slow handler does
            // not hold up other connections and one that calls Requests() does not deadlock.
            answer = handler;
        }
        Fault fault = answer ? answer(request.path) : Fault::Json(R"({"errors":[],"data":null})");
        switch (fault.kind) {
        case Fault::Kind::Answer:
            SendAll(fd, Head(fault.status, fault.contentType, fault.body.size()) + fault.body);
            break;
        case Fault::Kind::ResetMidBody: {
            // The head announces the full size while half the body, rounded down, is sent: 3 of 7
            // bytes. The client is still waiting for the rest when the reset arrives.
            SendAll(fd, Head(fault.status, fault.contentType, fault.body.size()) +
                            fault.body.substr(0, fault.body.size() / 2));
            // A zero linger turns the close into a reset instead of an orderly end.
            linger reset{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
            break;
        }
        case Fault::Kind::Drip: {
            const std::string text = Head(fault.status, fault.contentType, fault.body.size()) + fault.body;
            for (char c : text) {
                if (!SendAll(fd, &c, 1)) {
                    break;
                }
                // At least half a millisecond passes per byte, head included, so a 200-byte answer
                // takes 100 ms or more.
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
            break;
        }
        case Fault::Kind::HugeBody: {
            SendAll(fd, Head(200, fault.contentType, fault.hugeBytes));
            // One 64 KiB block of blanks is sent repeatedly, so memory use does not grow with the
            // body. The default 50 MiB takes 800 rounds, and std::min trims the last one when the
            // size is not a multiple.
            const std::string chunk(64u << 10, ' ');
            for (size_t sent = 0; sent < fault.hugeBytes; sent += chunk.size()) {
                if (!SendAll(fd, chunk.data(), std::min(chunk.size(), fault.hugeBytes - sent))) {
                    break; // the client gave up
                }
            }
            break;
        }
        case Fault::Kind::Silent: {
            std::unique_lock lock(mutex);
            // Waiting releases the mutex, so other connections carry on. The predicate covers both
            // a stop set before the wait began and a spurious wake-up.
            stopped.wait(lock, [this] { return stopping; });
            break;
        }
        }
        Close(fd);
    }

    void Close(int fd) {
        {
            std::lock_guard lock(mutex);
            // Removed from the list before the socket is closed: the system may reuse the number
            // at once, and the destructor would otherwise shut down an unrelated descriptor.
            openFds.erase(std::remove(openFds.begin(), openFds.end(), fd), openFds.end());
        }
        ::close(fd);
    }
};

FaultyGameServer::FaultyGameServer() : _impl(std::make_unique<Impl>()) {
    _impl->listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(_impl->listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    // The zeroed address leaves the port at 0, which makes the system choose a free one;
    // getsockname reads it back for Url(). Servers running side by side therefore need no agreed
    // port.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(_impl->listenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(_impl->listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    _impl->port = ntohs(address.sin_port);
    ::listen(_impl->listenFd, 16);
    // Started last, since the loop uses the listening socket straight away.
    _impl->acceptor = std::thread([this] { _impl->AcceptLoop(); });
}

FaultyGameServer::~FaultyGameServer() {
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(_impl->mutex);
        // Set before the sockets are shut down and the waiters notified, so a thread that wakes,
        // or has yet to wait, sees that it must finish.
        _impl->stopping = true;
        for (int fd : _impl->openFds) {
            ::shutdown(fd, SHUT_RDWR); // wakes a connection still reading or sending
        }
    }
    _impl->stopped.notify_all();
    ::shutdown(_impl->listenFd, SHUT_RDWR); // wakes accept()
    // Joined before the connection threads are collected, because only the acceptor adds to that
    // list. The listening socket is closed after every join, when no thread uses it any more.
    _impl->acceptor.join();
    {
        std::lock_guard lock(_impl->mutex);
        // The threads are moved out so they can be joined without the lock; each needs the mutex
        // in Close(), and joining while holding it would deadlock.
        connections.swap(_impl->connections);
    }
    for (auto& t : connections) {
        t.join();
    }
    ::close(_impl->listenFd);
}

std::string FaultyGameServer::Url() const {
    return "http://127.0.0.1:" + std::to_string(_impl->port) + "/";
}

// Takes effect for requests that have not yet copied the handler; one already being answered keeps
// the old one.
void FaultyGameServer::Answer(Handler handler) {
    std::lock_guard lock(_impl->mutex);
    _impl->handler = std::move(handler);
}

std::string FaultyGameServer::RefusingUrl() {
    return "http://127.0.0.1:" + std::to_string(engine::net::test::RefusingLoopbackPort()) + "/";
}

// Returns a copy taken under the lock. A request is recorded before its answer is sent, so a
// client that has its answer will find its request here.
std::vector<ServerRequest> FaultyGameServer::Requests() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->requests;
}

} // namespace Base::test
