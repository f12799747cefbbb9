#pragma once
// The fewest quadratic pieces that keep every point within maxError; point i lies at time i.

#include "engine/math/Vector3.h"
#include "numerics/IntervalListSpline.h"
#include "numerics/QuadSplineInterval.h"

#include <span>

namespace Morvek {

class QuadSpline final : public IntervalListSpline<QuadSplineInterval3d> {
public:
    QuadSpline(std::span<const Engine::Vector3> points, float maxError);

    // Leaves p0 with velocity v0 at t0 and passes p1 at t1 (the arrival velocity is not matched).
    static QuadSplineInterval3d CreateInterval(Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 v0, float t0,
                                               float t1);
};

}  // namespace Morvek
