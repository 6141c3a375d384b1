// The air-strike scene as the client loads it: the shared mini-game frame (controller and window canvas) plus the
// game world; the controller's start action starts the game. Register it under the game data's scene name.
#pragma once
#include "engine/scene/scene.h"

namespace Exterminator {

/// The game's data asset under assets/ and the scene name it gives.
inline constexpr const char* kDataAsset = "games/fighter";
inline constexpr const char* kSceneName = "Fighter";

void BuildScene(engine::Scene& scene);

} // namespace Exterminator
