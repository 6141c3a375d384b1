/*
 * Keeps gates opening while the fight runs. Each frame Update counts the active gates below its
 * own object, compares that with the last count and, when the timer has run out and there is room,
 * has CreateGate find a free place and take a gate from the hub. Nothing happens until Game sets
 * GameStarted.
 */
#include "games/alien_gates/gate_spawn.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/guard.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "games/alien_gates/game.h"
#include "games/alien_gates/gate.h"
#include "games/alien_gates/object_hub.h"
#include "games/alien_gates/sound_keys.h"

namespace quasoid {
namespace {
// Searches the whole tree but skips an inactive object with all its children, so resting pooled
// gates don't count. Positions are appended, so the caller clears the list first.
void CountGates(const engine::SceneObject& o, int& n, std::vector<glm::vec3>* at) {
    for (int i = 0; i < o.ChildCount(); ++i) {
        const engine::SceneObject& c = o.GetChild(i);
        if (!c.ActiveSelf())
            continue;
        if (c.GetComponent<Gate>()) {
            ++n;
            if (at)
                at->push_back(c.GetTransform().Position());
        }
        CountGates(c, n, at);
    }
}
} // namespace

int GateSpawn::OpenGates() const {
    int n = 0;
    CountGates(GetSceneObject(), n, nullptr);
    return n;
}

void GateSpawn::Awake() {
    // Room for every gate the hub holds, taken while the scene loads.
    _openAt.reserve(static_cast<size_t>(ObjectHub::Resources().at(ObjectHub::ObjectType::GATE).count));
}

void GateSpawn::InitCamViewForvard() {
    initialCamView = {0.f, 0.f, 1.f};
    isInitCamView = true;
}

void GateSpawn::Update() {
    if (engine::Expected(!GameStarted))
        return;
    if (!isInitCamView)
        InitCamViewForvard();
    gateTimer -= GetWorld().GetTime().DeltaTime();
    const int open = OpenGates();
    // A drop in the count means a gate has gone. A new wait of 3 to 6 s is drawn, so its
    // replacement doesn't appear at once.
    if (open < gatesCount)
        gateTimer = engine::Random::Range(3.f, 6.f);
    gatesCount = open;
    // The timer is drawn again only if a gate was made; after a failure it stays at or below zero
    // and the next frame tries again.
    if (open < kMaxOpen && gateTimer <= 0.f && CreateGate())
        gateTimer = engine::Random::Range(3.f, 6.f);
}

// Tries up to 20 random places in a fan of about 60 degrees to either side of the view. For d = 0
// and e = 1500 the angle is -60, giving x near -1299 and z = 750. As z never falls below about
// 750, the zero vector can't be a real place and stands for "none found".
glm::vec3 GateSpawn::GetGatePos() const {
    int n = 0;
    std::vector<glm::vec3>& open = _openAt;
    open.clear();
    CountGates(GetSceneObject(), n, &open);
    for (int i = 0; i < 20; ++i) {
        const int d = engine::Random::Range(0, 120);
        const int e = engine::Random::Range(1500, 1800);
        const glm::vec3 v = glm::angleAxis(glm::radians(static_cast<float>(d - 60)), glm::vec3(0.f, 1.f, 0.f)) *
                            initialCamView * static_cast<float>(e);
        const int y = engine::Random::Range(-450, 50);
        const glm::vec3 candidate(v.x, static_cast<float>(y), v.z);
        bool far = true;
        for (const glm::vec3& g : open)
            far = far && glm::distance(g, candidate) >= kMinSpacing;
        if (far)
            return candidate;
    }
    return glm::vec3(0.f);
}

bool GateSpawn::CreateGate() {
    const glm::vec3 pos = GetGatePos();
    if (pos == glm::vec3(0.f))
        return false;
    ObjectHub* hub = ObjectHub::GetInstance();
    engine::SceneObject* gate = hub ? hub->Get(ObjectHub::ObjectType::GATE) : nullptr;
    if (!gate)
        return false;
    gate->SetActive(true);
    // Position comes before the component because Gate::Start reads it for the effect and the
    // facing.
    gate->GetTransform().SetPosition(pos);
    gate->AddComponent<Gate>();
    Game::PlaySound(kCreateGateSound);
    return true;
}

} // namespace quasoid
