// SyntheticPicture: the synthetic camera's upright test picture (scrolling colour bars, a red band along the top
// edge, a ball on a Lissajous path), painted whole or brought forward from an earlier time of the same picture.
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class SyntheticPicture {
public:
    /// Paints the picture of w x h pixels at time t (seconds) into `out`, resized to w * h RGBA pixels.
    void Paint(std::vector<uint8_t>& out, int w, int h, double t);
    /// `out` holds the picture of w x h pixels at time `from`; rewrites only the pixels that differ at time `to`
    /// (the bars' edges that moved and the ball's old and new places), leaving it equal to Paint at `to`.
    void Repaint(std::vector<uint8_t>& out, int w, int h, double from, double to);

private:
    // Scratch rows of bars, kept so that a steady stream of frames allocates nothing.
    std::vector<uint8_t> _row, _oldRow;
    double _rowTime = -1.0; // the time _row shows
    struct Span {
        int x0, x1; // half-open
    };
    std::vector<Span> _changed;
};

} // namespace engine
