#include "games/air_strike/progressive_task.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace Exterminator {
namespace {

// A failing callback is logged and the runner carries on with the other tasks.
template <class F, class... Args> void Run(const F& callback, Args... args) {
    if (!callback)
        return;
    try {
        callback(args...);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ProgressiveTask callback failed: ") + e.what());
    }
}

} // namespace

float ProgressiveTask::curve(float t) {
    if (!(t > 0.f))
        return 0.f;
    if (t >= 1.f)
        return 1.f;
    return t * t * (3.f - 2.f * t);
}

void ProgressiveTask::Awake() {
    ClaimInstance();
}

void ProgressiveTask::Execute(std::function<void(float)> action, float time, std::function<void()> onEnd) {
    ProgressiveTask* runner = Instance();
    if (!runner) {
        engine::Log::Warning("ProgressiveTask: no runner in the scene; a task was dropped");
        return;
    }
    runner->Add(std::move(action), time, std::move(onEnd));
}

void ProgressiveTask::Add(std::function<void(float)> action, float time, std::function<void()> onEnd) {
    Task task;
    task.time = time;
    task.onProgress = std::move(action);
    task.onEnd = std::move(onEnd);
    tasks.push_back(std::move(task));
}

void ProgressiveTask::Update() {
    const float dt = GetWorld().GetTime().DeltaTime();
    // Last to first, over the tasks that exist now: callbacks only append, so the indices below stay right.
    for (size_t i = tasks.size(); i-- > 0;) {
        if (i >= tasks.size())
            continue;
        if (tasks[i].progress >= 1.f) {
            std::function<void()> onEnd = std::move(tasks[i].onEnd);
            tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(i));
            Run(onEnd);
            continue;
        }
        Task& task = tasks[i];
        task.delta += dt;
        task.progress = task.time > 0.f ? curve(task.delta / task.time) : 1.f;
        // Copied: the callback may add tasks, which can move the list.
        std::function<void(float)> onProgress = task.onProgress;
        const float progress = task.progress;
        Run(onProgress, progress);
    }
}

} // namespace Exterminator
