#include "server/passwords.h"

#include <sodium.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace arcade {
namespace {

// Tickets in the order of arrival; a ticket runs once fewer than `slots` tickets before it are still unfinished,
// so the queue is served strictly in order.
class HashQueue {
public:
    explicit HashQueue(int slots) : _slots(slots) {}

    template <class F> auto Run(F&& hash) {
        {
            std::unique_lock guard(_lock);
            const uint64_t ticket = _issued++;
            _turn.wait(guard, [&] { return ticket < _finished + static_cast<uint64_t>(_slots); });
            ++_running;
        }
        struct Done {
            HashQueue* q;
            ~Done() {
                {
                    std::lock_guard guard(q->_lock);
                    ++q->_finished;
                    --q->_running;
                }
                q->_turn.notify_all();
            }
        } done{this};
        return hash();
    }

    HashQueueStats Stats() {
        std::lock_guard guard(_lock);
        return {_running, static_cast<int>(_issued - _finished) - _running};
    }

    int Slots() const { return _slots; }

private:
    const int _slots;
    std::mutex _lock;
    std::condition_variable _turn;
    uint64_t _issued = 0;
    uint64_t _finished = 0;
    int _running = 0;
};

HashQueue& Queue() {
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
    return out;
}

bool VerifyPassword(const std::string& password, const std::string& hash) {
    if (hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    return Queue().Run([&] { return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()); }) == 0;
}

namespace {
std::string Hex(const unsigned char* bytes, size_t n) {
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
