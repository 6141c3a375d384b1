#include "app/scene_registry.h"

#include "app/title_scene.h"
#include "app/ui_gallery.h"
#include "catalogue/game_data.h"
#include "game_system/start_scene.h"
#include "games/air_strike/air_strike_scene.h"
#include "games/alien_gates/alien_gates_scene.h"
#include "games/penalty/penalty_scene.h"
#include "games/tomb/tomb_scene.h"
#include "minigame_framework/mini_game_scene.h"
#include "minigame_framework/stand_in_game.h"
#include "panels/loading_panel.h"

namespace app {

engine::SceneBuilder MiniGameSceneBuilder(Base::Network::MinigameType type) {
    switch (type) {
    case Base::Network::MinigameType::Fighter:
        return Exterminator::BuildScene;
    case Base::Network::MinigameType::Penalty:
        return Penalty::BuildScene;
    case Base::Network::MinigameType::RelicHunter:
        return Sapper::BuildScene;
    case Base::Network::MinigameType::AlienInvasion:
        return quasoid::BuildScene;
    default:
        return Base::MiniGames::BuildStandInGameScene;
    }
}

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(kFirstScene, Base::LoadingPanel::BuildScene);
    scenes.Register(Base::kStartSceneName, Base::BuildStartScene);
    scenes.Register("Title", BuildTitleScene);
    // Every mini-game scene, by its data's scene name; a kind without its own game yet plays a stand-in.
    for (const auto& game : Base::MiniGames::GameData::LoadAvailable().MiniGamesDatas) {
        if (!game || game->GameSceneName.empty())
            continue;
        scenes.Register(game->GameSceneName, MiniGameSceneBuilder(game->Type));
    }
    scenes.Register("UiGallery", BuildUiGallery);
}

} // namespace app
