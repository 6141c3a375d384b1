/*
 * Forwards a component's enable, routine and destroy requests to the World, deciding first whether
 * any hook is due. The owning object supplies that world, so _object must be set before these
 * calls. Destruction disables the component, ends it, then hands its memory to the world to be
 * freed later.
 */
#include "engine/scene/component.h"

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

Transform& Component::Node() const {
    return _object->GetTransform();
}
World& Component::GetWorld() const {
    return _object->GetWorld();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !IsDestroyed() && _object->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (engine::Expected(enabled == _enabled || IsDestroyed()))
        return;
    _enabled = enabled;
    // Under an inactive object only the flag changes, and no hook runs from here.
    if (engine::Expected(!_object->ActiveInHierarchy()))
        return;
    if (enabled) {
        GetWorld().EnableComponent(*this);
    } else if (_onEnableCalled) {
        GetWorld().DisableComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetWorld().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle routine) {
    GetWorld().StopRoutine(routine);
}

void Destroy(Component& component) {
    if (engine::Expected(component.IsDestroyed()))
        return;
    World& world = component.GetWorld();
    if (component._onEnableCalled)
        world.DisableComponent(component);
    if (component._awoken) {
        // Cleared before the hook, so a nested Destroy from inside OnDestroy does not run it
        // twice.
        component._awoken = false;
        component.OnDestroy();
    }
    component.Leave();
    component.MarkDestroyed();
    auto& list = component._object->_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            auto owned = std::move(*it);
            list.erase(it);
            world.Bury(std::move(owned));
            break;
        }
    }
}

} // namespace engine
