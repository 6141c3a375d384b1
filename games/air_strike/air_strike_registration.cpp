// The air-strike game as the client offers it; the executable finds this function by the game's folder name.
#include "games/air_strike/air_strike_scene.h"
#include "minigame_framework/game_registration.h"

namespace Base::MiniGames {

GameRegistration AirStrikeRegistration() {
    return {Network::MinigameType::Fighter, Exterminator::kSceneName, Exterminator::BuildScene,
            Exterminator::kDataAsset};
}

} // namespace Base::MiniGames
