// ProgressiveTask: the penalty scene's runner of eased progress (the message panel's slides go through it). The
// profile is 3t^2 - 2t^3; the last progress call reports exactly 1 and the end action runs in the next frame.
#pragma once
#include <functional>
#include <vector>

#include "engine/scene/scene_singleton.h"
#include "engine/tween/progress_runner.h"

namespace Penalty {

class ProgressiveTask : public engine::SceneSingleton<ProgressiveTask> {
public:
    using Task = engine::ProgressRunner::Task;

    static float curve(float t) { return engine::ProgressRunner::Curve(t); }

    static ProgressiveTask* GetInstance() { return Instance(); }
    /// Adds a task to the scene's runner; first advanced in the next frame. Dropped (with a warning) when the
    /// scene has no runner.
    static void Execute(std::function<void(float)> action, float time, std::function<void()> onEnd);
    static void Execute(std::function<void(float)> action, float time) { Execute(std::move(action), time, nullptr); }

    const std::vector<Task>& tasks() const { return _runner.Tasks(); }

protected:
    void Update() override;

private:
    engine::ProgressRunner _runner;
};

} // namespace Penalty
