#include "engine/render/fonts.h"

#include "engine/core/utf8.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kMaxPixelSize = 400;
constexpr size_t kFontSlots = (kMaxPixelSize + 1) * 3; // by pixel size * 3 + face

struct FontState {
    bool tried = false;
    bool ok = false;
    // Every size and face a text may ask for has its slot, so a text shown at a new size mid-game allocates no
    // cache entry; `asked` tells a face that failed to open (null) from one never asked for.
    std::array<TTF_Font*, kFontSlots> open{};
    std::bitset<kFontSlots> asked;
    std::string scratch; // NUL-terminated copy for the C API
};

FontState& State() {
    static FontState s;
    return s;
}

bool Init() {
    FontState& s = State();
    if (s.tried)
        return s.ok;
    s.tried = true;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Warning(std::string("Text cannot be drawn: TTF_Init failed: ") + TTF_GetError());
        return false;
    }
    TTF_Font* probe = TTF_OpenFont(Fonts::kRegularPath, 16);
    if (!probe) {
        Log::Warning(std::string("Text cannot be drawn: ") + TTF_GetError());
        return false;
    }
    s.open[16 * 3] = probe;
    s.asked.set(16 * 3);
    s.ok = true;
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit(Fonts::Shutdown); // fonts live for the process; close them before leak checks run
    }
    return true;
}

const char* Terminated(std::string_view text) {
    std::string& b = State().scratch;
    b.assign(text.data(), text.size());
    return b.c_str();
}

// Byte length of the first `count` code points.
size_t BytesOfCodePoints(std::string_view s, int count) {
    size_t i = 0;
    while (i < s.size() && count > 0) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
        i = std::min(s.size(), i + len);
        --count;
    }
    return i;
}

size_t NextCodePoint(std::string_view s, size_t i) {
    return i + std::max<size_t>(1, BytesOfCodePoints(s.substr(i), 1));
}

} // namespace

bool Fonts::Available() {
    return Init();
}

_TTF_Font* Fonts::Get(int pixelSize, FontFace face) {
    if (!Init())
        return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const auto key = static_cast<size_t>(pixelSize * 3 + static_cast<int>(face));
    FontState& s = State();
    if (s.asked.test(key))
        return s.open[key];
    // A missing face falls back a step at a time: display to DejaVu's bold, bold to regular.
    TTF_Font* f = nullptr;
    if (face == FontFace::Display) {
        f = TTF_OpenFont(kDisplayPath, pixelSize);
        static bool told = false;
        if (!f && !told) {
            told = true;
            Log::Info(std::string("Display font missing, titles use DejaVu Sans Bold: ") + kDisplayPath);
        }
    }
    if (!f && face != FontFace::Regular)
        f = TTF_OpenFont(kBoldPath, pixelSize);
    if (!f)
        f = TTF_OpenFont(kRegularPath, pixelSize);
    if (f)
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    s.open[key] = f;
    s.asked.set(key);
    return f;
}

int Fonts::LineHeight(int pixelSize, FontFace face) {
    if (TTF_Font* f = Get(pixelSize, face))
        return TTF_FontLineSkip(f);
    return static_cast<int>(static_cast<float>(pixelSize) * 1.17f + 0.5f);
}

int Fonts::Ascent(int pixelSize, FontFace face) {
    if (TTF_Font* f = Get(pixelSize, face))
        return TTF_FontAscent(f);
    return static_cast<int>(static_cast<float>(pixelSize) * 0.93f + 0.5f);
}

float Fonts::Measure(std::string_view utf8, int pixelSize, FontFace face) {
    if (utf8.empty())
        return 0.f;
    TTF_Font* f = Get(pixelSize, face);
    if (!f)
        return static_cast<float>(utf8.size()) * static_cast<float>(pixelSize) * 0.55f;
    int w = 0, h = 0;
    TTF_SizeUTF8(f, Terminated(utf8), &w, &h);
    return static_cast<float>(w);
}

void Fonts::Layout(std::string_view text, int pixelSize, FontFace face, float wrapWidth, std::vector<TextLine>& out) {
    out.clear();
    TTF_Font* f = Get(pixelSize, face);
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        const size_t paraEnd = nl == std::string_view::npos ? text.size() : nl;
        size_t pos = start;
        do {
            std::string_view rest = text.substr(pos, paraEnd - pos);
            size_t take = rest.size();
            if (wrapWidth > 0.f && !rest.empty()) {
                size_t fit = rest.size();
                if (f) {
                    // Only a window of the rest is measured, doubled while all of it fits: measuring the whole
                    // rest for every line made long texts quadratic. What fits of a prefix is what fits of the
                    // whole as long as the prefix does not all fit.
                    size_t window = std::min<size_t>(rest.size(), 64);
                    while (true) {
                        while (window < rest.size() && (static_cast<unsigned char>(rest[window]) & 0xC0) == 0x80)
                            ++window; // whole code points only
                        const std::string_view part = rest.substr(0, window);
                        int extent = 0, count = 0;
                        TTF_MeasureUTF8(f, Terminated(part), static_cast<int>(wrapWidth), &extent, &count);
                        fit = BytesOfCodePoints(part, count);
                        if (fit < part.size() || window == rest.size())
                            break;
                        window = std::min(rest.size(), 2 * window);
                    }
                } else {
                    fit =
                        std::min(rest.size(), static_cast<size_t>(wrapWidth / (static_cast<float>(pixelSize) * 0.55f)));
                }
                if (fit < rest.size()) {
                    // Break at the last space that fits; a single over-long word breaks where it must.
                    const size_t space = rest.substr(0, fit + 1).rfind(' ');
                    if (space != std::string_view::npos && space > 0) {
                        take = space;
                    } else {
                        take = fit > 0 ? fit : NextCodePoint(rest, 0);
                    }
                }
            }
            std::string_view line = rest.substr(0, take);
            while (!line.empty() && line.back() == ' ' && wrapWidth > 0.f)
                line.remove_suffix(1);
            out.push_back(
                {static_cast<uint32_t>(pos), static_cast<uint32_t>(line.size()), Measure(line, pixelSize, face)});
            pos += take;
            while (wrapWidth > 0.f && pos < paraEnd && text[pos] == ' ')
                ++pos;
        } while (pos < paraEnd);
        if (nl == std::string_view::npos)
            break;
        start = nl + 1;
    }
}

bool Fonts::ProvidesGlyphs(std::string_view s) {
    TTF_Font* f = Get(16, FontFace::Regular);
    if (!f)
        return false;
    for (size_t i = 0; i < s.size();) {
        const uint32_t cp = utf8::Decode(s, i);
        if (cp > ' ' && !TTF_GlyphIsProvided32(f, cp))
            return false;
    }
    return true;
}

void Fonts::Shutdown() {
    FontState& s = State();
    for (TTF_Font*& f : s.open) {
        if (f)
            TTF_CloseFont(f);
        f = nullptr;
    }
    s.asked.reset();
    if (s.ok && TTF_WasInit())
        TTF_Quit();
    s.ok = false;
    s.tried = false;
}

} // namespace engine
