// The one global random generator. Whole-number ranges exclude the upper bound, real ranges include it.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace engine {

class Random {
public:
    /// Re-seeds the generator; the same seed gives the same sequence on every machine.
    static void InitState(uint32_t seed);
    /// [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// [min, max], both ends included.
    static float Range(float minInclusive, float maxInclusive);
    /// [0, 1], both ends included.
    static float Value();
};

/// A random GUID in its usual 8-4-4-4-12 text form, with a stable 32-bit hash.
class Guid {
public:
    static Guid NewGuid();
    std::string ToString() const { return std::string(_text.data(), kLength); }
    int32_t GetHashCode() const;

private:
    // Kept as characters, not a string: the games draw a fresh seed from a GUID many times a frame, and a
    // 36-character string would be a heap allocation each time.
    static constexpr size_t kLength = 36;
    std::array<char, kLength + 1> _text{};
};

} // namespace engine
