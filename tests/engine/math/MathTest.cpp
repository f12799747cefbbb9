/*
 * Pins down the conventions of the math types with small cases that can be worked out by hand: the
 * direction of rotation, the order of Euler angles, how transforms combine, and the clip range of
 * the projection. Rotations are mostly checked by what they do to a vector or by the angle between
 * them, because different numbers can describe the same rotation.
 */
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST(Quaternion, QuarterTurnsFollowTheRotationSense)
{
    struct Case {
        Vector3 axis, in, out;
    };
    // The first three cases run round the axes: y takes z to x, x takes y to z, and z takes x to
    // y. A flipped sign on one axis fails its own case.
    const Case cases[] = {
        {Vector3::up(), Vector3::forward(), Vector3::right()},
        {Vector3::right(), Vector3::up(), Vector3::forward()},
        {Vector3::forward(), Vector3::right(), Vector3::up()},
        {Vector3::up(), Vector3::right(), Vector3::back()},
    };
    for (const Case& c : cases) ExpectNear(Quaternion::AngleAxis(90, c.axis) * c.in, c.out);
}

TEST(Quaternion, EulerAppliesZThenXThenY)
{
    Quaternion q = Quaternion::Euler(90, 90, 0);
    // x first takes +y to +z, then y takes +z to +x.
    ExpectNear(q * Vector3::up(), Vector3::right());
    Quaternion r = Quaternion::Euler(0, 90, 90);
    // z takes +x to +y; y leaves +y alone.
    ExpectNear(r * Vector3::right(), Vector3::up());
}

TEST(Quaternion, EulerRoundTrips)
{
    const Vector3 angles[] = {{10, 20, 30}, {0, 0, 0}, {350, 5, 180}, {45, 270, 90}, {-30, -60, -10}, {89, 10, 0}};
    for (Vector3 e : angles) {
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        // Compares rotations, not angles, since the angles read back may be another set for the
        // same turn.
        EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << " " << e.y << " " << e.z;
    }
    ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f);
    // Angles come back between 0 and 360, so -30, -60 and -10 are read as 330, 300 and 350.
    ExpectNear(Quaternion::Euler(-30, -60, -10).eulerAngles(), {330, 300, 350}, 1e-3f);
}

TEST(Quaternion, GimbalLockKeepsTheRotation)
{
    // With x at 90, the y and z turns share one axis and only their difference counts: (90, 30,
    // 20) is the same rotation as (90, 10, 0). The original angles cannot be recovered, so only
    // the rotation is compared.
    Quaternion q = Quaternion::Euler(90, 30, 20);
    EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(q.eulerAngles())), 0.1f);
}

TEST(Quaternion, LookRotation)
{
    Quaternion q = Quaternion::LookRotation(Vector3::right());
    ExpectNear(q * Vector3::forward(), Vector3::right());
    ExpectNear(q * Vector3::up(), Vector3::up());
    // This up direction is already at right angles to forward, so it is kept and only scaled to
    // length 1.
    Quaternion tilted = Quaternion::LookRotation({0, 0, 1}, {1, 1, 0});
    ExpectNear(tilted * Vector3::up(), Vector3(1, 1, 0).normalized());
    // Zero forward gives identity; forward parallel to up still looks along forward.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST(Quaternion, FromToSlerpInverse)
{
    // The target has length 2, so this also shows that only directions matter.
    Quaternion q = Quaternion::FromToRotation({1, 0, 0}, {0, 2, 0});
    ExpectNear(q * Vector3::right(), Vector3::up());
    // Opposite vectors have a zero cross product and so no single axis to turn about; any half
    // turn that reaches the target will do.
    Quaternion opposite = Quaternion::FromToRotation({0, 0, 1}, {0, 0, -1});
    ExpectNear(opposite * Vector3::forward(), Vector3::back());
    Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::AngleAxis(90, Vector3::up()), 0.5f);
    EXPECT_NEAR(Quaternion::Angle(half, Quaternion::AngleAxis(45, Vector3::up())), 0.0f, 1e-2f);
    Quaternion r = Quaternion::Euler(12, 34, 56);
    ExpectNear(Quaternion::Inverse(r) * (r * Vector3(1, 2, 3)), {1, 2, 3}, 1e-5f);
    float deg;
    Vector3 axis;
    // The axis is given with length 2 and must come back with length 1.
    Quaternion::AngleAxis(60, {0, 0, 2}).ToAngleAxis(deg, axis);
    EXPECT_NEAR(deg, 60, 1e-3f);
    ExpectNear(axis, Vector3::forward());
}

TEST(Vector3, EqualityIsWithinOneHundredThousandth)
{
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000009f));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.00002f));
    // A length of 0.000001 is too short to give a direction, so the result is zero and not (0, 0,
    // 1).
    EXPECT_EQ(Vector3(0, 0, 1e-6f).normalized(), Vector3::zero());
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
    ExpectNear(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
}

TEST(Matrix4x4, TrsAndInverse)
{
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::AngleAxis(90, Vector3::up()), {2, 2, 2});
    // Scale, then turn, then move: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (3, 2, 3).
    // MultiplyVector leaves out the move and stops at (2, 0, 0).
    ExpectNear(m.MultiplyPoint3x4({0, 0, 1}), {3, 2, 3});
    ExpectNear(m.MultiplyVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(m.inverse().MultiplyPoint3x4({3, 2, 3}), {0, 0, 1});
    Matrix4x4 id = m * m.inverse();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(id.m[i], Matrix4x4::identity().m[i], 1e-5f);
}

TEST(Matrix4x4, PerspectiveMapsForwardDepthToClipRange)
{
    Matrix4x4 p = Matrix4x4::Perspective(60, 1.5f, 0.5f, 100.0f);
    // The view looks along +z, and the near depth 0.5 maps to -1 and the far depth 100 to 1.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.5f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 100.0f}).z, 1.0f, 1e-4f);
    // The top edge of the view at depth 1 is tan(30°).
    EXPECT_NEAR(p.MultiplyPoint({0, std::tan(30 * Mathf::Deg2Rad), 1}).y, 1.0f, 1e-5f);
    // The side edge lies 1.5 times as far out as the top edge, by the aspect ratio.
    EXPECT_NEAR(p.MultiplyPoint({1.5f * std::tan(30 * Mathf::Deg2Rad), 0, 1}).x, 1.0f, 1e-5f);
}

TEST(Mathf, Helpers)
{
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    // Equal bounds give 0 where the plain formula would divide by zero.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
    // The short way from 350 to 10 crosses 360, so it is +20 and not -340.
    EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20.0f, 1e-4f);
    EXPECT_NEAR(Mathf::DeltaAngle(10, 350), -20.0f, 1e-4f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}
