/*
 * Hands each task from the static Execute to the scene's one runner, which Update advances by the
 * frame's delta time.
 */
#include "games/penalty/progressive_task.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace Penalty {

void ProgressiveTask::Execute(std::function<void(float)> action, float time, std::function<void()> onEnd) {
    ProgressiveTask* runner = Instance();
    // A dropped task runs neither its action nor onEnd.
    if (!runner) {
        engine::Log::Warning("Penalty: no progress runner in the scene; a task was dropped");
        return;
    }
    runner->_runner.Add(std::move(action), time, std::move(onEnd));
}

void ProgressiveTask::Update() {
    _runner.Advance(GetWorld().GetTime().DeltaTime());
}

} // namespace Penalty
