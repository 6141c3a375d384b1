// ParticleSystem: emission over cycles, integration, collision reports and drawing as discs facing the camera.
#include "engine/fx/particle_system.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/fx/effects_service.h"
#include "engine/physics/collider_3d.h"
#include "engine/physics/physics_world_3d.h"
#include "engine/render/shape_builder.h"
#include "engine/render/visibility.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {
constexpr float kTimeSlack = 1e-5f; // summed frame times fall a hair short of whole seconds
constexpr float kPi = 3.14159265358979f;
} // namespace

void ParticleSystem::Awake() {
    _serviceSeed = EffectsService::Of(GetWorld()).NextSeed(); // taken now, so the order is the creation order
    if (playOnAwake)
        Play();
}

void ParticleSystem::Update() {
    Simulate(GetWorld().GetTime().DeltaTime());
}

float ParticleSystem::Random01() {
    if (!_seeded) {
        _seeded = true;
        _rng = randomSeed != 0 ? randomSeed : _serviceSeed;
        if (_rng == 0)
            _rng = 0x9e3779b9u;
    }
    // xorshift32: small, fast and the same on every platform.
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    return static_cast<float>(_rng >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
    if (engine::Expected(_playing))
        return;
    _playing = true;
    Reserve(); // taken when it starts rather than while it emits, if its owner has not taken it already
    _finishedReported = false;
    _time = 0.f;
    _emitCarry = 0.0;
}

void ParticleSystem::Reserve() {
    const auto room = static_cast<size_t>(std::clamp(maxParticles, 0, 1024));
    _particles.reserve(room);
    if (collisionEnabled) {
        _hits.reserve(room);
        _delivering.reserve(room);
        _components.reserve(8);
    }
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear)
        _particles.clear();
}

void ParticleSystem::Emit(int count) {
    const glm::mat4 world = Node().WorldMatrix();
    for (int i = 0; i < count; ++i)
        EmitOne(world);
    if (count > 0)
        _finishedReported = false;
}

void ParticleSystem::EmitOne(const glm::mat4& world) {
    if (engine::Expected(static_cast<int>(_particles.size()) >= maxParticles))
        return;
    // A direction within the cone about +Z, uniform over the cap's area.
    const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.f, 180.f)));
    const float cz = 1.f - Random01() * (1.f - cosMax);
    const float sz = std::sqrt(std::max(0.f, 1.f - cz * cz));
    const float phi = 2.f * kPi * Random01();
    const glm::vec3 dir(sz * std::cos(phi), sz * std::sin(phi), cz);
    const float r = shapeRadius * std::sqrt(Random01());
    const float phi2 = 2.f * kPi * Random01();
    const glm::vec3 offset(r * std::cos(phi2), r * std::sin(phi2), 0.f);

    Particle p;
    p.lifetime = std::max(1e-3f, Pick(startLifetime));
    p.age = 0.f;
    p.size = Pick(startSize);
    const float speed = Pick(startSpeed);
    if (worldSpace) {
        p.position = glm::vec3(world * glm::vec4(offset, 1.f));
        const glm::vec3 d = glm::mat3(world) * dir;
        const float len = glm::length(d);
        p.velocity = len > 0.f ? d / len * speed : glm::vec3(0.f);
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    _particles.push_back(p);
}

void ParticleSystem::EmitBursts(float from, float to) {
    for (const ParticleBurst& b : bursts) {
        if (b.time >= from && b.time < to)
            Emit(b.count);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.f)
        dt = 0.f;
    Integrate(dt);
    if (engine::Expected(IsDestroyed()))
        return; // a collision handler destroyed it

    if (_playing) {
        const float cycle = std::max(duration, 1e-3f);
        float remaining = dt;
        for (int cycles = 0; cycles < 64; ++cycles) { // a stalled frame runs a bounded number of short cycles
            const float from = _time;
            const float to = std::min(from + remaining, cycle);
            EmitBursts(from, to); // half-open spans, so each burst fires once per cycle
            _emitCarry += static_cast<double>(rateOverTime) * (to - from);
            const int n = static_cast<int>(_emitCarry);
            _emitCarry -= n;
            Emit(n);
            remaining -= to - from;
            _time = to;
            if (_time + kTimeSlack < cycle)
                break;
            if (!looping) {
                _playing = false;
                break;
            }
            _time = 0.f; // the next cycle; its bursts fire again
            if (remaining <= 0.f)
                break;
        }
    }
    CheckFinished();
}

