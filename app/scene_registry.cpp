#include "app/scene_registry.h"

#include "app/placeholder_scenes.h"
#include "core/panels/loading_panel.h"

namespace app {

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(kFirstScene, Base::LoadingPanel::BuildScene);
    // Until the main menu exists, "Start" is a title screen.
    scenes.Register("Start", BuildTitleScene);
    scenes.Register("UiGallery", BuildUiGallery);
}

} // namespace app
