// GameRegistration: what the client needs to know of a mini-game to offer and load it. Each game defines one in its
// own folder, as a function named after the folder (games/air_strike: AirStrikeRegistration), and the executable
// lists those functions from the build's layer list, so a new game is registered by adding its folder there.
#pragma once
#include <string>

#include "engine/scene/scene_manager.h"
#include "records/minigame_type.h"

namespace Base::MiniGames {

struct GameRegistration {
    Network::MinigameType Kind;
    /// The scene's name, as the game's data asset gives it.
    std::string SceneName;
    engine::SceneBuilder Build;
    /// The game's data asset under assets/, without its extension ("games/fighter").
    std::string DataAsset;
};

} // namespace Base::MiniGames
