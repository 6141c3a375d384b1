/*
 * Hands the shared mini-game frame this game's data asset and world builder, which fills in the
 * game objects.
 */
#include "games/penalty/penalty_scene.h"

#include "games/penalty/game.h"
#include "games/penalty/penalty_world.h"
#include "minigame_framework/mini_game_scene.h"

namespace Penalty {

void BuildScene(engine::Scene& scene) {
    Base::MiniGames::BuildMiniGameScene(scene, kDataAsset, BuildGameWorld);
}

} // namespace Penalty
