// The trace a pinned game is hashed from: real numbers on a 1/100 grid, so bits a fused multiply-add changes leave
// the text alone, and the hash is FNV-1a, so a pin means the same everywhere.
#include "minigame_framework/testing/game_trace.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using Base::MiniGames::test::GameTrace;

TEST(GameTrace, RealNumbersLandOnAHundredthGrid) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case c : {Case{0.0, "0.00"}, Case{-0.004, "0.00"}, Case{-0.5, "-0.50"}, Case{12.345678, "12.35"},
                         Case{-3.999, "-4.00"}, Case{1234.5, "1234.50"}})
        EXPECT_EQ(GameTrace::OnGrid(c.value), c.text) << c.value;

    GameTrace a, b;
    a.Line("at") << 0.1f * 3.f << glm::vec2(1.f, -2.f);
    b.Line("at") << std::nextafter(0.1f * 3.f, 1.f) << glm::vec2(std::nextafter(1.f, 0.f), -2.f);
    EXPECT_EQ(a.Text(), "at 0.30 1.00,-2.00");
    EXPECT_EQ(a.Text(), b.Text());
}

TEST(GameTrace, HashesItsTextWithFnv1a) {
    GameTrace empty, one;
    EXPECT_EQ(empty.Hash(), 0xcbf29ce484222325ull);
    one.Line("a");
    EXPECT_EQ(one.Hash(), 0xaf63dc4c8601ec8cull);
    one.Line("turn") << 0;
    one.Line("end game");
    EXPECT_EQ(one.Text(), "a\nturn 0\nend game");
    EXPECT_EQ(one.Count("turn 0"), 1);
    EXPECT_FALSE(Base::MiniGames::test::MatchesPin(one, empty.Hash()));
}

} // namespace
