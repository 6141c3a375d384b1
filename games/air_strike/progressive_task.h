// ProgressiveTask: the per-frame runner that turns a duration into an eased progress from 0 to 1. Every timed
// movement of the air-strike game goes through it; the last progress call reports exactly 1 and the end action
// runs in the following frame.
#pragma once
#include <functional>
#include <vector>

#include "engine/scene/scene_singleton.h"

namespace Exterminator {

class ProgressiveTask : public engine::SceneSingleton<ProgressiveTask> {
public:
    struct Task {
        float time = 0.f;
        float delta = 0.f;
        float progress = 0.f;
        std::function<void(float)> onProgress;
        std::function<void()> onEnd;
    };

    /// The eased profile 3t^2 - 2t^3 on [0, 1]; 0 before, 1 after.
    static float curve(float t);

    static ProgressiveTask* GetInstance() { return Instance(); }
    /// Adds a task to the scene's runner; first advanced in the next pass. Dropped (with a warning) when the
    /// scene has no runner.
    static void Execute(std::function<void(float)> action, float time, std::function<void()> onEnd = nullptr);

    const std::vector<Task>& Tasks() const { return tasks; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Add(std::function<void(float)> action, float time, std::function<void()> onEnd);
    std::vector<Task> tasks;
};

} // namespace Exterminator
