// SceneRaycaster: what the event system asks for the object under a pointer when no UI element is there. The
// modules that know the scene's colliders (physics) implement it; the UI layer only holds the list.
#pragma once
#include <glm/vec2.hpp>

#include "engine/scene/scene_object.h"

namespace engine::ui {

class SceneRaycaster {
public:
    virtual ~SceneRaycaster() = default;
    /// The scene object under the screen point (pixels, origin bottom left), or null. Transient pointer.
    virtual SceneObject* RaycastScene(glm::vec2 screen) = 0;
};

} // namespace engine::ui
