#include "app/scene_registry.h"

#include "app/game_list.h"
#include "app/title_scene.h"
#include "app/ui_gallery.h"
#include "game_system/start_scene.h"
#include "panels/loading_panel.h"

namespace app {

std::vector<std::string> GameAssets() {
    std::vector<std::string> assets;
    for (const auto& game : RegisteredGames())
        assets.push_back(game.DataAsset);
    return assets;
}

namespace {
// Every scene with its builder, in one list for the registry and the help; a mini-game under the scene name its
// registration gives.
std::vector<std::pair<std::string, engine::SceneBuilder>> Scenes() {
    std::vector<std::pair<std::string, engine::SceneBuilder>> all = {
        {kFirstScene, Base::LoadingPanel::BuildScene},
        {Base::kStartSceneName, Base::StartSceneBuilder(GameAssets())},
        {"Title", BuildTitleScene},
    };
    for (const auto& game : RegisteredGames())
        all.emplace_back(game.SceneName, game.Build);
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
