// Easing curves: each maps a clamped linear progress 0..1 onto the shape of a movement. One library-wide default
// (OutQuad) is taken by every tween that does not pick its own.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
    OutElastic,
};

/// The eased value of progress t (clamped to 0..1). 0 maps to 0 and 1 to 1; back and elastic curves overshoot
/// in between.
float Evaluate(Ease ease, float t);

/// The ease a new tween takes when none is given; OutQuad until changed. Read when a tween is made.
Ease DefaultEase();
void SetDefaultEase(Ease ease);

} // namespace engine
