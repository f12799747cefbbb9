#pragma once
// Counts every operator new of a benchmark executable, so a bench can show what allocates.
// Replaces the global operator new: include it from exactly one source file per executable.

#include <atomic>
#include <cstdlib>
#include <new>

namespace BenchAllocations {
inline std::atomic<long long> count{0};
inline long long Count() { return count.load(std::memory_order_relaxed); }
}  // namespace BenchAllocations

// The replacement pair is malloc-based by design; GCC cannot see that new and delete match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    BenchAllocations::count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
