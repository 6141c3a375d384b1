// The penalty game as the client offers it; the executable finds this function by the game's folder name.
#include "games/penalty/penalty_scene.h"
#include "minigame_framework/game_registration.h"

namespace Base::MiniGames {

GameRegistration PenaltyRegistration() {
    return {Network::MinigameType::Penalty, Penalty::kSceneName, Penalty::BuildScene, Penalty::kDataAsset};
}

} // namespace Base::MiniGames
