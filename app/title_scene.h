// The title scene: the client's name over a plain background. A scene to start with --scene Title, for looking
// at text and for the driver's end-to-end test of failures.
#pragma once
#include "engine/scene/scene.h"

namespace app {

void BuildTitleScene(engine::Scene& scene);

} // namespace app
