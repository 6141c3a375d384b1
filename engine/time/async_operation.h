// A long operation (scene load, request) that routines can wait on and callers can poll.
#pragma once
#include <functional>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    float progress = 0.f;
    /// While false, a scene load stops at progress 0.9 and does not activate.
    bool allowSceneActivation = true;

    bool IsDone() const { return _done; }
    bool Failed() const { return _failed; }
    /// Runs once when the operation completes (at once if it already has).
    void OnCompleted(std::function<void()> callback) {
        if (_done) {
            callback();
        } else {
            _callbacks.push_back(std::move(callback));
        }
    }
    void Complete(bool failed = false) {
        if (_done)
            return;
        _done = true;
        _failed = failed;
        progress = failed ? progress : 1.f;
        auto callbacks = std::move(_callbacks);
        for (auto& cb : callbacks)
            cb();
    }

private:
    bool _done = false;
    bool _failed = false;
    std::vector<std::function<void()>> _callbacks;
};

} // namespace engine
