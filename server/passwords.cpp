/*
 * Hashes and checks passwords with libsodium, and makes bearer tokens and their digests. Both
 * password functions pass their work through one process-wide queue and wait for the result, so
 * sign-ups and sign-ins share the same slots. Token functions are cheap and bypass it.
 */
#include "server/passwords.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "server/hash_queue.h"

namespace arcade {
namespace {

HashQueue& Queue() {
    // Built on first use. hardware_concurrency may return 0 when the count is unknown; the clamp
    // turns that into one slot, and 32 cores into eight.
    static HashQueue queue(std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8));
    return queue;
}

} // namespace

HashQueueStats PasswordHashStats() {
    return Queue().Stats();
}

int PasswordHashSlots() {
    return Queue().Slots();
}

void InitCrypto() {
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

std::string HashPassword(const std::string& password, PasswordCost cost) {
    unsigned long long ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    size_t mem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (cost == PasswordCost::Moderate) {
        ops = crypto_pwhash_OPSLIMIT_MODERATE;
        mem = crypto_pwhash_MEMLIMIT_MODERATE;
    } else if (cost == PasswordCost::Minimum) {
        ops = crypto_pwhash_OPSLIMIT_MIN;
        mem = crypto_pwhash_MEMLIMIT_MIN;
    }
    char out[crypto_pwhash_STRBYTES];
    const int rc = Queue().Run([&] {
        return crypto_pwhash_str_alg(out, password.data(), password.size(), ops, mem, crypto_pwhash_ALG_ARGON2ID13);
    });
    if (rc != 0)
        throw std::runtime_error("out of memory while hashing a password");
    // The text carries the salt and cost settings, so VerifyPassword needs no cost and old hashes
    // still verify after the cost changes.
    return out;
}

bool VerifyPassword(const std::string& password, const std::string& hash) {
    // A valid hash with its terminating zero fits in STRBYTES, so anything longer is refused
    // without taking a slot.
    if (hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    return Queue().Run([&] { return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()); }) == 0;
}

namespace {
std::string Hex(const unsigned char* bytes, size_t n) {
    // sodium_bin2hex also writes a terminating zero, hence the extra byte that is dropped again
    // afterwards.
    std::string out(n * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, n);
    out.pop_back();
    return out;
}
} // namespace

std::string NewToken() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return Hex(bytes, sizeof bytes);
}

std::string TokenHash(const std::string& token) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(token.data()), token.size());
    return Hex(digest, sizeof digest);
}

} // namespace arcade
