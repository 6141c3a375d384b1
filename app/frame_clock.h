// FrameClock: how the executable steps its frames. Headless, fixed steps as fast as the CPU allows; in a window,
// measured time; in a window whose session is recorded, fixed steps paced to real time, so that a headless replay
// of the recording runs the very same frames with the very same time steps.
#pragma once
#include <chrono>

#include "engine/app/application.h"

namespace app {

class FrameClock {
public:
    FrameClock(engine::Application& app, bool fixedInWindow) : _app(app), _paced(fixedInWindow && !app.Headless()) {}

    /// True when every frame is one fixed step.
    bool Fixed() const { return _paced || _app.Headless(); }
    /// Runs one frame; returns its time step.
    float Frame();
    /// Frames until quit is requested or maxFrames have run (negative: no limit).
    void Run(int maxFrames);

private:
    engine::Application& _app;
    bool _paced;
    bool _started = false;
    std::chrono::steady_clock::time_point _due;
};

} // namespace app
