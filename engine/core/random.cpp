/*
 * Draws all random numbers and GUIDs from one shared Mersenne Twister. Making a GUID therefore
 * advances the sequence that Range and Value continue from, and InitState restarts it for all of
 * them.
 */
#include "engine/core/random.h"

#include <cstdio>
#include <random>

namespace engine {
namespace {
std::mt19937& Engine() {
    static std::mt19937 engine(5489u);
    return engine;
}
// Our own mapping instead of std::uniform_*_distribution, whose output differs between standard libraries.
uint32_t Next() {
    return Engine()();
}
} // namespace

void Random::InitState(uint32_t seed) {
    Engine().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        // An empty range takes no draw, so the sequence does not move.
        return minInclusive;
    }
    // The difference needs 64 bits: the full int range spans 4294967295.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    const uint64_t r = (static_cast<uint64_t>(Next()) << 32 | Next()) % span;
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r));
}

float Random::Value() {
    // 24 bits over [0, 2^24] inclusive so that 1.0 is reachable.
    const uint32_t r = Next() % (1u << 24 | 1u);
    // r runs from 0 to 16777216, each exact as a float, so the top value divides to exactly 1.
    return static_cast<float>(r) / static_cast<float>(1u << 24);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Guid Guid::NewGuid() {
    Guid g;
    const uint32_t a = Next(), b = Next(), c = Next(), d = Next();
    // The masks set the version digit to 4 and the variant digit to 8, 9, a or b.
    std::snprintf(g._text.data(), g._text.size(), "%08x-%04x-%04x-%04x-%04x%08x", a, b >> 16, (b & 0x0fffu) | 0x4000u,
                  ((c >> 16) & 0x3fffu) | 0x8000u, c & 0xffffu, d);
    return g;
}

int32_t Guid::GetHashCode() const {
    uint32_t h = 2166136261u; // FNV-1a
    for (size_t i = 0; i < kLength; ++i) {
        h = (h ^ static_cast<unsigned char>(_text[i])) * 16777619u;
    }
    return static_cast<int32_t>(h);
}

} // namespace engine
