// Credential store: libsecret with a session-only memory fallback. The fallback is announced by one log line.
#include "engine/storage/credential_store.h"

#include <cstdlib>
#include <string_view>

#include <libsecret/secret.h>

#include "engine/core/log.h"

namespace engine {
namespace {
constexpr const char* kProbeAccount = "bonus-arcade-probe";
constexpr const char* kNotRemembered = "the password will not be remembered across runs";

const SecretSchema* Schema() {
    static const SecretSchema schema = [] {
        SecretSchema s{}; // the unnamed attribute slots and reserved fields must be zero
        s.name = "org.bonusarcade.Password";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &schema;
}

// Takes ownership of the GError; the message names the failing domain and never the secret.
std::string Describe(GError* error) {
    std::string text = error->message ? error->message : "unknown error";
    text = std::string(g_quark_to_string(error->domain)) + " " + std::to_string(error->code) + ": " + text;
    g_error_free(error);
    return text;
}

class SecretServiceBackend final : public CredentialBackend {
public:
    bool Store(const std::string& account, const std::string& secret, std::string& error) override {
        GError* err = nullptr;
        const std::string label = "Bonus Arcade: " + account;
        const gboolean ok =
            secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr,
                                       &err, "account", account.c_str(), nullptr);
        if (err) {
            error = Describe(err);
            return false;
        }
        if (!ok) {
            error = "the secret service refused the item";
            return false;
        }
        return true;
    }

    bool Lookup(const std::string& account, std::optional<std::string>& found, std::string& error) override {
        GError* err = nullptr;
        gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &err, "account", account.c_str(), nullptr);
        if (err) {
            if (secret)
                secret_password_free(secret);
            error = Describe(err);
            return false;
        }
        found.reset();
        if (secret) {
            found = std::string(secret);
            secret_password_free(secret); // wipes the service's copy
        }
        return true;
    }

    bool Clear(const std::string& account, std::string& error) override {
        GError* err = nullptr;
        // FALSE without an error only means there was nothing to remove.
        secret_password_clear_sync(Schema(), nullptr, &err, "account", account.c_str(), nullptr);
        if (err) {
            error = Describe(err);
            return false;
        }
        return true;
    }
};

void Wipe(std::string& s) {
    volatile char* p = s.data();
    for (size_t i = 0; i < s.size(); ++i)
        p[i] = 0;
}
} // namespace

std::unique_ptr<CredentialBackend> MakeSecretServiceBackend() {
    return std::make_unique<SecretServiceBackend>();
}

CredentialStore& CredentialStore::Instance() {
    static std::unique_ptr<CredentialStore> store = Select();
    return *store;
}

std::unique_ptr<CredentialStore> CredentialStore::Select() {
    const char* forced = std::getenv("BA_CREDENTIALS");
    if (forced && std::string_view(forced) == "memory") {
        Log::Info(std::string("Credentials are kept in memory (BA_CREDENTIALS=memory): ") + kNotRemembered);
        return std::make_unique<CredentialStore>(nullptr);
    }
    auto backend = MakeSecretServiceBackend();
    std::optional<std::string> ignored;
    std::string error;
    if (!backend->Lookup(kProbeAccount, ignored, error)) {
        Log::Warning("No protected credential storage answers (" + error + "): " + kNotRemembered);
        return std::make_unique<CredentialStore>(nullptr);
    }
    return std::make_unique<CredentialStore>(std::move(backend));
}

CredentialStore::CredentialStore(std::unique_ptr<CredentialBackend> persistent) : _persistent(std::move(persistent)) {}

CredentialStore::~CredentialStore() {
    for (auto& [account, secret] : _memory)
        Wipe(secret);
}

void CredentialStore::FallBack(const std::string& reason) {
    _persistent.reset();
    Log::Warning("Protected credential storage stopped answering (" + reason + "): " + kNotRemembered);
}

void CredentialStore::Store(const std::string& account, const std::string& secret) {
    if (_persistent) {
        std::string error;
        if (_persistent->Store(account, secret, error))
            return;
        FallBack(error);
    }
    auto it = _memory.find(account);
    if (it != _memory.end())
        Wipe(it->second);
    _memory[account] = secret;
}

std::optional<std::string> CredentialStore::Lookup(const std::string& account) {
    if (_persistent) {
        std::optional<std::string> found;
        std::string error;
        if (_persistent->Lookup(account, found, error))
            return found;
        FallBack(error);
    }
    auto it = _memory.find(account);
    if (it == _memory.end())
        return std::nullopt;
    return it->second;
}

void CredentialStore::Clear(const std::string& account) {
    if (_persistent) {
        std::string error;
        if (_persistent->Clear(account, error))
            return;
        FallBack(error);
    }
    auto it = _memory.find(account);
    if (it != _memory.end()) {
        Wipe(it->second);
        _memory.erase(it);
    }
}

} // namespace engine
