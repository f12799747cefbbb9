/*
 * Finds the place on a line or segment nearest to a point by projecting onto the line's direction.
 * The line functions give a free parameter, the segment functions clamp it, and the last pair
 * turns it into a position.
 */
#include "numerics/GeometryUtil.h"

#include <algorithm>

namespace Morvek {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// Not-a-number passes through (std::min keeps its first argument when the comparison fails).
float ClampTime(float s)
{
    return s < 0.0f ? 0.0f : std::min(s, 1.0f);
}

}  // namespace

float GeometryUtil::GetNearestTimeInLine(Vector2 lineBegin, Vector2 lineVector, Vector2 point)
{
    // Dividing by the squared length means lineVector need not be a unit vector: from (0, 0) along
    // (4, 0), the point (1, 3) gives 4 / 16 = 0.25.
    return -Vector2::Dot(lineVector, lineBegin - point) / Vector2::Dot(lineVector, lineVector);
}

float GeometryUtil::GetNearestTimeInLine(Vector3 lineBegin, Vector3 lineVector, Vector3 point)
{
    return -Vector3::Dot(lineVector, lineBegin - point) / Vector3::Dot(lineVector, lineVector);
}

float GeometryUtil::GetNearestTimeInLineSegment(Vector2 lineBegin, Vector2 lineVector, Vector2 point)
{
    return ClampTime(GetNearestTimeInLine(lineBegin, lineVector, point));
}

float GeometryUtil::GetNearestTimeInLineSegment(Vector3 lineBegin, Vector3 lineVector, Vector3 point)
{
    return ClampTime(GetNearestTimeInLine(lineBegin, lineVector, point));
}

Vector2 GeometryUtil::GetNearestInLineSegment(Vector2 lineBegin, Vector2 lineVector, Vector2 point)
{
    return lineBegin + lineVector * GetNearestTimeInLineSegment(lineBegin, lineVector, point);
}

Vector3 GeometryUtil::GetNearestInLineSegment(Vector3 lineBegin, Vector3 lineVector, Vector3 point)
{
    // A point past the end yields the end itself: a parameter of 2.5 is clamped to 1, giving
    // lineBegin + lineVector.
    return lineBegin + lineVector * GetNearestTimeInLineSegment(lineBegin, lineVector, point);
}

}  // namespace Morvek
