#pragma once
// B-spline in space (the blade trail smooths tip and root positions with order 2).

#include "numerics/BSplineBase.h"

namespace Morvek {

class BSpline3d final : public BSplineBase<Engine::Vector3> {
public:
    BSpline3d(std::span<const Engine::Vector3> points, std::span<const float> times, int order, bool loop)
        : BSplineBase(points, times, order, loop)
    {
    }
    // "Points:", a line "\tindex (x, y, z)" per control point with two decimals, then the knots.
    void Dump() const override;
};

}  // namespace Morvek
