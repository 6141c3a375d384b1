// Heap allocations counted by replacing the global allocator in a benchmark binary (link alloc_counter.cpp).
#pragma once
#include <cstddef>

namespace bench {

/// Allocations through operator new since the program started.
size_t AllocationCount();

} // namespace bench
