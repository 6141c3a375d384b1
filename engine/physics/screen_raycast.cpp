/*
 * Turns a screen point into a world ray and casts it in the PhysicsWorld3D of the camera's own
 * world, passing the result on unchanged.
 */
#include "engine/physics/screen_raycast.h"

#include "engine/scene/world.h"

namespace engine {

std::optional<RaycastHit3D> RaycastThroughScreen(const Camera& camera, glm::vec2 screenPoint, float maxDistance,
                                                 const QueryFilter3D& filter) {
    const Ray ray = camera.ScreenPointToRay(screenPoint);
    return camera.GetWorld().GetService<PhysicsWorld3D>().Raycast(ray.origin, ray.direction, maxDistance, filter);
}

} // namespace engine
