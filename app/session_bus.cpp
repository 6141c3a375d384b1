/*
 * Finds out whether a D-Bus session bus really talks, not merely whether its socket accepts
 * connections. An address list is reduced to one socket address, a non-blocking connection sends
 * the opening of the authentication, and a single deadline covers both the connecting and the wait
 * for a reply. The outcome is a SessionBus value; only Silent makes the process swap its own bus
 * address, so this has to run before whatever reads that variable.
 */
#include "app/session_bus.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// An address that no bus can be at: a path below a file fails with ENOTDIR at once.
constexpr const char* kNoBus = "unix:path=/dev/null/no-session-bus";

// Decodes %XX escapes: "%2Ftmp" becomes "/tmp". A '%' with fewer than two characters after it is
// copied as it stands.
std::string Unescape(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size()) {
            out += static_cast<char>(std::strtol(value.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += value[i];
        }
    }
    return out;
}

// The socket address of the first "unix:" entry with a path or an abstract name.
std::optional<std::pair<sockaddr_un, socklen_t>> UnixAddress(const std::string& list) {
    size_t start = 0;
    // `min` turns npos into the list's size, so the last entry sets `start` to size + 1 and ends
    // the loop.
    while (start <= list.size()) {
        const size_t end = std::min(list.find(';', start), list.size());
        const std::string entry = list.substr(start, end - start);
        start = end + 1;
        if (entry.rfind("unix:", 0) != 0)
            continue;
        std::string path;
        bool abstract = false;
        for (size_t k = 5; k < entry.size();) {
            const size_t comma = std::min(entry.find(',', k), entry.size());
            const std::string pair = entry.substr(k, comma - k);
            k = comma + 1;
            if (pair.rfind("path=", 0) == 0) {
                path = Unescape(pair.substr(5));
            } else if (pair.rfind("abstract=", 0) == 0) {
                path = Unescape(pair.substr(9));
                abstract = true;
            }
        }
        sockaddr_un sa{};
        sa.sun_family = AF_UNIX;
        // An abstract name starts after a leading zero byte, which takes one byte of sun_path. An
        // entry that is empty or does not fit is passed over for the next one.
        const size_t room = sizeof(sa.sun_path) - (abstract ? 1 : 0);
        if (path.empty() || path.size() >= room)
            continue;
        std::memcpy(sa.sun_path + (abstract ? 1 : 0), path.data(), path.size());
        // The extra byte is the terminating zero of a path or the leading zero of an abstract
        // name. The length is part of an abstract name, so passing the whole struct's size would
        // address a different socket.
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
        return std::make_pair(sa, length);
    }
    return std::nullopt;
}

// Clamped at zero because poll takes a negative time-out as "wait forever".
int MillisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

} // namespace

SessionBus ProbeSessionBus(const std::string& address, std::chrono::milliseconds timeout) {
    const auto target = UnixAddress(address);
    if (!target)
        return SessionBus::Unknown;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return SessionBus::Unknown;
    const Clock::time_point deadline = Clock::now() + timeout;
    SessionBus found = SessionBus::Refused;
    pollfd p{fd, POLLOUT, 0};
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&target->first), target->second) == 0 ||
        (errno == EINPROGRESS && ::poll(&p, 1, MillisecondsLeft(deadline)) == 1 && (p.revents & POLLOUT))) {
        // The client's side of the authentication opens with a zero byte, then asks for EXTERNAL with its uid;
        // any bus answers that with a line (OK, REJECTED or DATA).
        const std::string uid = std::to_string(::getuid());
        // Built by count, since a "\0" literal would give an empty string.
        std::string hello(1, '\0');
        hello += "AUTH EXTERNAL ";
        // The uid goes out as the hex of its decimal digits: 1000 is sent as 31303030.
        for (char c : uid)
            hello += fmt::format("{:02x}", static_cast<unsigned char>(c));
        hello += "\r\n";
        found = ::send(fd, hello.data(), hello.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(hello.size())
                    ? SessionBus::Silent
                    : SessionBus::Refused;
        // Goes round again only when a signal interrupts poll; the time left is recomputed, so
        // signals cannot stretch the wait.
        while (found == SessionBus::Silent) {
            p = {fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, MillisecondsLeft(deadline));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                break; // the time-out: silent
            char reply[64];
            const ssize_t n = ::recv(fd, reply, sizeof reply, 0);
            // Any byte counts as an answer; zero means the peer closed the connection.
            found = n > 0 ? SessionBus::Answers : SessionBus::Refused;
        }
    }
    ::close(fd);
    return found;
}

SessionBus DropSilentSessionBus(std::chrono::milliseconds timeout) {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address)
        return SessionBus::Unknown;
    const SessionBus found = ProbeSessionBus(address, timeout);
    if (found == SessionBus::Silent) {
        // The warning is formatted before setenv, which may invalidate the pointer getenv
        // returned.
        engine::Log::Warning(fmt::format("The session bus at {} accepts connections but does not answer: the client "
                                         "goes on without it (no screen-saver inhibit, no input methods, no keyring)",
                                         address));
        ::setenv("DBUS_SESSION_BUS_ADDRESS", kNoBus, 1);
    }
    return found;
}

} // namespace app
