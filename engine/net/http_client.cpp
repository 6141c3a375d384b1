/*
 * Runs HTTP requests side by side on one curl multi handle without blocking the caller. Send files
 * a Transfer under a new id and attaches its easy handle; Poll lets curl work, and curl's
 * callbacks fill that Transfer's response meanwhile. Poll then turns ended transfers into results
 * and calls their callbacks last, once curl has nothing left to report. Requests that fail before
 * curl takes them wait in a side list for the next Poll, so a caller learns of success and failure
 * by the same route.
 */
#include "engine/net/http_client.h"
#include "engine/net/http_delivery.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/guard.h"

namespace engine::net {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// Curl keeps raw pointers to this object and its errorBuffer, so it must not move while the easy
// handle lives; the map therefore holds it by unique_ptr.
struct Transfer {
    RequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    bool attached = false; ///< added to the multi handle and not yet removed
    bool tooBig = false;
    size_t maxBodyBytes = HttpClient::kDefaultMaxBodyBytes;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    HttpResponse response;
    HttpCallback onDone;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Tested before appending, so a body of exactly the limit passes: with a limit of 10 and 8
    // bytes held, 2 more fit, while 3 more end the transfer.
    if (t->response.body.size() + bytes > t->maxBodyBytes) {
        // Curl will report only a write error; this flag lets Poll name the real cause.
        t->tooBig = true;
        return 0; // aborts the transfer with CURLE_WRITE_ERROR
    }
    t->response.body.append(data, bytes);
    return bytes;
}

// Curl hands over one whole header line at a time, line end included. Any return value other than
// the byte count would abort the transfer, so lines without a colon, such as the blank one closing
// the headers, are skipped but still counted as consumed.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        t->response.headers.clear(); // a new response begins (after an interim 1xx one)
        return bytes;
    }
    if (!line.empty() && (line.front() == ' ' || line.front() == '\t') && !t->response.headers.empty()) {
        // "X-A: one" followed by "  two" is stored as the single value "one two".
        t->response.headers.back().value.append(" ").append(Trim(line)); // folded continuation
        return bytes;
    }
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        t->response.headers.push_back(
            {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    }
    return bytes;
}

} // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    RequestId nextId = 1;
    size_t maxBodyBytes = kDefaultMaxBodyBytes;
    // An entry stays from Send until delivery or Cancel, early failures included, because it holds
    // the callback.
    std::map<RequestId, std::unique_ptr<Transfer>> transfers;
    /// Requests that never reached curl, answered with no response on the next Poll.
    std::vector<std::pair<RequestId, std::string>> failedEarly;

    // The order matters: the easy handle leaves the multi handle before it is cleaned up, and the
    // header list goes last because the easy handle refers to it. Cleared fields make a second
    // call harmless.
    void Release(Transfer& t) {
        if (t.attached) {
            curl_multi_remove_handle(multi, t.easy);
            t.attached = false;
        }
        if (t.easy) {
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        curl_slist_free_all(t.headers);
        t.headers = nullptr;
    }
    void Erase(RequestId id) {
        auto it = transfers.find(id);
        if (it != transfers.end()) {
            Release(*it->second);
            transfers.erase(it);
        }
    }
    void Configure(Transfer& t, const HttpRequest& request) {
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect is delivered as an ordinary response, with its 3xx status and Location
        // header.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        // Signals would reach whichever thread runs; name look-up time-outs must not use them.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ConnectTimeoutMs(request));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, TotalTimeoutMs(request));
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);

        for (const auto& header : request.headers) {
            // Curl takes "X-Tag:" as an order to leave the header out; "X-Tag;" makes it send the
            // header with an empty value.
            const std::string line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
            t.headers = curl_slist_append(t.headers, line.c_str());
        }
        if (request.method == Method::Post) {
            t.headers = curl_slist_append(t.headers, "Expect:"); // no 100-continue round trip
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // Must precede the copy below: without a size curl would measure the body with strlen
            // and cut it at the first zero byte.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            // Copied: the request object does not outlive this call.
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        // Curl stores the pointer and does not copy the list, so t.headers must live as long as
        // the easy handle.
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    }
};

HttpClient::HttpClient(World& world) : _world(world), _impl(std::make_unique<Impl>()) {
    // curl_global_init is process-wide, so all clients share one call.
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _impl->multi = curl_multi_init();
    ENGINE_ASSERT(_impl->multi != nullptr, "curl_multi_init failed: is libcurl usable on this system?");
    _systemId = _world.AddSystem(Phase::Queue, [this](float) { Poll(); });
}

