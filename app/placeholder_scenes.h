// Scenes of the executable itself: a title screen standing in for the menu, and a gallery of every widget (for
// looking at the toolkit and for the driver's end-to-end test).
#pragma once
#include "engine/scene/scene.h"

namespace app {

void BuildTitleScene(engine::Scene& scene);
/// "Canvas/Gallery" with NameInput, PasswordInput, RememberToggle, VolumeSlider, GamesList (rows "GamesListItem"
/// with "NameText"), PlayBtn and StatusText (which PlayBtn fills from the inputs).
void BuildUiGallery(engine::Scene& scene);

} // namespace app
