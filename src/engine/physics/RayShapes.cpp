/*
 * Solves ray entry in closed form for boxes, spheres and capsules centred on their own frame's
 * origin. RayEnter picks the solver from Bullet's shape type; the box is cut by slabs, while
 * sphere and capsule share one quadratic. Answers are fractions of the segment with a normal in
 * the shape's frame, so the caller must bring the ray into that frame and turn the normal back.
 */
#include "engine/physics/RayShapes.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::PhysicsDetail {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Clips the line against three slabs. With half extents of 1, a ray from x = -3 to x = 1 has d =
// 4, enters at 2/4 = 0.5 and gets the normal -x.
std::optional<RayEntry> Box(const btVector3& half, const btVector3& from, const btVector3& to)
{
    const btVector3 d = to - from;
    float enter = -kInfinity, exit = kInfinity;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this slab: dividing would blow up, and the ray either misses outright or is
        // not limited by this axis.
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(from[i]) > half[i]) return std::nullopt;
            continue;
        }
        float t0 = (-half[i] - from[i]) / d[i], t1 = (half[i] - from[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        // The ray is inside only once it has entered the last slab, and that slab's face gives the
        // normal.
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
        }
        exit = std::min(exit, t1);
    }
    // Rejects, in order, a ray without length, a start inside or past the box, slabs that do not
    // overlap along the line, and an entry beyond the end.
    if (enterAxis < 0 || enter < 0.0f || enter > exit || enter > 1.0f) return std::nullopt;
    btVector3 normal(0, 0, 0);
    normal[enterAxis] = d[enterAxis] > 0 ? -1.0f : 1.0f;
    return RayEntry{enter, normal};
}

// The smaller root t of |from + t·d|² = radius²: where the line enters a ball at the origin.
std::optional<float> Enter(const btVector3& from, const btVector3& d, float radius)
{
    const float a = d.length2();
    if (a < 1e-24f) return std::nullopt;
    // b is half the usual linear coefficient, so the factors 2 and 4 drop out of the root formula.
    const float b = from.dot(d);
    const float c = from.length2() - radius * radius;
    const float disc = b * b - a * c;
    if (disc < 0.0f) return std::nullopt;
    return (-b - std::sqrt(disc)) / a;
}

std::optional<RayEntry> Sphere(float radius, const btVector3& from, const btVector3& to)
{
    if (from.length2() <= radius * radius) return std::nullopt;
    const btVector3 d = to - from;
    const std::optional<float> t = Enter(from, d, radius);
    if (!t || *t < 0.0f || *t > 1.0f) return std::nullopt;
    return RayEntry{*t, (from + d * *t) / radius};
}

// A capsule is a cylinder and two spheres: the ray enters it where it first enters any of them.
std::optional<RayEntry> Capsule(int axis, float radius, float halfHeight, const btVector3& from, const btVector3& to)
{
    btVector3 up(0, 0, 0);
    up[axis] = 1.0f;
    const auto closestOnSegment = [&](const btVector3& p) { return up * std::clamp(p[axis], -halfHeight, halfHeight); };
    // Needed because a start in the cylindrical middle could otherwise report entering a cap's
    // sphere from within the capsule.
    if ((from - closestOnSegment(from)).length2() <= radius * radius) return std::nullopt;
    const btVector3 d = to - from;
    float best = kInfinity;
    for (float end : {-halfHeight, halfHeight})
        if (std::optional<float> t = Enter(from - up * end, d, radius); t && *t >= 0.0f) best = std::min(best, *t);
    // Without the part along the axis, the cylinder becomes a circle. A ray parallel to the axis
    // has no flat length, so Enter returns nothing and the caps decide.
    const btVector3 flatFrom = from - up * from[axis], flatD = d - up * d[axis];
    if (std::optional<float> t = Enter(flatFrom, flatD, radius); t && *t >= 0.0f) {
        const float along = from[axis] + d[axis] * *t;
        // Beyond the cap centres the endless cylinder is not part of the capsule.
        if (std::fabs(along) <= halfHeight) best = std::min(best, *t);
    }
    // Also catches a complete miss, where best is still infinity.
    if (best > 1.0f) return std::nullopt;
    const btVector3 p = from + d * best;
    return RayEntry{best, (p - closestOnSegment(p)).normalized()};
}

}  // namespace

std::optional<RayEntry> RayEnter(const btCollisionShape& shape, const btVector3& from, const btVector3& to)
{
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        return Box(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), from, to);
    case SPHERE_SHAPE_PROXYTYPE: return Sphere(static_cast<const btSphereShape&>(shape).getRadius(), from, to);
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        return Capsule(capsule.getUpAxis(), capsule.getRadius(), capsule.getHalfHeight(), from, to);
    }
    default: return std::nullopt;
    }
}

}  // namespace Engine::PhysicsDetail
