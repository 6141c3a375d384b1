// Password hashes (Argon2id through libsodium's crypto_pwhash_str) and bearer tokens: 32 random bytes handed to
// the client in hex, kept only as their SHA-256. A hash at the shipped cost takes 64 MiB, so hashes wait their
// turn in one queue (first come, first served) and at most one a core runs at a time: a burst of sign-ins waits
// instead of exhausting memory.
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

/// The hash queue now: hashes being computed and hashes waiting for a turn.
struct HashQueueStats {
    int running;
    int queued;
};
HashQueueStats PasswordHashStats();
/// How many hashes run at once (one a core, at most eight, so the queue alone stays under 512 MiB).
int PasswordHashSlots();
/// A fresh token for the client (64 hex characters).
std::string NewToken();
/// What the database keeps of a token.
std::string TokenHash(const std::string& token);

} // namespace arcade
