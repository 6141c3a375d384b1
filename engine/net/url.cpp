/*
 * Escapes a path segment and checks an http or https address, both by looking at the text alone.
 * The address check works inwards, from the whole string to the scheme, the authority, then host
 * and port, and stops at the first failure. Later steps rely on earlier ones, so their order
 * matters. Every refusal goes through one helper that fills in the reason, if wanted, and yields
 * false.
 */
#include "engine/net/url.h"

#include <cctype>

namespace engine::net {

std::string EscapePathSegment(std::string_view segment) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(segment.size());
    // Unsigned, so that bytes from 0x80 up do not turn into negative indexes into kHex when
    // shifted.
    for (unsigned char c : segment) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            // '/' is 0x2F: the high half gives '2' and the low half 'F', hence "%2F". '%' is
            // encoded as well, so text that is already escaped is escaped again: "%2F" becomes
            // "%252F".
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    // "." and ".." are unreserved yet mean "this" and "parent" as whole segments.
    if (out == "." || out == "..") {
        out = out == "." ? "%2E" : "%2E%2E";
    }
    return out;
}

namespace {
bool Refuse(std::string* why, const char* reason) {
    if (why)
        *why = reason;
    return false;
}

bool IsHostChar(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_';
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is lowered, so the prefix must be given in lower case.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}
} // namespace

bool IsHttpUrl(std::string_view url, std::string* why) {
    for (unsigned char c : url) {
        if (c <= ' ' || c == 0x7F)
            return Refuse(why, "it contains a space or a control character");
    }
    std::string_view rest;
    if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else
        return Refuse(why, "it does not start with http:// or https://");
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Must come before the colon split, which would read "user:pw@host" as host "user" with port
    // "pw@host".
    if (authority.find('@') != std::string_view::npos)
        return Refuse(why, "it carries a user name or password");
    std::string_view host = authority;
    std::string_view port;
    // Brackets are handled apart because the colons inside an IPv6 address would be taken for the
    // port separator.
    if (!host.empty() && host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string_view::npos || close == 1)
            return Refuse(why, "its IPv6 host is not closed by ']'");
        for (unsigned char c : host.substr(1, close - 1)) {
            if (!std::isxdigit(c) && c != ':' && c != '.')
                return Refuse(why, "its IPv6 host holds a character that is not hexadecimal, ':' or '.'");
        }
        // For "[::1]:8080" close is 4, so this is ":8080" and the port becomes "8080".
        const std::string_view after = host.substr(close + 1);
        if (!after.empty() && after.front() != ':')
            return Refuse(why, "text follows its IPv6 host");
        port = after.empty() ? after : after.substr(1);
        if (!after.empty() && port.empty())
            return Refuse(why, "its port is empty");
    } else {
        const size_t colon = host.find(':');
        if (colon != std::string_view::npos) {
            port = host.substr(colon + 1);
            host = host.substr(0, colon);
            if (port.empty())
                return Refuse(why, "its port is empty");
        }
        if (host.empty())
            return Refuse(why, "it names no host");
        for (unsigned char c : host) {
            if (!IsHostChar(c))
                return Refuse(why, "its host holds a character that no host name has");
        }
    }
    // An empty port here means that none was given, since a colon with nothing after it has
    // already been refused.
    if (!port.empty()) {
        // Five digits reach at most 99999, so the sum below cannot overflow a long.
        if (port.size() > 5)
            return Refuse(why, "its port is not a number from 1 to 65535");
        long value = 0;
        for (unsigned char c : port) {
            if (!std::isdigit(c))
                return Refuse(why, "its port is not a number from 1 to 65535");
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535)
            return Refuse(why, "its port is not a number from 1 to 65535");
    }
    return true;
}

} // namespace engine::net
