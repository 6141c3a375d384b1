// The pool behind kept triangles: size classes of 64 bytes doubling up to a quarter slab; larger blocks (a sprite
// of thousands of shapes) come from the heap. Slabs live as long as the process, like the memory they replace.
#include "engine/render/kept_triangles_pool.h"

#include <bit>
#include <new>

#include "engine/core/guard.h"

namespace engine {
namespace {

constexpr size_t kMinBlock = 64;
constexpr size_t kSlabBytes = size_t{4} << 20;
constexpr size_t kMaxBlock = kSlabBytes / 4;
constexpr int kClasses = std::countr_zero(kMaxBlock / kMinBlock) + 1;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    FreeBlock* free[kClasses] = {};
    std::byte* slab = nullptr;
    size_t used = kSlabBytes; // no slab yet
    std::vector<std::byte*> slabs;
};

Pool& Instance() {
    static Pool pool;
    return pool;
}

int ClassOf(size_t bytes) {
    return std::countr_zero(std::bit_ceil(bytes < kMinBlock ? kMinBlock : bytes) / kMinBlock);
}

void Push(Pool& pool, int c, void* block) {
    auto* b = static_cast<FreeBlock*>(block);
    b->next = pool.free[c];
    pool.free[c] = b;
}

void NewSlab(Pool& pool) {
    // The tail of the old slab is not lost: it goes to the free lists in the largest blocks that fit.
    while (pool.slab && kSlabBytes - pool.used >= kMinBlock) {
        int c = kClasses - 1;
        while ((kMinBlock << c) > kSlabBytes - pool.used)
            --c;
        Push(pool, c, pool.slab + pool.used);
        pool.used += kMinBlock << c;
    }
    pool.slab = static_cast<std::byte*>(::operator new(kSlabBytes));
    pool.slabs.push_back(pool.slab);
    pool.used = 0;
}

} // namespace

void* KeptTrianglesPool::Allocate(size_t bytes) {
    if (bytes > kMaxBlock)
        return ::operator new(bytes);
    Pool& pool = Instance();
    const int c = ClassOf(bytes);
    if (FreeBlock* b = pool.free[c]) {
        pool.free[c] = b->next;
        return b;
    }
    const size_t size = kMinBlock << c;
    if (kSlabBytes - pool.used < size)
        NewSlab(pool);
    void* block = pool.slab + pool.used;
    pool.used += size;
    return block;
}

void KeptTrianglesPool::Free(void* block, size_t bytes) {
    if (engine::Expected(!block))
        return;
    if (bytes > kMaxBlock) {
        ::operator delete(block);
        return;
    }
    Push(Instance(), ClassOf(bytes), block);
}

} // namespace engine
