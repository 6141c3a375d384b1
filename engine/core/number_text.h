// Floats to and from text, the way std::from_chars/std::to_chars do it (no locale, no leading blanks or '+', the
// shortest text that reads back to the same float). Some standard libraries (the web build's) lack the float
// overloads; there the portable forms below stand in.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The whole of `text` as a float in plain or exponent notation; nothing when any of it is left over or it is
/// not finite.
std::optional<float> ParseFloat(std::string_view text);
/// The shortest text that ParseFloat reads back to `value` exactly.
std::string ShortestFloatText(float value);

namespace portable {
/// The same on top of strtof and printf, for a library without float from_chars/to_chars.
std::optional<float> ParseFloat(std::string_view text);
std::string ShortestFloatText(float value);
} // namespace portable

} // namespace engine
