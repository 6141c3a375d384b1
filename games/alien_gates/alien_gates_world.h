// The alien-gate scene without its controller: the camera picture behind everything, the gyroscope-steered view
// with the two guns, the game object with the player's body, the gate spawner and the object hub, and the HUD.
// The full scene (alien_gates_scene.h) adds the mini-game controller and connects the game to it.
#pragma once
#include "engine/scene/scene.h"

namespace quasoid {

class Game;

/// Builds every object of the game into the scene and returns its driver (no turn service or sound output yet).
Game& BuildGameWorld(engine::Scene& scene);

} // namespace quasoid
