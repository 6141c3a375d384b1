// The global operator new and delete of a benchmark binary, counting every allocation and, when asked, tallying
// the call stacks they come from.
#include "bench/alloc_counter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> g_allocations{0};

constexpr int kDepth = 20;
constexpr size_t kSites = 4096;
struct Site {
    uint64_t hash = 0;
    size_t count = 0;
    int tag = 0, depth = 0;
    void* frames[kDepth] = {};
};
// A fixed open-addressed table: the tracer runs inside operator new and must not allocate itself.
std::array<Site, kSites> g_sites;
// One frame's call stacks wait here until the frame is known to count (see CommitAllocationSites).
struct Staged {
    int depth = 0;
    void* frames[kDepth] = {};
};
constexpr size_t kStaged = 2048;
std::array<Staged, kStaged> g_staged;
size_t g_stagedCount = 0;
thread_local bool t_tracing = false;
thread_local bool t_inside = false;
int g_tag = 0;

void Tally(void* const* frames, int depth) {
    uint64_t hash = 1469598103934665603ull ^ static_cast<uint64_t>(g_tag);
    for (int i = 0; i < depth; ++i)
        hash = (hash ^ reinterpret_cast<uintptr_t>(frames[i])) * 1099511628211ull;
    for (size_t probe = 0; probe < kSites; ++probe) {
        Site& s = g_sites[(hash + probe) % kSites];
        if (s.count == 0) {
            s.hash = hash;
            s.tag = g_tag;
            s.depth = depth;
            std::copy(frames, frames + depth, s.frames);
        }
        if (s.hash == hash) {
            ++s.count;
            break;
        }
    }
}

void Stage() {
    if (!t_tracing || t_inside || g_stagedCount == kStaged)
        return;
    t_inside = true;
    void* frames[kDepth + 2];
    const int n = backtrace(frames, kDepth + 2);
    const int skip = std::min(n, 2); // Stage and operator new
    Staged& s = g_staged[g_stagedCount++];
    s.depth = n - skip;
    std::copy(frames + skip, frames + n, s.frames);
    t_inside = false;
}
} // namespace

size_t bench::AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

void bench::TraceAllocationSites(bool on, int tag) {
    if (on && !t_tracing) {
        // backtrace loads its unwinder on first use, which allocates: do that outside the tally.
        void* warm[1];
        t_inside = true;
        backtrace(warm, 1);
        t_inside = false;
    }
    t_tracing = on;
    if (on)
        g_tag = tag;
}

void bench::CommitAllocationSites(bool keep) {
    for (size_t i = 0; keep && i < g_stagedCount; ++i)
        Tally(g_staged[i].frames, g_staged[i].depth);
    g_stagedCount = 0;
}

void bench::PrintAllocationSites(std::FILE* out, size_t top) {
    const bool was = t_tracing;
    t_tracing = false;
    std::array<const Site*, kSites> order;
    size_t used = 0;
    for (const Site& s : g_sites) {
        if (s.count > 0)
            order[used++] = &s;
    }
    std::sort(order.begin(), order.begin() + static_cast<ptrdiff_t>(used),
              [](const Site* a, const Site* b) { return a->count > b->count; });
    for (size_t i = 0; i < std::min(top, used); ++i) {
        const Site& s = *order[i];
        std::fprintf(out, "site %zu: %zu allocations, tag %d\n", i, s.count, s.tag);
        for (int f = 0; f < s.depth; ++f) {
            Dl_info info{};
            if (dladdr(s.frames[f], &info) && info.dli_fname) {
                // One byte back: a return address may already point into the next line.
                std::fprintf(out, "  %s+0x%zx\n", info.dli_fname,
                             reinterpret_cast<uintptr_t>(s.frames[f]) - reinterpret_cast<uintptr_t>(info.dli_fbase) -
                                 1);
            } else {
                std::fprintf(out, "  ?%p\n", s.frames[f]);
            }
        }
    }
    t_tracing = was;
}

// The replacements pair malloc with free themselves; GCC cannot see that and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Stage();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    return operator new(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Stage();
    return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t& t) noexcept {
    return operator new(size, t);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
