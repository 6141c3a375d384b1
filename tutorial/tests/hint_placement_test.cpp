// Placing a hint beside its target: the roomiest side that fits, never over the target, always on screen, with
// the pointer running from the hint's edge to just short of the target.
#include "tutorial/hint_placement.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using Tutorial::HintSide;

namespace {
// With these, the room inside the margins is 16..1264 by 16..704 on the wide screen and 16..704 by
// 16..1264 on the tall one.
constexpr float kGap = 30.f, kMargin = 16.f;
const engine::ScreenRect kWide{0, 0, 1280, 720}, kTall{0, 0, 720, 1280};
} // namespace

// Y grows upwards, so Below means smaller y. In the first row the space below is 520 - 16 - 30 -
// 260 = 214 and the other sides come out negative. In the last row both fit, 74 below and 454
// above, so Above wins.
TEST(HintPlacement, TheRoomiestSideThatFitsWinsAndTheHintStaysOffTheTargetAndOnScreen) {
    struct Case {
        const char* what;
        engine::ScreenRect screen, target;
        glm::vec2 size;
        HintSide side;
    } cases[] = {
        {"a row near the top", kWide, {160, 520, 1120, 600}, {600, 260}, HintSide::Below},
        {"a row near the bottom", kWide, {160, 80, 1120, 160}, {600, 260}, HintSide::Above},
        {"a tall card at the left", kWide, {45, 130, 320, 505}, {600, 260}, HintSide::Right},
        {"a tall card at the right", kWide, {960, 130, 1235, 505}, {600, 260}, HintSide::Left},
        {"a card in the corner of a phone", kTall, {40, 570, 345, 985}, {688, 280}, HintSide::Below},
        {"a row at the foot of a phone", kTall, {24, 40, 696, 300}, {688, 280}, HintSide::Above},
        {"a row with room on both sides, more above", kTall, {24, 400, 696, 500}, {688, 280}, HintSide::Above},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Tutorial::HintPlace p = Tutorial::PlaceHint(c.target, c.size, c.screen, kGap, kMargin);
        EXPECT_TRUE(p.fits);
        EXPECT_EQ(p.side, c.side);
        // Compared as floats because the far edge is corner plus size, and subtracting again may
        // round.
        EXPECT_FLOAT_EQ(p.hint.x1 - p.hint.x0, c.size.x);
        EXPECT_FLOAT_EQ(p.hint.y1 - p.hint.y0, c.size.y);
        EXPECT_FALSE(Tutorial::Overlaps(p.hint, c.target));
        // The same inset rectangle PlaceHint clamps to, so this checks the margin and not just the
        // screen edge.
        const engine::ScreenRect room{c.screen.x0 + kMargin, c.screen.y0 + kMargin, c.screen.x1 - kMargin,
                                      c.screen.y1 - kMargin};
        EXPECT_TRUE(Tutorial::Inside(p.hint, room));
        // The pointer starts on the hint's edge and ends outside the target, facing it, within the gap.
        EXPECT_FALSE(c.target.Contains(p.tip));
        const glm::vec2 run = p.tip - p.base;
        // The tip stops min(4, 30 / 4) = 4 pixels short of the target, so the pointer is about 26
        // long, between 15 and 30.
        EXPECT_GT(glm::length(run), 0.5f * kGap);
        EXPECT_LE(glm::length(run), kGap);
        // Picks the coordinate along the facing edge: x for a hint below or above, y for one
        // beside the target.
        const bool alongY = c.side == HintSide::Below || c.side == HintSide::Above;
        EXPECT_GE(alongY ? p.tip.x : p.tip.y, alongY ? c.target.x0 : c.target.y0);
        EXPECT_LE(alongY ? p.tip.x : p.tip.y, alongY ? c.target.x1 : c.target.y1);
    }
}

// Below and above tie at -296, so Below is kept as the roomiest; its y of -280 is then clamped up
// to 16. The hint covers the target here, so only its place on the screen is checked.
TEST(HintPlacement, WithNoRoomAnywhereTheHintStillStaysOnScreen) {
    const engine::ScreenRect whole{10, 10, 1270, 710};
    const Tutorial::HintPlace p = Tutorial::PlaceHint(whole, {600, 260}, kWide, kGap, kMargin);
    EXPECT_FALSE(p.fits);
    EXPECT_TRUE(Tutorial::Inside(p.hint, kWide));
}
