// The 2D simulation service: fixed steps, and keeping bodies and transforms in step around each one; also the
// point and ray queries and the Physics2D facade. Bodies, fixtures and contacts have files of their own
// (physics_world_2d_bodies.cpp, _fixtures.cpp, _contacts.cpp).
#include "engine/physics/physics_world_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/core/guard.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/detail/box2d_glue.h"
#include "engine/physics/detail/physics_world_2d_impl.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/scene_object.h"

namespace engine {

using namespace detail;

namespace {

constexpr float kPlacementEpsilon = 1e-4f;
constexpr float kMaxRayLength = 1e6f;

bool PlacementDiffers(const std::array<float, 6>& a, const std::array<float, 6>& b) {
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::abs(a[i] - b[i]) > kPlacementEpsilon)
            return true;
    }
    return false;
}

} // namespace

PhysicsWorld2D::PhysicsWorld2D(World& world) : _world(world), _impl(std::make_unique<Impl>()) {
    _systemId = world.AddSystem(Phase::Physics, [this](float) { Simulate(_world.GetTime().DeltaTime()); });
}

PhysicsWorld2D::~PhysicsWorld2D() {
    _world.RemoveSystem(_systemId);
    // Components normally leave before the service; cut any that did not, so none points into a dead world.
    for (Collider2D* c : _impl->colliders) {
        c->_fixture = nullptr;
        c->_ownBody = nullptr;
        c->_attached = nullptr;
        c->_service = nullptr;
    }
    for (b2Body* b = _impl->world.GetBodyList(); b; b = b->GetNext()) {
        if (Rigidbody2D* rb = LinkOf(b)->rigidbody) {
            rb->_body = nullptr;
            rb->_service = nullptr;
        }
    }
}

void PhysicsWorld2D::SetGravity(glm::vec2 gravity) {
    _impl->world.SetGravity(ToB2(gravity));
}
glm::vec2 PhysicsWorld2D::Gravity() const {
    return ToGlm(_impl->world.GetGravity());
}
int PhysicsWorld2D::BodyCount() const {
    return _impl->world.GetBodyCount();
}

void PhysicsWorld2D::Simulate(float dt) {
    if (engine::Expected(dt <= 0.f))
        return;
    _accumulator += dt;
    int steps = 0;
    // The epsilon keeps a run of exact 1/60 s frames at one step each despite rounding.
    while (_accumulator + 1e-7 >= kFixedStep && steps < _maxStepsPerFrame) {
        _accumulator -= kFixedStep;
        StepOnce();
        ++steps;
    }
    if (_accumulator >= kFixedStep)
        _accumulator = 0.0; // dropped backlog
}

void PhysicsWorld2D::StepOnce() {
    SyncIn();
    _impl->world.Step(kFixedStep, 8, 3);
    ++_stepCount;
    SyncOut();
    Deliver();
}

// ---- the step ----

void PhysicsWorld2D::SyncIn() {
    auto& impl = *_impl;
    impl.kinematicMoves.clear();
    for (b2Body* b = impl.world.GetBodyList(); b; b = b->GetNext()) {
        if (!b->IsEnabled())
            continue;
        BodyLink2D& link = *LinkOf(b);
        const Pose2D pose = PoseOf(link.object->GetTransform());
        if (Moved(pose, link)) { // game code moved the object: the body follows
            b->SetTransform(ToB2(pose.position), pose.angle);
            link.lastPosition = pose.position;
            link.lastAngle = pose.angle;
        }
        if (link.kind == BodyKind2D::Kinematic) {
            const auto& d = link.rigidbody->_def;
            const float w = glm::radians(d.angularVelocity);
            b->SetLinearVelocity(ToB2(d.velocity));
            b->SetAngularVelocity(w);
            impl.kinematicMoves.push_back(
                {b, b->GetPosition() + kFixedStep * ToB2(d.velocity), b->GetAngle() + kFixedStep * w});
        }
    }
    // Shapes follow changes of the collider's placement relative to its body (scale, mirroring, child offsets).
    for (Collider2D* c : impl.colliders) {
        b2Body* body = c->_attached ? c->_attached->_body : c->_ownBody;
        if (body && body->IsEnabled() && PlacementDiffers(PlacementOf(*c, *body), c->_placement))
            BuildFixture(*c);
    }
}

