/*
 * Joins the shared frame to the game world and plugs in the turn and sound services, which
 * BuildGameWorld leaves unset.
 */
#include "games/alien_gates/alien_gates_scene.h"

#include <memory>

#include "games/alien_gates/alien_gates_world.h"
#include "games/alien_gates/game.h"
#include "minigame_framework/controller_services.h"
#include "minigame_framework/hud_tap_sounds.h"
#include "minigame_framework/mini_game_scene.h"

namespace quasoid {

void BuildScene(engine::Scene& scene) {
    const Base::MiniGames::MiniGameFrame frame = Base::MiniGames::MakeMiniGameFrame(scene);
    Game& game = BuildGameWorld(scene);
    game.turnService = std::make_shared<Base::MiniGames::ControllerTurnService>();
    game.soundOutput = std::make_shared<Base::MiniGames::AudioSoundOutput>();
    // A capsule sounds as it opens: the frame's tap would come on top of that.
    for (const char* path : {"UI/PanelFinal/btn_blue", "UI/PanelFinal/btn_yellow"}) {
        // The paths are those of the buttons BuildFinalPanel makes, so this loop must run after
        // the world is built.
        if (engine::SceneObject* capsule = scene.Find(path))
            capsule->AddComponent<Base::MiniGames::OwnPressSound>();
    }
    // A handle, so a start that comes after the game object is gone does nothing.
    frame.Controller->StartGameAction = [handle = game.HandleAs<Game>()] {
        if (Game* g = handle.Get())
            g->StartGame();
    };
}

} // namespace quasoid
