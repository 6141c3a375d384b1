// The tomb scene as the client loads it: the shared mini-game frame (controller and window canvas) plus the game
// world; the controller's start action starts the walk. Register it under the game data's scene name.
#pragma once
#include "engine/scene/scene.h"

namespace Sapper {

/// The scene name of the tomb game's data asset, and the asset under assets/.
inline constexpr const char *kSceneName = "RelicHunter", *kDataAsset = "games/relic_hunter";

void BuildScene(engine::Scene& scene);

} // namespace Sapper
