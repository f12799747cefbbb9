#pragma once
// Private: where a ray enters a box, sphere or capsule, worked out exactly. Bullet's own ray test
// treats them as general convex shapes (an iterative cast), which costs ~10 µs a ray through a
// fighter and is either slow or centimetres off.

#include <LinearMath/btVector3.h>

#include <optional>

class btCollisionShape;

namespace Engine::PhysicsDetail {

struct RayEntry {
    float fraction = 0.0f;  // along from → to, 0..1
    btVector3 normal;       // outward, in the shape's frame
};

// The ray from → to in the shape's own frame. Nothing when it misses, starts inside, or the shape
// is of another kind.
std::optional<RayEntry> RayEnter(const btCollisionShape& shape, const btVector3& from, const btVector3& to);

}  // namespace Engine::PhysicsDetail
