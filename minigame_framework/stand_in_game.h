// BuildStandInGameScene: a stand-in game for a kind that has none of its own yet, on the shared scene frame: one
// button takes a turn, the record decides when it ends.
#pragma once
#include "engine/scene/scene.h"

namespace Base::MiniGames {

void BuildStandInGameScene(engine::Scene& scene);

} // namespace Base::MiniGames
