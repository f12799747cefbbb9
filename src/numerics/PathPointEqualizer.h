#pragma once
// Resamples a polyline at equal steps of arc length (measured along the segments).

#include "engine/math/Vector3.h"

#include <span>
#include <vector>

namespace Morvek {

class PathPointEqualizer {
public:
    // The first point, then one point every stepLength; the last input point itself is not added.
    // Work is capped at 10,000 steps: past that a "TooLongPath" exception is logged (not thrown) and
    // the points made so far are returned.
    static std::vector<Engine::Vector3> Equalize(std::span<const Engine::Vector3> points, float stepLength);
};

}  // namespace Morvek
