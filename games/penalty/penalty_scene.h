// The penalty scene as the client loads it: the shared mini-game frame (controller and window canvas) plus the
// game world; the controller's start action starts the game. Register it under the game data's scene name.
#pragma once
#include "engine/scene/scene.h"

namespace Penalty {

/// The scene name of the penalty game's data asset, and the asset under assets/.
inline constexpr const char *kSceneName = "Penalty", *kDataAsset = "games/penalty";

void BuildScene(engine::Scene& scene);

} // namespace Penalty
