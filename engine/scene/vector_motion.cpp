/*
 * Vectors are split into a unit direction and a length, the two are advanced separately, and the
 * product is returned. Both vector functions turn the direction through TurnUnit and fall back to
 * a straight line where a direction is undefined. The quaternion functions measure or build
 * rotations directly and return them normalized.
 */
#include "engine/scene/vector_motion.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {
namespace {
constexpr float kTiny = 1e-6f;

// Turns unit vector a towards unit vector b by angle (radians), a fraction of the angle between them.
glm::vec3 TurnUnit(glm::vec3 a, glm::vec3 b, float angle) {
    const float dot = std::clamp(glm::dot(a, b), -1.f, 1.f);
    glm::vec3 axis = glm::cross(a, b);
    // The cross product vanishes for equal and for opposite directions alike; the sign of the dot
    // product tells them apart. For the opposite case the helper axis is one that a is not close
    // to, so the second cross product cannot vanish too.
    if (glm::length(axis) < kTiny) {
        if (dot > 0.f)
            return a;
        // Opposite: any axis across a.
        axis = glm::cross(a, std::abs(a.x) < 0.9f ? glm::vec3(1.f, 0.f, 0.f) : glm::vec3(0.f, 1.f, 0.f));
    }
    return glm::normalize(glm::angleAxis(angle, glm::normalize(axis)) * a);
}
} // namespace

glm::vec3 SlerpPosition(glm::vec3 from, glm::vec3 to, float t) {
    t = std::clamp(t, 0.f, 1.f);
    const float la = glm::length(from), lb = glm::length(to);
    if (la < kTiny || lb < kTiny)
        return from + (to - from) * t;
    const glm::vec3 a = from / la, b = to / lb;
    const float dot = std::clamp(glm::dot(a, b), -1.f, 1.f);
    // Close to opposite, a tiny change of input would swing the plane of the turn, so the path
    // goes straight.
    if (dot < -0.9999f)
        return from + (to - from) * t;
    const float angle = std::acos(dot);
    return TurnUnit(a, b, angle * t) * (la + (lb - la) * t);
}

glm::quat RotateTowards(glm::quat from, glm::quat to, float maxRadians) {
    // q and -q are the same rotation, so the absolute value measures the shorter way round; the
    // cap keeps acos in its domain.
    const float dot = std::min(std::abs(glm::dot(from, to)), 1.f);
    // The dot product of unit quaternions is the cosine of half the angle between them.
    const float angle = 2.f * std::acos(dot);
    if (angle < kTiny || maxRadians >= angle)
        return glm::normalize(to);
    // The limit becomes a fraction of the whole angle, 30 of 90 degrees being a third; a negative
    // limit counts as 0 and does not turn away.
    return glm::normalize(glm::slerp(from, to, std::max(0.f, maxRadians) / angle));
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    const float len = glm::length(forward);
    if (len < kTiny)
        return glm::quat(1.f, 0.f, 0.f, 0.f);
    const glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    // Forward along up gives no right axis, so another reference axis is used, chosen not to be
    // parallel to forward.
    if (glm::length(r) < kTiny)
        r = glm::cross(std::abs(f.y) < 0.9f ? glm::vec3(0.f, 1.f, 0.f) : glm::vec3(1.f, 0.f, 0.f), f);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    // The columns are the images of +X, +Y and +Z, so +Z lands on forward.
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::vec3 RotateTowards(glm::vec3 current, glm::vec3 target, float maxRadians, float maxLengthDelta) {
    const float lc = glm::length(current), lt = glm::length(target);
    // With no direction at one end, the vector moves straight to the target by at most
    // maxLengthDelta; the kTiny floor avoids dividing by zero when the two coincide.
    if (lc < kTiny || lt < kTiny)
        return current +
               (target - current) * std::min(1.f, maxLengthDelta / std::max(glm::length(target - current), kTiny));
    const glm::vec3 a = current / lc, b = target / lt;
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.f, 1.f));
    // Within the limit the target direction itself is taken, so repeated calls arrive exactly
    // instead of creeping up on it.
    const glm::vec3 dir = angle <= maxRadians ? b : TurnUnit(a, b, std::max(0.f, maxRadians));
    const float len = lc + std::clamp(lt - lc, -maxLengthDelta, maxLengthDelta);
    return dir * len;
}

} // namespace engine
