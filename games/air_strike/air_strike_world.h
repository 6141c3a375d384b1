// The air-strike scene without its controller: camera, scrolling ground with its spawn points, the fighter with
// six rocket mounts, clouds, the game objects and the HUD. The full scene (air_strike_scene.h) adds the
// mini-game controller and connects the game to it and to the audio controller.
#pragma once
#include "engine/scene/scene.h"

namespace Exterminator {

class Game;

/// Builds every object of the game into the scene and returns its driver (which has no turn service or sound
/// output yet).
Game& BuildGameWorld(engine::Scene& scene);

} // namespace Exterminator
