// The air-strike scene as the client loads it: the shared mini-game frame (controller and window canvas) plus the
// game world; the controller's start action starts the game. Register it under the game data's scene name.
#pragma once
#include "engine/scene/scene.h"

namespace Exterminator {

/// The scene name of the air-strike game's data asset, and the asset under assets/.
inline constexpr const char *kSceneName = "Fighter", *kDataAsset = "games/fighter";

void BuildScene(engine::Scene& scene);

} // namespace Exterminator
