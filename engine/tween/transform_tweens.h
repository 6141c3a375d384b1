// Ready-made tweens of a transform, each bound to the transform's scene object: moves, scale, rotations.
#pragma once
#include <glm/glm.hpp>

#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace engine {

enum class RotateMode {
    /// To an absolute orientation, the short way round.
    Fast,
    /// Adds the Euler angles (degrees) to the start angles, so turns beyond 360° and incremental loops work.
    Relative,
};

/// World position to `to` (or by `to` with SetRelative).
Tween DOMove(Transform& transform, glm::vec3 to, float duration);
Tween DOLocalMove(Transform& transform, glm::vec3 to, float duration);
/// Local scale.
Tween DOScale(Transform& transform, glm::vec3 to, float duration);
Tween DOScale(Transform& transform, float uniform, float duration);
/// Local rotation by Euler degrees (applied Z, X, Y like Transform::SetLocalEulerAngles).
Tween DOLocalRotate(Transform& transform, glm::vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
/// World rotation by Euler degrees.
Tween DORotate(Transform& transform, glm::vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);

} // namespace engine
