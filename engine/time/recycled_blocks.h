// RecycledBlocks: memory for objects made and dropped all the time (routine frames, components). A dropped block
// goes on a free list of its size class and the next object of that size takes it, so a game that starts routines
// or adds components every few frames allocates only while it reaches its most alive at once. Each Tag has lists
// of its own. Under AddressSanitizer a block on a free list is poisoned, so a use after it was dropped still trips.
#pragma once
#include <cstddef>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ENGINE_BLOCK_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ENGINE_BLOCK_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ENGINE_BLOCK_POISON(p, n) ((void)(p), (void)(n))
#define ENGINE_BLOCK_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::detail {

template <class Tag> class RecycledBlocks {
public:
    static void* Allocate(std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses)
            return ::operator new(size);
        {
            std::lock_guard lock(Lock());
            if (void* block = Lists()[c]) {
                ENGINE_BLOCK_UNPOISON(block, BlockSize(c));
                Lists()[c] = NextOf(block, c);
                return block;
            }
        }
        return ::operator new(BlockSize(c));
    }
    static void Release(void* p, std::size_t size) noexcept {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses) {
            ::operator delete(p);
            return;
        }
        std::lock_guard lock(Lock());
        NextOf(p, c) = Lists()[c];
        Lists()[c] = p;
        // All but the link is poisoned: the leak checker reads the link, and the object's first bytes (a
        // component's virtual table pointer) stay guarded.
        ENGINE_BLOCK_POISON(p, BlockSize(c) - sizeof(void*));
    }

private:
    static constexpr std::size_t kStep = 64, kClasses = 64; // classes of 64 bytes, up to 4 KiB
    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }
    static std::size_t BlockSize(std::size_t c) { return (c + 1) * kStep; }
    // A free block's link to the next one sits in its last bytes.
    static void*& NextOf(void* block, std::size_t c) {
        return *reinterpret_cast<void**>(static_cast<char*>(block) + BlockSize(c) - sizeof(void*));
    }
    static void** Lists() {
        static void* lists[kClasses] = {};
        return lists;
    }
    static std::mutex& Lock() {
        static std::mutex m; // these objects live on the frame loop's thread, but nothing forbids another
        return m;
    }
};

} // namespace engine::detail