void ParticleSystem::Integrate(float dt) {
    if (engine::Expected(_particles.empty() || dt <= 0.f))
        return;
    PhysicsWorld3D* colliders = collisionEnabled ? GetWorld().FindService<PhysicsWorld3D>() : nullptr;
    const glm::mat4 world = worldSpace ? glm::mat4(1.f) : Node().WorldMatrix();
    QueryFilter3D filter{.hitTriggers = collideWithTriggers};
    _hits.clear();
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        bool dead = p.age + kTimeSlack >= p.lifetime;
        const glm::vec3 from = p.position;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        if (!dead && colliders) {
            const glm::vec3 a = glm::vec3(world * glm::vec4(from, 1.f));
            const glm::vec3 b = glm::vec3(world * glm::vec4(p.position, 1.f));
            if (auto hit = colliders->Linecast(a, b, filter)) {
                _hits.push_back({Handle<Collider3D>(hit->collider), hit->point});
                if (killOnCollision)
                    dead = true;
            }
        }
        if (dead) {
            _particles[i] = _particles.back(); // order does not matter; this keeps the walk linear
            _particles.pop_back();
        } else {
            ++i;
        }
    }
    if (engine::Expected(_hits.empty()))
        return;
    // Delivered after the walk, so a handler may stop, clear or destroy this system or the collider.
    const Handle<Component> self = GetHandle();
    // Swapped with kept buffers (a nested delivery finds them empty and makes its own).
    std::vector<Hit> hits;
    hits.swap(_delivering);
    hits.swap(_hits);
    std::vector<Component*> components;
    components.swap(_components);
    for (const Hit& h : hits) {
        if (engine::Expected(!self.Get()))
            return;
        Collider3D* c = h.collider.Get();
        if (!c)
            continue;
        try {
            if (onParticleCollision)
                onParticleCollision(*c, h.point);
            // A copy of the collider's components: a listener may add or destroy components.
            components.clear();
            for (const auto& comp : c->GetSceneObject().Components()) {
                if (!comp->IsDestroyed())
                    components.push_back(comp.get());
            }
            for (Component* comp : components) {
                if (!self.Get() || !h.collider.Get())
                    break;
                auto* listener = dynamic_cast<ParticleCollisionListener*>(comp);
                if (listener && comp->IsActiveAndEnabled())
                    listener->OnParticleCollision(*this);
            }
        } catch (const std::exception& e) {
            Log::Error(std::string("Particle collision handler failed: ") + e.what());
        }
    }
    if (self.Get()) {
        hits.clear();
        _delivering.swap(hits);
        _components.swap(components);
    }
}

void ParticleSystem::CheckFinished() {
    if (engine::Expected(_finishedReported || IsAlive()))
        return;
    _finishedReported = true;
    if (onStopped)
        onStopped();
    if (engine::Expected(IsDestroyed()))
        return;
    switch (stopAction) {
    case ParticleStopAction::None:
        break;
    case ParticleStopAction::Disable:
        GetSceneObject().SetActive(false);
        break;
    case ParticleStopAction::Destroy:
        engine::Destroy(GetSceneObject());
        break;
    }
}

void ParticleSystem::Draw(DrawContext& ctx) {
    if (engine::Expected(_particles.empty()))
        return;
    const glm::mat4 space = worldSpace ? glm::mat4(1.f) : Node().WorldMatrix();
    const glm::mat4 facing = glm::mat4_cast(ctx.camera.Node().Rotation());
    const ScreenRect view = ctx.list.View();
    constexpr float kRimPx = 2.f; // the smoothing rim is one pixel; one more for rounding
    ctx.list.BeginTriangles(ctx.Key(*this, ctx.Depth(Node().Position())));
    for (const Particle& p : _particles) {
        const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        const Color color = Color::Lerp(startColor, startColor * endColor, t);
        const float size = p.size * (1.f + (endSizeScale - 1.f) * t);
        if (color.a <= 0.f || size <= 0.f)
            continue;
        const glm::vec3 at = glm::vec3(space * glm::vec4(p.position, 1.f));
        const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.f), at) * facing, glm::vec3(size));
        const ScreenMap map = ctx.MapFor(model);
        if (!LocalBoxMayReach(map, {-0.5f, -0.5f}, {0.5f, 0.5f}, kRimPx, view))
            continue; // the disc and its smoothing rim lie off screen
        shapes::Ellipse(ctx.list, map, {0.f, 0.f}, {0.5f, 0.5f}, color);
    }
    ctx.list.EndTriangles();
}

} // namespace engine
