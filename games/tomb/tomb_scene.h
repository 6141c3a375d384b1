// The tomb scene as the client loads it: the shared mini-game frame (controller and window canvas) plus the game
// world; the controller's start action starts the walk. Register it under the game data's scene name.
#pragma once
#include "engine/scene/scene.h"

namespace Sapper {

/// The game's data asset under assets/ and the scene name it gives.
inline constexpr const char* kDataAsset = "games/relic_hunter";
inline constexpr const char* kSceneName = "RelicHunter";

void BuildScene(engine::Scene& scene);

} // namespace Sapper
