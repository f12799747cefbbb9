#pragma once
// The fewest cubic (Hermite) pieces that keep every point within maxError; point i lies at time i.

#include "engine/math/Vector3.h"
#include "numerics/CubicSplineInterval.h"
#include "numerics/IntervalListSpline.h"

#include <span>

namespace Morvek {

class CubicSpline final : public IntervalListSpline<CubicSplineInterval3d> {
public:
    CubicSpline(std::span<const Engine::Vector3> points, float maxError);

    // Leaves p0 with velocity v0 at t0 and arrives at p1 with velocity v1 at t1.
    static CubicSplineInterval3d CreateInterval(Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 v0,
                                                Engine::Vector3 v1, float t0, float t1);
};

}  // namespace Morvek
