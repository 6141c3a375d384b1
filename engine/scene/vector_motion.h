// Motion helpers on plain vectors and rotations: position slerp (direction and length interpolated apart) and
// turning a rotation or a direction towards a target by at most a given angle per call.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// Spherical interpolation of two position vectors: the direction turns along the great circle and the length
/// goes linearly, t clamped to 0..1. A zero or opposite pair falls back to a straight line.
glm::vec3 SlerpPosition(glm::vec3 from, glm::vec3 to, float t);

/// `from` turned towards `to` by at most maxRadians (reaching it exactly when closer).
glm::quat RotateTowards(glm::quat from, glm::quat to, float maxRadians);

/// The rotation that looks along `forward` (+Z) with +Y as near `up` as possible; identity for a zero forward.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0.f, 1.f, 0.f});

/// A direction `current` turned towards `target` by at most maxRadians; the length goes to the target's by at
/// most maxLengthDelta.
glm::vec3 RotateTowards(glm::vec3 current, glm::vec3 target, float maxRadians, float maxLengthDelta);

} // namespace engine
