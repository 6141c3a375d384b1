// The alien-gate scene as the client loads it: the shared mini-game frame plus the game world; the controller's
// start action starts the fight. Register it under the game data's scene name.
#pragma once
#include "engine/scene/scene.h"

namespace quasoid {

/// The scene name of the alien-gate game's data asset, and the asset under assets/.
inline constexpr const char *kSceneName = "AlienInvasion", *kDataAsset = "games/alien_invasion";

void BuildScene(engine::Scene& scene);

} // namespace quasoid
