// KeptTrianglesPool: the memory of the triangles renderers keep between frames, handed out in power-of-two blocks
// carved from large slabs and taken back into a free list per size. A renderer that comes into view, grows its
// shape or is made anew takes a block instead of going to the heap, so steady frames do not allocate.
#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class KeptTrianglesPool {
public:
    /// A block of at least `bytes`, aligned for any vertex type. Main thread only (the thread that draws).
    static void* Allocate(size_t bytes);
    /// Takes back a block that Allocate gave for the same `bytes`.
    static void Free(void* block, size_t bytes);
};

/// A standard allocator over the pool, for the buffers renderers keep.
template <class T> struct KeptAllocator {
    using value_type = T;
    KeptAllocator() = default;
    template <class U> KeptAllocator(const KeptAllocator<U>&) {} // NOLINT: rebinding is implicit for allocators
    T* allocate(size_t n) { return static_cast<T*>(KeptTrianglesPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { KeptTrianglesPool::Free(p, n * sizeof(T)); }
    template <class U> bool operator==(const KeptAllocator<U>&) const { return true; }
};

template <class T> using KeptVector = std::vector<T, KeptAllocator<T>>;

} // namespace engine
