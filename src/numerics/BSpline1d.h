#pragma once
// Scalar B-spline (the stroke depths are smoothed with order 2).

#include "numerics/BSplineBase.h"

namespace Morvek {

class BSpline1d final : public BSplineBase<float> {
public:
    BSpline1d(std::span<const float> points, std::span<const float> times, int order, bool loop)
        : BSplineBase(points, times, order, loop)
    {
    }
    // "Points:", a line "\tindex value" per control point, then the knots.
    void Dump() const override;
};

}  // namespace Morvek
