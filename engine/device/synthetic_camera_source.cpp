// The synthetic camera: frame timing like a sensor (first frame one interval after Play, frames dropped when
// the caller falls behind) and a test picture painted upright, then stored the way the reported rotation and
// mirroring say, so a consumer that corrects for them shows it upright again.
#include "engine/device/synthetic_camera_source.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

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

using Rgba = std::array<uint8_t, 4>;
constexpr Rgba kUpMarker{220, 30, 30, 255};
constexpr Rgba kBall{255, 150, 20, 255};
constexpr std::array<Rgba, 8> kBars{{{235, 235, 235, 255},
                                     {235, 235, 40, 255},
                                     {40, 235, 235, 255},
                                     {40, 235, 40, 255},
                                     {235, 40, 235, 255},
                                     {40, 100, 235, 255},
                                     {30, 30, 120, 255},
                                     {25, 25, 25, 255}}};

// The upright scene at picture time t: scrolling colour bars, a red band along the top edge (so "up" is
// visible in a screenshot) and a ball on a Lissajous path.
void PaintUpright(std::vector<uint8_t>& out, int w, int h, double t) {
    out.resize(static_cast<size_t>(w) * h * 4);
    const double shift = std::fmod(t * w / 8.0, static_cast<double>(w));
    // The bars are painted into the first row below the band and copied down from there: no scratch row.
    const int band = std::max(1, h / 16);
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    for (int y = 0; y < std::min(band, h); ++y) {
        uint8_t* dst = &out[static_cast<size_t>(y) * rowBytes];
        for (int x = 0; x < w; ++x)
            std::memcpy(dst + static_cast<size_t>(x) * 4, kUpMarker.data(), 4);
    }
    if (band < h) {
        uint8_t* bars = &out[static_cast<size_t>(band) * rowBytes];
        for (int x = 0; x < w; ++x) {
            const double u = std::fmod(x + shift, static_cast<double>(w)) / w;
            const Rgba& c = kBars[std::min<size_t>(static_cast<size_t>(u * kBars.size()), kBars.size() - 1)];
            std::memcpy(bars + static_cast<size_t>(x) * 4, c.data(), 4);
        }
        for (int y = band + 1; y < h; ++y)
            std::memcpy(&out[static_cast<size_t>(y) * rowBytes], bars, rowBytes);
    }
    const double cx = w * (0.5 + 0.35 * std::sin(1.3 * t));
    const double cy = h * (0.5 + 0.3 * std::sin(1.7 * t + 0.5));
    const double r = std::max(2.0, std::min(w, h) / 10.0);
    const int y0 = std::max(0, static_cast<int>(cy - r)), y1 = std::min(h - 1, static_cast<int>(cy + r));
    const int x0 = std::max(0, static_cast<int>(cx - r)), x1 = std::min(w - 1, static_cast<int>(cx + r));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r)
                std::memcpy(&out[(static_cast<size_t>(y) * w + x) * 4], kBall.data(), 4);
        }
    }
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
    if (_playing)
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
    while (_nextFrameAt <= _clock)
        _nextFrameAt += interval; // a late caller gets the newest frame, not a backlog
    _pictureTime = _clock;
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
    if (_frames > 0 && _def.rotationAngle == 0 && !_def.verticallyMirrored && _paintedFrame != _frames) {
        PaintUpright(out, Width(), Height(), _pictureTime);
        return;
    }
    CameraSource::WritePixels(out);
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
        PaintUpright(_pixels, w, h, _pictureTime);
        return;
    }
    // The display shows FlipV (if mirrored), then a clockwise turn by angle; store the inverse of that.
    const bool sideways = angle == 90 || angle == 270;
    const int dw = sideways ? h : w, dh = sideways ? w : h;
    std::vector<uint8_t>& upright = _upright;
    PaintUpright(upright, dw, dh, _pictureTime);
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
