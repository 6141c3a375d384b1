// The 3D collider registry and its queries. A linear walk: the scenes hold tens of colliders, not thousands.
#include "engine/physics/physics_world_3d.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/physics/collider_3d.h"

namespace engine {

PhysicsWorld3D::PhysicsWorld3D(World& world) {
    (void)world;
}

PhysicsWorld3D::~PhysicsWorld3D() {
    for (Collider3D* c : _colliders)
        c->_service = nullptr;
}

void PhysicsWorld3D::Register(Collider3D& c) {
    if (c._service)
        return;
    c._service = this;
    _colliders.push_back(&c);
}

void PhysicsWorld3D::Unregister(Collider3D& c) {
    c._service = nullptr;
    std::erase(_colliders, &c);
}

bool PhysicsWorld3D::Accepts(const Collider3D& c, const QueryFilter3D& filter) const {
    if (c.IsDestroyed() || (!filter.hitTriggers && c.isTrigger))
        return false;
    return !filter.accept || filter.accept(c);
}

std::vector<RaycastHit3D> PhysicsWorld3D::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                     const QueryFilter3D& filter) const {
    std::vector<RaycastHit3D> hits;
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance >= 0.f))
        return hits;
    const glm::vec3 dir = direction / len;
    const std::vector<Collider3D*> colliders = _colliders; // a filter may enable or disable colliders
    for (Collider3D* c : colliders) {
        if (!Accepts(*c, filter))
            continue;
        if (auto h = c->IntersectRay(origin, dir, maxDistance)) {
            hits.push_back({c, origin + dir * h->distance, h->normal, h->distance});
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit3D& a, const RaycastHit3D& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit3D> PhysicsWorld3D::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                    const QueryFilter3D& filter) const {
    auto hits = RaycastAll(origin, direction, maxDistance, filter);
    if (hits.empty())
        return std::nullopt;
    return hits.front();
}

std::optional<RaycastHit3D> PhysicsWorld3D::Linecast(glm::vec3 from, glm::vec3 to, const QueryFilter3D& filter) const {
    return Raycast(from, to - from, glm::length(to - from), filter);
}

std::vector<Collider3D*> PhysicsWorld3D::OverlapPoint(glm::vec3 point, const QueryFilter3D& filter) const {
    std::vector<Collider3D*> out;
    const std::vector<Collider3D*> colliders = _colliders;
    for (Collider3D* c : colliders) {
        if (Accepts(*c, filter) && c->ContainsPoint(point))
            out.push_back(c);
    }
    return out;
}

namespace {
PhysicsWorld3D& Current() {
    World* w = World::Current();
    ENGINE_ASSERT(w, "create a World before using Physics3D");
    return w->GetService<PhysicsWorld3D>();
}
} // namespace

std::optional<RaycastHit3D> Physics3D::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                               const QueryFilter3D& filter) {
    return Current().Raycast(origin, direction, maxDistance, filter);
}

std::optional<RaycastHit3D> Physics3D::Linecast(glm::vec3 from, glm::vec3 to, const QueryFilter3D& filter) {
    return Current().Linecast(from, to, filter);
}

} // namespace engine
