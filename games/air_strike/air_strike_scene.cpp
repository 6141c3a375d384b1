/*
 * Passes the data asset and the world builder to the shared frame, which assembles the scene.
 */
#include "games/air_strike/air_strike_scene.h"

#include "games/air_strike/air_strike_world.h"
#include "games/air_strike/game.h"
#include "minigame_framework/mini_game_scene.h"

namespace Exterminator {

void BuildScene(engine::Scene& scene) {
    Base::MiniGames::BuildMiniGameScene(scene, kDataAsset, BuildGameWorld);
}

} // namespace Exterminator
