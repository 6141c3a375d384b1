// The alien-gate game as the client offers it; the executable finds this function by the game's folder name.
#include "games/alien_gates/alien_gates_scene.h"
#include "minigame_framework/game_registration.h"

namespace Base::MiniGames {

GameRegistration AlienGatesRegistration() {
    return {Network::MinigameType::AlienInvasion, quasoid::kSceneName, quasoid::BuildScene, quasoid::kDataAsset};
}

} // namespace Base::MiniGames
