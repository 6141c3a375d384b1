// The tomb scene without its controller: the game's root (driver and template table), the moving camera that
// lets taps reach the totems, and the HUD. The full scene (tomb_scene.h) connects the driver to the controller.
#pragma once
#include "engine/scene/scene.h"

namespace Sapper {

class Game;

/// Where the camera stands for step 0 (the hero's start is at (-4.9, -0.25)).
inline constexpr float kCameraStartX = -2.4f;
inline constexpr float kCameraStartY = 1.1f;

/// Builds every object of the game into the scene and returns its driver (no turn service or sound output yet).
Game& BuildGameWorld(engine::Scene& scene);

} // namespace Sapper
