// The 2D simulation service: fixed steps, transform sync, and contact buffering with delivery after each step.
// Box2D's asserts stay on in the packaged library, so nothing here creates or destroys bodies inside a
// callback: the contact listener only counts touching fixture pairs.
#include "engine/physics/physics_world_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_listener_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

using detail::BodyKind2D;
using detail::BodyLink2D;

// Heavy enough that a kinematic body shoves dynamic ones aside as if it had infinite mass.
constexpr float kKinematicMass = 1e5f;
constexpr float kPoseEpsilon = 1e-5f;
constexpr float kPlacementEpsilon = 1e-4f;
constexpr float kMinSide = 0.01f; // Box2D welds polygon points closer than half its linear slop
constexpr float kMaxRayLength = 1e6f;

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}
BodyLink2D* LinkOf(b2Body* b) {
    return reinterpret_cast<BodyLink2D*>(b->GetUserData().pointer);
}
b2Vec2 ToB2(glm::vec2 v) {
    return {v.x, v.y};
}
glm::vec2 ToGlm(const b2Vec2& v) {
    return {v.x, v.y};
}

float WrapAngle(float a) {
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

// The body pose of an object: world x, y and the z angle of the usual Y·X·Z Euler order, so an object
// mirrored by a 180° turn about y keeps angle 0 (its shapes are mirrored instead).
Pose2D PoseOf(const Transform& t) {
    const glm::vec3 p = t.Position();
    const glm::mat3 r = glm::mat3_cast(t.Rotation());
    return {{p.x, p.y}, std::atan2(r[0][1], r[1][1])};
}

bool Moved(const Pose2D& p, const BodyLink2D& link) {
    return glm::any(glm::greaterThan(glm::abs(p.position - link.lastPosition), glm::vec2(kPoseEpsilon))) ||
           std::abs(WrapAngle(p.angle - link.lastAngle)) > kPoseEpsilon;
}

// Collider-local x, y → body-local x, y: [lin0.x lin0.y lin1.x lin1.y t.x t.y].
std::array<float, 6> PlacementOf(const Collider2D& c, const b2Body& body) {
    const glm::mat4 m = c.GetSceneObject().GetTransform().WorldMatrix();
    const float a = -body.GetAngle();
    const float cs = std::cos(a), sn = std::sin(a);
    auto rot = [&](glm::vec2 v) { return glm::vec2(cs * v.x - sn * v.y, sn * v.x + cs * v.y); };
    const glm::vec2 c0 = rot({m[0][0], m[0][1]});
    const glm::vec2 c1 = rot({m[1][0], m[1][1]});
    const glm::vec2 t = rot(glm::vec2(m[3][0], m[3][1]) - ToGlm(body.GetPosition()));
    return {c0.x, c0.y, c1.x, c1.y, t.x, t.y};
}

bool PlacementDiffers(const std::array<float, 6>& a, const std::array<float, 6>& b) {
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::abs(a[i] - b[i]) > kPlacementEpsilon)
            return true;
    }
    return false;
}

enum class ContactEvent { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

} // namespace

struct PhysicsWorld2D::Impl : b2ContactListener {
    struct PairKey {
        uint64_t first, second;
        bool trigger;
        bool operator<(const PairKey& o) const {
            if (first != o.first)
                return first < o.first;
            if (second != o.second)
                return second < o.second;
            return trigger < o.trigger;
        }
    };
    struct PairState {
        Handle<Collider2D> first, second;
        int touching = 0;                                         // touching fixture contacts now
        bool delivered = false;                                   // what the listeners were last told
        glm::vec2 point{0.f}, normal{0.f}, relativeVelocity{0.f}; // normal from first towards second
    };

    b2World world{b2Vec2(0.f, -9.81f)};
    std::vector<Collider2D*> colliders; // enabled colliders, in enabling order
    uint64_t nextSerial = 0;
    std::map<PairKey, PairState> pairs;
    std::vector<PairKey> dirty; // pairs whose touching count changed since the last delivery
    struct KinematicMove {
        b2Body* body;
        b2Vec2 position;
        float angle;
    };
    std::vector<KinematicMove> kinematicMoves;

    Impl() {
        world.SetContactListener(this);
        // Sleeping bodies stop generating contacts with bodies that game code teleports; the scenes are small.
        world.SetAllowSleeping(false);
    }
    ~Impl() override { world.SetContactListener(nullptr); }

