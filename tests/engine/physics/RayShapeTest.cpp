// Ray casts enter boxes, spheres and capsules where a reference finds the first point of the ray
// at which the collider's signed distance reaches zero.
#include "WorldFixture.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace PhysicsTest;

namespace {

struct Posed {
    // Carries its own position and rotation within the body, applied before the pose below.
    ShapeSettings shape;
    Vector3 position;  // of the body object
    Quaternion rotation;
};

// Signed distance in the shape's own frame, centred on the origin: negative inside, zero on the
// surface, positive outside.
float Sdf(const ShapeSettings& s, Vector3 p)
{
    switch (s.type) {
    case ShapeType::Sphere: return p.magnitude() - s.radius;
    case ShapeType::Capsule: {
        // The height includes the round ends, so the inner segment is shorter: height 0.5 and
        // radius 0.05 give half = 0.2.
        const float half = s.height * 0.5f - s.radius;
        const float along = s.direction == 0 ? p.x : s.direction == 1 ? p.y : p.z;
        Vector3 axis = s.direction == 0 ? Vector3(1, 0, 0) : s.direction == 1 ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
        // Distance to the nearest point of the segment, less the radius; the clamp is what rounds
        // the ends.
        return (p - axis * std::clamp(along, -half, half)).magnitude() - s.radius;
    }
    case ShapeType::Box: {
        const Vector3 q(std::fabs(p.x) - s.size.x * 0.5f, std::fabs(p.y) - s.size.y * 0.5f, std::fabs(p.z) - s.size.z * 0.5f);
        // The first term is the distance from outside, the second the negative depth from inside;
        // one of them is always zero. For size (0.3, 0.1, 0.6), the point (0.25, 0, 0) has q =
        // (0.1, -0.05, -0.3) and gives 0.1, while the centre gives -0.05.
        return Vector3::Max(q, Vector3()).magnitude() + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
    }
    }
    return 1.0f;
}

float WorldSdf(const Posed& c, Vector3 p)
{
    // Undoes the body's pose first and the shape's second, the reverse of how they are applied.
    // Neither step scales, so distances stay true in world units.
    const Vector3 object = Quaternion::Inverse(c.rotation) * (p - c.position);
    return Sdf(c.shape, Quaternion::Inverse(c.shape.rotation) * (object - c.shape.position));
}

// Distance along the ray to the collider, or a negative number for a miss. The signed distance of
// a convex shape is convex along a line: its minimum tells hit from miss, then bisection finds
// where it first crosses zero. grazing is set when the ray passes too close to the surface to tell.
float ReferenceEntry(const Posed& c, Vector3 origin, Vector3 direction, float length, bool& grazing)
{
    auto at = [&](float t) { return WorldSdf(c, origin + direction * t); };
    float lo = 0, hi = length;
    for (int i = 0; i < 200; ++i) {
        // Compares two inner points and drops the outer third beyond the higher one, which on a
        // convex function cannot hold the minimum.
        const float a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
        (at(a) < at(b) ? hi : lo) = at(a) < at(b) ? b : a;
    }
    const float deepest = at(lo);
    grazing = std::fabs(deepest) < 1e-3f;
    if (deepest > 0.0f) return -1.0f;
    // Bisection needs a start outside and an end inside. The end is the deepest point found; the
    // start is the ray's origin, which the caller must place outside the collider.
    float outside = 0, inside = lo;
    for (int i = 0; i < 60; ++i) {
        const float mid = (outside + inside) * 0.5f;
        (at(mid) > 0.0f ? outside : inside) = mid;
    }
    return inside;
}

// A point in a cube, not a ball: each coordinate reaches radius, so the length can be up to about
// 1.73 times that.
Vector3 RandomIn(float radius)
{
    return Vector3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)) * radius;
}

