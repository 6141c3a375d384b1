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

// The scroll of the bars at time t: how far the row has moved left, in pixels, within one width.
double BarShift(int w, double t) {
    return std::fmod(t * w / 8.0, static_cast<double>(w));
}

// The bar pixel x of a row shows: the one formula every way of painting the bars comes down to.
int BarAt(int x, double shift, int w) {
    const double u = std::fmod(x + shift, static_cast<double>(w)) / w;
    return static_cast<int>(std::min<size_t>(static_cast<size_t>(u * kBars.size()), kBars.size() - 1));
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

// Runs of pixels are written 16 bytes at a time, the last move overlapping the one before: the runs are a few to
// a few hundred pixels, where a call to memcpy or a loop of 4-byte stores costs several times as much.
void Fill(uint8_t* dst, int count, const Rgba& c) {
    if (count < 4) {
        for (int i = 0; i < count; ++i)
            std::memcpy(dst + static_cast<size_t>(i) * 4, c.data(), 4);
        return;
    }
    uint8_t quad[16];
    for (int i = 0; i < 4; ++i)
        std::memcpy(quad + i * 4, c.data(), 4);
    const size_t bytes = static_cast<size_t>(count) * 4;
    size_t o = 0;
    for (; o + 64 < bytes; o += 64) {
        std::memcpy(dst + o, quad, 16);
        std::memcpy(dst + o + 16, quad, 16);
        std::memcpy(dst + o + 32, quad, 16);
        std::memcpy(dst + o + 48, quad, 16);
    }
    for (; o + 16 < bytes; o += 16)
        std::memcpy(dst + o, quad, 16);
    std::memcpy(dst + bytes - 16, quad, 16);
}

// Copies count pixels between two buffers that do not overlap.
void Copy(uint8_t* dst, const uint8_t* src, int count) {
    if (count < 4) {
        for (int i = 0; i < count; ++i)
            std::memcpy(dst + static_cast<size_t>(i) * 4, src + static_cast<size_t>(i) * 4, 4);
        return;
    }
    const size_t bytes = static_cast<size_t>(count) * 4;
    for (size_t o = 0; o + 16 < bytes; o += 16)
        std::memcpy(dst + o, src + o, 16);
    std::memcpy(dst + bytes - 16, src + bytes - 16, 16);
}

// Writes the same count pixels of `src` into `rows` rows of `dst`, `stride` bytes apart: a bar's moved edge down
// the picture. An edge of 4 to 16 pixels is loaded once as up to four 16-byte moves and stored down every row.
void CopyDown(uint8_t* dst, size_t stride, int rows, const uint8_t* src, int count) {
    const size_t bytes = static_cast<size_t>(count) * 4;
    if (bytes < 16 || bytes > 64) {
        for (int y = 0; y < rows; ++y, dst += stride)
            Copy(dst, src, count);
        return;
    }
    uint8_t q0[16], q1[16], q2[16], q3[16];
    const size_t far = bytes > 32 ? bytes - 32 : bytes - 16; // [0, 32) and [far, far + 32) cover the edge
    std::memcpy(q0, src, 16);
    std::memcpy(q1, src + bytes - 16, 16);
    if (bytes <= 32) {
        for (int y = 0; y < rows; ++y, dst += stride) {
            std::memcpy(dst, q0, 16);
            std::memcpy(dst + bytes - 16, q1, 16);
        }
        return;
    }
    std::memcpy(q2, src + 16, 16);
    std::memcpy(q3, src + far, 16);
    for (int y = 0; y < rows; ++y, dst += stride) {
        std::memcpy(dst, q0, 16);
        std::memcpy(dst + 16, q2, 16);
        std::memcpy(dst + far, q3, 16);
        std::memcpy(dst + bytes - 16, q1, 16);
    }
}

} // namespace

void SyntheticPicture::BarRuns(std::vector<BarRun>& runs, int w, double t) {
    runs.clear();
    const double shift = BarShift(w, t);
    // Along the row the bar never steps back except where the scroll wraps, so (wrapped, bar) only grows and each
    // run's end is found by bisection: a few dozen evaluations of the formula instead of one per pixel.
    const auto key = [&](int x) { return BarAt(x, shift, w) + (x + shift >= w ? static_cast<int>(kBars.size()) : 0); };
    for (int x = 0; x < w;) {
        const int k = key(x);
        int lo = x, hi = w; // key(lo) == k; hi is w or the first pixel past the run
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            (key(mid) == k ? lo : hi) = mid;
        }
        const int bar = k % static_cast<int>(kBars.size());
        if (!runs.empty() && runs.back().bar == bar)
            runs.back().x1 = hi;
        else
            runs.push_back({x, hi, bar});
        x = hi;
    }
}

void SyntheticPicture::Reserve(int w) {
    // A row shows each bar once, one of them split where the scroll wraps; the changes of a frame lie between the
    // ends of two such rows.
    constexpr size_t kRuns = kBars.size() + 1;
    _runs.reserve(kRuns);
    _oldRuns.reserve(kRuns);
    _changed.reserve(2 * kRuns);
    _row.reserve(static_cast<size_t>(std::max(w, 0)) * 4);
}

void SyntheticPicture::PaintRow(int w, double t) {
    BarRuns(_runs, w, t);
    _row.resize(static_cast<size_t>(w) * 4);
    for (const BarRun& r : _runs)
        Fill(&_row[static_cast<size_t>(r.x0) * 4], r.x1 - r.x0, kBars[static_cast<size_t>(r.bar)]);
    _rowTime = t;
    _rowWidth = w;
}

void SyntheticPicture::Paint(std::vector<uint8_t>& out, int w, int h, double t) {
    out.resize(static_cast<size_t>(w) * h * 4);
    PaintRow(w, t);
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
    if (_rowTime == from && _rowWidth == w)
        std::swap(_runs, _oldRuns);
    else
        BarRuns(_oldRuns, w, from);
    PaintRow(w, to);
    // Where the two rows show different bars: both sets of runs cover the row, so walk their ends together.
    _changed.clear();
    for (size_t i = 0, j = 0, x = 0; i < _oldRuns.size() && j < _runs.size();) {
        const int end = std::min(_oldRuns[i].x1, _runs[j].x1);
        if (_oldRuns[i].bar != _runs[j].bar) {
            if (!_changed.empty() && _changed.back().x1 == static_cast<int>(x))
                _changed.back().x1 = end;
            else
                _changed.push_back({static_cast<int>(x), end});
        }
        x = static_cast<size_t>(end);
        i += _oldRuns[i].x1 == end;
        j += _runs[j].x1 == end;
    }
    const size_t stride = static_cast<size_t>(w) * 4;
    const int band = BandRows(h);
    for (const Span& s : _changed) {
        const size_t at = static_cast<size_t>(s.x0) * 4;
        CopyDown(&out[static_cast<size_t>(band) * stride + at], stride, h - band, &_row[at], s.x1 - s.x0);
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
