// Password hashes (Argon2id through libsodium's crypto_pwhash_str) and bearer tokens: 32 random bytes handed to
// the client in hex, kept only as their SHA-256.
#pragma once
#include <string>

namespace arcade {

/// How much work a password hash costs. Interactive is the default; Minimum is for tests only.
enum class PasswordCost { Interactive, Moderate, Minimum };

/// Throws std::runtime_error when libsodium cannot start.
void InitCrypto();
std::string HashPassword(const std::string& password, PasswordCost cost);
/// Constant-time against `hash`; false for a malformed hash.
bool VerifyPassword(const std::string& password, const std::string& hash);
/// A fresh token for the client (64 hex characters).
std::string NewToken();
/// What the database keeps of a token.
std::string TokenHash(const std::string& token);

} // namespace arcade
