// Positional "{0}" formatting of localised texts; a malformed format shows the text as it is.
#pragma once
#include <fmt/format.h>
#include <string>

#include "engine/core/log.h"

namespace Base {

template <class... Args> std::string FormatText(const std::string& format, Args&&... args) {
    try {
        return fmt::vformat(format, fmt::make_format_args(args...));
    } catch (const fmt::format_error& e) {
        engine::Log::Warning("Text '" + format + "' could not be formatted: " + e.what());
        return format;
    }
}

} // namespace Base
