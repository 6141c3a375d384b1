// Frame time: scaled and unscaled deltas and clocks. The loop feeds dt as data, so headless runs are exact.
#pragma once
#include <cstdint>

namespace engine {

class Time {
public:
    /// Scaled by TimeScale; 0 while the game clock is paused.
    float DeltaTime() const { return _delta; }
    float UnscaledDeltaTime() const { return _unscaledDelta; }
    /// Scaled seconds since the world started.
    double TimeSinceStart() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    float TimeScale() const { return _timeScale; }
    /// Negative values are clamped to 0.
    void SetTimeScale(float scale) { _timeScale = scale < 0.f ? 0.f : scale; }
    /// Frames begun so far; the first frame is 1.
    int64_t FrameCount() const { return _frameCount; }

    /// Called once at the start of each frame by the world's loop.
    void BeginFrame(float unscaledDt) {
        _unscaledDelta = unscaledDt < 0.f ? 0.f : unscaledDt;
        _delta = _unscaledDelta * _timeScale;
        _time += _delta;
        _unscaledTime += _unscaledDelta;
        ++_frameCount;
    }

private:
    float _delta = 0.f;
    float _unscaledDelta = 0.f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    float _timeScale = 1.f;
    int64_t _frameCount = 0;
};

} // namespace engine
