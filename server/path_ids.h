// Ids taken from request paths: a whole positive decimal number, nothing else.
#pragma once
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace arcade {

inline std::optional<int64_t> PathId(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || at != end || value <= 0)
        return std::nullopt;
    return value;
}

} // namespace arcade
