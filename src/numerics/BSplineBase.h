#pragma once
// Smoothing B-spline over timed samples: clamped to the first and last sample, pulled towards the
// inner ones. The end samples are repeated order - 1 times so the curve starts and ends on them.

#include "engine/math/Vector3.h"
#include "numerics/ISpline.h"

#include <span>
#include <string>
#include <vector>

namespace Morvek {

template <class T>
class BSplineBase : public ISpline<T> {
public:
    float BeginTime() const override { return knots.empty() ? 0.0f : knots.front(); }
    float EndTime() const override { return knots.empty() ? 0.0f : knots.back(); }
    // The number of knots.
    int IntervalCount() const override { return static_cast<int>(knots.size()); }
    // t is clamped to the knot range. A spline with no points gives zero.
    T Evaluate(float t) const override;
    // From BeginTime (summed steps) while below EndTime, then EndTime itself; empty for a spline with no points.
    void Evaluate(std::vector<T>& outputPoints, float stepT) const override;

    // Cox-de Boor weight of control point j at t; 0 for j or p outside the knot vector.
    float CalcBasis(int j, float t) const { return CalcBasis(j, order, t); }
    float CalcBasis(int j, int p, float t) const;
    // Appends "Knots:" and a line "index value" per knot.
    void DumpKnots(std::string& text) const;

    const std::vector<T>& ControlPoints() const { return points; }
    const std::vector<float>& Knots() const { return knots; }
    int Order() const { return order; }

protected:
    // times[i] is the time of points[i], non-decreasing; times needs at least as many entries as points
    // and order must be >= 0 (std::invalid_argument otherwise). A single point gets order 0.
    BSplineBase(std::span<const T> points, std::span<const float> times, int order, bool loop);

    std::vector<T> points;
    int order = 0;
    std::vector<float> knots;
};

extern template class BSplineBase<float>;
extern template class BSplineBase<Engine::Vector3>;

}  // namespace Morvek
