// Rigidbody2D: a Box2D body behind a component. The body is made when the component is enabled and
// removed when it is disabled or destroyed; colliders on the object and its children move with it.
#pragma once
#include <glm/glm.hpp>

#include "engine/physics/detail/body_link_2d.h"
#include "engine/scene/component.h"

class b2Body;

namespace engine {

class PhysicsWorld2D;

/// Dynamic: moved by the simulation, writes its pose to the transform after every step.
/// Kinematic: moved by game code, through its transform (the body follows it before every step) or its
///   velocity; reports contacts with every other body, pushes dynamic bodies and is never pushed.
/// Static: does not move by itself; follows its transform when game code moves it.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
public:
    struct Def {
        RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
        /// False: the body takes no part in the simulation and reports no contacts.
        bool simulated = true;
        float gravityScale = 1.f;
        glm::vec2 velocity{0.f};
        float angularVelocity = 0.f; // degrees per second
        float linearDamping = 0.f;
        float angularDamping = 0.05f;
        bool fixedRotation = false;
        /// Swept collision against fast-moving thin shapes (costlier).
        bool continuous = false;
        /// Above 0 overrides the mass the colliders' densities give.
        float mass = 0.f;
    };

    Rigidbody2D() : Rigidbody2D(Def{}) {}
    explicit Rigidbody2D(const Def& def) : _def(def) {}
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return _def.bodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return _def.bodyType == RigidbodyType2D::Kinematic; }

    bool Simulated() const { return _def.simulated; }
    /// Turning simulation off ends the body's contacts (exits are delivered after the next step); turning it
    /// on places the body at its transform first.
    void SetSimulated(bool simulated);

    glm::vec2 Velocity() const;
    void SetVelocity(glm::vec2 velocity);
    /// Degrees per second.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float GravityScale() const { return _def.gravityScale; }
    void SetGravityScale(float scale);
    float Mass() const;
    void SetMass(float mass);

    /// Pose of the body in the physics world (z angle in degrees).
    glm::vec2 Position() const;
    float Rotation() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    friend class Collider2D;

    Def _def;
    PhysicsWorld2D* _service = nullptr; // outlives every component of its world
    b2Body* _body = nullptr;
    detail::BodyLink2D _link;
};

} // namespace engine
