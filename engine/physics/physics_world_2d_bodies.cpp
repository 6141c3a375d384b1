// PhysicsWorld2D's bodies: a rigidbody's Box2D body, made when it is enabled and destroyed when it goes, with its
// type, damping, gravity and mass. Colliders below it ride on it (see physics_world_2d_fixtures.cpp).
#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/guard.h"
#include "engine/physics/detail/box2d_glue.h"
#include "engine/physics/detail/physics_world_2d_impl.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

using namespace detail;

namespace {
// Heavy enough that a kinematic body shoves dynamic ones aside as if it had infinite mass.
constexpr float kKinematicMass = 1e5f;
} // namespace

void PhysicsWorld2D::CreateBody(Rigidbody2D& rb) {
    ENGINE_ASSERT(!_impl->world.IsLocked(), "create bodies outside the physics step");
    if (engine::Expected(rb._body))
        return;
    SceneObject& obj = rb.GetSceneObject();
    const Pose2D pose = PoseOf(obj.GetTransform());
    rb._link = BodyLink2D{&obj, &rb, BodyKind2D::Static, pose.position, pose.angle};
    b2BodyDef bd;
    bd.type = rb._def.bodyType == RigidbodyType2D::Static ? b2_staticBody : b2_dynamicBody;
    bd.position = ToB2(pose.position);
    bd.angle = pose.angle;
    bd.enabled = rb._def.simulated;
    bd.userData.pointer = reinterpret_cast<uintptr_t>(&rb._link);
    rb._body = _impl->world.CreateBody(&bd);
    ApplyBodySettings(rb);
    if (rb._def.bodyType != RigidbodyType2D::Static) {
        rb._body->SetLinearVelocity(ToB2(rb._def.velocity));
        rb._body->SetAngularVelocity(glm::radians(rb._def.angularVelocity));
    }

    // Colliders already enabled below this body (on their own static body or a farther rigidbody) move onto it.
    std::vector<Collider2D*> below;
    below.swap(_impl->colliderScratch); // a kept buffer: bodies come and go with pooled objects
    below.clear();
    obj.GetComponentsInChildren<Collider2D>(below, false);
    for (Collider2D* c : below) {
        if (c->_wantsFixture)
            AttachCollider(*c);
    }
    below.swap(_impl->colliderScratch);
}

void PhysicsWorld2D::DestroyBody(Rigidbody2D& rb) {
    if (engine::Expected(!rb._body))
        return;
    ENGINE_ASSERT(!_impl->world.IsLocked(), "destroy bodies outside the physics step");
    std::vector<Collider2D*> riders;
    riders.swap(_impl->colliderScratch);
    riders.clear();
    for (Collider2D* c : _impl->colliders) {
        if (c->_attached == &rb)
            riders.push_back(c);
    }
    for (Collider2D* c : riders) {
        if (c->_fixture)
            rb._body->DestroyFixture(c->_fixture); // ends its contacts: buffered, delivered later
        c->_fixture = nullptr;
        c->_attached = nullptr;
    }
    _impl->world.DestroyBody(rb._body);
    rb._body = nullptr;
    // A collider that stays enabled (only the rigidbody went) falls back to a body farther up, or its own.
    for (Collider2D* c : riders) {
        if (c->_wantsFixture && c->IsActiveAndEnabled())
            AttachCollider(*c);
    }
    riders.swap(_impl->colliderScratch);
}

void PhysicsWorld2D::ApplyBodySettings(Rigidbody2D& rb) {
    b2Body* b = rb._body;
    if (engine::Expected(!b))
        return;
    const auto& d = rb._def;
    const BodyKind2D kind = d.bodyType == RigidbodyType2D::Dynamic     ? BodyKind2D::Dynamic
                            : d.bodyType == RigidbodyType2D::Kinematic ? BodyKind2D::Kinematic
                                                                       : BodyKind2D::Static;
    rb._link.kind = kind;
    b->SetType(kind == BodyKind2D::Static ? b2_staticBody : b2_dynamicBody);
    b->SetBullet(d.continuous);
    b->SetFixedRotation(d.fixedRotation);
    b->SetLinearDamping(kind == BodyKind2D::Dynamic ? d.linearDamping : 0.f);
    b->SetAngularDamping(kind == BodyKind2D::Dynamic ? d.angularDamping : 0.f);
    b->SetGravityScale(kind == BodyKind2D::Dynamic ? d.gravityScale : 0.f);
    ApplyMass(rb);
}

void PhysicsWorld2D::ApplyMass(Rigidbody2D& rb) {
    b2Body* b = rb._body;
    if (engine::Expected(!b || b->GetType() != b2_dynamicBody))
        return;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    float mass = 0.f;
    if (rb._link.kind == BodyKind2D::Kinematic) {
        mass = kKinematicMass;
    } else if (rb._def.mass > 0.f) {
        mass = rb._def.mass;
    }
    if (engine::Expected(mass <= 0.f))
        return;
    const float centerSq = b2Dot(md.center, md.center);
    const float iCenter = md.mass > 0.f ? (md.I - md.mass * centerSq) * (mass / md.mass) : 0.f;
    md.I = std::max(iCenter, mass * 0.01f) + mass * centerSq;
    md.mass = mass;
    b->SetMassData(&md);
}

void PhysicsWorld2D::SetBodyEnabled(Rigidbody2D& rb, bool enabled) {
    b2Body* b = rb._body;
    if (engine::Expected(!b || b->IsEnabled() == enabled))
        return;
    ENGINE_ASSERT(!_impl->world.IsLocked(), "switch simulation outside the physics step");
    if (enabled) {
        const Pose2D pose = PoseOf(rb.GetSceneObject().GetTransform());
        b->SetTransform(ToB2(pose.position), pose.angle);
        rb._link.lastPosition = pose.position;
        rb._link.lastAngle = pose.angle;
    }
    b->SetEnabled(enabled); // disabling ends the body's contacts at once; they are delivered after the next step
}

} // namespace engine
