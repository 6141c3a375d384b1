// ProgressiveTask: the penalty scene's runner of eased progress (the message panel's slides go through it). The
// last progress call reports exactly 1 and the end action runs in the next frame.
#pragma once
#include "minigame_framework/scene_progress_runner.h"

namespace Penalty {

class ProgressiveTask : public Base::MiniGames::SceneProgressRunner<ProgressiveTask> {};

} // namespace Penalty
