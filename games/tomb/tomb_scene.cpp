#include "games/tomb/tomb_scene.h"

#include "games/tomb/game.h"
#include "games/tomb/tomb_world.h"
#include "minigame_framework/mini_game_scene.h"

namespace Sapper {

void BuildScene(engine::Scene& scene) {
    const auto built = Base::MiniGames::BuildMiniGameScene(scene, kDataAsset, BuildGameWorld);
    // The level is laid out at once, so the info window shows over the corridor.
    if (auto data = built.Frame.Controller->MiniGamesDatas.GetMiniGameDataBySceneName(scene.Name()))
        built.Game.previewSteps = data->Turns;
}

} // namespace Sapper
