/*
 * Passes one finished result to its callback, noting the arrival first and logging a
 * std::exception thrown by it; an empty callback ends the call before either happens.
 */
#include "engine/net/http_delivery.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/arrivals.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"

namespace engine::net {

void DeliverHttpResult(HttpCallback callback, HttpResult result) {
    if (engine::Expected(!callback))
        return;
    Arrivals::Note(); // a server's answer arrives now
    try {
        callback(std::move(result));
    } catch (const std::exception& e) {
        Log::Error(std::string("HTTP completion failed: ") + e.what());
    }
}

} // namespace engine::net
