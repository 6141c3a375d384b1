#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/guard.h"

namespace engine {

namespace {
// Room a text is made with: a panel shown in the middle of play lays out its texts for the first time then, and
// most titles and messages (two bytes a Cyrillic letter) fit it.
constexpr size_t kBytesAtStart = 128;
constexpr size_t kLinesAtStart = 4;

// A text whose content changes (a counter, a timer, a message) grows a little at a time: when it outgrows its
// buffer, room with headroom is taken at once rather than at every step.
void KeepRoom(std::string& s, size_t size) {
    if (s.capacity() < size)
        s.reserve(2 * size);
}
} // namespace

TextLayout::TextLayout() {
    _text.reserve(kBytesAtStart);
    _lines.reserve(kLinesAtStart);
}

void TextLayout::Update(std::string_view utf8, int pixelSize, FontFace face, float wrapWidth) {
    wrapWidth = wrapWidth > 0.f ? std::floor(wrapWidth) : 0.f;
    if (engine::Expected(_valid && pixelSize == _pixelSize && face == _face && wrapWidth == _wrap && utf8 == _text))
        return;
    KeepRoom(_text, utf8.size());
    _text.assign(utf8.data(), utf8.size());
    _pixelSize = pixelSize;
    _face = face;
    _wrap = wrapWidth;
    _valid = true;
    Fonts::Layout(_text, pixelSize, face, wrapWidth, _lines);
}

float TextLayout::Height(float lineSpacing) const {
    if (_lines.empty())
        return 0.f;
    return static_cast<float>(LineHeight()) * (1.f + (static_cast<float>(_lines.size()) - 1.f) * lineSpacing);
}

float TextLayout::MaxWidth() const {
    float w = 0.f;
    for (const auto& l : _lines)
        w = std::max(w, l.width);
    return w;
}

glm::vec2 TextLayout::LineOrigin(size_t line, const ScreenRect& box, TextAnchor anchor, float lineSpacing) const {
    const int a = static_cast<int>(anchor);
    const int col = a % 3, row = a / 3;
    const float total = Height(lineSpacing);
    float top = box.y1; // upper rows start at the top
    if (row == 1)
        top = 0.5f * (box.y0 + box.y1) + 0.5f * total;
    if (row == 2)
        top = box.y0 + total;
    const float width = line < _lines.size() ? _lines[line].width : 0.f;
    float x = box.x0;
    if (col == 1)
        x = 0.5f * (box.x0 + box.x1) - 0.5f * width;
    if (col == 2)
        x = box.x1 - width;
    const float y = top - static_cast<float>(line) * static_cast<float>(LineHeight()) * lineSpacing;
    // Whole pixels keep glyphs sharp.
    return {std::round(x), std::round(y)};
}

void TextLayout::Emit(DrawList& list, SortKey key, const ScreenRect& box, TextAnchor anchor, Color color,
                      float lineSpacing) const {
    for (size_t i = 0; i < _lines.size(); ++i) {
        const TextLine& l = _lines[i];
        if (l.length == 0)
            continue;
        if (i > 0)
            key.seq = list.NextSeq();
        list.AddText(key, std::string_view(_text).substr(l.offset, l.length), _pixelSize, _face, color,
                     LineOrigin(i, box, anchor, lineSpacing));
    }
}

} // namespace engine
