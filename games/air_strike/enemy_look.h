// EnemyLook: how a destroyed base or vehicle looks for the second before it is removed: charred and smoking.
#pragma once
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace Exterminator {

struct EnemyLook {
    /// Room for a picture's parts, taken when a scene starts.
    static void Prepare();
    /// Darkens every shape of the object's picture and hides its effect.
    static void ShowRuined(engine::SceneObject& enemy);
    /// Shows the enemy ruined, then removes its object a second later (on the owner's routines, so the removal
    /// dies with the scene).
    static void RuinAndRemove(engine::Component& owner);
};

} // namespace Exterminator
