// The glue between the 2D wrapper and Box2D that several parts of PhysicsWorld2D share: vector conversions, the
// user-data links of bodies and fixtures, and the poses and placements compared to keep bodies and transforms in
// step. Internal to engine/physics.
#pragma once
#include <box2d/box2d.h>

#include <array>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/collider_2d.h"
#include "engine/physics/detail/body_link_2d.h"
#include "engine/scene/scene_object.h"

namespace engine::detail {

inline constexpr float kPoseEpsilon = 1e-5f;

inline Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}
inline BodyLink2D* LinkOf(b2Body* b) {
    return reinterpret_cast<BodyLink2D*>(b->GetUserData().pointer);
}
inline b2Vec2 ToB2(glm::vec2 v) {
    return {v.x, v.y};
}
inline glm::vec2 ToGlm(const b2Vec2& v) {
    return {v.x, v.y};
}

inline float WrapAngle(float a) {
    constexpr float kPi = 3.14159265358979f;
    a = std::fmod(a + kPi, 2.f * kPi);
    if (a < 0.f)
        a += 2.f * kPi;
    return a - kPi;
}

struct Pose2D {
    glm::vec2 position;
    float angle;
};

/// The body pose of an object: world x, y and the z angle of the usual Y·X·Z Euler order, so an object
/// mirrored by a 180° turn about y keeps angle 0 (its shapes are mirrored instead).
inline Pose2D PoseOf(const Transform& t) {
    const glm::vec3 p = t.Position();
    const glm::mat3 r = glm::mat3_cast(t.Rotation());
    return {{p.x, p.y}, std::atan2(r[0][1], r[1][1])};
}

inline bool Moved(const Pose2D& p, const BodyLink2D& link) {
    return glm::any(glm::greaterThan(glm::abs(p.position - link.lastPosition), glm::vec2(kPoseEpsilon))) ||
           std::abs(WrapAngle(p.angle - link.lastAngle)) > kPoseEpsilon;
}

/// Collider-local x, y → body-local x, y: [lin0.x lin0.y lin1.x lin1.y t.x t.y].
inline std::array<float, 6> PlacementOf(const Collider2D& c, const b2Body& body) {
    const glm::mat4 m = c.GetSceneObject().GetTransform().WorldMatrix();
    const float a = -body.GetAngle();
    const float cs = std::cos(a), sn = std::sin(a);
    auto rot = [&](glm::vec2 v) { return glm::vec2(cs * v.x - sn * v.y, sn * v.x + cs * v.y); };
    const glm::vec2 c0 = rot({m[0][0], m[0][1]});
    const glm::vec2 c1 = rot({m[1][0], m[1][1]});
    const glm::vec2 t = rot(glm::vec2(m[3][0], m[3][1]) - ToGlm(body.GetPosition()));
    return {c0.x, c0.y, c1.x, c1.y, t.x, t.y};
}

} // namespace engine::detail
