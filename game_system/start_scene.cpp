/*
 * Sets up the menu scene's root object with the game data, collection pictures and templates that
 * GameSystem keeps as fields.
 */
#include "game_system/start_scene.h"

#include "audio/audio_controller.h"
#include "game_system/game_system.h"
#include "menu/main_menu_system.h"
#include "tutorial/tutorial_controller.h"

namespace Base {

void BuildStartScene(engine::Scene& scene) {
    auto& root = scene.CreateObject("GameSystem");
    auto& gs = root.AddComponent<GameSystem>();
    // These assignments follow AddComponent, so code running inside that call still sees the
    // fields at their defaults.
    gs.MiniGamesDatas = MiniGames::GameData::LoadAvailable();
    gs.CollectionsData = Collection::CollectionsIconsContainer::Default();
    gs.AudioControllerTemplate = Audio::AudioControllerTemplate();
    gs.TutorialControllerTemplate = Tutorial::TutorialController::MakeTemplate();
    gs.MainMenuTemplate = ::UI::MainMenuSystem::MakeTemplate();
}

} // namespace Base
