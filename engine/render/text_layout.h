// TextLayout: the cached line breaking of one text at one pixel size, and the placement of its lines in a box.
// Shared by the world's TextRenderer and the UI's Text; recomputed only when the text or its metrics change.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/fonts.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class TextLayout {
public:
    TextLayout();
    /// Re-breaks the lines only when something changed; wrapWidth <= 0 means no wrapping.
    void Update(std::string_view utf8, int pixelSize, FontFace face, float wrapWidth);
    const std::vector<TextLine>& Lines() const { return _lines; }
    const std::string& Text() const { return _text; }
    int PixelSize() const { return _pixelSize; }
    FontFace Face() const { return _face; }
    /// Height of all lines with the given spacing factor, in pixels.
    float Height(float lineSpacing = 1.f) const;
    float MaxWidth() const;
    int LineHeight() const { return Fonts::LineHeight(_pixelSize, _face); }

    /// Adds one text command per line, placed in the screen box by anchor. Each line gets its own sequence
    /// number after key.seq.
    void Emit(DrawList& list, SortKey key, const ScreenRect& box, TextAnchor anchor, Color color,
              float lineSpacing = 1.f) const;
    /// Top-left corner of a line's box, for carets and hit tests.
    glm::vec2 LineOrigin(size_t line, const ScreenRect& box, TextAnchor anchor, float lineSpacing = 1.f) const;

private:
    std::string _text;
    int _pixelSize = 0;
    FontFace _face = FontFace::Regular;
    float _wrap = -1.f;
    bool _valid = false;
    std::vector<TextLine> _lines;
};

} // namespace engine
