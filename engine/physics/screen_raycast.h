// Ray casts from a camera through a screen point against the 3D colliders: what a tap or a cross-hair hits.
#pragma once
#include <limits>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/physics/physics_world_3d.h"
#include "engine/render/camera.h"

namespace engine {

/// The nearest enabled 3D collider of the camera's world under the screen point (pixels, origin bottom left),
/// within maxDistance along the ray from the camera.
std::optional<RaycastHit3D> RaycastThroughScreen(const Camera& camera, glm::vec2 screenPoint,
                                                 float maxDistance = std::numeric_limits<float>::infinity(),
                                                 const QueryFilter3D& filter = {});

} // namespace engine
