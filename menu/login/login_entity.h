// LoginEntity: the remembered sign-in under the settings key "Login". Its password is kept in protected storage;
// the stored record's Password stays empty (older records that still carry one are migrated on read).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/json.h"

namespace UI::Login {

struct LoginEntity {
    std::string Login;
    std::string Password;
};
ENGINE_JSON_RECORD(LoginEntity, Login, Password)

/// Reads the remembered record; null when nothing is remembered. Its Password is filled only for an older record
/// that still carried one (now moved to protected storage); otherwise ask LookupRememberedPassword.
std::shared_ptr<LoginEntity> LoadRememberedLogin();
/// Asks protected storage for the remembered password without waiting for it: `answer` gets it (empty when
/// none) on the main thread, at once or from a later frame (the store answers from CredentialStore::Poll).
void LookupRememberedPassword(std::function<void(const std::string&)> answer);
/// True while protected storage keeps passwords across runs; false when only this session's memory does.
bool PasswordsOutliveTheSession();
/// Remembers login and password (the password in protected storage only).
void RememberLogin(const LoginEntity& entity);
/// Forgets both: an empty record under "Login" and no protected password.
void ForgetLogin();

} // namespace UI::Login
