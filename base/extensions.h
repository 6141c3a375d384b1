// SafeInvoke: calls a callback if it is set; an exception it throws becomes an error-log line, never the caller's.
#pragma once
#include <exception>
#include <functional>
#include <string>

#include "engine/core/guard.h"
#include "engine/core/log.h"

namespace Base {

class Extensions {
public:
    template <class... Params, class... Args>
    static void SafeInvoke(const std::function<void(Params...)>& target, Args&&... args) {
        static_assert(sizeof...(Params) <= 3, "callbacks take at most three arguments");
        if (engine::Expected(!target))
            return;
        try {
            target(std::forward<Args>(args)...);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Callback failed: ") + e.what());
        } catch (...) {
            engine::Log::Error("Callback failed with an unknown exception");
        }
    }
};

} // namespace Base
