/*
 * Converts floats to and from text in two ways: the portable pair on strtof and snprintf is always
 * compiled, and the public pair uses charconv where the library's feature macro announces it,
 * otherwise forwarding to the portable one. Parsing is all or nothing in both.
 */
#include "engine/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace portable {

std::optional<float> ParseFloat(std::string_view text) {
    // strtof also takes blanks, a sign '+', hex and "inf"/"nan", which from_chars refuses.
    if (text.empty() || text.size() > 64 || text.front() == '+' || text.front() == ' ' || text.front() == '\t' ||
        text.find_first_of("xXiInN") != std::string_view::npos)
        return std::nullopt;
    // strtof needs a terminated string, so the text is copied: 64 characters at most, plus the
    // null.
    char buf[65];
    text.copy(buf, text.size());
    buf[text.size()] = '\0';
    char* end = nullptr;
    const float v = std::strtof(buf, &end);
    // The end check refuses "1x", where strtof stops after the 1; the finite check refuses "1e39",
    // which overflows to infinity.
    if (end != buf + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string ShortestFloatText(float value) {
    char buf[32];
    // Tries rising precision until the text reads back equal: 0.1f stops at one digit with "0.1",
    // while -2.5f fails as "-2" and stops at two.
    for (int digits = 1; digits <= 9; ++digits) { // 9 significant digits always read back
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value)
            break;
    }
    return buf;
}

} // namespace portable

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
std::optional<float> ParseFloat(std::string_view text) {
    float v = 0.f;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string ShortestFloatText(float value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminating null, so the end pointer sets the length.
    return std::string(buf, r.ptr);
}
#else
std::optional<float> ParseFloat(std::string_view text) {
    return portable::ParseFloat(text);
}

std::string ShortestFloatText(float value) {
    return portable::ShortestFloatText(value);
}
#endif

} // namespace engine
