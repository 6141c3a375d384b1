// Easing values at known points, and the library-wide default.
#include <gtest/gtest.h>

#include "engine/scene/testing/test_world.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};
} // namespace

TEST(Ease, ValuesAtKnownPoints) {
    // The InOut curves are sampled in both halves, as each half has its own formula. OutElastic at
    // 0.1 is 2^-1 * sin(pi / 6) + 1 = 1.25; OutBounce at 0.2 is still in its first arc, 7.5625 *
    // 0.04 = 0.3025.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InSine, 0.5f, 0.2928932f},  {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},  {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::OutElastic, 0.1f, 1.25f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
    // Relies on the enumerators being consecutive, with Linear first and OutElastic last; an ease
    // added after OutElastic is not covered until this bound moves.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::OutElastic); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_FLOAT_EQ(Evaluate(ease, 0.f), 0.f) << e;
        EXPECT_FLOAT_EQ(Evaluate(ease, 1.f), 1.f) << e;
        EXPECT_FLOAT_EQ(Evaluate(ease, -3.f), 0.f) << e;
        EXPECT_FLOAT_EQ(Evaluate(ease, 7.f), 1.f) << e;
    }
}

TEST(Ease, NewTweensTakeTheDefaultWhichIsOutQuad) {
    test::TestWorld world;
    auto& owner = world.CreateObject("owner");
    EXPECT_EQ(DefaultEase(), Ease::OutQuad);
    float a = 0.f, b = 0.f;
    TweenFloat(owner, 0.f, 1.f, 1.f, [&](float v) { a = v; });
    SetDefaultEase(Ease::Linear);
    TweenFloat(owner, 0.f, 1.f, 1.f, [&](float v) { b = v; });
    // The default is global to the process, so it is put back for other tests. Doing so before
    // time advances also shows that each tween kept the ease it was made with: halfway, OutQuad
    // gives 0.75 and Linear 0.5.
    SetDefaultEase(Ease::OutQuad);
    world.Advance(0.5f);
    EXPECT_NEAR(a, 0.75f, 1e-4f);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
}
