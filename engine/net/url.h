// URL helpers: checking a configured server address, and building paths made of server data.
#pragma once
#include <string>
#include <string_view>

namespace engine::net {

/// Percent-encodes one path segment: every byte but the unreserved A-Z a-z 0-9 - . _ ~ becomes %XX (upper-case
/// hex), so a segment can never add a "/", a "?" or a ".." step to the path it goes into.
std::string EscapePathSegment(std::string_view segment);

/// True when `url` is an absolute http:// or https:// address with a non-empty host (a name, an IPv4 address or a
/// bracketed IPv6 address) and at most a numeric port 1..65535; otherwise false, with `why` saying what is wrong.
/// Purely textual: it never resolves the host, so a bad address is refused before any name lookup.
bool IsHttpUrl(std::string_view url, std::string* why = nullptr);

} // namespace engine::net
