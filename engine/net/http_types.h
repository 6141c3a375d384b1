// Plain records of one HTTP exchange: what to send, and what came back (or that nothing did).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::net {

enum class Method { Get, Post };

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    Method method = Method::Get;
    /// Absolute http:// or https:// URL. Empty, malformed or of another scheme: the request gets no response.
    std::string url{};
    /// Sent as given; never logged by this module (they may carry credentials).
    std::vector<HttpHeader> headers{};
    /// Sent with Post only (empty: a Post with no body); ignored for Get.
    std::string body{};
    /// Seconds; a value that is not above 0 takes the default.
    float connectTimeoutSeconds = 10.f;
    float totalTimeoutSeconds = 30.f;
};

struct HttpResponse {
    long status = 0; ///< any status is a response: a 404 or a 500 still has headers and a body
    /// The final response's headers, in arrival order.
    std::vector<HttpHeader> headers{};
    std::string body{};

    /// The first value of header `name`, whatever the letter case of either; nothing when absent.
    std::optional<std::string> Header(std::string_view name) const;
};

/// The request's time-outs in whole milliseconds (at least 1); a value that is not above 0 takes the default.
long ConnectTimeoutMs(const HttpRequest& request);
long TotalTimeoutMs(const HttpRequest& request);

/// How a request ended: with a response, or with none (refused, timed out, no URL, TLS failure, answer too big).
struct HttpResult {
    std::optional<HttpResponse> response;
    std::string error; ///< why there is no response, for the log; empty with a response
};

} // namespace engine::net
