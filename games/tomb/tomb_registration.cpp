// The tomb game as the client offers it; the executable finds this function by the game's folder name.
#include "games/tomb/tomb_scene.h"
#include "minigame_framework/game_registration.h"

namespace Base::MiniGames {

GameRegistration TombRegistration() {
    return {Network::MinigameType::RelicHunter, Sapper::kSceneName, Sapper::BuildScene, Sapper::kDataAsset};
}

} // namespace Base::MiniGames
