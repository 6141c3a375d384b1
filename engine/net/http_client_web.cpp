// HttpClient in a browser: emscripten's fetch API (an XMLHttpRequest each). The browser finishes a request between
// frames; its handlers only park the result, and Poll delivers it on the next frame, exactly once, as the libcurl
// backend does. The browser gives no connect event, so the total time-out is the one applied (as the request's
// XMLHttpRequest time-out); a page's requests go to its own origin, where no CORS applies.
#include "engine/net/http_client.h"
#include "engine/net/http_delivery.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/guard.h"

namespace engine::net {

namespace {

struct Transfer {
    RequestId id = 0;
    emscripten_fetch_t* fetch = nullptr;
    bool done = false;
    bool cancelled = false; ///< the browser still runs it; it is closed, unanswered, when it ends
    std::string body;       ///< what a Post sends, kept for the fetch's life
    HttpResult result;
    HttpCallback onDone;
    size_t maxBodyBytes = HttpClient::kDefaultMaxBodyBytes;
};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The browser gives the headers as one text, "name: value" a line (emscripten's own unpacking keeps the blanks and
// line ends in each value and trips over a line without a colon, so it is not used).
std::vector<HttpHeader> ResponseHeaders(emscripten_fetch_t* fetch) {
    std::vector<HttpHeader> headers;
    const size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0)
        return headers;
    std::string text(length + 1, '\0');
    text.resize(emscripten_fetch_get_response_headers(fetch, text.data(), text.size()));
    std::string_view rest(text.c_str());
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos)
            headers.push_back({std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    }
    return headers;
}

// Runs from the browser's event loop, between frames: it records the outcome, nothing more.
void Finished(emscripten_fetch_t* fetch) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    if (t->cancelled) {
        delete t;
        emscripten_fetch_close(fetch);
        return;
    }
    t->done = true;
    // Status 0: no answer at all (refused, timed out, blocked); any other status is a response, 4xx and 5xx too.
    if (fetch->status == 0 || fetch->status == static_cast<unsigned short>(-1)) {
        t->result.error =
            fetch->statusText[0] ? std::string("no response (") + fetch->statusText + ")" : std::string("no response");
    } else if (fetch->numBytes > t->maxBodyBytes) {
        t->result.error = "answer longer than " + std::to_string(t->maxBodyBytes) + " bytes";
    } else {
        HttpResponse response;
        response.status = fetch->status;
        response.headers = ResponseHeaders(fetch);
        response.body.assign(fetch->data ? fetch->data : "", static_cast<size_t>(fetch->numBytes));
        t->result.response = std::move(response);
    }
    t->fetch = nullptr;
    emscripten_fetch_close(fetch);
}

} // namespace

struct HttpClient::Impl {
    RequestId nextId = 1;
    size_t maxBodyBytes = kDefaultMaxBodyBytes;
    // Owned here until delivered; a cancelled one still running belongs to its fetch until the browser ends it.
    std::map<RequestId, Transfer*> transfers;

    void Drop(RequestId id) {
        auto it = transfers.find(id);
        if (engine::Expected(it == transfers.end()))
            return;
        Transfer* t = it->second;
        transfers.erase(it);
        if (t->fetch) {
            t->cancelled = true;
            t->onDone = nullptr;
        } else {
            delete t;
        }
    }
};

HttpClient::HttpClient(World& world) : _world(world), _impl(std::make_unique<Impl>()) {
    _systemId = _world.AddSystem(Phase::Queue, [this](float) { Poll(); });
}

HttpClient::~HttpClient() {
    _world.RemoveSystem(_systemId);
    while (!_impl->transfers.empty())
        _impl->Drop(_impl->transfers.begin()->first);
}

RequestId HttpClient::Send(HttpRequest request, HttpCallback onDone) {
    const RequestId id = _impl->nextId++;
    auto* t = new Transfer{.id = id, .onDone = std::move(onDone), .maxBodyBytes = _impl->maxBodyBytes};
    _impl->transfers.emplace(id, t);
    const bool web = request.url.starts_with("http://") || request.url.starts_with("https://");
    if (!web) {
        t->done = true;
        t->result.error = request.url.empty() ? "no URL" : "not an http:// or https:// URL";
        return id;
    }

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, request.method == Method::Post ? "POST" : "GET");
    // REPLACE: straight to the network. Without it the fetch first looks for an answer cached in IndexedDB, and an
    // API call must never be answered from a cache.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = static_cast<unsigned long>(TotalTimeoutMs(request));
    attr.userData = t;
    attr.onsuccess = &Finished;
    attr.onerror = &Finished;
    // The fetch copies the headers; the body is the transfer's own, so it outlives any start that is put off.
    std::vector<const char*> headers;
    for (const auto& header : request.headers) {
        headers.push_back(header.name.c_str());
        headers.push_back(header.value.c_str());
    }
    headers.push_back(nullptr);
    attr.requestHeaders = headers.data();
    if (request.method == Method::Post) {
        t->body = std::move(request.body);
        attr.requestData = t->body.data();
        attr.requestDataSize = t->body.size();
    }
    t->fetch = emscripten_fetch(&attr, request.url.c_str());
    if (!t->fetch) {
        t->done = true;
        t->result.error = "the browser refused the request";
    }
    return id;
}

void HttpClient::Cancel(RequestId id) {
    _impl->Drop(id);
}

void HttpClient::Poll() {
    std::vector<RequestId> finished;
    for (auto& [id, t] : _impl->transfers) {
        if (t->done)
            finished.push_back(id);
    }
    // Delivered in the order they were sent; a callback may Send or Cancel anything.
    for (RequestId id : finished) {
        auto it = _impl->transfers.find(id);
        if (it == _impl->transfers.end())
            continue; // cancelled by an earlier callback of this batch
        Transfer* t = it->second;
        _impl->transfers.erase(it);
        HttpCallback callback = std::move(t->onDone);
        HttpResult result = std::move(t->result);
        delete t;
        DeliverHttpResult(std::move(callback), std::move(result));
    }
}

void HttpClient::WaitForActivity(int /*maxMilliseconds*/) {
    // A page cannot block: the browser runs the requests while the frame loop yields to it.
}

size_t HttpClient::InFlight() const {
    return _impl->transfers.size();
}

void HttpClient::SetMaxBodyBytes(size_t bytes) {
    _impl->maxBodyBytes = bytes;
}

} // namespace engine::net
