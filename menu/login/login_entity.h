// LoginEntity: the remembered sign-in under the settings key "Login". Its password is kept in protected storage;
// the stored record's Password stays empty (older records that still carry one are migrated on read).
#pragma once
#include <string>

#include "engine/core/json.h"

namespace UI::Login {

struct LoginEntity {
    std::string Login;
    std::string Password;
};
ENGINE_JSON_RECORD(LoginEntity, Login, Password)

/// Reads the remembered record with its password from protected storage; null when nothing is remembered.
std::shared_ptr<LoginEntity> LoadRememberedLogin();
/// Remembers login and password (the password in protected storage only).
void RememberLogin(const LoginEntity& entity);
/// Forgets both: an empty record under "Login" and no protected password.
void ForgetLogin();

} // namespace UI::Login
