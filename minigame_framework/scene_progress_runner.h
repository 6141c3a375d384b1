// SceneProgressRunner<T>: a scene's one eased-progress runner (engine::ProgressRunner) as a scene singleton, so a
// game's timed movements can be started from anywhere in its scene with T::Execute and advance with its frames.
// Each game names its own runner class T, which keeps one runner per game and scene.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/world.h"
#include "engine/tween/progress_runner.h"

namespace Base::MiniGames {

template <class T> class SceneProgressRunner : public engine::SceneSingleton<T> {
public:
    using Task = engine::ProgressRunner::Task;

    /// The eased profile 3t^2 - 2t^3 on [0, 1]; 0 before, 1 after.
    static float curve(float t) { return engine::ProgressRunner::Curve(t); }

    static T* GetInstance() { return T::Instance(); }
    /// Adds a task to the scene's runner; first advanced in the next frame. Dropped (with a warning) when the
    /// scene has no runner.
    static void Execute(std::function<void(float)> action, float time, std::function<void()> onEnd = nullptr) {
        T* runner = T::Instance();
        if (!runner) {
            engine::Log::Warning("No progress runner in the scene; a task was dropped");
            return;
        }
        runner->_runner.Add(std::move(action), time, std::move(onEnd));
    }

    const std::vector<Task>& Tasks() const { return _runner.Tasks(); }

protected:
    void Update() override { _runner.Advance(this->GetWorld().GetTime().DeltaTime()); }

private:
    engine::ProgressRunner _runner;
};

} // namespace Base::MiniGames
