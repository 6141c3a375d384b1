// The libsecret backend of the credential store: the desktop's Secret Service over the session bus.
#include "engine/storage/credential_store.h"

#include <libsecret/secret.h>

namespace engine {
namespace {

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

} // namespace

std::unique_ptr<CredentialBackend> MakeSecretServiceBackend() {
    return std::make_unique<SecretServiceBackend>();
}

} // namespace engine
