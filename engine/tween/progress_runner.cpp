#include "engine/tween/progress_runner.h"

#include <cstddef>
#include <exception>
#include <string>

#include "engine/core/guard.h"
#include "engine/core/log.h"

namespace engine {
namespace {

template <class F, class... Args> void Run(const F& callback, Args... args) {
    if (engine::Expected(!callback))
        return;
    try {
        callback(args...);
    } catch (const std::exception& e) {
        Log::Error(std::string("Progress task callback failed: ") + e.what());
    }
}

} // namespace

float ProgressRunner::Curve(float t) {
    if (!(t > 0.f))
        return 0.f;
    if (t >= 1.f)
        return 1.f;
    return t * t * (3.f - 2.f * t);
}

void ProgressRunner::Add(std::function<void(float)> onProgress, float time, std::function<void()> onEnd) {
    Task task;
    task.time = time;
    task.onProgress = std::move(onProgress);
    task.onEnd = std::move(onEnd);
    _tasks.push_back(std::move(task));
}

void ProgressRunner::Advance(float dt) {
    // Over the tasks that exist now: callbacks only append, so the indices below stay right.
    for (size_t i = _tasks.size(); i-- > 0;) {
        if (i >= _tasks.size())
            continue;
        if (_tasks[i].progress >= 1.f) {
            std::function<void()> onEnd = std::move(_tasks[i].onEnd);
            _tasks.erase(_tasks.begin() + static_cast<std::ptrdiff_t>(i));
            Run(onEnd);
            continue;
        }
        Task& task = _tasks[i];
        task.delta += dt;
        task.progress = task.time > 0.f ? Curve(task.delta / task.time) : 1.f;
        // Moved out for the call (a copy could allocate every frame): the callback may add tasks, which can move
        // the list, but only appends, so the task is still at i when it is put back.
        std::function<void(float)> onProgress = std::move(task.onProgress);
        const float progress = task.progress;
        Run(onProgress, progress);
        _tasks[i].onProgress = std::move(onProgress);
    }
}

} // namespace engine