    void BeginContact(b2Contact* contact) override { Count(contact, +1); }
    void EndContact(b2Contact* contact) override { Count(contact, -1); }
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        // Kinematic bodies are dynamic underneath; against static or other kinematic bodies they only report.
        const BodyKind2D a = LinkOf(contact->GetFixtureA()->GetBody())->kind;
        const BodyKind2D b = LinkOf(contact->GetFixtureB()->GetBody())->kind;
        if (a != BodyKind2D::Dynamic && b != BodyKind2D::Dynamic)
            contact->SetEnabled(false);
    }

    void Count(b2Contact* contact, int delta) {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b)
            return;
        const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        // The collider enabled first is "first" and hears about the pair first.
        const bool swapped = b->_serial < a->_serial;
        Collider2D* first = swapped ? b : a;
        Collider2D* second = swapped ? a : b;
        const PairKey key{first->_serial, second->_serial, trigger};
        auto it = pairs.find(key);
        if (it == pairs.end()) {
            if (delta < 0)
                return;
            it = pairs.emplace(key, PairState{Handle<Collider2D>(first), Handle<Collider2D>(second)}).first;
        }
        PairState& st = it->second;
        st.touching = std::max(0, st.touching + delta);
        if (delta > 0 && !trigger) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            const b2Vec2 p = contact->GetManifold()->pointCount > 0 ? wm.points[0] : b2Vec2(0.f, 0.f);
            const b2Body* ba = contact->GetFixtureA()->GetBody();
            const b2Body* bb = contact->GetFixtureB()->GetBody();
            const glm::vec2 va = ToGlm(ba->GetLinearVelocityFromWorldPoint(p));
            const glm::vec2 vb = ToGlm(bb->GetLinearVelocityFromWorldPoint(p));
            st.point = ToGlm(p);
            st.normal = swapped ? -ToGlm(wm.normal) : ToGlm(wm.normal); // Box2D's points from A to B
            st.relativeVelocity = swapped ? vb - va : va - vb;
        }
        dirty.push_back(key);
    }
};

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
    if (dt <= 0.f)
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

// ---- bodies ----

void PhysicsWorld2D::CreateBody(Rigidbody2D& rb) {
    ENGINE_ASSERT(!_impl->world.IsLocked(), "create bodies outside the physics step");
    if (rb._body)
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
    obj.GetComponentsInChildren<Collider2D>(below, false);
    for (Collider2D* c : below) {
        if (c->_wantsFixture)
            AttachCollider(*c);
    }
}

void PhysicsWorld2D::DestroyBody(Rigidbody2D& rb) {
    if (!rb._body)
        return;
    ENGINE_ASSERT(!_impl->world.IsLocked(), "destroy bodies outside the physics step");
    std::vector<Collider2D*> riders;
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
}

void PhysicsWorld2D::ApplyBodySettings(Rigidbody2D& rb) {
    b2Body* b = rb._body;
    if (!b)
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
    if (!b || b->GetType() != b2_dynamicBody)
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
    if (mass <= 0.f)
        return;
    const float centerSq = b2Dot(md.center, md.center);
    const float iCenter = md.mass > 0.f ? (md.I - md.mass * centerSq) * (mass / md.mass) : 0.f;
    md.I = std::max(iCenter, mass * 0.01f) + mass * centerSq;
    md.mass = mass;
    b->SetMassData(&md);
}

