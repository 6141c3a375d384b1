// The synthetic camera: frame timing like a sensor (first frame one interval after Play, frames dropped when
// the caller falls behind) and a test picture painted upright, then stored the way the reported rotation and
// mirroring say, so a consumer that corrects for them shows it upright again.
#include "engine/device/synthetic_camera_source.h"

#include <algorithm>
#include <cstring>

#include "engine/core/guard.h"

namespace engine {
namespace {
int ClampSize(int requested, int native) {
    const int size = requested > 0 ? requested : native;
    return std::clamp(size, 1, SyntheticCameraSource::kMaxSize);
}

int NormalisedAngle(int degrees) {
    const int a = ((degrees % 360) + 360) % 360;
    return a - a % 90;
}

} // namespace

SyntheticCameraSource::SyntheticCameraSource(SyntheticCameraDef def, int requestedWidth, int requestedHeight)
    : _def(std::move(def)), _width(ClampSize(requestedWidth, _def.nativeWidth)),
      _height(ClampSize(requestedHeight, _def.nativeHeight)) {
    _def.rotationAngle = NormalisedAngle(_def.rotationAngle);
    if (!(_def.framesPerSecond > 0.f))
        _def.framesPerSecond = 30.f;
}

void SyntheticCameraSource::Play() {
    if (engine::Expected(_playing))
        return;
    _playing = true;
    _nextFrameAt = _clock + 1.0 / _def.framesPerSecond;
}

void SyntheticCameraSource::Stop() {
    _playing = false;
}

bool SyntheticCameraSource::Update(float dt) {
    if (!_playing)
        return false;
    _clock += std::max(0.f, dt);
    if (_clock < _nextFrameAt)
        return false;
    const double interval = 1.0 / _def.framesPerSecond;
    // A sensor captures on its own beat: the frame shows its capture time, so the next one's is known ahead.
    double captured = _nextFrameAt;
    while (_nextFrameAt <= _clock) {
        captured = _nextFrameAt;
        _nextFrameAt += interval; // a late caller gets the newest frame, not a backlog
    }
    _pictureTime = captured;
    ++_frames;
    return true;
}

int SyntheticCameraSource::Width() const {
    return _frames == 0 ? kPlaceholderSize : _width;
}

int SyntheticCameraSource::Height() const {
    return _frames == 0 ? kPlaceholderSize : _height;
}

const std::vector<uint8_t>& SyntheticCameraSource::Pixels() const {
    if (_pixels.empty() || _paintedFrame != _frames)
        Paint();
    return _pixels;
}

void SyntheticCameraSource::WritePixels(std::vector<uint8_t>& out) const {
    if (Upright() && _paintedFrame != _frames) {
        _picture.Paint(out, Width(), Height(), _pictureTime);
        return;
    }
    CameraSource::WritePixels(out);
}

void SyntheticCameraSource::WritePixelsOver(std::vector<uint8_t>& out, uint64_t heldFrame) const {
    const bool sized = out.size() == static_cast<size_t>(Width()) * Height() * 4;
    if (Upright() && sized && heldFrame != 0 && heldFrame == _writtenFrame) {
        // The frame painted ahead is swapped in; a frame due at another time (frames were dropped) is brought
        // forward here.
        if (heldFrame != _frames && !_ahead.Take(out, Width(), Height(), _pictureTime, _writtenTime))
            _picture.Repaint(out, Width(), Height(), _writtenTime, _pictureTime);
    } else {
        WritePixels(out);
        if (engine::Expected(!sized))
            return; // left alone
    }
    _writtenFrame = _frames;
    _writtenTime = _pictureTime;
    if (Upright() && _playing)
        _ahead.Start(Width(), Height(), _nextFrameAt);
}

void SyntheticCameraSource::Paint() const {
    _paintedFrame = _frames;
    const int w = Width(), h = Height();
    if (_frames == 0) {
        _pixels.assign(static_cast<size_t>(w) * h * 4, 0);
        for (size_t i = 3; i < _pixels.size(); i += 4)
            _pixels[i] = 255;
        return;
    }
    const int angle = _def.rotationAngle;
    if (angle == 0 && !_def.verticallyMirrored) {
        _picture.Paint(_pixels, w, h, _pictureTime);
        return;
    }
    // The display shows FlipV (if mirrored), then a clockwise turn by angle; store the inverse of that.
    const bool sideways = angle == 90 || angle == 270;
    const int dw = sideways ? h : w, dh = sideways ? w : h;
    std::vector<uint8_t>& upright = _upright;
    _picture.Paint(upright, dw, dh, _pictureTime);
    _pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int by = 0; by < h; ++by) {
        const int ry = _def.verticallyMirrored ? h - 1 - by : by;
        for (int bx = 0; bx < w; ++bx) {
            int dx = bx, dy = ry;
            if (angle == 90) {
                dx = dw - 1 - ry;
                dy = bx;
            } else if (angle == 180) {
                dx = dw - 1 - bx;
                dy = dh - 1 - ry;
            } else if (angle == 270) {
                dx = ry;
                dy = dh - 1 - bx;
            }
            std::memcpy(&_pixels[(static_cast<size_t>(by) * w + bx) * 4],
                        &upright[(static_cast<size_t>(dy) * dw + dx) * 4], 4);
        }
    }
}

} // namespace engine
