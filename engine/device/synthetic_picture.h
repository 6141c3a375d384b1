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
    /// Makes room for pictures w pixels wide, so that painting them later allocates nothing.
    void Reserve(int w);

private:
    // A stretch of one row of bars that shows one bar, [x0, x1).
    struct BarRun {
        int x0, x1;
        int bar;
    };
    // The bars of a row w pixels wide at time t, left to right, as runs of one bar each.
    static void BarRuns(std::vector<BarRun>& runs, int w, double t);
    void PaintRow(int w, double t);

    // Scratch kept so that a steady stream of frames allocates nothing: the row of bars at _rowTime (pixels and
    // runs), the runs of the frame before, and the columns where the two differ.
    std::vector<uint8_t> _row;
    std::vector<BarRun> _runs, _oldRuns;
    double _rowTime = -1.0;
    int _rowWidth = 0;
    struct Span {
        int x0, x1; // half-open
    };
    std::vector<Span> _changed;
};

} // namespace engine
