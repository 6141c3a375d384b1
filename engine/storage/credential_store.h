// Protected credential storage for the remembered password: the desktop's Secret Service where one answers,
// otherwise memory for this session only. Secrets never reach the settings file or the log.
//
// The Secret Service is reached over the session bus, which can accept a call and never answer it. So the
// backend runs on a worker thread of its own; the main thread only queues calls and, once a frame (Poll), takes
// the answers. A call unanswered after a few seconds drops the backend for the session, as a failing call does.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace engine {

/// One place secrets can live. Every call reports whether the service answered; an error text, when given, says
/// why not and never contains the secret. Calls may block: the store makes them on its worker thread only, one
/// at a time and in the order they were asked for.
class CredentialBackend {
public:
    virtual ~CredentialBackend() = default;
    virtual bool Store(const std::string& account, const std::string& secret, std::string& error) = 0;
    /// Sets found to the secret, or to none when the account has none.
    virtual bool Lookup(const std::string& account, std::optional<std::string>& found, std::string& error) = 0;
    virtual bool Clear(const std::string& account, std::string& error) = 0;
};

/// The libsecret backend (collection "default", schema with one "account" attribute). Its calls block on the
/// session bus, without a time-out of their own.
std::unique_ptr<CredentialBackend> MakeSecretServiceBackend();

class CredentialStore {
public:
    enum class Backend { SecretService, Memory };
    /// Seconds on a monotonic clock; tests pass one they move by hand.
    using Clock = std::function<double()>;
    using LookupAnswer = std::function<void(std::optional<std::string>)>;
    /// How long the persistent backend may take over one call before the store stops waiting for it.
    static constexpr double kTimeoutSeconds = 3.0;

    /// The process-wide store, chosen by Select on first use.
    static CredentialStore& Instance();
    /// Puts `store` in place of the process-wide one and returns the one it replaces (none before first use):
    /// tests give the client a store whose backend never answers.
    static std::unique_ptr<CredentialStore> Install(std::unique_ptr<CredentialStore> store);
    /// Chooses without blocking: the memory store when BA_CREDENTIALS=memory (unit tests), else the Secret
    /// Service, probed at once by a lookup on the worker; a probe that fails or stays unanswered falls back.
    static std::unique_ptr<CredentialStore> Select();

    /// A store over the given persistent backend (none: memory only) and clock (none: the steady clock).
    explicit CredentialStore(std::unique_ptr<CredentialBackend> persistent, Clock clock = {});
    /// Never waits for a backend that has stopped answering; one that is still working gets the time-out to end.
    ~CredentialStore();
    CredentialStore(const CredentialStore&) = delete;
    CredentialStore& operator=(const CredentialStore&) = delete;

    /// These three return at once. The session keeps its own copy, so a lookup after a store answers the new
    /// secret even if the persistent backend fails in between.
    void Store(const std::string& account, const std::string& secret);
    void Clear(const std::string& account);
    /// `answer` runs on the main thread: at once for the memory store, else from a later Poll (with the
    /// session's copy, or none, if the backend fails or times out first). It may run after the caller is gone:
    /// capture handles, not raw pointers.
    void Lookup(const std::string& account, LookupAnswer answer);
    /// Main thread, once a frame: delivers the answers that came in and applies the time-out.
    void Poll();

    Backend ActiveBackend() const { return _persistent ? Backend::SecretService : Backend::Memory; }
    /// False once the store keeps secrets in memory: the password is then forgotten when the client exits.
    bool RemembersAcrossRuns() const { return _persistent; }
    /// Calls queued for the persistent backend and not yet answered.
    size_t Pending() const { return _pending.size(); }

private:
    struct Worker;
    struct Call {
        bool lookup = false;
        std::string account;
        LookupAnswer answer;
    };

    void Queue(int kind, const std::string& account, const std::string& secret, LookupAnswer answer);
    // Drops the persistent backend for the rest of the session and answers what waited on it from memory.
    void FallBack(const std::string& reason);
    std::optional<std::string> FromMemory(const std::string& account) const;

    bool _persistent = false;
    Clock _clock;
    std::shared_ptr<Worker> _worker; // shared with its thread, which may outlive the store when it hangs
    std::thread _thread;
    std::deque<Call> _pending; // in the worker's order
    double _headSince = 0;     // when the oldest pending call reached the head of the queue
    std::map<std::string, std::string> _memory;
};

} // namespace engine
