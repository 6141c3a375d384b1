// RandomSource: where the rule book's draws come from. The game server passes a cryptographically secure one, so
// no player can foresee a turn; the device's offline world and training pass a seeded one, so a run's seed fixes
// everything the device invents.
#pragma once
#include <cstdint>
#include <random>

namespace rules {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    /// A whole number in [0, bound), each value equally likely; 0 when `bound` is 0.
    virtual uint32_t Below(uint32_t bound) = 0;
};

/// A whole number in [lo, hi], both ends included; `lo` when `hi` < `lo`. The span must fit 32 bits.
int Inclusive(RandomSource& random, int lo, int hi);
/// A real number in [lo, hi], both ends possible.
float Real(RandomSource& random, float lo, float hi);

/// A repeatable source: the same seed gives the same draws on every machine and standard library.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed) : _engine(seed) {}
    uint32_t Below(uint32_t bound) override;

private:
    std::mt19937 _engine; // its output is fixed by the standard; the distributions are not, so none is used
};

} // namespace rules
