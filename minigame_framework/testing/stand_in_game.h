// BuildStandInGameScene: a minimal game on the shared scene frame, for the framework's tests: one button takes a
// turn, the record decides when it ends. It knows the shipped games' data, so it plays under any of their names.
#pragma once
#include "engine/scene/scene.h"

namespace Base::MiniGames {

void BuildStandInGameScene(engine::Scene& scene);

} // namespace Base::MiniGames
