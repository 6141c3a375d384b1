/*
 * Fills a scene with one root object whose GameSystem holds the game data and the audio, tutorial
 * and menu templates; both public entry points share this path and differ only in the list of
 * asset paths.
 */
#include "game_system/start_scene.h"

#include "audio/audio_controller.h"
#include "game_system/game_system.h"
#include "menu/main_menu_system.h"
#include "tutorial/tutorial_controller.h"

namespace Base {

namespace {
void BuildOffering(engine::Scene& scene, const std::vector<std::string>& gameAssets) {
    auto& root = scene.CreateObject("GameSystem");
    // The fields below are set only after AddComponent returns, so nothing that runs inside it can
    // rely on them.
    auto& gs = root.AddComponent<GameSystem>();
    gs.MiniGamesDatas = MiniGames::GameData::LoadAvailable(gameAssets);
    gs.CollectionsData = Collection::CollectionsIconsContainer::Default();
    gs.AudioControllerTemplate = Audio::AudioControllerTemplate();
    gs.TutorialControllerTemplate = Tutorial::TutorialController::MakeTemplate();
    gs.MainMenuTemplate = ::UI::MainMenuSystem::MakeTemplate();
}
} // namespace

engine::SceneBuilder StartSceneBuilder(std::vector<std::string> gameAssets) {
    // The closure owns the path list, so the builder can outlive this call and run again for every
    // reload with the list unchanged.
    return [gameAssets = std::move(gameAssets)](engine::Scene& scene) { BuildOffering(scene, gameAssets); };
}

void BuildStartScene(engine::Scene& scene) {
    BuildOffering(scene, MiniGames::GameData::DefaultAssetPaths());
}

} // namespace Base
