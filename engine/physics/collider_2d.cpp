// 2D colliders: property changes rebuild the fixture through the world's PhysicsWorld2D.
#include "engine/physics/collider_2d.h"

#include <box2d/box2d.h>

#include "engine/core/guard.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/scene/scene_object.h"

namespace engine {

// Holds a 2D collider's settings and passes fixture work to PhysicsWorld2D. Setters store a value,
// then rebuild the fixture; Describe supplies the unscaled shape, and the queries read the live
// Box2D fixture.
Collider2D::~Collider2D() {
    if (_service)
        _service->DisableCollider(*this); // only if it was freed without being disabled first
}

void Collider2D::OnEnable() {
    GetWorld().GetService<PhysicsWorld2D>().EnableCollider(*this);
}

// The world's destructor clears _service on colliders still enabled, hence the null check.
void Collider2D::OnDisable() {
    if (_service)
        _service->DisableCollider(*this);
}

// SyncIn compares placement against the body already in use, so moving under another rigidbody
// needs this call.
void Collider2D::Refresh() {
    if (_service && _wantsFixture)
        _service->AttachCollider(*this);
}

// While disabled, a changed property is only stored.
void Collider2D::Rebuild() {
    if (_service && _wantsFixture)
        _service->BuildFixture(*this);
}

void Collider2D::SetIsTrigger(bool isTrigger) {
    if (engine::Expected(_isTrigger == isTrigger))
        return;
    _isTrigger = isTrigger;
    Rebuild();
}

void Collider2D::SetOffset(glm::vec2 offset) {
    _offset = offset;
    Rebuild();
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    if (!_fixture || !other._fixture)
        return false;
    // The list covers the whole body, including its other colliders, so both fixtures are matched,
    // in either order.
    for (const b2ContactEdge* e = _fixture->GetBody()->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        const bool pair = (c->GetFixtureA() == _fixture && c->GetFixtureB() == other._fixture) ||
                          (c->GetFixtureB() == _fixture && c->GetFixtureA() == other._fixture);
        // Box2D also keeps contacts for pairs whose bounding boxes merely overlap.
        if (pair && c->IsTouching())
            return true;
    }
    return false;
}

bool Collider2D::OverlapPoint(glm::vec2 worldPoint) const {
    // TestPoint is pure geometry and would still answer for a disabled body.
    return _fixture && _fixture->GetBody()->IsEnabled() && _fixture->TestPoint(b2Vec2(worldPoint.x, worldPoint.y));
}

void BoxCollider2D::SetSize(glm::vec2 size) {
    _size = size;
    Rebuild();
}

Collider2D::ShapeDesc BoxCollider2D::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Box;
    // Size (2, 1) gives half extents (1, 0.5).
    d.halfSize = _size * 0.5f;
    return d;
}

Collider2D::ShapeDesc CircleCollider2D::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Circle;
    d.radius = _radius;
    return d;
}

} // namespace engine
