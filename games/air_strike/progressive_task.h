// ProgressiveTask: the air-strike scene's runner of eased progress; every timed movement of the game goes through
// it. The last progress call reports exactly 1 and the end action runs in the following frame.
#pragma once
#include "minigame_framework/scene_progress_runner.h"

namespace Exterminator {

class ProgressiveTask : public Base::MiniGames::SceneProgressRunner<ProgressiveTask> {};

} // namespace Exterminator
