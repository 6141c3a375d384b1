// Routines: C++20 coroutines resumed by the frame loop. A routine is owned by a component (see
// Component::StartRoutine) and is destroyed, without running its continuation, when its owner goes away.
#pragma once
#include "engine/core/guard.h"
#include "engine/time/coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/time/async_operation.h"
#include "engine/time/recycled_blocks.h"
#include "engine/time/time.h"

namespace engine {

/// Resume on the next frame.
struct NextFrame {};
/// Resume once this many seconds of scaled time have passed (a paused clock pauses the wait).
struct WaitSeconds {
    float seconds;
};
/// Resume once this many seconds of unscaled time have passed.
struct WaitSecondsRealtime {
    float seconds;
};
namespace detail {
/// Owns a heap value through a trivially destructible, move-only handle. g++ 12 destroys some temporaries of a
/// co_await expression twice (a std::function or shared_ptr member was freed twice); a handle survives that, and
/// await_transform takes the value out exactly once. An awaitable that is never awaited leaks its value.
template <class T> struct Parcel {
    T* value = nullptr;
    explicit Parcel(T* v) : value(v) {}
    Parcel(Parcel&& o) noexcept : value(o.value) { o.value = nullptr; }
    Parcel(const Parcel&) = delete;
    Parcel& operator=(const Parcel&) = delete;
    T Take() {
        T out = value ? std::move(*value) : T{};
        delete value;
        value = nullptr;
        return out;
    }
};
} // namespace detail

/// Resume on the first frame where the condition holds (polled once a frame, never inside the call).
/// TRAP (g++ 12): a lambda written inside the co_await expression must capture only references, `this` or plain
/// values; a by-value capture of a string, shared_ptr or function is freed twice. Name such a lambda first:
/// `auto done = [op] { ... }; co_await WaitUntil{done};`.
struct WaitUntil {
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, WaitUntil>) WaitUntil(F&& condition)
        : parcel(new std::function<bool()>(std::forward<F>(condition))) {}
    detail::Parcel<std::function<bool()>> parcel;
};
struct WaitWhile {
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, WaitWhile>) WaitWhile(F&& condition)
        : parcel(new std::function<bool()>(std::forward<F>(condition))) {}
    detail::Parcel<std::function<bool()>> parcel;
};
/// Resume when the operation is done.
struct WaitFor {
    WaitFor(std::shared_ptr<AsyncOperation> operation)
        : parcel(new std::shared_ptr<AsyncOperation>(std::move(operation))) {}
    detail::Parcel<std::shared_ptr<AsyncOperation>> parcel;
};

class Routine {
public:
    struct promise_type {
        std::function<bool(const Time&)> ready; // empty while running or when waiting on a child
        std::unique_ptr<Routine> child;
        int64_t suspendFrame = 0;
        std::exception_ptr error;

        static void* operator new(std::size_t size) { return detail::RecycledBlocks<Routine>::Allocate(size); }
        static void operator delete(void* p, std::size_t size) noexcept {
            detail::RecycledBlocks<Routine>::Release(p, size);
        }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame) {
            ready = [](const Time&) { return true; };
            return {};
        }
        std::suspend_always await_transform(WaitSeconds w) {
            ready = [left = w.seconds](const Time& t) mutable {
                left -= t.DeltaTime();
                return left <= 0.f;
            };
            return {};
        }
        std::suspend_always await_transform(WaitSecondsRealtime w) {
            ready = [left = w.seconds](const Time& t) mutable {
                left -= t.UnscaledDeltaTime();
                return left <= 0.f;
            };
            return {};
        }
        std::suspend_always await_transform(WaitUntil w) {
            ready = [c = w.parcel.Take()](const Time&) { return !c || c(); };
            return {};
        }
        std::suspend_always await_transform(WaitWhile w) {
            ready = [c = w.parcel.Take()](const Time&) { return !c || !c(); };
            return {};
        }
        std::suspend_always await_transform(WaitFor w) {
            ready = [op = w.parcel.Take()](const Time&) { return !op || op->IsDone(); };
            return {};
        }
        /// Waiting on a nested routine runs it to its end, frame by frame, before continuing.
        std::suspend_always await_transform(Routine&& nested) {
            child = std::make_unique<Routine>(std::move(nested));
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept
        : _handle(std::exchange(other._handle, {})), _started(std::exchange(other._started, false)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
            _started = std::exchange(other._started, false); // a reused Routine must not keep the last one's start
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }

    /// Runs the body up to its first wait. Rethrows an exception the body threw.
    void Begin(const Time& time) {
        if (engine::Expected(!Valid() || _started))
            return;
        _started = true;
        ResumeNow(time);
    }

    /// Called once a frame; resumes when the current wait is over. Rethrows an exception the body threw.
    void Tick(const Time& time) {
        if (engine::Expected(Done()))
            return;
        if (!_started) {
            Begin(time);
            return;
        }
        auto& p = _handle.promise();
        if (engine::Expected(time.FrameCount() <= p.suspendFrame))
            return; // never resume within the frame that suspended
        if (p.child) {
            p.child->Tick(time);
            if (engine::Expected(!p.child->Done()))
                return;
            p.child.reset();
        } else if (engine::Expected(p.ready && !p.ready(time))) {
            return;
        }
        ResumeNow(time);
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : _handle(h) {}
    void ResumeNow(const Time& time) {
        auto& p = _handle.promise();
        p.ready = nullptr;
        _handle.resume();
        p.suspendFrame = time.FrameCount();
        if (p.child && !p.child->_started) {
            p.child->Begin(time);
        }
        if (p.error) {
            auto e = std::exchange(p.error, nullptr);
            std::rethrow_exception(e);
        }
    }
    void Reset() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
        _started = false;
    }

    std::coroutine_handle<promise_type> _handle{};
    bool _started = false;
};

} // namespace engine
