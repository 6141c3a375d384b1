// PhysicsWorld3D: the per-world registry of enabled 3D colliders and the queries over them (ray casts,
// segment casts, point tests). Pointer picking is a ray cast with a ray from the camera.
#pragma once
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/world.h"

namespace engine {

class Collider3D;

struct RaycastHit3D {
    Collider3D* collider = nullptr; // transient: valid for the current call only
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
};

struct QueryFilter3D {
    bool hitTriggers = true;
    /// When set, only colliders it accepts are considered.
    std::function<bool(const Collider3D&)> accept = nullptr;
};

class PhysicsWorld3D : public Service {
public:
    explicit PhysicsWorld3D(World& world);
    ~PhysicsWorld3D() override;

    /// The nearest collider along the ray (direction need not be unit) within maxDistance; a zero direction
    /// hits nothing. Equal distances go to the collider enabled first.
    std::optional<RaycastHit3D> Raycast(glm::vec3 origin, glm::vec3 direction,
                                        float maxDistance = std::numeric_limits<float>::infinity(),
                                        const QueryFilter3D& filter = {}) const;
    /// Every collider along the ray into `hits` (emptied first; its memory is reused, so a kept buffer makes the
    /// query allocation-free), nearest first, equal distances in enabling order.
    void RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, const QueryFilter3D& filter,
                    std::vector<RaycastHit3D>& hits) const;
    /// As above into a new vector: for callers that do not query every frame.
    std::vector<RaycastHit3D> RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                         float maxDistance = std::numeric_limits<float>::infinity(),
                                         const QueryFilter3D& filter = {}) const;
    /// The nearest collider on the segment from `from` to `to`.
    std::optional<RaycastHit3D> Linecast(glm::vec3 from, glm::vec3 to, const QueryFilter3D& filter = {}) const;
    /// Every collider containing the point, in enabling order.
    std::vector<Collider3D*> OverlapPoint(glm::vec3 point, const QueryFilter3D& filter = {}) const;
    int ColliderCount() const { return static_cast<int>(_colliders.size()); }

private:
    friend class Collider3D;
    void Register(Collider3D& c);
    void Unregister(Collider3D& c);
    bool Accepts(const Collider3D& c, const QueryFilter3D& filter) const;
    /// Calls visit(collider, unit direction, hit) for each accepted collider the ray enters, in enabling order.
    template <class Visit>
    void WalkRay(glm::vec3 origin, glm::vec3 direction, float maxDistance, const QueryFilter3D& filter,
                 Visit&& visit) const;
    template <class Visit> void WalkAccepted(const QueryFilter3D& filter, Visit&& visit) const;

    std::vector<Collider3D*> _colliders; // enabled ones, in enabling order
    // A filter may enable or disable colliders, so walks that call one go over a copy of the list: one kept buffer
    // per nesting depth (a filter may query again), so a steady frame allocates nothing.
    mutable std::vector<std::vector<Collider3D*>> _snapshots;
    mutable size_t _walkDepth = 0;
};

/// The current world's 3D queries, for scene code that has no world at hand.
struct Physics3D {
    static std::optional<RaycastHit3D> Raycast(glm::vec3 origin, glm::vec3 direction,
                                               float maxDistance = std::numeric_limits<float>::infinity(),
                                               const QueryFilter3D& filter = {});
    static std::optional<RaycastHit3D> Linecast(glm::vec3 from, glm::vec3 to, const QueryFilter3D& filter = {});
};

} // namespace engine
