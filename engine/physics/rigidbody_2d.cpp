// Rigidbody2D: settings are kept in the component and pushed to the Box2D body whenever it exists.
#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include "engine/core/guard.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/scene/scene_object.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
    if (_service)
        _service->DestroyBody(*this); // only if it was freed without being disabled first
}

void Rigidbody2D::OnEnable() {
    _service = &GetWorld().GetService<PhysicsWorld2D>();
    _service->CreateBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (engine::Expected(!_service))
        return;
    if (_body) { // keep the motion for the next enable
        // Read before DestroyBody, because both getters take a dynamic body's values from the live
        // body.
        _def.velocity = Velocity();
        _def.angularVelocity = AngularVelocity();
    }
    _service->DestroyBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (engine::Expected(_def.bodyType == type))
        return;
    // Both getters choose their source by _def.bodyType, so they run before the new type is
    // stored. A dynamic body falling at (0, -3) and made kinematic goes on at (0, -3); coming from
    // Static both give 0, even if a velocity was set meanwhile.
    _def.velocity = Velocity(); // a body keeps moving as it was when its type changes
    _def.angularVelocity = AngularVelocity();
    _def.bodyType = type;
    if (engine::Expected(!_service || !_body))
        return;
    _service->ApplyBodySettings(*this);
    // The captured motion is pushed once the new type is applied; Box2D ignores a velocity given
    // to a static body.
    if (type != RigidbodyType2D::Static) {
        _body->SetLinearVelocity(b2Vec2(_def.velocity.x, _def.velocity.y));
        _body->SetAngularVelocity(glm::radians(_def.angularVelocity));
    }
}

void Rigidbody2D::SetSimulated(bool simulated) {
    _def.simulated = simulated;
    if (_service && _body)
        _service->SetBodyEnabled(*this, simulated);
}

// Only a dynamic body is asked, since the simulation changes its velocity. A kinematic one, or one
// without a body, gives the value kept in _def, and a static one reads zero whatever _def holds.
glm::vec2 Rigidbody2D::Velocity() const {
    if (_body && _def.bodyType == RigidbodyType2D::Dynamic) {
        const b2Vec2 v = _body->GetLinearVelocity();
        return {v.x, v.y};
    }
    return _def.bodyType == RigidbodyType2D::Static ? glm::vec2(0.f) : _def.velocity;
}

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
    _def.velocity = velocity;
    if (_body && _def.bodyType != RigidbodyType2D::Static)
        _body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

// Box2D works in radians per second: about 1.5708 there reads as 90 here.
float Rigidbody2D::AngularVelocity() const {
    if (_body && _def.bodyType == RigidbodyType2D::Dynamic)
        return glm::degrees(_body->GetAngularVelocity());
    return _def.bodyType == RigidbodyType2D::Static ? 0.f : _def.angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _def.angularVelocity = degreesPerSecond;
    if (_body && _def.bodyType != RigidbodyType2D::Static)
        _body->SetAngularVelocity(glm::radians(degreesPerSecond));
}

void Rigidbody2D::SetGravityScale(float scale) {
    _def.gravityScale = scale;
    if (_service && _body)
        _service->ApplyBodySettings(*this);
}

// Without a body this is the override in _def, 0 by default, not the mass the colliders' densities
// would give.
float Rigidbody2D::Mass() const {
    return _body ? _body->GetMass() : _def.mass;
}

void Rigidbody2D::SetMass(float mass) {
    _def.mass = mass;
    if (_service && _body)
        _service->ApplyMass(*this);
}

// With a body this is the Box2D pose, which can differ from the transform after game code has
// moved the transform between steps.
glm::vec2 Rigidbody2D::Position() const {
    if (!_body) {
        const glm::vec3 p = GetSceneObject().GetTransform().Position();
        return {p.x, p.y};
    }
    const b2Vec2 p = _body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::Rotation() const {
    if (_body)
        return glm::degrees(_body->GetAngle());
    return GetSceneObject().GetTransform().EulerAngles().z;
}

} // namespace engine
