// The synthetic camera's test picture. A frame differs from the one before only where a bar's edge has moved
// and where the ball was and is, so bringing a frame forward writes a few percent of a full frame's pixels.
#include "engine/device/synthetic_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {
namespace {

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

int BandRows(int h) {
    return std::max(1, h / 16);
}

// One row of the bars, scrolled for time t.
void PaintBars(std::vector<uint8_t>& row, int w, double t) {
    row.resize(static_cast<size_t>(w) * 4);
    const double shift = std::fmod(t * w / 8.0, static_cast<double>(w));
    for (int x = 0; x < w; ++x) {
        const double u = std::fmod(x + shift, static_cast<double>(w)) / w;
        const Rgba& c = kBars[std::min<size_t>(static_cast<size_t>(u * kBars.size()), kBars.size() - 1)];
        std::memcpy(&row[static_cast<size_t>(x) * 4], c.data(), 4);
    }
}

// The ball at time t, and the pixel box that bounds it (clipped to the picture).
struct Ball {
    double cx, cy, r;
    int x0, x1, y0, y1; // inclusive

    Ball(int w, int h, double t)
        : cx(w * (0.5 + 0.35 * std::sin(1.3 * t))), cy(h * (0.5 + 0.3 * std::sin(1.7 * t + 0.5))),
          r(std::max(2.0, std::min(w, h) / 10.0)), x0(std::max(0, static_cast<int>(cx - r))),
          x1(std::min(w - 1, static_cast<int>(cx + r))), y0(std::max(0, static_cast<int>(cy - r))),
          y1(std::min(h - 1, static_cast<int>(cy + r))) {}

    // Whether the pixel's centre is on the ball: the one test both ways of painting use.
    bool Covers(int x, int y) const {
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        return dx * dx + dy * dy <= r * r;
    }

    // The covered pixels of row y within the box, [from, to) (empty when from >= to). A row of a disc is one run,
    // so the run is found from the circle's equation and its ends settled by Covers itself.
    void Run(int y, int& from, int& to) const {
        const double dy = y + 0.5 - cy;
        const double half = std::sqrt(std::max(0.0, r * r - dy * dy));
        int a = std::clamp(static_cast<int>(std::ceil(cx - half - 0.5)), x0, x1 + 1);
        int b = std::clamp(static_cast<int>(std::floor(cx + half - 0.5)), x0 - 1, x1);
        while (a > x0 && Covers(a - 1, y))
            --a;
        while (a <= x1 && !Covers(a, y))
            ++a;
        while (b < x1 && Covers(b + 1, y))
            ++b;
        while (b >= a && !Covers(b, y))
            --b;
        from = a;
        to = std::max(a, b + 1);
    }
};

void Fill(uint8_t* dst, int count, const Rgba& c) {
    for (int i = 0; i < count; ++i)
        std::memcpy(dst + static_cast<size_t>(i) * 4, c.data(), 4);
}

} // namespace

void SyntheticPicture::Paint(std::vector<uint8_t>& out, int w, int h, double t) {
    out.resize(static_cast<size_t>(w) * h * 4);
    PaintBars(_row, w, t);
    _rowTime = t;
    const int band = BandRows(h);
    for (int y = 0; y < h; ++y) {
        uint8_t* dst = &out[static_cast<size_t>(y) * w * 4];
        if (y < band)
            Fill(dst, w, kUpMarker);
        else
            std::memcpy(dst, _row.data(), _row.size());
    }
    const Ball ball(w, h, t);
    for (int y = ball.y0; y <= ball.y1; ++y) {
        for (int x = ball.x0; x <= ball.x1; ++x) {
            if (ball.Covers(x, y))
                std::memcpy(&out[(static_cast<size_t>(y) * w + x) * 4], kBall.data(), 4);
        }
    }
}

void SyntheticPicture::Repaint(std::vector<uint8_t>& out, int w, int h, double from, double to) {
    if (w <= 0 || h <= 0 || out.size() != static_cast<size_t>(w) * h * 4) {
        Paint(out, w, h, to);
        return;
    }
    // The bars of `from` are usually those of the frame before, still at hand.
    if (_rowTime == from && _row.size() == static_cast<size_t>(w) * 4)
        std::swap(_row, _oldRow);
    else
        PaintBars(_oldRow, w, from);
    PaintBars(_row, w, to);
    _rowTime = to;
    _changed.clear();
    for (int x = 0; x < w; ++x) {
        if (std::memcmp(&_row[static_cast<size_t>(x) * 4], &_oldRow[static_cast<size_t>(x) * 4], 4) == 0)
            continue;
        if (!_changed.empty() && _changed.back().x1 == x)
            ++_changed.back().x1;
        else
            _changed.push_back({x, x + 1});
    }
    const size_t stride = static_cast<size_t>(w) * 4;
    const int band = BandRows(h);
    for (int y = band; y < h; ++y) {
        uint8_t* dst = &out[static_cast<size_t>(y) * stride];
        // The spans are a few pixels wide: copied a pixel at a time, inline, they cost less than a call each.
        for (const Span& s : _changed) {
            for (int x = s.x0; x < s.x1; ++x)
                std::memcpy(dst + static_cast<size_t>(x) * 4, &_row[static_cast<size_t>(x) * 4], 4);
        }
    }
    // Where the ball was, the background shows again; then the ball at its new place.
    const Ball old(w, h, from), now(w, h, to);
    for (int y = old.y0; y <= old.y1; ++y) {
        uint8_t* dst = &out[static_cast<size_t>(y) * stride + static_cast<size_t>(old.x0) * 4];
        const int n = old.x1 - old.x0 + 1;
        if (y < band)
            Fill(dst, n, kUpMarker);
        else
            std::memcpy(dst, &_row[static_cast<size_t>(old.x0) * 4], static_cast<size_t>(n) * 4);
    }
    for (int y = now.y0; y <= now.y1; ++y) {
        int a = 0, b = 0;
        now.Run(y, a, b);
        if (b > a)
            Fill(&out[static_cast<size_t>(y) * stride + static_cast<size_t>(a) * 4], b - a, kBall);
    }
}

} // namespace engine
