// How both HTTP backends hand a finished request to its caller.
#pragma once
#include "engine/net/http_client.h"

namespace engine::net {

/// Calls `callback` (none: nothing) with the result. The frame notes the answer's arrival first, and a callback that
/// throws is logged instead of cutting the poll short, so the requests after it still get their answers.
void DeliverHttpResult(HttpCallback callback, HttpResult result);

} // namespace engine::net
