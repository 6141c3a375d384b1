// The penalty scene without its controller: the stadium (sky, stands, boards, pitch, goal and net), the keeper
// and its emotion, the ball on the spot, the clouds, the game objects and the HUD (scoreboard, finger hint,
// message panel, exit button). The full scene (penalty_scene.h) adds the mini-game controller.
#pragma once
#include "engine/scene/scene.h"

namespace Penalty {

class Game;

/// Builds every object of the game into the scene and returns its driver (no turn service or sound output yet).
Game& BuildGameWorld(engine::Scene& scene);

} // namespace Penalty
