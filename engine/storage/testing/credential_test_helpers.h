// Test helpers for the credential store: a lookup that waits for its answer, and SilentCredentialBackend, a
// stand-in for a session bus that accepts every call and never answers it. Each of its calls blocks the worker
// thread until the test opens the gate, which lets the abandoned worker end.
#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/storage/credential_store.h"

namespace engine::test {

/// The answer to one lookup, taking the worker's answers until it comes. Only for a backend that answers: the
/// store's time-out (on the clock it was given) bounds the wait.
inline std::optional<std::string> LookupNow(CredentialStore& store, const std::string& account) {
    bool answered = false;
    std::optional<std::string> found;
    store.Lookup(account, [&](std::optional<std::string> secret) {
        answered = true;
        found = std::move(secret);
    });
    while (!answered) {
        store.Poll();
        std::this_thread::yield();
    }
    return found;
}

struct CredentialGate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;

    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        opened.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex);
        opened.wait(lock, [this] { return open; });
    }
};

class SilentCredentialBackend final : public CredentialBackend {
public:
    explicit SilentCredentialBackend(std::shared_ptr<CredentialGate> gate) : _gate(std::move(gate)) {}
    bool Store(const std::string&, const std::string&, std::string&) override { return Hang(); }
    bool Lookup(const std::string&, std::optional<std::string>&, std::string&) override { return Hang(); }
    bool Clear(const std::string&, std::string&) override { return Hang(); }

private:
    bool Hang() {
        _gate->Wait();
        return true;
    }
    std::shared_ptr<CredentialGate> _gate;
};

} // namespace engine::test
