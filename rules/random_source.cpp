#include "rules/random_source.h"

#include <stdexcept>
#include <string>

namespace rules {

int Inclusive(RandomSource& random, int lo, int hi) {
    if (hi <= lo)
        return lo;
    const int64_t span = static_cast<int64_t>(hi) - lo + 1;
    if (span > int64_t{UINT32_MAX})
        throw std::invalid_argument("rules::Inclusive: the range " + std::to_string(lo) + ".." + std::to_string(hi) +
                                    " is wider than 32 bits");
    return static_cast<int>(lo + static_cast<int64_t>(random.Below(static_cast<uint32_t>(span))));
}

float Real(RandomSource& random, float lo, float hi) {
    // 2^24 + 1 steps, so both ends can come out.
    constexpr uint32_t kSteps = 1u << 24;
    return lo + (hi - lo) * static_cast<float>(random.Below(kSteps + 1)) / static_cast<float>(kSteps);
}

uint32_t SeededRandom::Below(uint32_t bound) {
    if (bound == 0)
        return 0;
    // Rejection keeps every value equally likely: draws past the last whole multiple of `bound` are thrown away.
    const uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    uint32_t draw = _engine();
    while (draw >= limit)
        draw = _engine();
    return draw % bound;
}

} // namespace rules