void PhysicsWorld2D::SyncOut() {
    auto& impl = *_impl;
    for (const auto& m : impl.kinematicMoves) { // exactly where its velocity takes it, whatever it touched
        m.body->SetTransform(m.position, m.angle);
        const auto& d = LinkOf(m.body)->rigidbody->_def;
        m.body->SetLinearVelocity(ToB2(d.velocity));
        m.body->SetAngularVelocity(glm::radians(d.angularVelocity));
    }
    for (b2Body* b = impl.world.GetBodyList(); b; b = b->GetNext()) {
        BodyLink2D& link = *LinkOf(b);
        if (!b->IsEnabled() || link.kind == BodyKind2D::Static)
            continue;
        const glm::vec2 p = ToGlm(b->GetPosition());
        const float angle = b->GetAngle();
        if (!Moved({p, angle}, link))
            continue;
        Transform& t = link.object->GetTransform();
        t.SetPosition({p.x, p.y, t.Position().z});
        const float delta = WrapAngle(angle - link.lastAngle);
        // Turning about the world z axis after the object's own Y·X tilt keeps that tilt.
        if (std::abs(delta) > kPoseEpsilon)
            t.SetRotation(t.Rotation() * glm::angleAxis(delta, glm::vec3(0, 0, 1)));
        const Pose2D written = PoseOf(t);
        link.lastPosition = written.position;
        link.lastAngle = written.angle;
    }
}

// ---- queries ----

Collider2D* PhysicsWorld2D::OverlapPoint(glm::vec2 point, bool hitTriggers) const {
    struct Query : b2QueryCallback {
        b2Vec2 p;
        bool triggers;
        Collider2D* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            if (!triggers && f->IsSensor())
                return true;
            if (!f->TestPoint(p))
                return true;
            found = ColliderOf(f);
            return false;
        }
    } q;
    q.p = ToB2(point);
    q.triggers = hitTriggers;
    b2AABB box;
    box.lowerBound = q.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = q.p + b2Vec2(1e-4f, 1e-4f);
    _impl->world.QueryAABB(&q, box);
    return q.found;
}

std::optional<RaycastHit2D> PhysicsWorld2D::Raycast(glm::vec2 origin, glm::vec2 direction, float maxDistance,
                                                    bool hitTriggers) const {
    const float len = glm::length(direction);
    if (!(len > 1e-9f) || !(maxDistance > 0.f))
        return std::nullopt;
    const glm::vec2 dir = direction / len;
    const float reach = std::min(maxDistance, kMaxRayLength);
    struct Cast : b2RayCastCallback {
        bool triggers;
        std::optional<RaycastHit2D> hit;
        float reach;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            if (!triggers && f->IsSensor())
                return -1.f; // ignore this one, go on
            hit = RaycastHit2D{ColliderOf(f), ToGlm(point), ToGlm(normal), fraction * reach};
            return fraction; // clip: only nearer hits from now on
        }
    } cast;
    cast.triggers = hitTriggers;
    cast.reach = reach;
    _impl->world.RayCast(&cast, ToB2(origin), ToB2(origin + dir * reach));
    return cast.hit;
}

// ---- the facade ----

namespace {
PhysicsWorld2D& Current() {
    World* w = World::Current();
    ENGINE_ASSERT(w, "create a World before using Physics2D");
    return w->GetService<PhysicsWorld2D>();
}
} // namespace

void Physics2D::SetGravity(glm::vec2 gravity) {
    Current().SetGravity(gravity);
}
glm::vec2 Physics2D::Gravity() {
    return Current().Gravity();
}
Collider2D* Physics2D::OverlapPoint(glm::vec2 point, bool hitTriggers) {
    return Current().OverlapPoint(point, hitTriggers);
}
std::optional<RaycastHit2D> Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float maxDistance,
                                               bool hitTriggers) {
    return Current().Raycast(origin, direction, maxDistance, hitTriggers);
}

} // namespace engine
