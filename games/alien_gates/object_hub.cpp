#include "games/alien_gates/object_hub.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/recycled_blocks.h"
#include "games/alien_gates/alien.h"
#include "games/alien_gates/gate.h"

namespace quasoid {
namespace {
// An alien's guns and every effect copy play first in the middle of a fight: their particles' room is taken while
// the scene loads.
void WarmBlocks(size_t size, int count) {
    std::vector<void*> blocks;
    blocks.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        blocks.push_back(engine::detail::RecycledBlocks<engine::Component>::Allocate(size));
    for (void* b : blocks)
        engine::detail::RecycledBlocks<engine::Component>::Release(b, size);
}

void ReserveEffects(engine::SceneObject* copy, std::vector<engine::ParticleSystem*>& scratch) {
    if (engine::Expected(!copy))
        return;
    scratch.clear();
    copy->GetComponentsInChildren<engine::ParticleSystem>(scratch, true);
    for (engine::ParticleSystem* p : scratch)
        p->Reserve();
}
} // namespace

const std::map<ObjectHub::ObjectType, ObjectHub::ResData>& ObjectHub::Resources() {
    // An effect has a count of 1, because its single pooled object is only the source for copies;
    // its last number is the spares. Gates and aliens leave spares at 0.
    static const std::map<ObjectType, ResData> table = {
        {ObjectType::GATE, {"alien_ship/prefab/Gate_ship", 10}},
        {ObjectType::ALIEN, {"alien_ship/prefab/alien_spaceship", 40}},
        {ObjectType::FX_ALIEN_CREATE, {"alien_ship/prefab/fx_alien_create", 1, 6}},
        {ObjectType::FX_GATE_CREATE, {"alien_ship/prefab/fx_gate_create", 1, 4}},
        {ObjectType::FX_ALIEN_DESTROY, {"alien_ship/prefab/fx_alien_destroy", 1, 6}},
        {ObjectType::FX_ALIEN_TELEPORT, {"alien_ship/prefab/fx_alien_teleport", 1, 4}},
        {ObjectType::FX_ALIEN_HIT, {"alien_ship/prefab/fx_alien_hit", 1, 8}},
        {ObjectType::FX_GATE_SHIELD, {"alien_ship/prefab/fx_gate_shield", 1, 8}},
    };
    return table;
}

void ObjectHub::Awake() {
    if (engine::Expected(!ClaimInstance()))
        return;
    LoadResourses();
}

void ObjectHub::LoadResourses() {
    std::vector<engine::ParticleSystem*> scratch;
    size_t spares = 0;
    for (const auto& [type, res] : Resources()) {
        spares += static_cast<size_t>(std::max(res.spares, 0));
        resourses[type].Fill(engine::Templates::Load(res.path), GetSceneObject(), res.count);
        _fxCopies[type].reserve(static_cast<size_t>(std::max(res.spares, 8)));
        MakeSpares(type, res.spares);
        if (type == ObjectType::GATE || type == ObjectType::ALIEN) {
            for (const auto& copy : resourses[type].Copies()) // each use adds its Gate or Alien
                if (copy)
                    copy->ReserveComponents(1);
            // And the component itself: blocks for as many as the pool holds are made now and put on the free
            // list, so the fight's busiest moment takes them from there rather than from the heap.
            WarmBlocks(type == ObjectType::GATE ? sizeof(Gate) : sizeof(Alien), res.count);
        }
        using Copies = std::vector<engine::Handle<engine::SceneObject>>;
        for (const Copies* copies : {&resourses[type].Copies(), static_cast<const Copies*>(&_fxCopies[type])})
            for (const auto& copy : *copies)
                ReserveEffects(copy.Get(), scratch);
    }
    _liveFx.reserve(64);
    GetSceneObject().ReserveChildren(spares); // the spares come out of their holder to play under the hub
}

void ObjectHub::MakeSpares(ObjectType type, int count) {
    const auto& copies = resourses[type].Copies();
    engine::SceneObject* source = copies.empty() ? nullptr : copies.front().Get();
    if (engine::Expected(!source || count <= 0))
        return;
    if (!_spareHolder) {
        engine::SceneObject& holder = GetSceneObject().CreateChild("FxSpares");
        holder.SetActive(false);
        _spareHolder = holder.GetHandle();
    }
    // Made under the inactive holder, a spare is not awake until CreateFx first shows it, so its effect takes its
    // random seed at that moment, as a copy made on the spot would.
    for (int i = 0; i < count; ++i) {
        if (engine::SceneObject* fx = engine::Instantiate(*source, _spareHolder.Get())) {
            fx->SetActive(false);
            _fxCopies[type].push_back(fx->GetHandle());
        }
    }
}

engine::SceneObject* ObjectHub::Get(ObjectType type) const {
    // Uses find instead of operator[], which would add an empty pool for an unknown type and could
    // not be called from a const method.
    auto it = resourses.find(type);
    return it == resourses.end() ? nullptr : it->second.TakeInactive();
}

void ObjectHub::CreateFx(ObjectType type, glm::vec3 position, engine::SceneObject* parent) {
    auto it = resourses.find(type);
    if (engine::Expected(it == resourses.end() || it->second.Copies().empty()))
        return;
    engine::SceneObject* source = it->second.Copies().front().Get();
    if (engine::Expected(!source))
        return;
    engine::SceneObject& under = parent ? *parent : GetSceneObject();
    std::vector<engine::Handle<engine::SceneObject>>& copies = _fxCopies[type];
    engine::SceneObject* fx = engine::FirstInactive(copies);
    if (fx) {
        engine::Transform& to = fx->GetTransform();
        const engine::Transform& from = source->GetTransform();
        to.SetParent(&under.GetTransform(), false);
        to.SetLocalRotation(from.LocalRotation());
        to.SetLocalScale(from.LocalScale());
    } else {
        std::erase_if(copies, [](const engine::Handle<engine::SceneObject>& h) { return !h; });
        fx = engine::Instantiate(*source, &under);
        if (engine::Expected(!fx))
            return;
        copies.push_back(fx->GetHandle());
    }
    fx->GetTransform().SetPosition(position);
    fx->SetActive(true);
    if (auto* p = fx->GetComponent<engine::ParticleSystem>()) {
        p->Stop(true); // a copy used again starts its effect over
        p->Play();
    }
    _liveFx.push_back({fx->GetHandle(), kEffectLife});
}

void ObjectHub::Update() {
    const float dt = GetWorld().GetTime().DeltaTime();
    for (size_t i = 0; i < _liveFx.size();) {
        LiveFx& live = _liveFx[i];
        live.left -= dt;
        engine::SceneObject* o = live.object.Get();
        if (o && live.left > 0.f) {
            ++i;
            continue;
        }
        if (o)
            o->SetActive(false); // put away for the next effect of its kind
        // The last entry fills the gap and i stays put, so the moved entry is checked next: with
        // three entries and the first expired, entry 2 lands in slot 0 and is counted down in this
        // same frame.
        live = _liveFx.back();
        _liveFx.pop_back();
    }
}

} // namespace quasoid
