// The tomb game's thirteen templates, registered under their resource paths ("Game/prefabs/..."), where the
// scene's ResHub loads them. Objects made from them keep the template's name ("totem_l", "trap_", "character").
#pragma once
#include <functional>

#include "engine/scene/scene_object.h"
#include "games/tomb/res_hub.h"

namespace Sapper {

/// Registers every template of the tomb game; a second call changes nothing.
void RegisterTemplates();

namespace Templates {
/// Registers a template named after the last element of its path ("totem_l").
void Register(ResHub::ResType id, std::function<void(engine::SceneObject&)> build);
// Corridor pieces (tomb_templates.cpp).
void RegisterCorridor();
// Totems, hero, coin and effects (tomb_actor_templates.cpp).
void RegisterActors();
} // namespace Templates

} // namespace Sapper
