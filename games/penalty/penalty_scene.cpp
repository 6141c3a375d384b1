#include "games/penalty/penalty_scene.h"

#include <memory>

#include "games/penalty/game.h"
#include "games/penalty/penalty_world.h"
#include "minigame_framework/controller_services.h"
#include "minigame_framework/mini_game_scene.h"

namespace Penalty {

void BuildScene(engine::Scene& scene) {
    // The shared frame: the controller (with its window templates and game data) and the canvas its windows go
    // to, drawn over the game's own HUD.
    const Base::MiniGames::MiniGameFrame frame = Base::MiniGames::MakeMiniGameFrame(scene);
    Game& game = BuildGameWorld(scene);
    game.turnService = std::make_shared<Base::MiniGames::ControllerTurnService>();
    game.soundOutput = std::make_shared<Base::MiniGames::AudioSoundOutput>();
    frame.Controller->StartGameAction = [handle = game.HandleAs<Game>()] {
        if (Game* g = handle.Get())
            g->StartGame();
    };
}

} // namespace Penalty
