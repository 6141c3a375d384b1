/*
 * Checks the seeded source for repeatability and the range helpers for their limits, including
 * ranges that are empty, hold a single value or are too wide.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "rules/random_source.h"

namespace {

std::vector<uint32_t> Draws(rules::RandomSource& random, int count) {
    std::vector<uint32_t> out;
    for (int i = 0; i < count; ++i)
        out.push_back(random.Below(1000));
    return out;
}

TEST(SeededRandom, OneSeedRepeatsAndAnotherDoesNot) {
    rules::SeededRandom a(42), b(42), c(43);
    const auto first = Draws(a, 64);
    EXPECT_EQ(first, Draws(b, 64));
    EXPECT_NE(first, Draws(c, 64));
}

TEST(SeededRandom, RangesKeepTheirEndsAndReachThem) {
    rules::SeededRandom random(7);
    std::set<int> seen;
    // Both start beyond the opposite end of 0.5..2, so the first draw replaces them.
    float lowest = 10.f, highest = -10.f;
    for (int i = 0; i < 2000; ++i) {
        const int v = rules::Inclusive(random, -2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        seen.insert(v);
        const float f = rules::Real(random, 0.5f, 2.f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 2.f);
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
    }
    EXPECT_EQ(seen.size(), 5u) << "both ends of a whole range come out";
    // The exact ends of a real range are too rare to demand, so 2000 draws must come within 0.01
    // of each instead.
    EXPECT_LT(lowest, 0.51f);
    EXPECT_GT(highest, 1.99f);
    EXPECT_EQ(rules::Inclusive(random, 5, 5), 5);
    EXPECT_EQ(rules::Inclusive(random, 5, 3), 5) << "an empty range gives its low end";
    EXPECT_EQ(random.Below(0), 0u);
    // This span is 2^32 values, one more than a 32-bit bound can hold.
    EXPECT_THROW(rules::Inclusive(random, INT32_MIN, INT32_MAX), std::invalid_argument);
}

} // namespace
