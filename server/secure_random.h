// SecureRandom: the game server's draws, from libsodium's cryptographically secure generator, so that no player
// can foresee a turn or a prize from earlier ones, and servers that share a database never repeat each other.
#pragma once
#include "rules/random_source.h"

namespace arcade {

/// Thread-safe: every call reads the system's generator.
class SecureRandom final : public rules::RandomSource {
public:
    /// Throws std::runtime_error when libsodium cannot start.
    SecureRandom();
    uint32_t Below(uint32_t bound) override;
};

} // namespace arcade
