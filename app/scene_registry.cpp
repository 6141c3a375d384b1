/*
 * Keeps one list of scene names and builders, from which both the registration and the list of
 * names are made, so the two agree in content and order. The list is put together anew on each
 * call, and that loads the game data each time.
 */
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

namespace {
// Every scene with its builder, in one list for the registry and the help; a mini-game by its data's scene name,
// a kind without its own game yet playing a stand-in.
std::vector<std::pair<std::string, engine::SceneBuilder>> Scenes() {
    std::vector<std::pair<std::string, engine::SceneBuilder>> all = {
        {kFirstScene, Base::LoadingPanel::BuildScene},
        {Base::kStartSceneName, Base::BuildStartScene},
        {"Title", BuildTitleScene},
    };
    for (const auto& game : Base::MiniGames::GameData::LoadAvailable().MiniGamesDatas) {
        // Null entries and games without a scene name are left out, since a scene can only be
        // reached by its name.
        if (game && !game->GameSceneName.empty())
            all.emplace_back(game->GameSceneName, MiniGameSceneBuilder(game->Type));
    }
    all.emplace_back("UiGallery", BuildUiGallery);
    return all;
}
} // namespace

void RegisterScenes(engine::SceneManager& scenes) {
    // The list is a temporary that lives until the loop ends, so its builders can be moved out.
    for (auto& [name, builder] : Scenes())
        scenes.Register(name, std::move(builder));
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    // Needs no scene manager and registers nothing, so the names can be listed before any client
    // exists.
    for (const auto& scene : Scenes())
        names.push_back(scene.first);
    return names;
}

} // namespace app