void PhysicsWorld2D::SetBodyEnabled(Rigidbody2D& rb, bool enabled) {
    b2Body* b = rb._body;
    if (!b || b->IsEnabled() == enabled)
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

// ---- colliders ----

void PhysicsWorld2D::EnableCollider(Collider2D& c) {
    if (c._wantsFixture)
        return;
    c._wantsFixture = true;
    c._service = this;
    if (c._serial == 0)
        c._serial = ++_impl->nextSerial;
    _impl->colliders.push_back(&c);
    AttachCollider(c);
}

void PhysicsWorld2D::DisableCollider(Collider2D& c) {
    if (!c._wantsFixture)
        return;
    c._wantsFixture = false;
    DetachCollider(c);
    std::erase(_impl->colliders, &c);
}

void PhysicsWorld2D::AttachCollider(Collider2D& c) {
    ENGINE_ASSERT(!_impl->world.IsLocked(), "attach colliders outside the physics step");
    DetachCollider(c);
    Rigidbody2D* rb = nullptr;
    for (SceneObject* o = &c.GetSceneObject(); o && !rb; o = o->Parent()) {
        for (Rigidbody2D* candidate : o->GetComponents<Rigidbody2D>()) {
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
    if (!body)
        return;
    if (c._fixture)
        body->DestroyFixture(c._fixture);
    c._fixture = nullptr;
    c._placement = PlacementOf(c, *body);
    MakeFixture(c, *body);
    if (c._attached)
        ApplyMass(*c._attached);
}

bool PhysicsWorld2D::MakeFixture(Collider2D& c, b2Body& body) {
    const auto& a = c._placement;
    const glm::vec2 lin0(a[0], a[1]), lin1(a[2], a[3]), trans(a[4], a[5]);
    auto toBody = [&](glm::vec2 p) { return lin0 * p.x + lin1 * p.y + trans; };
    const float len0 = glm::length(lin0), len1 = glm::length(lin1);
    const float det = lin0.x * lin1.y - lin0.y * lin1.x;
    if (len0 < 1e-6f || len1 < 1e-6f || std::abs(det) < 1e-6f * len0 * len1) {
        return false; // a zero scale has no shape; the fixture is built once the placement changes
    }

    const Collider2D::ShapeDesc d = c.Describe();
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2FixtureDef fd;
    if (d.kind == Collider2D::ShapeDesc::Kind::Box) {
        const float hx = std::max(std::abs(d.halfSize.x), 0.5f * kMinSide / len0);
        const float hy = std::max(std::abs(d.halfSize.y), 0.5f * kMinSide / len1);
        const glm::vec2 ctr = d.center + c._offset;
        const b2Vec2 pts[4] = {ToB2(toBody(ctr + glm::vec2(-hx, -hy))), ToB2(toBody(ctr + glm::vec2(hx, -hy))),
                               ToB2(toBody(ctr + glm::vec2(hx, hy))), ToB2(toBody(ctr + glm::vec2(-hx, hy)))};
        polygon.Set(pts, 4);
        fd.shape = &polygon;
    } else {
        circle.m_p = ToB2(toBody(d.center + c._offset));
        circle.m_radius = std::max(std::abs(d.radius) * std::max(len0, len1), 1e-3f);
        fd.shape = &circle;
    }
    fd.density = c._material.density;
    fd.friction = c._material.friction;
    fd.restitution = c._material.restitution;
    fd.isSensor = c._isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c._fixture = body.CreateFixture(&fd);
    return true;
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

namespace {

std::vector<Handle<Component>> ListenersFor(Collider2D& own) {
    std::vector<Handle<Component>> out;
    std::vector<SceneObject*> objects{&own.GetSceneObject()};
    if (Rigidbody2D* rb = own.AttachedRigidbody(); rb && &rb->GetSceneObject() != objects[0]) {
        objects.push_back(&rb->GetSceneObject());
    }
    for (SceneObject* o : objects) {
        for (Component* c : o->GetComponents<Component>()) {
            if (dynamic_cast<ContactListener2D*>(c))
                out.push_back(c->GetHandle());
        }
    }
    return out;
}

void DeliverSide(ContactEvent ev, const Handle<Collider2D>& ownH, const Handle<Collider2D>& otherH, glm::vec2 point,
                 glm::vec2 normal, glm::vec2 relativeVelocity) {
    Collider2D* own = ownH.Get();
    if (!own || !otherH.Get())
        return;
    for (const Handle<Component>& h : ListenersFor(*own)) {
        Component* c = h.Get();
        Collider2D* ownNow = ownH.Get();
        Collider2D* other = otherH.Get();
        if (!ownNow || !other)
            return; // an earlier handler destroyed one side: the rest of the pair is dropped
        if (!c || !c->IsActiveAndEnabled())
            continue;
        auto* listener = dynamic_cast<ContactListener2D*>(c);
        const Collision2D collision{other, ownNow, point, normal, relativeVelocity};
        try {
            switch (ev) {
            case ContactEvent::TriggerEnter:
                listener->OnTriggerEnter2D(*other);
                break;
            case ContactEvent::TriggerExit:
                listener->OnTriggerExit2D(*other);
                break;
            case ContactEvent::CollisionEnter:
                listener->OnCollisionEnter2D(collision);
                break;
            case ContactEvent::CollisionExit:
                listener->OnCollisionExit2D(collision);
                break;
            }
        } catch (const std::exception& e) {
            Log::Error(std::string("Contact handler failed: ") + e.what());
        }
    }
}

} // namespace

void PhysicsWorld2D::Deliver() {
    auto& impl = *_impl;
    // Handlers may end or start contacts (disabling bodies, destroying objects); those settle in further rounds.
    for (int round = 0; round < 4 && !impl.dirty.empty(); ++round) {
        std::vector<Impl::PairKey> keys;
        keys.swap(impl.dirty);
        for (const Impl::PairKey& key : keys) {
            auto it = impl.pairs.find(key);
            if (it == impl.pairs.end())
                continue;
            Impl::PairState st = it->second;
            if (!st.first.Get() || !st.second.Get()) { // a destroyed collider's pending contacts are dropped
                impl.pairs.erase(it);
                continue;
            }
            const bool touching = st.touching > 0;
            if (touching == st.delivered) {
                if (!touching)
                    impl.pairs.erase(it);
                continue;
            }
            if (touching) {
                it->second.delivered = true;
            } else {
                impl.pairs.erase(it);
            }
            ContactEvent ev;
            if (key.trigger) {
                ev = touching ? ContactEvent::TriggerEnter : ContactEvent::TriggerExit;
            } else {
                ev = touching ? ContactEvent::CollisionEnter : ContactEvent::CollisionExit;
            }
            DeliverSide(ev, st.first, st.second, st.point, -st.normal, st.relativeVelocity);
            DeliverSide(ev, st.second, st.first, st.point, st.normal, -st.relativeVelocity);
        }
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
