// PhysicsWorld2D: the per-world 2D simulation service. It owns the Box2D world, runs fixed 1/60 s steps
// in the Physics phase, keeps bodies and transforms in step, and delivers buffered contacts after each step.
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/scene/world.h"

class b2Body;

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr; // transient: valid for the current call only
    glm::vec2 point{0.f};
    glm::vec2 normal{0.f};
    float distance = 0.f;
};

class PhysicsWorld2D : public Service {
public:
    static constexpr float kFixedStep = 1.f / 60.f;

    explicit PhysicsWorld2D(World& world);
    ~PhysicsWorld2D() override;

    /// Units per second squared; (0, -9.81) until a scene sets it.
    void SetGravity(glm::vec2 gravity);
    glm::vec2 Gravity() const;
    /// Steps beyond this many in one frame are dropped, so a long frame cannot snowball.
    void SetMaxStepsPerFrame(int steps) { _maxStepsPerFrame = steps < 1 ? 1 : steps; }

    /// Adds dt seconds of game time and runs the whole fixed steps it completes. The Physics phase calls it
    /// with the frame's scaled time; tests may call it directly.
    void Simulate(float dt);
    /// One fixed step: transforms into bodies, Box2D step, bodies into transforms, contact delivery.
    void StepOnce();
    int64_t StepCount() const { return _stepCount; }
    int BodyCount() const;

    /// A collider whose shape contains the point; null when none.
    Collider2D* OverlapPoint(glm::vec2 point, bool hitTriggers = true) const;
    /// The nearest collider along the ray within maxDistance; a zero direction hits nothing.
    std::optional<RaycastHit2D> Raycast(glm::vec2 origin, glm::vec2 direction,
                                        float maxDistance = std::numeric_limits<float>::infinity(),
                                        bool hitTriggers = true) const;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    struct Impl;

    // Called by the components; never while Box2D is stepping (contacts only buffer).
    void CreateBody(Rigidbody2D& rb);
    void DestroyBody(Rigidbody2D& rb);
    void ApplyBodySettings(Rigidbody2D& rb);
    void ApplyMass(Rigidbody2D& rb);
    void SetBodyEnabled(Rigidbody2D& rb, bool enabled);
    void EnableCollider(Collider2D& c);
    void DisableCollider(Collider2D& c);
    void AttachCollider(Collider2D& c);
    void DetachCollider(Collider2D& c);
    void BuildFixture(Collider2D& c);
    bool MakeFixture(Collider2D& c, b2Body& body);

    void SyncIn();
    void SyncOut();
    void Deliver();

    World& _world;
    std::unique_ptr<Impl> _impl;
    int _systemId = 0;
    double _accumulator = 0.0;
    int _maxStepsPerFrame = 5;
    int64_t _stepCount = 0;
};

/// The current world's 2D physics, for scene code that has no world at hand.
struct Physics2D {
    static void SetGravity(glm::vec2 gravity);
    static glm::vec2 Gravity();
    static Collider2D* OverlapPoint(glm::vec2 point, bool hitTriggers = true);
    static std::optional<RaycastHit2D> Raycast(glm::vec2 origin, glm::vec2 direction,
                                               float maxDistance = std::numeric_limits<float>::infinity(),
                                               bool hitTriggers = true);
};

} // namespace engine
