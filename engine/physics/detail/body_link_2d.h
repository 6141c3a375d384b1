// Bookkeeping that ties a Box2D body to the scene object it mirrors. Internal to engine/physics.
#pragma once
#include <glm/glm.hpp>

namespace engine {
class SceneObject;
class Rigidbody2D;
} // namespace engine

namespace engine::detail {

/// How the wrapper drives a body. Kinematic bodies are Box2D dynamic bodies underneath, so that they
/// report contacts with static and other kinematic bodies (Box2D reports a pair only if one side is dynamic).
enum class BodyKind2D { Dynamic, Kinematic, Static };

struct BodyLink2D {
    SceneObject* object = nullptr;    // whose transform the body follows or writes
    Rigidbody2D* rigidbody = nullptr; // null for a collider's own static body
    BodyKind2D kind = BodyKind2D::Static;
    glm::vec2 lastPosition{0.f}; // the pose last read from or written to the transform
    float lastAngle = 0.f;       // radians about z
};

} // namespace engine::detail
