/*
 * Runs one alien ship as a small state machine. Start scatters six waypoints between the ship and
 * the origin, where the player is taken to be; Update then flies, fires or shrinks the ship
 * according to its state, and SetState does the one-off work of entering a state and restarts
 * stateTime. Hit takes health from outside and can push the ship into Destroy. Both endings finish
 * in OnDestroy, which switches the ship's object off.
 */
#include "games/alien_gates/alien.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "base/base_behaviour.h"
#include "engine/core/guard.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/vector_motion.h"
#include "engine/scene/world.h"
#include "games/alien_gates/game.h"
#include "games/alien_gates/object_hub.h"
#include "games/alien_gates/sound_keys.h"

namespace quasoid {
namespace {
constexpr float kArrive = 80.f;
constexpr float kAttackTime = 3.f;

// Gives an empty handle when the child or its particle system is missing, so the users of the guns
// test Get() first.
engine::Handle<engine::ParticleSystem> GunOf(engine::SceneObject& o, const char* name) {
    engine::SceneObject* c = o.Find(name);
    return engine::Handle<engine::ParticleSystem>(c ? c->GetComponent<engine::ParticleSystem>() : nullptr);
}
} // namespace

void Alien::Start() {
    shotFxLeft = GunOf(GetSceneObject(), "Particle_gun_l");
    shotFxRight = GunOf(GetSceneObject(), "Particle_gun_r");
    Node().SetLocalScale(glm::vec3(scale));
    const glm::vec3 p = Node().Position();
    const float m = glm::length(p);
    // Unit direction from the ship to the origin; a ship exactly at the origin gets zero here
    // instead of a division by zero.
    const glm::vec3 u = m > 0.f ? -p / m : glm::vec3(0.f);
    for (int i = 0; i < 6; ++i) {
        // Point i falls in its own sixth of the way: from 1800 units out, point 2 lies 600 to 900
        // units along, before the scatter below is added.
        const float r = engine::Random::Range(static_cast<float>(i) / 6.f, static_cast<float>(i + 1) / 6.f);
        const int ox = engine::Random::Range(-500, 500);
        const int oy = engine::Random::Range(-100, 100);
        const int oz = engine::Random::Range(-500, 500);
        points[static_cast<size_t>(i)] =
            p + u * (m * r) + glm::vec3(static_cast<float>(ox), static_cast<float>(oy), static_cast<float>(oz));
    }
    SetState(State::MoveToPoint);
}

// Only the component goes away; the ship's object is switched off, not destroyed.
void Alien::OnDestroy() {
    Guns(false);
    GetSceneObject().SetActive(false);
}

void Alien::Guns(bool on) {
    for (engine::ParticleSystem* g : {shotFxLeft.Get(), shotFxRight.Get()}) {
        if (!g)
            continue;
        if (on) {
            g->GetSceneObject().SetActive(true);
            g->Play();
        } else {
            g->Stop();
        }
    }
}

void Alien::SetState(State next) {
    state = next;
    stateTime = 0.f;
    ObjectHub* hub = ObjectHub::GetInstance();
    switch (next) {
    case State::MoveToPoint:
        Guns(false);
        break;
    case State::Attack:
        Guns(true);
        Game::PlaySound(kAlienShotSound.Random());
        break;
    case State::Teleport:
        if (hub)
            hub->CreateFx(ObjectHub::ObjectType::FX_ALIEN_TELEPORT, Node().Position());
        break;
    case State::Destroy:
        if (hub)
            hub->CreateFx(ObjectHub::ObjectType::FX_ALIEN_DESTROY, Node().Position());
        RemoveSelf(0.2f);
        // Set straight after the effect, so that during the 0.2 seconds before removal Update does
        // nothing and Hit refuses further shots.
        state = State::Destroyed;
        break;
    case State::Destroyed:
        break;
    }
}

void Alien::RemoveSelf(float delay) {
    // The delayed call holds a handle, not this, because the component may already be gone when it
    // runs.
    engine::Handle<Alien> self = HandleAs<Alien>();
    Base::BaseBehaviour::DoSomethingAfterDelay(*this, delay, [self] {
        if (Alien* a = self.Get())
            engine::Destroy(*a);
    });
}

void Alien::TurnTowards(glm::vec3 direction, float maxRadians) {
    // A direction of almost no length gives no heading to look along, so the ship keeps its
    // rotation.
    if (engine::Expected(glm::length(direction) < 1e-6f))
        return;
    Node().SetRotation(engine::RotateTowards(Node().Rotation(), engine::LookRotation(direction), maxRadians));
}

void Alien::Update() {
    const float dt = GetWorld().GetTime().DeltaTime();
    stateTime += dt;
    engine::Transform& t = Node();
    switch (state) {
    case State::MoveToPoint: {
        const glm::vec3 target = points[static_cast<size_t>(currentPoint)];
        TurnTowards(target - t.Position(), 3.f * dt);
        t.SetPosition(engine::SlerpPosition(t.Position(), target, dt));
        // Each step covers a share of the way left, so the ship need not land exactly on the
        // point; coming within kArrive counts as arrival.
        if (glm::distance(t.Position(), target) < kArrive) {
            if (currentPoint == 0) {
                currentPoint = 1;
                SetState(State::MoveToPoint);
            } else if (currentPoint < 5) {
                // Advanced before firing, so the move after the attack heads for the next point.
                // Points 1 to 4 each lead to an attack, point 5 to the teleport.
                ++currentPoint;
                SetState(State::Attack);
            } else {
                SetState(State::Teleport);
            }
        }
        break;
    }
    case State::Attack: {
        const glm::vec3 p = t.Position();
        const glm::vec3 toPlayer = glm::length(p) > 0.f ? -glm::normalize(p) : glm::vec3(0.f, 0.f, -1.f);
        TurnTowards(toPlayer - 0.4f * glm::vec3(0.f, 1.f, 0.f), 4.f * dt);
        for (engine::ParticleSystem* g : {shotFxLeft.Get(), shotFxRight.Get()}) {
            if (g) {
                engine::Transform& gt = g->Node();
                gt.SetRotation(engine::LookRotation(glm::vec3(0.f, -10.f, 0.f) - gt.Position()));
            }
        }
        if (stateTime > kAttackTime)
            SetState(State::MoveToPoint);
        break;
    }
    case State::Teleport: {
        const glm::vec3 target = points[static_cast<size_t>(currentPoint)];
        t.SetPosition(engine::SlerpPosition(t.Position(), target, 0.2f * dt));
        // With scale 3 the ship keeps full size for a third of a second, is at 1.5 after half a
        // second and reaches zero after two thirds.
        const float s = scale * std::min(2.f - 3.f * stateTime, 1.f);
        t.SetLocalScale(glm::vec3(std::max(s, 0.f)));
        if (s <= 0.f) {
            engine::Destroy(*this);
            state = State::Destroyed;
        }
        break;
    }
    default:
        break;
    }
}

bool Alien::Hit(glm::vec3 point) {
    if (state == State::Teleport || state == State::Destroy || state == State::Destroyed)
        return false;
    health -= 25;
    // Zero still counts as alive. From 40, the first shot leaves 15 and the second gives -10,
    // which destroys the ship.
    if (health < 0) {
        SetState(State::Destroy);
        Game::PlaySound(kAlienDestroySound.Random());
        return true;
    }
    if (ObjectHub* hub = ObjectHub::GetInstance()) {
        engine::Transform* parent = Node().Parent();
        hub->CreateFx(ObjectHub::ObjectType::FX_ALIEN_HIT, point, parent ? &parent->Object() : nullptr);
    }
    Game::PlaySound(kAlienDamageSound.Random());
    return false;
}

} // namespace quasoid
