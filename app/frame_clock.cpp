#include "app/frame_clock.h"

#include "engine/app/frame_wait.h"

namespace app {

float FrameClock::Frame() {
    // Frames whose presents are held (start-up frames nobody sees) run unpaced, so the first screen comes soon.
    if (!_paced) {
        const float dt = _app.Frame();
        if (_minFrame > 0.f && !_app.PresentsHeld())
            WaitFor(_minFrame);
        return dt;
    }
    const float dt = _app.FixedDt();
    _app.RunFrame(dt);
    if (!_app.PresentsHeld())
        WaitFor(dt);
    return dt;
}

void FrameClock::WaitFor(float seconds) {
    // Keep simulated time in step with the clock on the wall, so a person can play; after a stall (a slow
    // frame, a debugger) start afresh instead of racing to catch up.
    const auto now = std::chrono::steady_clock::now();
    if (!_started || now - _due > std::chrono::milliseconds(250)) {
        _started = true;
        _due = now;
    }
    _due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(seconds));
    engine::WaitForFrame(_due); // at once when due already (a browser still gets its turn)
}

void FrameClock::Run(int maxFrames) {
    while (!_app.QuitRequested() && (maxFrames < 0 || _app.FramesRun() < maxFrames))
        Frame();
}

} // namespace app
