/*
 * The longer vector operations, each with a guard that keeps a zero length out of a division.
 */
#include "engine/math/Vector3.h"

#include "engine/math/Mathf.h"

namespace Engine {

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal)
{
    float sqr = Dot(onNormal, onNormal);
    // A near-zero normal has no direction to project on.
    if (sqr < Mathf::Epsilon) return zero();
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength)
{
    float sqr = v.sqrMagnitude();
    // Squares are compared to spare the root for short vectors; this also returns a zero vector
    // before the division.
    if (sqr <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqr));
}

float Vector3::Angle(Vector3 from, Vector3 to)
{
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos gives NaN.
    float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta)
{
    Vector3 d = target - current;
    float dist = d.magnitude();
    // Returning the target itself avoids overshoot and lets callers arrive exactly.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + d / dist * maxDistanceDelta;
}

}  // namespace Engine