HttpClient::~HttpClient() {
    // The system's lambda captures this client, so it goes before anything Poll uses is torn down.
    _world.RemoveSystem(_systemId);
    for (auto& [id, transfer] : _impl->transfers) {
        _impl->Release(*transfer);
    }
    _impl->transfers.clear();
    curl_multi_cleanup(_impl->multi);
}

RequestId HttpClient::Send(HttpRequest request, HttpCallback onDone) {
    const RequestId id = _impl->nextId++;
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->onDone = std::move(onDone);
    // Taken at Send time: a later SetMaxBodyBytes leaves this request's limit alone.
    transfer->maxBodyBytes = _impl->maxBodyBytes;
    Transfer& t = *transfer;
    // Filed before anything can fail, since Poll looks up the callback here even for early
    // failures. The reference t stays valid because only the pointer moves.
    _impl->transfers.emplace(id, std::move(transfer));

    if (request.url.empty()) {
        _impl->failedEarly.emplace_back(id, "no URL");
        return id;
    }
    t.easy = curl_easy_init();
    if (!t.easy) {
        _impl->failedEarly.emplace_back(id, "curl_easy_init failed");
        return id;
    }
    _impl->Configure(t, request);
    if (CURLMcode code = curl_multi_add_handle(_impl->multi, t.easy); code != CURLM_OK) {
        _impl->failedEarly.emplace_back(id, curl_multi_strerror(code));
        return id;
    }
    t.attached = true;
    return id;
}

void HttpClient::Cancel(RequestId id) {
    _impl->Erase(id);
    std::erase_if(_impl->failedEarly, [id](const auto& entry) { return entry.first == id; });
}

void HttpClient::Poll() {
    std::vector<std::pair<RequestId, HttpResult>> finished;
    for (auto& [id, error] : _impl->failedEarly) {
        finished.push_back({id, HttpResult{std::nullopt, std::move(error)}});
    }
    // Emptied before callbacks run, so a failing Send made by one of them waits for the next Poll.
    _impl->failedEarly.clear();

    if (!_impl->transfers.empty()) {
        int running = 0;
        curl_multi_perform(_impl->multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(_impl->multi, &left)) {
            if (msg->msg != CURLMSG_DONE) {
                continue;
            }
            // The message dies with remove_handle: read it first.
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            Transfer* t = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            curl_multi_remove_handle(_impl->multi, easy);
            // Keeps Release from removing the handle a second time.
            t->attached = false;
            HttpResult result;
            if (code == CURLE_OK) {
                long status = 0;
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
                result.response = std::move(t->response);
                result.response->status = status;
            } else if (t->tooBig) {
                result.error = "answer longer than " + std::to_string(t->maxBodyBytes) + " bytes";
            } else {
                // A time-out reads "Timeout was reached (28)", followed by curl's detail when
                // there is some.
                result.error = std::string(curl_easy_strerror(code)) + " (" + std::to_string(static_cast<int>(code)) +
                               (t->errorBuffer[0] ? std::string("): ") + t->errorBuffer : std::string(")"));
            }
            finished.push_back({t->id, std::move(result)});
        }
    }

    // Delivered after every curl call of this poll, so a callback may Send or Cancel anything.
    for (auto& [id, result] : finished) {
        auto it = _impl->transfers.find(id);
        if (it == _impl->transfers.end()) {
            continue; // cancelled by an earlier callback of this batch
        }
        HttpCallback callback = std::move(it->second->onDone);
        // Erased before the callback runs, so InFlight no longer counts this request there and
        // cancelling its own id does nothing.
        _impl->Erase(id);
        DeliverHttpResult(std::move(callback), std::move(result));
    }
}

void HttpClient::WaitForActivity(int maxMilliseconds) {
    // An early failure needs no waiting: the next Poll can deliver it.
    if (engine::Expected(!_impl->failedEarly.empty() || _impl->transfers.empty())) {
        return;
    }
    int fds = 0;
    // Unlike curl_multi_wait, this also sleeps while curl has no socket to watch, so a loop around
    // it does not spin.
    curl_multi_poll(_impl->multi, nullptr, 0, std::max(0, maxMilliseconds), &fds);
}

size_t HttpClient::InFlight() const {
    return _impl->transfers.size();
}

void HttpClient::SetMaxBodyBytes(size_t bytes) {
    _impl->maxBodyBytes = bytes;
}

} // namespace engine::net
