// The desktop's session bus, looked at before a window opens. SDL registers on that bus while its video starts
// (screen saver, input methods) and waits for the bus without a time-out: a bus that accepts connections and never
// answers would hang the start. So the bus is first asked for its greeting with a short time-out, and one that
// stays silent is kept out of this run.
#pragma once
#include <chrono>
#include <string>

namespace app {

enum class SessionBus {
    Unknown, // no address, or one that is not a local socket: left to the bus library
    Answers, // the bus replied to the start of its authentication
    Silent,  // it accepted the connection and said nothing within the time-out
    Refused, // no such socket, or the connection was refused or closed: SDL fails at once on its own
};

/// Probes the first unix-socket address of a D-Bus address list ("unix:path=…", "unix:abstract=…"), waiting
/// at most `timeout` for the bus's answer to an authentication request. Never blocks longer than that.
SessionBus ProbeSessionBus(const std::string& address, std::chrono::milliseconds timeout);

/// Probes DBUS_SESSION_BUS_ADDRESS; a silent bus is replaced for this process by an address that fails at once,
/// with a warning, so SDL and the keyring go on without it. Returns what the probe found.
SessionBus DropSilentSessionBus(std::chrono::milliseconds timeout = std::chrono::milliseconds(500));

} // namespace app
