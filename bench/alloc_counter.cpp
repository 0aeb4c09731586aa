// Counts every heap allocation the benchmark program makes, so a benchmark can
// say how many one frame costs. The count is a relaxed atomic: a few
// nanoseconds per allocation, the same for every figure measured.
//
// While tracing is on, each allocation also keeps the return addresses of its
// caller (in fixed room, no allocation of its own); printAllocationTraces()
// writes them to stderr for addr2line.
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <new>

#include "bench/bench_support.hpp"

namespace {
std::atomic<uint64_t> allocations{0};

constexpr int kTraceDepth = 14;
constexpr int kTraceRoom = 256;
struct Trace {
    int depth = 0;
    void* frames[kTraceDepth];
};
Trace traces[kTraceRoom];
std::atomic<int> traced{0};
std::atomic<bool> tracing{false};
thread_local bool inTrace = false;

void count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (!tracing.load(std::memory_order_relaxed) || inTrace) return;
    inTrace = true;
    int i = traced.fetch_add(1, std::memory_order_relaxed);
    if (i < kTraceRoom) traces[i].depth = backtrace(traces[i].frames, kTraceDepth);
    inTrace = false;
}

void* allocate(std::size_t n) {
    count();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t n, std::align_val_t a) {
    count();
    std::size_t al = static_cast<std::size_t>(a);
    std::size_t size = (n + al - 1) / al * al;
    if (void* p = std::aligned_alloc(al, size ? size : al)) return p;
    throw std::bad_alloc();
}
}  // namespace

uint64_t benchsupport::allocationCount() { return allocations.load(std::memory_order_relaxed); }

void benchsupport::traceAllocations(bool on) {
    if (on) {
        // The unwinder loads itself on first use; not inside a traced allocation.
        void* warm[2];
        backtrace(warm, 2);
    }
    tracing.store(on, std::memory_order_relaxed);
}

void benchsupport::printAllocationTraces() {
    int n = std::min(traced.load(), kTraceRoom);
    std::fprintf(stderr, "%d allocations traced\n", traced.load());
    for (int i = 0; i < n; ++i) {
        std::fprintf(stderr, "-- allocation %d\n", i);
        std::fflush(stderr);
        backtrace_symbols_fd(traces[i].frames, traces[i].depth, STDERR_FILENO);
    }
    traced = 0;
}

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return allocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocateAligned(n, a); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    count();
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    count();
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
