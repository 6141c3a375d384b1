/*
 * Splits the remembered sign-in between two places: the settings record holds the login, and the
 * credential store holds the password under a fixed account name. Saving and forgetting write to
 * both, so the two stay in step. Loading reads the record at once, while the password comes
 * separately through a callback.
 */
#include "menu/login/login_entity.h"

#include "base/settings.h"
#include "engine/core/log.h"
#include "engine/storage/credential_store.h"

namespace UI::Login {
namespace {
constexpr const char* kSettingName = "Login";
// One fixed account name means one remembered password: storing another login's password replaces
// the earlier one.
constexpr const char* kAccount = "remembered-login";
} // namespace

std::shared_ptr<LoginEntity> LoadRememberedLogin() {
    auto record = Base::Settings::Load<LoginEntity>(kSettingName);
    if (!record)
        return nullptr;
    if (!record->Password.empty()) {
        // An older record kept the password in clear: move it to protected storage and rewrite the record.
        engine::CredentialStore::Instance().Store(kAccount, record->Password);
        Base::Settings::Save(kSettingName, LoginEntity{record->Login, ""});
        engine::Log::Info("The remembered password was moved to protected storage");
    }
    // After a migration the returned record still carries the password, so the caller can fill its
    // field without a lookup.
    return record;
}

// An absent password reaches the caller as an empty string, so "none stored" and "stored empty"
// look the same. An empty `answer` is tolerated.
void LookupRememberedPassword(std::function<void(const std::string&)> answer) {
    engine::CredentialStore::Instance().Lookup(kAccount,
                                               [answer = std::move(answer)](std::optional<std::string> found) {
                                                   if (answer)
                                                       answer(found.value_or(""));
                                               });
}

bool PasswordsOutliveTheSession() {
    return engine::CredentialStore::Instance().RemembersAcrossRuns();
}

// The record is built afresh with an empty password, so the one in `entity` never reaches the
// settings.
void RememberLogin(const LoginEntity& entity) {
    Base::Settings::Save(kSettingName, LoginEntity{entity.Login, ""});
    engine::CredentialStore::Instance().Store(kAccount, entity.Password);
}

void ForgetLogin() {
    Base::Settings::Save(kSettingName, LoginEntity{});
    engine::CredentialStore::Instance().Clear(kAccount);
}

} // namespace UI::Login
