// PictureAhead: paints the synthetic camera's next frame on a thread of its own, as a sensor captures while the
// game draws, so that a frame the camera delivers is ready to be swapped in rather than painted on the main thread.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/device/synthetic_picture.h"

namespace engine {

class PictureAhead {
public:
    PictureAhead() = default;
    ~PictureAhead();
    PictureAhead(const PictureAhead&) = delete;
    PictureAhead& operator=(const PictureAhead&) = delete;

    /// Waits for the frame being painted. When it is the w x h picture at time `t`, swaps it with `out`, which
    /// holds the picture at `heldTime`, and returns true; otherwise leaves both alone.
    bool Take(std::vector<uint8_t>& out, int w, int h, double t, double heldTime);
    /// Starts painting the w x h picture at time `t`, bringing forward whatever picture the thread holds (the
    /// thread starts on the first call).
    void Start(int w, int h, double t);

private:
    void Run();
    /// Paints the wanted picture into _pixels (on the thread, unlocked; or in the frame where there is none).
    void PaintWanted();
    /// Records the painted picture and ends the busy spell (under the lock where there is a thread).
    void Painted();
    void WaitIdle(std::unique_lock<std::mutex>& lock);

    std::mutex _mutex;
    std::condition_variable _changed;
    bool _busy = false, _quit = false;
    // The thread's alone while _busy; the caller's otherwise.
    SyntheticPicture _picture;
    std::vector<uint8_t> _pixels;
    int _width = 0, _height = 0; // of the picture in _pixels (0: none)
    double _time = 0.0;          // the picture's time in _pixels
    int _wantWidth = 0, _wantHeight = 0;
    double _wantTime = 0.0;
    std::thread _thread;
};

} // namespace engine
