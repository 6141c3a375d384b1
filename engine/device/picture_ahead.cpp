#include "engine/device/picture_ahead.h"

#include <algorithm>

#include "engine/core/guard.h"

namespace engine {

PictureAhead::~PictureAhead() {
    if (engine::Expected(!_thread.joinable()))
        return;
    {
        std::lock_guard lock(_mutex);
        _quit = true;
    }
    _changed.notify_all();
    _thread.join();
}

void PictureAhead::WaitIdle(std::unique_lock<std::mutex>& lock) {
    _changed.wait(lock, [this] { return !_busy; });
}

bool PictureAhead::Take(std::vector<uint8_t>& out, int w, int h, double t, double heldTime) {
    std::unique_lock lock(_mutex);
    WaitIdle(lock);
    if (_width != w || _height != h || _time != t || out.size() != _pixels.size())
        return false;
    out.swap(_pixels);
    _time = heldTime;
    return true;
}

void PictureAhead::Start(int w, int h, double t) {
    {
        std::unique_lock lock(_mutex);
        WaitIdle(lock);
        // The room is made here, in the frame that starts the camera, rather than on the thread in some later one.
        if (w != _width || h != _height) {
            _picture.Reserve(w);
            _pixels.reserve(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) * 4);
        }
        _wantWidth = w;
        _wantHeight = h;
        _wantTime = t;
        _busy = true;
    }
#ifdef __EMSCRIPTEN__
    // Built without threads for the browser: the picture is painted here, in the frame that asks for it.
    PaintWanted();
    Painted();
#else
    if (!_thread.joinable())
        _thread = std::thread([this] { Run(); });
    _changed.notify_all();
#endif
}

void PictureAhead::PaintWanted() {
    const int w = _wantWidth, h = _wantHeight;
    const double t = _wantTime;
    // A picture of another size, or none yet, is painted whole; one of this size is brought forward.
    if (_width == w && _height == h)
        _picture.Repaint(_pixels, w, h, _time, t);
    else
        _picture.Paint(_pixels, w, h, t);
}

void PictureAhead::Painted() {
    _width = _wantWidth;
    _height = _wantHeight;
    _time = _wantTime;
    _busy = false;
}

void PictureAhead::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _busy || _quit; });
        if (engine::Expected(_quit))
            return;
        // The caller touches none of the picture while _busy, so it is painted unlocked.
        lock.unlock();
        PaintWanted();
        lock.lock();
        Painted();
        _changed.notify_all();
    }
}

} // namespace engine
