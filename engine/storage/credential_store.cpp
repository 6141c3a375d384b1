// Credential store: libsecret on a worker thread, with a session-only memory fallback announced by one log line.
#include "engine/storage/credential_store.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/core/guard.h"
#include "engine/core/log.h"

namespace engine {
namespace {
[[maybe_unused]] constexpr const char* kProbeAccount = "bonus-arcade-probe";
constexpr const char* kNotRemembered = "the password will not be remembered across runs";
enum Kind { kStore, kLookup, kClear };

void Wipe(std::string& s) {
    volatile char* p = s.data();
    for (size_t i = 0; i < s.size(); ++i)
        p[i] = 0;
}
} // namespace

// What the main thread and the worker share. The worker holds it too, so a worker stuck in a call that never
// returns keeps it alive after the store is gone, and touches nothing else.
struct CredentialStore::Worker {
    struct Job {
        int kind = kStore;
        std::string account;
        std::string secret;
    };
    struct Done {
        bool ok = false;
        std::optional<std::string> found;
        std::string error;
    };

    std::unique_ptr<CredentialBackend> backend;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<Job> jobs;
    std::vector<Done> done;
    bool stop = false;
    bool exited = false;

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || !jobs.empty(); });
            if (jobs.empty())
                break; // stopped; what was queued before the stop is still carried out
            Job job = std::move(jobs.front());
            jobs.pop_front();
            lock.unlock();
            Done result;
            switch (job.kind) {
            case kStore:
                result.ok = backend->Store(job.account, job.secret, result.error);
                break;
            case kLookup:
                result.ok = backend->Lookup(job.account, result.found, result.error);
                break;
            default:
                result.ok = backend->Clear(job.account, result.error);
                break;
            }
            Wipe(job.secret);
            lock.lock();
            done.push_back(std::move(result));
        }
        exited = true;
        finished.notify_all();
    }
};

namespace {
std::unique_ptr<CredentialStore>& Slot() {
    static std::unique_ptr<CredentialStore> store;
    return store;
}
} // namespace

CredentialStore& CredentialStore::Instance() {
    if (!Slot())
        Slot() = Select();
    return *Slot();
}

std::unique_ptr<CredentialStore> CredentialStore::Install(std::unique_ptr<CredentialStore> store) {
    std::swap(store, Slot());
    return store;
}

std::unique_ptr<CredentialStore> CredentialStore::Select() {
#ifdef __EMSCRIPTEN__
    // A page has no keyring to ask; its storage is readable by anything running in it, so no password goes there.
    Log::Info(std::string("Credentials are kept in memory (a browser has no keyring): ") + kNotRemembered);
    return std::make_unique<CredentialStore>(nullptr);
#else
    const char* forced = std::getenv("BA_CREDENTIALS");
    if (forced && std::string_view(forced) == "memory") {
        Log::Info(std::string("Credentials are kept in memory (BA_CREDENTIALS=memory): ") + kNotRemembered);
        return std::make_unique<CredentialStore>(nullptr);
    }
    auto store = std::make_unique<CredentialStore>(MakeSecretServiceBackend());
    // The probe's answer is not needed; a failure or a silence makes the store fall back, and says so.
    store->Lookup(kProbeAccount, nullptr);
    return store;
#endif
}

CredentialStore::CredentialStore(std::unique_ptr<CredentialBackend> persistent, Clock clock)
    : _persistent(persistent != nullptr), _clock(std::move(clock)) {
    if (!_clock) {
        _clock = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
    if (_persistent) {
        _worker = std::make_shared<Worker>();
        _worker->backend = std::move(persistent);
        _thread = std::thread([worker = _worker] { worker->Run(); });
    }
}

CredentialStore::~CredentialStore() {
    if (_thread.joinable()) {
        std::unique_lock lock(_worker->mutex);
        _worker->stop = true;
        _worker->wake.notify_all();
        // A call already running is given the time-out to end (a store at exit should still land); after that
        // the thread is left to the process's end rather than holding the exit up.
        const bool ended = _worker->finished.wait_for(lock, std::chrono::duration<double>(kTimeoutSeconds),
                                                      [this] { return _worker->exited; });
        lock.unlock();
        if (ended)
            _thread.join();
        else
            _thread.detach();
    }
    for (auto& [account, secret] : _memory)
        Wipe(secret);
}

void CredentialStore::Queue(int kind, const std::string& account, const std::string& secret, LookupAnswer answer) {
    if (_pending.empty())
        _headSince = _clock();
    _pending.push_back({kind == kLookup, account, std::move(answer)});
    std::lock_guard lock(_worker->mutex);
    _worker->jobs.push_back({kind, account, secret});
    _worker->wake.notify_one();
}

std::optional<std::string> CredentialStore::FromMemory(const std::string& account) const {
    auto it = _memory.find(account);
    if (it == _memory.end())
        return std::nullopt;
    return it->second;
}

void CredentialStore::Store(const std::string& account, const std::string& secret) {
    auto it = _memory.find(account);
    if (it != _memory.end())
        Wipe(it->second);
    _memory[account] = secret;
    if (_persistent)
        Queue(kStore, account, secret, nullptr);
}

void CredentialStore::Clear(const std::string& account) {
    auto it = _memory.find(account);
    if (it != _memory.end()) {
        Wipe(it->second);
        _memory.erase(it);
    }
    if (_persistent)
        Queue(kClear, account, {}, nullptr);
}

void CredentialStore::Lookup(const std::string& account, LookupAnswer answer) {
    if (_persistent) {
        Queue(kLookup, account, {}, std::move(answer));
        return;
    }
    if (answer)
        answer(FromMemory(account));
}

void CredentialStore::Poll() {
    if (engine::Expected(!_persistent))
        return;
    std::vector<Worker::Done> done;
    {
        std::lock_guard lock(_worker->mutex);
        done.swap(_worker->done);
    }
    for (auto& result : done) {
        if (_pending.empty())
            break;
        Call call = std::move(_pending.front());
        _pending.pop_front();
        _headSince = _clock();
        if (!result.ok) {
            _pending.push_front(std::move(call)); // answered from memory with the rest
            FallBack(result.error);
            return;
        }
        if (result.found)
            _memory[call.account] = *result.found;
        if (call.answer)
            call.answer(std::move(result.found));
        if (engine::Expected(!_persistent))
            return; // an answer may have ended the session's use of the store
    }
    if (!_pending.empty() && _clock() - _headSince > kTimeoutSeconds)
        FallBack("no answer within " + std::to_string(static_cast<int>(kTimeoutSeconds)) + " s");
}

void CredentialStore::FallBack(const std::string& reason) {
    _persistent = false;
    {
        std::lock_guard lock(_worker->mutex);
        _worker->jobs.clear();
        _worker->stop = true;
        _worker->wake.notify_all();
    }
    // The worker may be inside a call that never returns: it is not waited for, now or at exit.
    if (_thread.joinable())
        _thread.detach();
    Log::Warning("Protected credential storage stopped answering (" + reason + "): " + kNotRemembered);
    std::deque<Call> waiting;
    waiting.swap(_pending);
    for (auto& call : waiting) {
        if (call.lookup && call.answer)
            call.answer(FromMemory(call.account));
    }
}

} // namespace engine
