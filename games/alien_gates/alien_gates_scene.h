// The alien-gate scene as the client loads it: the shared mini-game frame plus the game world; the controller's
// start action starts the fight. Register it under the game data's scene name.
#pragma once
#include "engine/scene/scene.h"

namespace quasoid {

/// The game's data asset under assets/ and the scene name it gives.
inline constexpr const char* kDataAsset = "games/alien_invasion";
inline constexpr const char* kSceneName = "AlienInvasion";

void BuildScene(engine::Scene& scene);

} // namespace quasoid
