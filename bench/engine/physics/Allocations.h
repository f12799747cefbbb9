#pragma once
// Allocation counts of this bench executable: every operator new (bench/AllocationCount.h) and,
// once counting is on, every block Bullet takes from its aligned allocator.

namespace PhysicsBench {
long long Allocations();
void CountBulletAllocations();
long long BulletAllocations();
}  // namespace PhysicsBench
