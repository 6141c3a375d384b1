/*
 * Lays text out at its final pixel size inside the element's screen bounds, then draws selection
 * bands, glyphs and caret in that order. The stored layout is shared by all these steps: it must
 * be updated before line origins or CaretX are used, so that highlights and caret line up with the
 * glyphs. Best-fit results are kept between frames.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/guard.h"
#include "engine/render/fonts.h"

namespace engine::ui {

float Text::CaretX(size_t line, int byteIndex) const {
    const TextLine& l = _layout.Lines()[line];
    const int from = static_cast<int>(l.offset);
    // Indices outside the line stick to its ends. For a line at offset 6 with length 5, index 9
    // measures 3 bytes, index 20 all 5 and index 2 none.
    const int count = std::clamp(byteIndex - from, 0, static_cast<int>(l.length));
    return Fonts::Measure(std::string_view(_layout.Text()).substr(l.offset, static_cast<size_t>(count)),
                          _layout.PixelSize(), _layout.Face());
}

void Text::DrawUi(UiDrawContext& ctx, const RectTransform& rt) {
    const Color c = EffectiveColor(ctx);
    _pixelScale = rt.PixelScale();
    const ScreenRect box = rt.ScreenBounds();
    const float boxW = box.x1 - box.x0, boxH = box.y1 - box.y0;
    // A font size of 20 at scale 1.5 gives 30 pixels. The floor of 1 keeps tiny scales from asking
    // for size zero.
    int px = std::max(1, static_cast<int>(std::lround(fontSize * _pixelScale)));
    if (bestFit) {
        // The fitted size is kept while the text, its size and its box stay the same: no search every frame.
        if (_fitFor == px && _fitBox == glm::vec2(boxW, boxH) && _layout.Text() == text) {
            px = _fitPx;
        } else {
            // The size before shrinking is the cache key; the fitted one would not match the next
            // frame's request.
            const int wanted = px;
            _layout.Update(text, px, FaceOf(bold, display), wrap ? boxW : 0.f);
            const int minPx = std::max(1, static_cast<int>(std::lround(minFontSize * _pixelScale)));
            // Half a pixel of tolerance absorbs rounding. Sizes step 30, 27, 24: truncation takes
            // off at least one pixel each time, so the loop ends, at the minimum even if the text
            // still overflows.
            while (px > minPx && (_layout.Height(lineSpacing) > boxH + 0.5f || _layout.MaxWidth() > boxW + 0.5f)) {
                px = std::max(minPx, static_cast<int>(static_cast<float>(px) * 0.92f));
                _layout.Update(text, px, FaceOf(bold, display), wrap ? boxW : 0.f);
            }
            _fitFor = wanted;
            _fitBox = {boxW, boxH};
            _fitPx = px;
        }
    } else {
        _fitFor = -1; // a fit found before is stale once the text was drawn unfitted
    }
    // On a cached fit this is the call that applies the fitted size. It comes before the
    // transparency exit, so the layout stays current for invisible text too.
    _layout.Update(text, px, FaceOf(bold, display), wrap ? boxW : 0.f);
    if (engine::Expected(c.a <= 0.f))
        return;
    const auto& lines = _layout.Lines();
    const float lineH = static_cast<float>(_layout.LineHeight());
    // Selection highlight under the text, one band a line.
    if (selectionEnd > selectionStart && !lines.empty()) {
        ctx.list.BeginTriangles(ctx.NextKey());
        for (size_t i = 0; i < lines.size(); ++i) {
            const int lo = std::max(selectionStart, static_cast<int>(lines[i].offset));
            const int hi = std::min(selectionEnd, static_cast<int>(lines[i].offset + lines[i].length));
            if (hi <= lo)
                continue;
            const glm::vec2 o = _layout.LineOrigin(i, box, alignment, lineSpacing);
            shapes::Rect(ctx.list, ScreenMap{}, {o.x + CaretX(i, lo), o.y - lineH}, {o.x + CaretX(i, hi), o.y},
                         selectionColor);
        }
        ctx.list.EndTriangles();
    }
    _layout.Emit(ctx.list, ctx.NextKey(), box, alignment, c, lineSpacing);
    // A negative index means no caret.
    if (caretIndex >= 0) {
        size_t line = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            // The last line starting at or before the caret wins. With lines at 0 and 6, each 5
            // long, index 5 sits at the end of the first and index 6 at the start of the second.
            if (static_cast<int>(lines[i].offset) <= caretIndex)
                line = i;
        }
        glm::vec2 o = _layout.LineOrigin(line, box, alignment, lineSpacing);
        float x = o.x;
        if (!lines.empty()) {
            x += CaretX(line, caretIndex);
        } else {
            // Empty text: where the first character would go.
            const int col = static_cast<int>(alignment) % 3;
            // Alignment counts row by row, three columns each: value 5 is column 2, row 1, so
            // right and middle.
            x = col == 0 ? box.x0 : col == 1 ? 0.5f * (box.x0 + box.x1) : box.x1;
            const int row = static_cast<int>(alignment) / 3;
            // This is the caret's top edge. In a box from 0 to 100 with 20-pixel lines it is 100,
            // 60 or 20 for top, middle and bottom.
            o.y = row == 0 ? box.y1 : row == 1 ? 0.5f * (box.y0 + box.y1) + 0.5f * lineH : box.y0 + lineH;
        }
        // Two local units wide but at least one pixel, so the caret stays visible at small scales.
        const float w = std::max(1.f, std::round(_pixelScale * 2.f));
        ctx.list.BeginTriangles(ctx.NextKey());
        shapes::Rect(ctx.list, ScreenMap{}, {std::round(x), o.y - lineH}, {std::round(x) + w, o.y}, c);
        ctx.list.EndTriangles();
    }
}

} // namespace engine::ui
