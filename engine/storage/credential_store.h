// Protected credential storage for the remembered password: the desktop's Secret Service where one answers,
// otherwise memory for this session only. Secrets never reach the settings file or the log.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

/// One place secrets can live. Every call reports whether the service answered; an error text, when given, says
/// why not and never contains the secret.
class CredentialBackend {
public:
    virtual ~CredentialBackend() = default;
    virtual bool Store(const std::string& account, const std::string& secret, std::string& error) = 0;
    /// Sets found to the secret, or to none when the account has none.
    virtual bool Lookup(const std::string& account, std::optional<std::string>& found, std::string& error) = 0;
    virtual bool Clear(const std::string& account, std::string& error) = 0;
};

/// The libsecret backend (collection "default", schema with one "account" attribute). Its calls block on the
/// session bus; make the first one at start-up, not mid-game.
std::unique_ptr<CredentialBackend> MakeSecretServiceBackend();

class CredentialStore {
public:
    enum class Backend { SecretService, Memory };

    /// The process-wide store, chosen by Select on first use.
    static CredentialStore& Instance();
    /// Chooses once: the memory store when BA_CREDENTIALS=memory (unit tests) or when the Secret Service does
    /// not answer a probing lookup, else the Secret Service.
    static std::unique_ptr<CredentialStore> Select();

    /// A store over the given persistent backend; none means memory only (Select has said so in the log).
    explicit CredentialStore(std::unique_ptr<CredentialBackend> persistent);
    ~CredentialStore();
    CredentialStore(const CredentialStore&) = delete;
    CredentialStore& operator=(const CredentialStore&) = delete;

    void Store(const std::string& account, const std::string& secret);
    std::optional<std::string> Lookup(const std::string& account);
    void Clear(const std::string& account);

    Backend ActiveBackend() const { return _persistent ? Backend::SecretService : Backend::Memory; }
    /// False once the store keeps secrets in memory: the password is then forgotten when the client exits.
    bool RemembersAcrossRuns() const { return _persistent != nullptr; }

private:
    // A persistent backend that stops answering is dropped for the rest of the session.
    void FallBack(const std::string& reason);

    std::unique_ptr<CredentialBackend> _persistent;
    std::map<std::string, std::string> _memory;
};

} // namespace engine
