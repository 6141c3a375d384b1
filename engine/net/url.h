// URL building helpers for paths made of server data.
#pragma once
#include <string>
#include <string_view>

namespace engine::net {

/// Percent-encodes one path segment: every byte but the unreserved A-Z a-z 0-9 - . _ ~ becomes %XX (upper-case
/// hex), so a segment can never add a "/", a "?" or a ".." step to the path it goes into.
std::string EscapePathSegment(std::string_view segment);

} // namespace engine::net
