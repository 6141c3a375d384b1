#include "games/tomb/tomb_scene.h"

#include <memory>

#include "games/tomb/game.h"
#include "games/tomb/tomb_world.h"
#include "minigame_framework/controller_services.h"
#include "minigame_framework/mini_game_scene.h"

namespace Sapper {

void BuildScene(engine::Scene& scene) {
    const Base::MiniGames::MiniGameFrame frame = Base::MiniGames::MakeMiniGameFrame(scene);
    Game& game = BuildGameWorld(scene);
    game.turnService = std::make_shared<Base::MiniGames::ControllerTurnService>();
    game.soundOutput = std::make_shared<Base::MiniGames::AudioSoundOutput>();
    if (auto data = frame.Controller->MiniGamesDatas.GetMiniGameDataBySceneName(scene.Name()))
        game.previewSteps = data->Turns;
    frame.Controller->StartGameAction = [handle = game.HandleAs<Game>()] {
        if (Game* g = handle.Get())
            g->StartGame();
    };
}

} // namespace Sapper
