// Scenery scattered from a seed must come out the same on every run and every build, and stay in its range.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/scatter.h"

using engine::Scatter;

TEST(Scatter, IsPinnedForASeed) {
    // The drawn scenery (crowds, fields, woods) is made of this stream: a change here redraws it.
    Scatter a{7u}, b{7u};
    const float pinned[] = {a.Next(), a.Next(), a.Next()};
    for (float v : pinned)
        EXPECT_EQ(b.Next(), v);
    EXPECT_FLOAT_EQ(pinned[0], 0.2387808f);
    EXPECT_FLOAT_EQ(pinned[1], 0.91349322f);
    EXPECT_FLOAT_EQ(pinned[2], 0.61249161f);
    Scatter other{8u};
    EXPECT_NE(other.Next(), pinned[0]);
}

TEST(Scatter, StaysInsideItsRange) {
    Scatter s{20240611u};
    std::set<int> tenths;
    for (int i = 0; i < 10000; ++i) {
        const float v = s.Next();
        ASSERT_GE(v, 0.f);
        ASSERT_LT(v, 1.f);
        tenths.insert(static_cast<int>(v * 10.f));
        const float r = s.Range(-2.f, 3.f);
        ASSERT_GE(r, -2.f);
        ASSERT_LE(r, 3.f);
    }
    EXPECT_EQ(tenths.size(), 10u); // and spreads over all of it
}
