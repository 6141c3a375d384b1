// The 3D collider registry and its queries. A linear walk: the scenes hold tens of colliders, not thousands.
#include "engine/physics/physics_world_3d.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/guard.h"
#include "engine/physics/collider_3d.h"

namespace engine {

PhysicsWorld3D::PhysicsWorld3D(World& world) {
    (void)world;
}

// Colliders that outlive the registry must not keep a pointer to it; a null service also lets
// Register take them again.
PhysicsWorld3D::~PhysicsWorld3D() {
    for (Collider3D* c : _colliders)
        c->_service = nullptr;
}

// A collider belongs to one registry at a time. Appending keeps the list in enabling order, which
// decides ties in the queries.
void PhysicsWorld3D::Register(Collider3D& c) {
    if (engine::Expected(c._service))
        return;
    c._service = this;
    _colliders.push_back(&c);
}

void PhysicsWorld3D::Unregister(Collider3D& c) {
    c._service = nullptr;
    // Erasing keeps the order of the rest; a collider enabled again later goes to the back.
    std::erase(_colliders, &c);
}

// The cheap tests come first, so the caller's filter is not run for destroyed colliders or
// unwanted triggers. Without a filter the remaining colliders all pass.
bool PhysicsWorld3D::Accepts(const Collider3D& c, const QueryFilter3D& filter) const {
    if (c.IsDestroyed() || (!filter.hitTriggers && c.isTrigger))
        return false;
    return !filter.accept || filter.accept(c);
}

// Visits accepted colliders in enabling order, over the live list or, when a filter is set, over a
// copy. _walkDepth counts the copying walks in progress and is also the index of the next free
// buffer: a filter that starts another filtered query from the outermost walk uses _snapshots[1],
// leaving buffer 0 intact.
template <class Visit> void PhysicsWorld3D::WalkAccepted(const QueryFilter3D& filter, Visit&& visit) const {
    if (!filter.accept) {
        // No code of the caller's runs during the walk, so the list cannot change under it.
        for (Collider3D* c : _colliders) {
            if (Accepts(*c, filter))
                visit(*c);
        }
        return;
    }
    // One new buffer is enough, because each outer walk has already made its own.
    if (_snapshots.size() <= _walkDepth)
        _snapshots.emplace_back();
    // This reference is used only for the copy, before a filter can run and grow _snapshots.
    std::vector<Collider3D*>& colliders = _snapshots[_walkDepth];
    colliders.assign(_colliders.begin(), _colliders.end());
    ++_walkDepth;
    struct Leave {
        size_t& depth;
        ~Leave() { --depth; }
    } leave{_walkDepth}; // also when a filter throws
    // Indexed: a nested walk at a deeper level may grow _snapshots, which moves the vectors it holds.
    for (size_t i = 0; i < _snapshots[_walkDepth - 1].size(); ++i) {
        Collider3D* c = _snapshots[_walkDepth - 1][i];
        // A collider enabled by the filter is not in the copy, so only later queries see it.
        if (Accepts(*c, filter))
            visit(*c);
    }
}

// Normalizes the direction so that distances are in world units: direction (0, 0, 5) with
// maxDistance 10 reaches 10 units, not 50.
template <class Visit>
void PhysicsWorld3D::WalkRay(glm::vec3 origin, glm::vec3 direction, float maxDistance, const QueryFilter3D& filter,
                             Visit&& visit) const {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected along with a zero direction or a
    // negative distance; infinity passes.
    if (engine::Expected(!(len > 1e-12f) || !(maxDistance >= 0.f)))
        return;
    const glm::vec3 dir = direction / len;
    WalkAccepted(filter, [&](Collider3D& c) {
        if (auto h = c.IntersectRay(origin, dir, maxDistance))
            visit(c, dir, *h);
    });
}

void PhysicsWorld3D::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, const QueryFilter3D& filter,
                                std::vector<RaycastHit3D>& hits) const {
    // Cleared before the ray is checked, so a rejected ray leaves no hits from an earlier query.
    hits.clear();
    WalkRay(origin, direction, maxDistance, filter, [&](Collider3D& c, glm::vec3 dir, const Collider3D::RayHit& h) {
        // Inserted after every hit that is not farther: sorted and stable without a sort's temporary buffer.
        const auto at = std::upper_bound(hits.begin(), hits.end(), h.distance,
                                         [](float d, const RaycastHit3D& hit) { return d < hit.distance; });
        // With distances 2, 5, 5 held, a new 3 goes in at index 1 and a new 5 at index 3, behind
        // its equals.
        hits.insert(at, {&c, origin + dir * h.distance, h.normal, h.distance});
    });
}

std::vector<RaycastHit3D> PhysicsWorld3D::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                     const QueryFilter3D& filter) const {
    std::vector<RaycastHit3D> hits;
    RaycastAll(origin, direction, maxDistance, filter, hits);
    return hits;
}

// Keeps one best hit instead of a list. Each accepted collider is tested against the full
// maxDistance, whatever has been found so far.
std::optional<RaycastHit3D> PhysicsWorld3D::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                    const QueryFilter3D& filter) const {
    std::optional<RaycastHit3D> nearest;
    WalkRay(origin, direction, maxDistance, filter, [&](Collider3D& c, glm::vec3 dir, const Collider3D::RayHit& h) {
        if (!nearest || h.distance < nearest->distance) // strictly nearer: a tie stays with the one enabled first
            nearest = RaycastHit3D{&c, origin + dir * h.distance, h.normal, h.distance};
    });
    return nearest;
}

// The difference serves as both direction and reach: from (0, 0, 0) to (0, 0, 4) casts at most 4
// units. Equal end points give a zero direction and so no hit, even inside a collider.
std::optional<RaycastHit3D> PhysicsWorld3D::Linecast(glm::vec3 from, glm::vec3 to, const QueryFilter3D& filter) const {
    return Raycast(from, to - from, glm::length(to - from), filter);
}

// Tests containment directly, with the same filter rules as the ray queries.
std::vector<Collider3D*> PhysicsWorld3D::OverlapPoint(glm::vec3 point, const QueryFilter3D& filter) const {
    std::vector<Collider3D*> out;
    WalkAccepted(filter, [&](Collider3D& c) {
        if (c.ContainsPoint(point))
            out.push_back(&c);
    });
    return out;
}

namespace {
// Looked up on each call, so the static queries follow whichever world is current at that moment.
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
