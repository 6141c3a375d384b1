#include "games/alien_gates/object_hub.h"

#include "base/base_behaviour.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/scene_object.h"

namespace quasoid {

const std::map<ObjectHub::ObjectType, ObjectHub::ResData>& ObjectHub::Resources() {
    static const std::map<ObjectType, ResData> table = {
        {ObjectType::GATE, {"alien_ship/prefab/Gate_ship", 10}},
        {ObjectType::ALIEN, {"alien_ship/prefab/alien_spaceship", 40}},
        {ObjectType::FX_ALIEN_CREATE, {"alien_ship/prefab/fx_alien_create", 1}},
        {ObjectType::FX_GATE_CREATE, {"alien_ship/prefab/fx_gate_create", 1}},
        {ObjectType::FX_ALIEN_DESTROY, {"alien_ship/prefab/fx_alien_destroy", 1}},
        {ObjectType::FX_ALIEN_TELEPORT, {"alien_ship/prefab/fx_alien_teleport", 1}},
        {ObjectType::FX_ALIEN_HIT, {"alien_ship/prefab/fx_alien_hit", 1}},
        {ObjectType::FX_GATE_SHIELD, {"alien_ship/prefab/fx_gate_shield", 1}},
    };
    return table;
}

void ObjectHub::Awake() {
    if (!ClaimInstance())
        return;
    LoadResourses();
}

void ObjectHub::LoadResourses() {
    for (const auto& [type, res] : Resources())
        resourses[type].Fill(engine::Templates::Load(res.path), GetSceneObject(), res.count);
}

engine::SceneObject* ObjectHub::Get(ObjectType type) const {
    auto it = resourses.find(type);
    return it == resourses.end() ? nullptr : it->second.TakeInactive();
}

void ObjectHub::CreateFx(ObjectType type, glm::vec3 position, engine::SceneObject* parent) {
    auto it = resourses.find(type);
    if (it == resourses.end() || it->second.Copies().empty())
        return;
    engine::SceneObject* source = it->second.Copies().front().Get();
    if (!source)
        return;
    engine::SceneObject* fx = engine::Instantiate(*source, parent ? parent : &GetSceneObject());
    if (!fx)
        return;
    fx->GetTransform().SetPosition(position);
    fx->SetActive(true);
    if (auto* p = fx->GetComponent<engine::ParticleSystem>())
        p->Play();
    const engine::Handle<engine::SceneObject> handle = fx->GetHandle();
    Base::BaseBehaviour::DoSomethingAfterDelay(*this, kEffectLife, [handle] {
        if (engine::SceneObject* o = handle.Get())
            engine::Destroy(*o);
    });
}

} // namespace quasoid
