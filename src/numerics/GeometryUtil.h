#pragma once
// Nearest points on lines and segments. A line is lineBegin + lineVector * s; the segment is s in [0, 1].
// A zero lineVector has no nearest time: the result is not-a-number.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Morvek {

class GeometryUtil {
public:
    static float GetNearestTimeInLine(Engine::Vector2 lineBegin, Engine::Vector2 lineVector, Engine::Vector2 point);
    static float GetNearestTimeInLine(Engine::Vector3 lineBegin, Engine::Vector3 lineVector, Engine::Vector3 point);
    static float GetNearestTimeInLineSegment(Engine::Vector2 lineBegin, Engine::Vector2 lineVector,
                                             Engine::Vector2 point);
    static float GetNearestTimeInLineSegment(Engine::Vector3 lineBegin, Engine::Vector3 lineVector,
                                             Engine::Vector3 point);
    static Engine::Vector2 GetNearestInLineSegment(Engine::Vector2 lineBegin, Engine::Vector2 lineVector,
                                                   Engine::Vector2 point);
    static Engine::Vector3 GetNearestInLineSegment(Engine::Vector3 lineBegin, Engine::Vector3 lineVector,
                                                   Engine::Vector3 point);
};

}  // namespace Morvek
