// The two guards an early return goes through, so that a screen that does nothing says why when it should:
//
//     if (engine::Expected(!game)) return;                       // normal: the game's scene has gone
//     if (engine::Unexpected(!label, "no label in the badge")) return;   // a fault: one warning, file and line
//
// Expected is for an absence or a state that is part of normal play (a handle whose object has gone, a tap after
// the end, a window not open yet) and says nothing. Unexpected is for a state the code was not written to be in (a
// template without the child it builds on, an answer for no request): it writes one warning naming the caller's
// file and line and what was wrong, so the silent screen leaves a line in the log. Both give back the condition.
#pragma once
#include <string_view>

namespace engine {

[[nodiscard]] constexpr bool Expected(bool returnNow) noexcept {
    return returnNow;
}

// The caller's file and line come from the builtins rather than std::source_location, which the web build's
// standard library does not have; as default arguments both name the call site.
[[nodiscard]] bool Unexpected(bool returnNow, std::string_view what, const char* file = __builtin_FILE(),
                              int line = __builtin_LINE());

} // namespace engine
