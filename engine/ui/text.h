// Text: UTF-8 text (Cyrillic included) in a UI rectangle: size in canvas units drawn at the matching pixel size,
// nine-way alignment, wrapping, line spacing, optional best fit. An input field shows its caret and selection
// through it.
#pragma once
#include <string>

#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class Text : public Graphic {
public:
    std::string text;
    /// Font size in canvas units.
    float fontSize = 28.f;
    bool bold = false;
    /// Titles and buttons: the rounded display face (DejaVu Sans Bold when it is not installed).
    bool display = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Wrap at the rectangle's width; otherwise lines run past it.
    bool wrap = true;
    float lineSpacing = 1.f;
    /// Shrink (down to minFontSize) until the text fits the rectangle.
    bool bestFit = false;
    float minFontSize = 10.f;

    /// Set by an input field: a caret before this byte of the displayed text (-1: none), and a highlighted
    /// byte range [selectionStart, selectionEnd).
    int caretIndex = -1;
    int selectionStart = 0;
    int selectionEnd = 0;
    Color selectionColor = Color::Hex(0x4a90e2, 0.45f);

    void DrawUi(UiDrawContext& context, const RectTransform& rect) override;

    /// The layout last drawn (for tests and carets).
    const TextLayout& Layout() const { return _layout; }

private:
    float CaretX(size_t line, int byteIndex) const;

    TextLayout _layout;
    float _pixelScale = 1.f;
    // Last best-fit search: for this wanted size and box, and the text last laid out, the size chosen.
    int _fitFor = -1;
    int _fitPx = 0;
    glm::vec2 _fitBox{0.f};
};

} // namespace engine::ui
