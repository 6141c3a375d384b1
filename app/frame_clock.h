// FrameClock: how the executable steps its frames. Headless, fixed steps as fast as the CPU allows; in a window,
// measured time; in a window whose session is recorded, fixed steps paced to real time, so that a headless replay
// of the recording runs the very same frames with the very same time steps. A window's frames are capped at a
// rate, so a display without vertical sync does not spin a core on an idle screen; start-up frames that are not
// presented are not paced.
#pragma once
#include <chrono>

#include "engine/app/application.h"

namespace app {

class FrameClock {
public:
    /// maxFrameRate: a window's frames per second at most; 0 or less, no cap.
    FrameClock(engine::Application& app, bool fixedInWindow, float maxFrameRate = 0.f)
        : _app(app), _paced(fixedInWindow && !app.Headless()),
          _minFrame(maxFrameRate > 0.f && !app.Headless() ? 1.f / maxFrameRate : 0.f) {}

    /// True when every frame is one fixed step.
    bool Fixed() const { return _paced || _app.Headless(); }
    /// Runs one frame; returns its time step.
    float Frame();
    /// Frames until quit is requested or maxFrames have run (negative: no limit).
    void Run(int maxFrames);

private:
    /// Sleeps until `seconds` after the previous frame's due time.
    void WaitFor(float seconds);

    engine::Application& _app;
    bool _paced;
    float _minFrame;
    bool _started = false;
    std::chrono::steady_clock::time_point _due;
};

} // namespace app
