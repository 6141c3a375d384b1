// UIEvent: a list of listeners (onClick, onValueChanged...). Listeners added while it is being invoked run from
// the next invocation; removed ones stop at once; an exception in one is logged and the others still run.
#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine::ui {

template <class... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id for RemoveListener. An empty function is ignored (returns 0).
    int AddListener(Listener fn) {
        if (!fn)
            return 0;
        const int id = ++_nextId;
        _listeners.push_back({id, std::make_shared<Listener>(std::move(fn))});
        return id;
    }
    void RemoveListener(int id) {
        for (auto& l : _listeners) {
            if (l.id == id)
                l.fn.reset();
        }
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& l : _listeners)
            l.fn.reset();
        Compact();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& l : _listeners)
            n += l.fn ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        ++_depth;
        const size_t n = _listeners.size();
        for (size_t i = 0; i < n; ++i) {
            // Hold the function while it runs: it may add or remove listeners (even itself).
            std::shared_ptr<Listener> fn = _listeners[i].fn;
            if (!fn)
                continue;
            try {
                (*fn)(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string("UI callback failed: ") + e.what());
            }
        }
        --_depth;
        Compact();
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;
    };
    void Compact() {
        if (_depth == 0)
            std::erase_if(_listeners, [](const Entry& e) { return !e.fn; });
    }
    std::vector<Entry> _listeners;
    int _nextId = 0;
    int _depth = 0;
};

} // namespace engine::ui
