// UTF-8 helpers for texts typed, measured and shown: code points, not bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine::utf8 {

/// The code point starting at byte i, and i moved past it. A truncated sequence decodes what is there.
inline uint32_t Decode(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    uint32_t cp = c;
    size_t len = 1;
    if ((c >> 5) == 0x6) {
        cp = c & 0x1f;
        len = 2;
    } else if ((c >> 4) == 0xe) {
        cp = c & 0x0f;
        len = 3;
    } else if ((c >> 3) == 0x1e) {
        cp = c & 0x07;
        len = 4;
    }
    for (size_t k = 1; k < len && i + k < s.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    i += len;
    return cp;
}

/// How many code points the text holds.
inline size_t Length(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n)
        Decode(s, i);
    return n;
}

} // namespace engine::utf8
