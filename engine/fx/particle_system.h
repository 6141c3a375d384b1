// ParticleSystem: an emitter with a duration (or looping), rate and bursts, drawn as camera-facing discs.
// Particles can report hits on 3D colliders. Simulation runs in Update on game time, with its own random
// stream, so effects never disturb the game's random draws.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/renderer.h"
#include "engine/scene/handle.h"

namespace engine {

class Collider3D;
class ParticleSystem;

/// Mix into a component on a collider's object to hear particles that hit that collider.
class ParticleCollisionListener {
public:
    virtual ~ParticleCollisionListener() = default;
    /// Once per particle that hits; `source` is valid for the call only.
    virtual void OnParticleCollision(ParticleSystem& source) = 0;
};

/// A value drawn uniformly from [min, max] for each particle.
struct FloatRange {
    float min = 0.f, max = 0.f;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {} // NOLINT: a constant is the common case
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0.f; // seconds into each cycle
    int count = 10;
};

enum class ParticleStopAction { None, Disable, Destroy };

class ParticleSystem : public Renderer {
public:
    // --- main ---
    /// Length of one emission cycle in seconds.
    float duration = 1.f;
    bool looping = false;
    bool playOnAwake = true;
    FloatRange startLifetime = 1.f;
    FloatRange startSpeed = 5.f;
    FloatRange startSize = 0.2f; // world units across
    Color startColor = Color::White();
    /// The colour a particle fades to by the end of its life (a multiplier of startColor).
    Color endColor = Color::White().WithAlpha(0.f);
    /// Size at the end of a particle's life as a fraction of its start size.
    float endSizeScale = 1.f;
    /// Acceleration in world units per second squared.
    glm::vec3 gravity{0.f};
    /// Particles move in world space (they stay behind when the emitter moves) or in the object's space.
    bool worldSpace = true;
    int maxParticles = 500;
    /// 0: a seed taken from the world's effects service, in creation order. Read at the first emission.
    uint32_t randomSeed = 0;
    ParticleStopAction stopAction = ParticleStopAction::None;
    /// Runs once each time the system has finished (not emitting and no particles left).
    std::function<void()> onStopped;

    // --- emission and shape ---
    float rateOverTime = 10.f; // particles per second while playing
    std::vector<ParticleBurst> bursts;
    /// Directions: within a cone of this half-angle about the object's forward (+Z) axis; 180 emits all round.
    float coneAngle = 25.f;
    /// Particles start within this distance of the object, across the cone's axis (0: from its origin).
    float shapeRadius = 0.f;

    // --- collision with 3D colliders ---
    bool collisionEnabled = false;
    bool collideWithTriggers = false;
    /// A particle that hits dies; otherwise it flies on (and reports again on entering another collider).
    bool killOnCollision = true;
    /// Also told, before the collider's listeners, of each hit with its world point.
    std::function<void(Collider3D& collider, glm::vec3 point)> onParticleCollision;

    void Play();
    /// Takes the room for every particle the system may hold (and for a step's hits) now: an owner that pools
    /// effects calls it while its scene loads, so the first play in the middle of a fight finds it made.
    void Reserve();
    /// Stops emitting; particles alive live out their lives unless clear is asked.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    /// Emits count particles now (also when stopped).
    void Emit(int count);
    bool IsPlaying() const { return _playing; }
    /// Emitting or has particles in flight.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    /// Seconds into the current cycle.
    float Time() const { return _time; }
    /// Advances by dt seconds; Update calls it with the frame's game time.
    void Simulate(float dt);

    struct Particle {
        glm::vec3 position; // world or local space, as `worldSpace` says
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
    };
    const std::vector<Particle>& Particles() const { return _particles; }

    void Draw(DrawContext& context) override;

protected:
    void Awake() override;
    void Update() override;

private:
    float Random01();
    float Pick(const FloatRange& r) { return r.min + (r.max - r.min) * Random01(); }
    void EmitOne(const glm::mat4& world);
    void EmitBursts(float from, float to);
    void Integrate(float dt);
    void CheckFinished();

    std::vector<Particle> _particles;
    struct Hit {
        Handle<Collider3D> collider;
        glm::vec3 point;
    };
    std::vector<Hit> _hits;
    std::vector<Hit> _delivering;        // the buffer hits are delivered from, kept between frames
    std::vector<Component*> _components; // a hit collider's components while its listeners hear of the hit
    uint32_t _rng = 0;
    uint32_t _serviceSeed = 0;
    bool _seeded = false;
    bool _playing = false;
    bool _finishedReported = true; // nothing to report before the first play
    float _time = 0.f;
    double _emitCarry = 0.0;
};

} // namespace engine
