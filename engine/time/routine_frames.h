// RoutineFrames: where routine coroutine frames live. A finished routine's frame goes on a free list of its size
// class and the next routine of that size takes it, so a game that starts routines every few frames (a delayed
// effect, a hit flash) allocates only while it reaches its most routines alive at once.
#pragma once
#include <cstddef>
#include <mutex>
#include <new>

namespace engine::detail {

class RoutineFrames {
public:
    static void* Allocate(std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses)
            return ::operator new(size);
        {
            std::lock_guard lock(Lock());
            if (Free* f = Lists()[c]) {
                Lists()[c] = f->next;
                return f;
            }
        }
        return ::operator new((c + 1) * kStep);
    }
    static void Release(void* p, std::size_t size) noexcept {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses) {
            ::operator delete(p);
            return;
        }
        std::lock_guard lock(Lock());
        Free* f = static_cast<Free*>(p);
        f->next = Lists()[c];
        Lists()[c] = f;
    }

private:
    struct Free {
        Free* next;
    };
    static constexpr std::size_t kStep = 64, kClasses = 64; // classes of 64 bytes, up to 4 KiB
    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }
    static Free** Lists() {
        static Free* lists[kClasses] = {};
        return lists;
    }
    static std::mutex& Lock() {
        static std::mutex m; // routines live on the frame loop's thread, but nothing forbids another
        return m;
    }
};

} // namespace engine::detail
