/*
 * Loads a template for each ResType when the scene object wakes and hands out placed copies of
 * them. LoadResourses fills the map by way of PathOf, and Create looks templates up through the
 * live instance. A failed load is only logged at first; it becomes an exception when Create is
 * asked for that template.
 */
#include "games/tomb/res_hub.h"

#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/guard.h"
#include "engine/core/log.h"

namespace Sapper {

const char* ResHub::PathOf(ResType id) {
    switch (id) {
    case ResType::BACKGROUND:
        return "Game/prefabs/back";
    case ResType::FLOOR:
        return "Game/prefabs/floor";
    case ResType::WALL:
        return "Game/prefabs/wall";
    case ResType::TRAP:
        return "Game/prefabs/trap_";
    case ResType::TOMB_L:
        return "Game/prefabs/totem_l";
    case ResType::TOMB_R:
        return "Game/prefabs/totem_r";
    case ResType::CHARACTER:
        return "Game/prefabs/character";
    case ResType::DOOR:
        return "Game/prefabs/door";
    case ResType::COIN:
        return "Game/prefabs/bonus_coin";
    case ResType::FX_LIGHT:
        return "Game/prefabs/fx_godlight";
    case ResType::FX_DUST:
        return "Game/prefabs/fx_dust";
    case ResType::FX_FIRE:
        return "Game/prefabs/fx_wallfire";
    case ResType::FX_CHAR_FIRE:
        return "Game/prefabs/fx_lightning";
    }
    return "";
}

void ResHub::Awake() {
    if (engine::Expected(!ClaimInstance()))
        return;
    LoadResourses();
}

void ResHub::LoadResourses() {
    // The optional tells a hub that was never filled from one with failed entries, so failed loads
    // aren't tried again.
    if (engine::Expected(hub.has_value()))
        return;
    hub.emplace();
    // Casting the counter works because the ids run from 0 to 12 without gaps; a new id needs
    // kResTypeCount raised and a case in PathOf.
    for (int i = 0; i < kResTypeCount; ++i) {
        const auto id = static_cast<ResType>(i);
        engine::TemplatePtr t = engine::Templates::Load(PathOf(id));
        if (!t)
            engine::Log::Error(std::string("Tomb: no template at ") + PathOf(id));
        (*hub)[id] = std::move(t);
    }
}

engine::TemplatePtr ResHub::Get(ResType id) const {
    if (!hub)
        return nullptr;
    auto it = hub->find(id);
    return it == hub->end() ? nullptr : it->second;
}

engine::SceneObject& ResHub::Create(ResType id, engine::SceneObject& parent, glm::vec3 localPosition) {
    ResHub* res = GetInstance();
    engine::TemplatePtr t = res ? res->Get(id) : nullptr;
    // No live hub, an unfilled one and a null entry all end here.
    if (!t)
        throw std::logic_error(std::string("Tomb: cannot build the level without ") + PathOf(id));
    engine::SceneObject& copy = engine::Instantiate(t, &parent, engine::Placement::KeepLocal);
    // Identity rotation (w comes first) replaces whatever rotation the template carried.
    copy.GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    copy.GetTransform().SetLocalPosition(localPosition);
    return copy;
}

} // namespace Sapper
