// 3D colliders for ray casts and particle hits: a sphere and a box, placed by the object's world transform.
// They have no bodies and never move anything; they register with PhysicsWorld3D while enabled.
#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

class PhysicsWorld3D;

class Collider3D : public Component {
public:
    ~Collider3D() override;

    /// Ray casts can be told to skip triggers.
    bool isTrigger = false;

    struct RayHit {
        float distance;
        glm::vec3 normal; // world space, unit, facing the ray
    };
    /// Where a ray (unit direction) first enters the shape within maxDistance. A ray that starts inside the
    /// shape does not hit it.
    virtual std::optional<RayHit> IntersectRay(glm::vec3 origin, glm::vec3 direction, float maxDistance) const = 0;
    /// True when the world point lies inside the shape.
    virtual bool ContainsPoint(glm::vec3 worldPoint) const = 0;

protected:
    Collider3D() = default;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld3D;
    PhysicsWorld3D* _service = nullptr; // outlives every component of its world
};

/// A sphere about `center` (object space); the radius scales with the largest axis of the object's scale.
class SphereCollider : public Collider3D {
public:
    struct Def {
        glm::vec3 center{0.f};
        float radius = 0.5f;
        bool isTrigger = false;
    };
    SphereCollider() : SphereCollider(Def{}) {}
    explicit SphereCollider(const Def& def) : center(def.center), radius(def.radius) { isTrigger = def.isTrigger; }

    glm::vec3 center;
    float radius;

    glm::vec3 WorldCenter() const;
    float WorldRadius() const;
    std::optional<RayHit> IntersectRay(glm::vec3 origin, glm::vec3 direction, float maxDistance) const override;
    bool ContainsPoint(glm::vec3 worldPoint) const override;
};

/// A box of `size` about `center`, axis-aligned in object space, so it turns and scales with the object.
class BoxCollider : public Collider3D {
public:
    struct Def {
        glm::vec3 center{0.f};
        glm::vec3 size{1.f};
        bool isTrigger = false;
    };
    BoxCollider() : BoxCollider(Def{}) {}
    explicit BoxCollider(const Def& def) : center(def.center), size(def.size) { isTrigger = def.isTrigger; }

    glm::vec3 center;
    glm::vec3 size;

    std::optional<RayHit> IntersectRay(glm::vec3 origin, glm::vec3 direction, float maxDistance) const override;
    bool ContainsPoint(glm::vec3 worldPoint) const override;
};

} // namespace engine