TEST(PhysicsRaycast, EntersPosedPrimitivesWhereTheirSurfaceIs)
{
    ShapeSettings box = Box(1, {0.3f, 0.1f, 0.6f}, {0.1f, 0.0f, -0.05f});
    box.rotation = Quaternion::Euler(20, 35, -10);
    ShapeSettings ball = Sphere(2, 0.2f, {0.0f, 0.15f, 0.0f});
    std::vector<Posed> colliders{{box, {0, 1, 0}, Quaternion::Euler(0, 0, 30)}, {ball, {1, 1, 0}, Quaternion::Euler(10, 0, 0)}};
    // One capsule along each local axis, as colliders 3 to 5, each posed differently.
    for (int direction = 0; direction < 3; ++direction) {
        ShapeSettings capsule;
        capsule.type = ShapeType::Capsule;
        capsule.collider = static_cast<ColliderId>(3 + direction);
        capsule.radius = 0.05f;
        capsule.height = 0.5f;
        capsule.direction = direction;
        capsule.position = {0.02f, -0.03f, 0.0f};
        capsule.rotation = Quaternion::Euler(15.0f * direction, 40, 5);
        colliders.push_back({capsule, {2.0f + direction, 1, 0}, Quaternion::Euler(0, 25, 60)});
    }
    // A fixed seed gives the same rays on each run, so a failing ray number can be found again.
    Random::InitState(7);
    int hits = 0, misses = 0;
    for (const Posed& c : colliders) {
        SCOPED_TRACE(testing::Message() << "collider " << c.shape.collider);
        PhysicsWorld world;
        BodySettings body = Body(BodyType::Static, c.position);
        body.rotation = c.rotation;
        world.AddBody(body, {&c.shape, 1});
        // The shape's own rotation turns it about this point, so it does not enter here.
        const Vector3 center = c.position + c.rotation * c.shape.position;
        std::vector<RayHit> found;
        world.RaycastAll(center, {0.3f, 1, 0.2f}, 5, found);
        EXPECT_TRUE(found.empty()) << "a ray from inside does not hit";
        for (int i = 0; i < 60; ++i) {
            // Normalizing puts the origin 1.5 from the centre, well outside these small shapes, as
            // the bisection requires; the 3.0 length then reaches past the far side.
            const Vector3 origin = center + RandomIn(1.0f).normalized() * 1.5f;
            // Aiming up to 0.2 off centre on each axis makes some rays miss.
            const Vector3 aim = center + RandomIn(0.2f);
            const Vector3 direction = (aim - origin).normalized();
            bool grazing = false;
            const float expected = ReferenceEntry(c, origin, direction, 3.0f, grazing);
            // Within 1 mm of touching, rounding could decide either way, so the ray counts as
            // neither hit nor miss.
            if (grazing) continue;
            world.RaycastAll(origin, direction, 3.0f, found);
            if (expected < 0) {
                EXPECT_TRUE(found.empty()) << "ray " << i;
                ++misses;
                continue;
            }
            ++hits;
            ASSERT_EQ(found.size(), 1u) << "ray " << i;
            EXPECT_EQ(found[0].collider, c.shape.collider);
            EXPECT_NEAR(found[0].distance, expected, 1e-4f) << "ray " << i;
            const Vector3 p = found[0].point;
            const float e = 1e-3f;
            // Central differences of the signed distance point straight out of the surface. The
            // division by 2e is left out because only the direction is used.
            const Vector3 gradient(WorldSdf(c, p + Vector3(e, 0, 0)) - WorldSdf(c, p - Vector3(e, 0, 0)),
                                   WorldSdf(c, p + Vector3(0, e, 0)) - WorldSdf(c, p - Vector3(0, e, 0)),
                                   WorldSdf(c, p + Vector3(0, 0, e)) - WorldSdf(c, p - Vector3(0, 0, e)));
            EXPECT_GT(Vector3::Dot(found[0].normal, gradient.normalized()), 0.99f) << "ray " << i;
        }
    }
    // Of 300 rays, enough must land on each side; otherwise the loop could pass having compared
    // almost nothing.
    EXPECT_GT(hits, 100);
    EXPECT_GT(misses, 30);
}

}  // namespace
