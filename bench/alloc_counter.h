// Heap allocations counted by replacing the global allocator in a benchmark binary (link alloc_counter.cpp); on
// request, the call stacks they come from are tallied so that a benchmark can name the sites of its allocations.
#pragma once
#include <cstddef>
#include <cstdio>

namespace bench {

/// Allocations through operator new since the program started.
size_t AllocationCount();

/// While on, every allocation on the calling thread keeps its call stack (and `tag`, a small caller-chosen
/// number such as a scene's label) aside until CommitAllocationSites; tracing itself never allocates.
void TraceAllocationSites(bool on, int tag = 0);
/// Tallies the call stacks kept aside since the last commit in a fixed table (`keep`), or drops them.
void CommitAllocationSites(bool keep);

/// Prints the `top` most frequent call stacks tallied so far, each as its count, tag and frames of
/// "module+0xoffset", ready for addr2line.
void PrintAllocationSites(std::FILE* out, size_t top);

} // namespace bench
