// The one source file of bench_engine_physics that replaces operator new.
#include "Allocations.h"

#include "../../AllocationCount.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<long long> bulletAllocations{0};

// Goes through malloc, not operator new, so a block counted here is not counted again by
// Allocations().
void* CountedBulletAlloc(size_t size)
{
    bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void BulletFree(void* p) { std::free(p); }

}  // namespace

long long PhysicsBench::Allocations() { return BenchAllocations::Count(); }

// Blocks Bullet took before this call may be freed after it; BulletFree uses plain free, which
// matches Bullet's default malloc.
void PhysicsBench::CountBulletAllocations() { btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree); }

long long PhysicsBench::BulletAllocations() { return bulletAllocations.load(std::memory_order_relaxed); }
