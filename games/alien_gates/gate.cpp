/*
 * Drives one gate through a chain of timed states. Start places the effect, turns the gate and
 * draws its alien count, then Update moves it from OPEN to SPAWN after 4 s, to CLOSE once all
 * aliens are out, and to CLOSED 3 s later. Most changes go through SetState, which restarts
 * stateTime and picks the animation. Gates and aliens are pooled objects from ObjectHub, so the
 * component is added for one life and destroyed at its end.
 */
#include "games/alien_gates/gate.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/guard.h"
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include "base/base_behaviour.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/vector_motion.h"
#include "engine/scene/world.h"
#include "games/alien_gates/alien.h"
#include "games/alien_gates/game.h"
#include "games/alien_gates/object_hub.h"
#include "games/alien_gates/sound_keys.h"

namespace quasoid {

// Needs the object to be at its final position already: the effect is placed there, and the facing
// comes from normalizing that position, which must not be zero.
void Gate::Start() {
    engine::Transform& t = Node();
    if (ObjectHub* hub = ObjectHub::GetInstance()) {
        engine::Transform* parent = t.Parent();
        hub->CreateFx(ObjectHub::ObjectType::FX_GATE_CREATE, t.Position(), parent ? &parent->Object() : nullptr);
    }
    t.SetLocalScale(glm::vec3(kScale));
    // Up axis from the player out through the gate, so its ring faces the player.
    const glm::vec3 up = glm::normalize(t.Position());
    const glm::quat face = glm::rotation(glm::vec3(0.f, 1.f, 0.f), up);
    const float spin = static_cast<float>(engine::Random::Range(0, 120));
    // The spin is applied after the facing and around the same axis, so it varies the look without
    // tilting the ring away.
    t.SetRotation(glm::angleAxis(glm::radians(spin), up) * face);
    animator = engine::Handle<engine::Animator>(GetSceneObject().GetComponent<engine::Animator>());
    // One number sets both count and interval. With c = 3, aliens come at 0, 3 and 6 s of SPAWN;
    // with c = 6 the last comes at 30 s.
    const int c = engine::Random::Range(3, 7);
    aliensCountMax = c;
    alienTimerMax = static_cast<float>(c);
    SetState(State::OPEN);
}

// Destroying the component leaves its object in the scene, so it is switched off here; inactive
// objects are also skipped when open gates are counted.
void Gate::OnDestroy() {
    GetSceneObject().SetActive(false);
}

void Gate::SetState(State next) {
    state = next;
    stateTime = 0.f;
    engine::Animator* a = animator.Get();
    switch (next) {
    case State::OPEN:
        if (a)
            a->Play(animOpenName);
        break;
    case State::SPAWN:
        if (a)
            a->Play(animIdleName);
        break;
    case State::CLOSE:
        if (a)
            a->Play(animCloseName);
        Game::PlaySound(kCloseGateSound);
        break;
    default:
        break;
    }
}

void Gate::Update() {
    const float dt = GetWorld().GetTime().DeltaTime();
    stateTime += dt;
    switch (state) {
    case State::OPEN:
        // Grows in step with time during the first second: 0.5 s gives scale 1.5, 1 s gives the
        // full 3. The gate then stays at full size until 4 s.
        if (stateTime <= 1.f)
            Node().SetLocalScale(glm::vec3(kScale * stateTime));
        else
            Node().SetLocalScale(glm::vec3(kScale));
        if (stateTime > 4.f)
            SetState(State::SPAWN);
        break;
    case State::SPAWN:
        alienTimer -= dt;
        if (alienTimer <= 0.f) {
            CreateAlien();
            // Adding the interval instead of setting it keeps the overshoot: a timer at -0.02
            // becomes 2.98, so the rhythm doesn't drift.
            alienTimer += alienTimerMax;
        }
        // The count rises only when an alien really came out. If the hub has none to give, the
        // gate stays in SPAWN and tries again one interval later.
        if (aliensCount == aliensCountMax)
            SetState(State::CLOSE);
        break;
    case State::CLOSE:
        if (stateTime > 3.f) {
            if (ObjectHub* hub = ObjectHub::GetInstance()) {
                engine::Transform* parent = Node().Parent();
                hub->CreateFx(ObjectHub::ObjectType::FX_GATE_CREATE, Node().Position(),
                              parent ? &parent->Object() : nullptr);
            }
            engine::Handle<Gate> self = HandleAs<Gate>();
            Base::BaseBehaviour::DoSomethingAfterDelay(*this, 0.2f, [self] {
                if (Gate* g = self.Get())
                    engine::Destroy(*g);
            });
            // Leaving CLOSE in the same frame keeps the effect and the delayed destroy from being
            // started again during the 0.2 s wait. Set directly, as CLOSED has no animation or
            // sound.
            state = State::CLOSED;
            stateTime = 0.f;
        }
        break;
    default:
        break;
    }
}

void Gate::CreateAlien() {
    if (engine::Expected(aliensCount >= aliensCountMax))
        return;
    ObjectHub* hub = ObjectHub::GetInstance();
    engine::SceneObject* alien = hub ? hub->Get(ObjectHub::ObjectType::ALIEN) : nullptr;
    if (engine::Expected(!alien))
        return;
    alien->SetActive(true);
    // The object is moved to the gate before the Alien is added, so the component starts from the
    // right place.
    alien->GetTransform().SetPosition(Node().Position());
    alien->AddComponent<Alien>();
    ++aliensCount;
    hub->CreateFx(ObjectHub::ObjectType::FX_ALIEN_CREATE, Node().Position() + glm::vec3(0.f, 0.f, -50.f));
}

void Gate::Hit() {
    if (ObjectHub* hub = ObjectHub::GetInstance())
        hub->CreateFx(ObjectHub::ObjectType::FX_GATE_SHIELD, Node().Position() + glm::vec3(0.f, 0.f, -10.f));
    Game::PlaySound(kGateHitSound);
}

} // namespace quasoid
