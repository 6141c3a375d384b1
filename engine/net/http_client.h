// HttpClient: asynchronous HTTP on the libcurl multi interface, polled once a frame on the main thread (the
// world's Queue phase), so every completion runs on the main thread and nothing is locked. Time-outs are always
// set and TLS peer and host verification are always on.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/net/http_types.h"
#include "engine/scene/world.h"

namespace engine::net {

using RequestId = uint64_t;
/// Runs exactly once per request (unless cancelled), on the main thread, from Poll.
using HttpCallback = std::function<void(HttpResult result)>;

/// A per-world service: `world.GetService<engine::net::HttpClient>()`.
class HttpClient : public Service {
public:
    static constexpr size_t kDefaultMaxBodyBytes = 16u << 20;

    explicit HttpClient(World& world);
    /// Drops every request in flight without calling its callback.
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts the request and returns at once; the callback never runs inside this call. A request that cannot
    /// be made (no URL) is answered with no response on the next Poll.
    RequestId Send(HttpRequest request, HttpCallback onDone);
    /// Stops the request; its callback will not run. Harmless for a finished or unknown id.
    void Cancel(RequestId id);
    /// Advances every transfer and delivers the finished ones. Called by the world once a frame; a callback may
    /// Send or Cancel freely.
    void Poll();
    /// Blocks up to `maxMilliseconds` until a transfer in flight has socket activity or a timer due; returns at
    /// once when nothing is in flight. For tests and tools that have nothing else to do between frames.
    void WaitForActivity(int maxMilliseconds);
    /// Requests started and not yet delivered or cancelled.
    size_t InFlight() const;
    /// Answers longer than this end as no response instead of filling memory.
    void SetMaxBodyBytes(size_t bytes);

private:
    struct Impl;
    World& _world;
    int _systemId = 0;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine::net
