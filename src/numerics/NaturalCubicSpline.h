#pragma once
// Interpolating cubic spline with zero second derivative at both ends (NaturalCubicSpline in space,
// NaturalCubicSpline1 for scalars). Points whose time does not increase are dropped.

#include "engine/math/Vector3.h"
#include "numerics/CubicSplineInterval.h"
#include "numerics/IntervalListSpline.h"

#include <span>

namespace Morvek {

template <class T>
class BasicNaturalCubicSpline final : public IntervalListSpline<CubicSplineInterval<T>> {
public:
    // Compacts the caller's lists in place: afterwards their first entries are the kept points and times.
    BasicNaturalCubicSpline(std::span<T> points, std::span<float> times) { Initialize(points, times); }
    // Times 0, 1, 2, ... one per point.
    explicit BasicNaturalCubicSpline(std::span<const T> points);

    // Rebuilds the pieces; see the constructor for what happens to the caller's lists. Walks the shorter list.
    void Initialize(std::span<T> points, std::span<float> times);

    // Piece from point0 to point1; accel is half the second derivative at each end.
    static CubicSplineInterval<T> CreateInterval(T point0, T point1, T accel0, T accel1, float t0, float t1);
};

extern template class BasicNaturalCubicSpline<float>;
extern template class BasicNaturalCubicSpline<Engine::Vector3>;
using NaturalCubicSpline = BasicNaturalCubicSpline<Engine::Vector3>;
using NaturalCubicSpline1 = BasicNaturalCubicSpline<float>;

}  // namespace Morvek
