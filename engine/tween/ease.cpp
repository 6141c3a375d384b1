// Easing formulas (the usual Penner shapes), written so that 0 and 1 map exactly onto themselves.
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
Ease g_default = Ease::OutQuad;

// Four arcs of one parabola, each shifted to its own centre and raised by its own offset. For t =
// 0.5 the second arc applies: t becomes about -0.0455, and 7.5625 * t * t + 0.75 gives 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t >= 1.f)
        return 1.f;
    if (t < 1.f / d)
        return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
} // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // The Out curves are the In curves mirrored, 1 - In(u); the InOut ones join both halves at
    // 0.5.
    const float u = 1.f - t;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.f - u * u;
    case Ease::InOutQuad:
        return t < 0.5f ? 2.f * t * t : 1.f - 2.f * u * u;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.f - u * u * u;
    case Ease::InOutCubic:
        return t < 0.5f ? 4.f * t * t * t : 1.f - 4.f * u * u * u;
    case Ease::InSine:
        // The end value is returned directly, not left to the rounding of kPi and the cosine.
        return t >= 1.f ? 1.f : 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.f);
    case Ease::InOutSine:
        return t >= 1.f ? 1.f : (1.f - std::cos(kPi * t)) / 2.f;
    case Ease::InBack:
        return (kBack + 1.f) * t * t * t - kBack * t * t;
    case Ease::OutBack:
        return 1.f - ((kBack + 1.f) * u * u * u - kBack * u * u);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::OutElastic:
        // Needed at t = 1, where the formula would give 1 + 0.5 / 1024, about 1.0005.
        if (t <= 0.f || t >= 1.f)
            return t;
        return std::pow(2.f, -10.f * t) * std::sin((10.f * t - 0.75f) * (2.f * kPi / 3.f)) + 1.f;
    }
    // Reached only by a value outside the enumerators, which then acts as Linear.
    return t;
}

Ease DefaultEase() {
    return g_default;
}
void SetDefaultEase(Ease ease) {
    g_default = ease;
}

} // namespace engine
