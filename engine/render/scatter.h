// Scatter: a small deterministic stream for placing scenery (crowds, fields, trees). Scenery draws from its own
// seed, never from a game's random generator, so the same picture comes out whatever the game has drawn before.
#pragma once
#include <cstdint>

namespace engine {

struct Scatter {
    uint32_t state;

    /// In [0, 1): the top 24 bits of a linear congruential step, so every value is exact in a float.
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    /// Between lo and hi.
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

} // namespace engine
