// PhysicsRaycaster: lets pointers reach scene objects. While enabled, a press that hits no UI element is cast
// through the main camera against the 3D colliders and the 2D colliders (in the world's z = 0 plane), and the
// nearest object hit receives the pointer events, as a UI element would. Put one in a scene with tappable objects.
#pragma once
#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/ui/scene_raycaster.h"

namespace engine {

class PhysicsRaycaster : public Component, public ui::SceneRaycaster {
public:
    /// Triggers take pointers too (a tap area is usually a trigger).
    bool hitTriggers = true;

    /// The object of the nearest collider under the screen point through the main camera, or null.
    SceneObject* RaycastScene(glm::vec2 screen) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
