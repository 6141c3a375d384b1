// A long operation (scene load, request) that routines can wait on and callers can poll.
#pragma once

namespace engine {

class AsyncOperation {
public:
    float progress = 0.f;
    /// While false, a scene load stops at progress 0.9 and does not activate.
    bool allowSceneActivation = true;

    bool IsDone() const { return _done; }
    bool Failed() const { return _failed; }
    void Complete(bool failed = false) {
        if (engine::Expected(_done))
            return;
        _done = true;
        _failed = failed;
        progress = failed ? progress : 1.f;
    }

private:
    bool _done = false;
    bool _failed = false;
};

} // namespace engine
