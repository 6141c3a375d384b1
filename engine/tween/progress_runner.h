// ProgressRunner: a list of timed tasks advanced by hand, each turning its elapsed time into an eased progress
// (3t^2 - 2t^3) reported every pass. The last progress call reports exactly 1; the end action runs in the pass
// after it. Tasks are walked last to first; a task added during a pass is first advanced in the next one.
#pragma once
#include <functional>
#include <vector>

namespace engine {

class ProgressRunner {
public:
    struct Task {
        float time = 0.f;
        float delta = 0.f;
        float progress = 0.f;
        std::function<void(float)> onProgress;
        std::function<void()> onEnd;
    };

    /// Room for a scene's usual tasks up front, so that starting one in play does not grow the list.
    ProgressRunner() { _tasks.reserve(16); }

    /// The eased profile 3t^2 - 2t^3 on [0, 1]; 0 before, 1 after.
    static float Curve(float t);

    void Add(std::function<void(float)> onProgress, float time, std::function<void()> onEnd = nullptr);
    /// One pass of dt seconds. A failing callback is logged and the other tasks carry on.
    void Advance(float dt);
    const std::vector<Task>& Tasks() const { return _tasks; }

private:
    std::vector<Task> _tasks;
};

} // namespace engine
