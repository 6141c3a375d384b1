// 2D colliders: a shape on the nearest Rigidbody2D up the tree, or on a static body of their own.
// Fixtures are made when the component is enabled and removed when it is disabled or destroyed.
#pragma once
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/physics/detail/body_link_2d.h"
#include "engine/scene/component.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class PhysicsWorld2D;

/// Surface values of a collider's fixture.
struct PhysicsMaterial2D {
    float density = 1.f; // kg per square unit; the body's mass comes from its colliders unless set on it
    float friction = 0.4f;
    float restitution = 0.f;
};

/// Base of BoxCollider2D and CircleCollider2D. A trigger (sensor) reports overlaps and never pushes.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool IsTrigger() const { return _isTrigger; }
    /// Rebuilds the fixture; a touching pair keeps its state if it still overlaps after the rebuild.
    void SetIsTrigger(bool isTrigger);
    /// Centre of the shape in the object's local space (scaled with the object).
    glm::vec2 Offset() const { return _offset; }
    void SetOffset(glm::vec2 offset);
    const PhysicsMaterial2D& Material() const { return _material; }

    /// The rigidbody this collider moves with; null when it sits on its own static body or is disabled.
    /// Transient: do not store.
    Rigidbody2D* AttachedRigidbody() const { return _attached; }
    /// True while the two colliders touch (overlap, for triggers) in the last step.
    bool IsTouching(const Collider2D& other) const;
    /// True when the world point lies inside the shape as it stands in the physics world.
    bool OverlapPoint(glm::vec2 worldPoint) const;
    /// Rebuilds the fixture from the object's current placement and the nearest rigidbody. Placement and scale
    /// changes are picked up before every step anyway; call this after moving the object under another body.
    void Refresh();

    /// The shape in the object's local space, before the object's scale is applied. Internal to physics.
    struct ShapeDesc {
        enum class Kind { Box, Circle } kind = Kind::Box;
        glm::vec2 center{0.f};
        glm::vec2 halfSize{0.5f};
        float radius = 0.5f;
    };
    virtual ShapeDesc Describe() const = 0;

protected:
    Collider2D(glm::vec2 offset, bool isTrigger, PhysicsMaterial2D material)
        : _offset(offset), _isTrigger(isTrigger), _material(material) {}
    void OnEnable() override;
    void OnDisable() override;
    /// Rebuilds the fixture after a shape property changed.
    void Rebuild();

private:
    friend class PhysicsWorld2D;
    friend class Rigidbody2D;

    glm::vec2 _offset;
    bool _isTrigger;
    PhysicsMaterial2D _material;

    PhysicsWorld2D* _service = nullptr; // outlives every component of its world
    bool _wantsFixture = false;         // between OnEnable and OnDisable
    uint64_t _serial = 0;               // order of first enabling: names the collider in contact pairs
    b2Fixture* _fixture = nullptr;
    b2Body* _ownBody = nullptr; // a static body of its own when no rigidbody is above it
    Rigidbody2D* _attached = nullptr;
    detail::BodyLink2D _ownLink;
    std::array<float, 6> _placement{}; // collider-to-body affine the fixture was built with
};

class BoxCollider2D : public Collider2D {
public:
    struct Def {
        glm::vec2 size{1.f, 1.f};
        glm::vec2 offset{0.f};
        bool isTrigger = false;
        PhysicsMaterial2D material{};
    };
    BoxCollider2D() : BoxCollider2D(Def{}) {}
    explicit BoxCollider2D(const Def& def) : Collider2D(def.offset, def.isTrigger, def.material), _size(def.size) {}

    glm::vec2 Size() const { return _size; }
    void SetSize(glm::vec2 size);
    ShapeDesc Describe() const override;

private:
    glm::vec2 _size;
};

class CircleCollider2D : public Collider2D {
public:
    struct Def {
        float radius = 0.5f;
        glm::vec2 offset{0.f};
        bool isTrigger = false;
        PhysicsMaterial2D material{};
    };
    CircleCollider2D() : CircleCollider2D(Def{}) {}
    explicit CircleCollider2D(const Def& def)
        : Collider2D(def.offset, def.isTrigger, def.material), _radius(def.radius) {}

    /// Scaled by the larger of the object's x and y scale.
    float Radius() const { return _radius; }
    ShapeDesc Describe() const override;

private:
    float _radius;
};

} // namespace engine
