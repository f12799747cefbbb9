/*
 * Makes rotations from angles, axes and directions, turns vectors with them, blends them and takes
 * them apart again. LookRotation converts three axes through FromBasis, or hands over to
 * FromToRotation, which needs AngleAxis for a half turn. Slerp and RotateTowards both end in
 * SlerpUnclamped. Turning vectors, blending and measuring angles expect unit quaternions, which
 * Normalize restores after arithmetic.
 */
#include "engine/math/Quaternion.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis)
{
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg)
{
    float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f, hz = zDeg * Mathf::Deg2Rad * 0.5f;
    Quaternion qx(std::sin(hx), 0, 0, std::cos(hx));
    Quaternion qy(0, std::sin(hy), 0, std::cos(hy));
    Quaternion qz(0, 0, std::sin(hz), std::cos(hz));
    // The rightmost factor acts first. eulerAngles() inverts exactly this order, so the two must
    // change together.
    return qy * qx * qz;
}

Vector3 Quaternion::operator*(Vector3 v) const
{
    // v' = v + 2w(q × v) + 2 q × (q × v)
    Vector3 q(x, y, z);
    // For 90 degrees about +y and v = +z, t is (1.414, 0, 0) and the sum is (0, 0, 1) + (1, 0, 0)
    // + (0, 0, -1) = +x.
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::Normalize(Quaternion q)
{
    // Squares of components near the float limit overflow: scale those into range first.
    const float largest = std::max({std::abs(q.x), std::abs(q.y), std::abs(q.z), std::abs(q.w)});
    if (!std::isfinite(largest)) return identity();
    // Dividing leaves the largest component at 1. Up to 1e18 the four squares sum to at most 4e36,
    // which a float holds.
    if (largest > 1e18f) q = {q.x / largest, q.y / largest, q.z / largest, q.w / largest};
    float m = std::sqrt(Dot(q, q));
    if (m < Mathf::Epsilon * 8.0f) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

// Expects perpendicular unit axes in a right-handed set. Each branch divides by s, four times a
// component that is well away from zero there: a half turn about y has trace -1 and m11 = 1, so s
// = 4 and y = 1.
static Quaternion FromBasis(Vector3 xa, Vector3 ya, Vector3 za)
{
    // Rotation matrix with columns xa, ya, za.
    float m00 = xa.x, m01 = ya.x, m02 = za.x;
    float m10 = xa.y, m11 = ya.y, m12 = za.y;
    float m20 = xa.z, m21 = ya.z, m22 = za.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    Vector3 za = forward.normalized();
    if (za.sqrMagnitude() == 0.0f) return identity();
    Vector3 xa = Vector3::Cross(up, za).normalized();
    if (xa.sqrMagnitude() == 0.0f) {
        // up parallel to forward: the shortest turn from +z keeps the result well defined.
        return FromToRotation(Vector3::forward(), za);
    }
    Vector3 ya = Vector3::Cross(za, xa);
    return FromBasis(xa, ya, za);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to)
{
    Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    float d = Vector3::Dot(a, b);
    // Near a half turn both the cross product and 1 + d vanish, leaving nothing to normalize.
    if (d < -0.999999f) {
        // Opposite: turn half way round any axis perpendicular to a.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // This is the half-angle quaternion times 2 cos(half), so no trigonometry is needed: +z to +x
    // gives (0, 1, 0, 1), normalized to (0, 0.707, 0, 0.707).
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t)
{
    float d = Dot(a, b);
    // q and -q are the same orientation; flipping one takes the shorter way round.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Here sin(theta) gets too small to divide by, and over so short an arc a straight blend is
    // close enough.
    if (d > 0.9995f) {
        Quaternion r(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t);
        return Normalize(r);
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t)
{
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
    // Dots this near 1 mean less than about 0.16 degrees and read as exactly 0, which
    // RotateTowards tests for.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta)
{
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a step of 30, t is 1/3. Only the upper end is capped, so a
    // negative step turns away from the target.
    return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegreesDelta / angle));
}

static float Wrap360(float deg)
{
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative remainder plus 360 can round up to 360 itself, which must become 0.
    return r >= 360.0f ? 0.0f : r;
}

Vector3 Quaternion::eulerAngles() const
{
    // Inverse of q = y * x * z: from the rotation matrix R, sin(x) = -R12.
    Quaternion q = Normalize(*this);
    float r12 = 2.0f * (q.y * q.z - q.w * q.x);
    float sx = Mathf::Clamp(-r12, -1.0f, 1.0f);
    float ex, ey, ez;
    // cos(x) scales all four terms below and cancels in atan2, but near 90 degrees it is too small
    // to give a direction.
    if (std::fabs(sx) < 0.99999f) {
        ex = std::asin(sx);
        float r02 = 2.0f * (q.x * q.z + q.w * q.y);
        float r22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        float r10 = 2.0f * (q.x * q.y + q.w * q.z);
        float r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Gimbal lock: fold the roll into the yaw (with z = 0, R = Ry * Rx).
        ex = sx > 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        float r20 = 2.0f * (q.x * q.z - q.w * q.y);
        float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        ey = std::atan2(-r20, r00);
        ez = 0.0f;
    }
    return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const
{
    Quaternion q = Normalize(*this);
    // A non-negative w keeps the angle within 0 to 180 degrees.
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    float s = std::sqrt(std::fmax(0.0f, 1.0f - q.w * q.w));
    degrees = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    // Without a turn the axis is undefined, so +x is returned to keep it unit length.
    axis = s < 1e-6f ? Vector3::right() : Vector3(q.x / s, q.y / s, q.z / s);
}

}  // namespace Engine
