// The UI gallery scene: every widget of the toolkit on one screen, with a little 3D world behind it (for looking at
// the toolkit and for the driver's end-to-end test).
#pragma once
#include "engine/scene/scene.h"

namespace app {

/// "Canvas/Gallery" with NameInput, PasswordInput, RememberToggle, VolumeSlider, GamesList (rows "GamesListItem"
/// with "NameText"), PlayBtn and StatusText (which PlayBtn fills from the inputs).
void BuildUiGallery(engine::Scene& scene);

} // namespace app
