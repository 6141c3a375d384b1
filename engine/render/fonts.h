// Fonts: DejaVu Sans for body text and a rounded display face for titles and buttons, through SDL2_ttf, opened
// per pixel size and face, with the measuring and line breaking that text layout needs. Works without a window (no
// SDL_Init); when the font file is missing, metrics are estimated and text is not drawn.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

struct _TTF_Font;

namespace engine {

/// One laid-out line: a byte range of the source text and its width in pixels.
struct TextLine {
    uint32_t offset = 0;
    uint32_t length = 0;
    float width = 0.f;
};

/// The faces text can ask for. Display (titles, buttons) falls back to Bold when its file is missing.
enum class FontFace : uint8_t { Regular, Bold, Display };

constexpr FontFace FaceOf(bool bold, bool display = false) {
    return display ? FontFace::Display : bold ? FontFace::Bold : FontFace::Regular;
}

class Fonts {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* kDisplayPath = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

    /// True when the font files could be opened.
    static bool Available();
    /// Transient: owned by Fonts; null when fonts are unavailable. pixelSize is clamped to 1..400.
    static _TTF_Font* Get(int pixelSize, FontFace face);
    /// Distance between baselines of two lines, in pixels.
    static int LineHeight(int pixelSize, FontFace face);
    static int Ascent(int pixelSize, FontFace face);
    /// Width of one line of UTF-8 text, in pixels.
    static float Measure(std::string_view utf8, int pixelSize, FontFace face);
    /// Breaks text into lines at '\n' and, when wrapWidth > 0, at spaces (or inside a word longer than a line).
    /// Clears `out` first; reuses its memory.
    static void Layout(std::string_view utf8, int pixelSize, FontFace face, float wrapWidth,
                       std::vector<TextLine>& out);
    /// True when the regular face has a glyph for every code point of the text (Cyrillic included).
    static bool ProvidesGlyphs(std::string_view utf8);
    /// Closes every font (end of the program).
    static void Shutdown();
};

} // namespace engine
