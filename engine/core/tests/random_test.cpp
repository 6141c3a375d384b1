/*
 * Checks range bounds, repeatability from a seed, and the GUID's text form and hash.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>
#include <set>

using namespace engine;

TEST(Random, WholeRangeExcludesUpperRealRangeIncludesIt) {
    // A fixed seed makes the 2000 draws the same on each run, so the check that 0, 1 and 2 all
    // appear cannot fail by chance.
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = Random::Range(0.5f, 2.0f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
}

TEST(Random, SameSeedSameSequence) {
    Random::InitState(42);
    int a[5];
    for (int& v : a)
        v = Random::Range(0, 1000000);
    Random::InitState(42);
    for (int v : a)
        EXPECT_EQ(v, Random::Range(0, 1000000));
}

TEST(Guid, FormAndHashAreStable) {
    Guid g = Guid::NewGuid();
    EXPECT_EQ(g.ToString().size(), 36u);
    // Index 14 is the first digit of the third group, the GUID version.
    EXPECT_EQ(g.ToString()[14], '4');
    EXPECT_EQ(g.GetHashCode(), g.GetHashCode());
    EXPECT_NE(Guid::NewGuid().ToString(), g.ToString());
}
