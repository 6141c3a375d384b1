#include "games/alien_gates/alien_gates_scene.h"

#include "games/alien_gates/alien_gates_world.h"
#include "games/alien_gates/game.h"
#include "minigame_framework/hud_tap_sounds.h"
#include "minigame_framework/mini_game_scene.h"

namespace quasoid {

void BuildScene(engine::Scene& scene) {
    Base::MiniGames::BuildMiniGameScene(scene, kDataAsset, BuildGameWorld);
    // A capsule sounds as it opens: the frame's tap would come on top of that.
    for (const char* path : {"UI/PanelFinal/btn_blue", "UI/PanelFinal/btn_yellow"}) {
        if (engine::SceneObject* capsule = scene.Find(path))
            capsule->AddComponent<Base::MiniGames::OwnPressSound>();
    }
}

} // namespace quasoid
