/*
 * Converts a request's time-outs from seconds to whole milliseconds and finds response headers by
 * name.
 */
#include "engine/net/http_types.h"

#include <algorithm>
#include <cmath>

namespace engine::net {

namespace {
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Folds ASCII letters only, so the result does not depend on the locale.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The size test comes first because std::equal would otherwise read past a shorter b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

constexpr float kDefaultConnectSeconds = 10.f;
constexpr float kDefaultTotalSeconds = 30.f;

long Milliseconds(float seconds, float fallback) {
    if (!(seconds > 0.f) || !std::isfinite(seconds)) { // NaN fails the first test
        seconds = fallback;
    }
    // 2.5 gives 2500; 0.0001 rounds to 0 and is raised to 1, because curl takes 0 as no time-out
    // given.
    return std::max(1L, std::lround(static_cast<double>(seconds) * 1000.0));
}
} // namespace

long ConnectTimeoutMs(const HttpRequest& request) {
    return Milliseconds(request.connectTimeoutSeconds, kDefaultConnectSeconds);
}

long TotalTimeoutMs(const HttpRequest& request) {
    return Milliseconds(request.totalTimeoutSeconds, kDefaultTotalSeconds);
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& header : headers) {
        if (EqualsIgnoringCase(header.name, name)) {
            return header.value;
        }
    }
    return std::nullopt;
}

} // namespace engine::net
