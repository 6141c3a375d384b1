// PhysicsWorld2D's fixtures: an enabled collider's shape on the nearest enabled rigidbody at or above its object,
// or on a static body of its own, placed and scaled by the collider's transform relative to that body.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/guard.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/detail/box2d_glue.h"
#include "engine/physics/detail/physics_world_2d_impl.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

using namespace detail;

namespace {
// A full side length in body units; MakeFixture compares half of it with a box's half extents.
constexpr float kMinSide = 0.01f; // Box2D welds polygon points closer than half its linear slop
} // namespace

// The flag makes a second call harmless, so the list holds no duplicates. CreateBody and
// DestroyBody read it too when they decide which colliders to attach again.
void PhysicsWorld2D::EnableCollider(Collider2D& c) {
    if (engine::Expected(c._wantsFixture))
        return;
    c._wantsFixture = true;
    c._service = this;
    // Given once and kept through disabling, so contact pair keys and the order within a pair stay
    // stable.
    if (c._serial == 0)
        c._serial = ++_impl->nextSerial;
    _impl->colliders.push_back(&c);
    AttachCollider(c);
}

void PhysicsWorld2D::DisableCollider(Collider2D& c) {
    if (engine::Expected(!c._wantsFixture))
        return;
    c._wantsFixture = false;
    DetachCollider(c);
    std::erase(_impl->colliders, &c);
}

// Also moves a collider when a rigidbody above it gains or loses its body, hence the detach first.
void PhysicsWorld2D::AttachCollider(Collider2D& c) {
    ENGINE_ASSERT(!_impl->world.IsLocked(), "attach colliders outside the physics step");
    DetachCollider(c);
    Rigidbody2D* rb = nullptr;
    for (SceneObject* o = &c.GetSceneObject(); o && !rb; o = o->Parent()) {
        for (Rigidbody2D* candidate : o->GetComponents<Rigidbody2D>()) {
            // A rigidbody without a body is passed over, so the search goes on to its siblings and
            // then the parents.
            if (candidate->_body) {
                rb = candidate;
                break;
            }
        }
    }
    if (rb) {
        c._attached = rb;
    } else {
        SceneObject& obj = c.GetSceneObject();
        const Pose2D pose = PoseOf(obj.GetTransform());
        // The body keeps this link's address and PreSolve reads its kind, so the link lives in the
        // collider rather than on the stack.
        c._ownLink = BodyLink2D{&obj, nullptr, BodyKind2D::Static, pose.position, pose.angle};
        b2BodyDef bd;
        bd.type = b2_staticBody;
        bd.position = ToB2(pose.position);
        bd.angle = pose.angle;
        bd.userData.pointer = reinterpret_cast<uintptr_t>(&c._ownLink);
        c._ownBody = _impl->world.CreateBody(&bd);
    }
    BuildFixture(c);
}

// The fixture goes before its own body, since destroying the body would free it too. The mass
// comes last, computed from the fixtures that remain.
void PhysicsWorld2D::DetachCollider(Collider2D& c) {
    if (c._fixture)
        c._fixture->GetBody()->DestroyFixture(c._fixture);
    c._fixture = nullptr;
    if (c._ownBody)
        _impl->world.DestroyBody(c._ownBody);
    c._ownBody = nullptr;
    if (Rigidbody2D* rb = c._attached) {
        c._attached = nullptr;
        ApplyMass(*rb);
    }
}

void PhysicsWorld2D::BuildFixture(Collider2D& c) {
    b2Body* body = c._attached ? c._attached->_body : c._ownBody;
    if (engine::Expected(!body))
        return;
    if (c._fixture)
        body->DestroyFixture(c._fixture);
    c._fixture = nullptr;
    // Stored before MakeFixture, which reads the shape's transform from it.
    c._placement = PlacementOf(c, *body);
    MakeFixture(c, *body);
    // Box2D derives mass from densities as fixtures change, which would replace the rigidbody's
    // configured mass.
    if (c._attached)
        ApplyMass(*c._attached);
}

bool PhysicsWorld2D::MakeFixture(Collider2D& c, b2Body& body) {
    const auto& a = c._placement;
    // The images of the collider's x and y axes in body space, then its offset.
    const glm::vec2 lin0(a[0], a[1]), lin1(a[2], a[3]), trans(a[4], a[5]);
    auto toBody = [&](glm::vec2 p) { return lin0 * p.x + lin1 * p.y + trans; };
    const float len0 = glm::length(lin0), len1 = glm::length(lin1);
    const float det = lin0.x * lin1.y - lin0.y * lin1.x;
    // Relative to the axis lengths, so small but sound scales pass: lengths 2 and 3 at right
    // angles give 6 against 6e-6. Parallel axes give 0.
    if (len0 < 1e-6f || len1 < 1e-6f || std::abs(det) < 1e-6f * len0 * len1) {
        return false; // a zero scale has no shape; the fixture is built once the placement changes
    }

    const Collider2D::ShapeDesc d = c.Describe();
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2FixtureDef fd;
    if (d.kind == Collider2D::ShapeDesc::Kind::Box) {
        // Divided by the axis length because toBody scales it back: with length 2 the least half
        // extent is 0.0025, a side of 0.01 in the body.
        const float hx = std::max(std::abs(d.halfSize.x), 0.5f * kMinSide / len0);
        const float hy = std::max(std::abs(d.halfSize.y), 0.5f * kMinSide / len1);
        const glm::vec2 ctr = d.center + c._offset;
        const b2Vec2 pts[4] = {ToB2(toBody(ctr + glm::vec2(-hx, -hy))), ToB2(toBody(ctr + glm::vec2(hx, -hy))),
                               ToB2(toBody(ctr + glm::vec2(hx, hy))), ToB2(toBody(ctr + glm::vec2(-hx, hy)))};
        // Set builds a convex hull, so corners whose winding a mirrored scale reversed are still
        // accepted.
        polygon.Set(pts, 4);
        fd.shape = &polygon;
    } else {
        circle.m_p = ToB2(toBody(d.center + c._offset));
        // A circle stays a circle under uneven scale and takes the longer axis: radius 0.5 with
        // lengths 2 and 3 becomes 1.5.
        circle.m_radius = std::max(std::abs(d.radius) * std::max(len0, len1), 1e-3f);
        fd.shape = &circle;
    }
    fd.density = c._material.density;
    fd.friction = c._material.friction;
    fd.restitution = c._material.restitution;
    fd.isSensor = c._isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // Box2D clones the shape, so the local polygon or circle may go out of scope.
    c._fixture = body.CreateFixture(&fd);
    return true;
}

} // namespace engine
