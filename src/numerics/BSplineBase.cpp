/*
 * Builds a B-spline from timed samples and evaluates it as a weighted sum of control points. The
 * constructor pads the samples at both ends and derives a knot vector from their times; both stay
 * fixed afterwards in the code here. Evaluate asks CalcBasis for the weight of every control
 * point, and CalcBasis recurses from the full order down to order 0, where a weight is 0 or 1.
 */
#include "numerics/BSplineBase.h"

#include "numerics/SplineUtility.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Morvek {

template <class T>
BSplineBase<T>::BSplineBase(std::span<const T> sourcePoints, std::span<const float> times, int order_, bool loop)
{
    if (times.size() < sourcePoints.size()) throw std::invalid_argument("times must hold a time for every point.");
    if (order_ < 0) throw std::invalid_argument("order must >= 0.");
    const int c = static_cast<int>(sourcePoints.size());
    if (c == 0) return;

    // A single sample has no neighbour to blend with, so it becomes a constant.
    const int p = c == 1 ? 0 : order_;
    const int n = p >= 1 ? p - 1 : 0;
    order = p;

    points.resize(c + 2 * n);
    std::copy(sourcePoints.begin(), sourcePoints.end(), points.begin() + n);
    for (int i = 0; i < n; ++i) {
        // A looping curve takes its end copies from the other end; indices wrap for orders above the point count.
        points[i] = loop ? sourcePoints[((c - p + i) % c + c) % c] : sourcePoints[0];
        points[n + c + i] = loop ? sourcePoints[i % c] : sourcePoints[c - 1];
    }

    knots.resize(points.size() + p + 1);
    const bool odd = p % 2 == 1;
    // m knots at each end hold the end time, and the inner ones fill the rest exactly. With 3
    // samples of order 2, n is 1 and m is 3, so 3 + 2 + 3 gives the 8 knots.
    const int m = odd ? (p + 1) / 2 + n : p / 2 + n + 1;
    std::fill(knots.begin(), knots.begin() + m, times[0]);
    std::fill(knots.end() - m, knots.end(), times[c - 1]);
    if (odd) {
        // Odd orders put the inner knots on the sample times, even orders halfway between
        // neighbours: times 0, 1, 3 give 0.5 and 2.
        for (int i = 0; i < c; ++i) knots[m + i] = times[i];
    } else {
        for (int i = 0; i + 1 < c; ++i) knots[m + i] = (times[i] + times[i + 1]) * 0.5f;
    }
}

template <class T>
T BSplineBase<T>::Evaluate(float t) const
{
    T sum{};
    if (knots.empty()) return sum;
    // Plain comparisons: std::clamp would be undefined for knots out of order.
    if (t < knots.front()) t = knots.front();
    else if (t > knots.back()) t = knots.back();
    for (size_t j = 0; j < points.size(); ++j) sum += points[j] * CalcBasis(static_cast<int>(j), t);
    return sum;
}

template <class T>
void BSplineBase<T>::Evaluate(std::vector<T>& outputPoints, float stepT) const
{
    float begin = BeginTime();
    float end = EndTime();
    // Checked before the clear, so if it throws the caller's old points survive. The larger
    // magnitude matters because a step that rounds away when added to such a time would never
    // advance the loop.
    SplineUtility::CheckStep(stepT, std::max(std::fabs(begin), std::fabs(end)));
    outputPoints.clear();
    if (knots.empty()) return;
    for (float t = begin; t < end; t += stepT) outputPoints.push_back(Evaluate(t));
    outputPoints.push_back(Evaluate(end));
}

template <class T>
float BSplineBase<T>::CalcBasis(int j, int p, float t) const
{
    if (j < 0 || p < 0 || j + p + 1 >= static_cast<int>(knots.size())) return 0.0f;
    if (t < knots[j]) return 0.0f;
    if (knots[j + p + 1] < t) return 0.0f;
    if (p == 0) {
        if (knots[j] <= t && t < knots[j + 1]) return 1.0f;
        const float last = knots.back();
        // The end time belongs to the last span of positive length.
        if (t == last && knots[j] < knots[j + 1] && knots[j + 1] == last) return 1.0f;
        // A single sample has both knots at its own time, so no span has length and its weight
        // must be 1 here.
        if (knots.front() == last) return 1.0f;
        return 0.0f;
    }
    float left = 0.0f;
    // Repeated knots give a span of zero length; its term counts as 0 instead of dividing by zero.
    if (knots[j + p] != knots[j]) left = (t - knots[j]) * CalcBasis(j, p - 1, t) / (knots[j + p] - knots[j]);
    float right = 0.0f;
    if (knots[j + p + 1] != knots[j + 1])
        right = (knots[j + p + 1] - t) * CalcBasis(j + 1, p - 1, t) / (knots[j + p + 1] - knots[j + 1]);
    return left + right;
}

template <class T>
void BSplineBase<T>::DumpKnots(std::string& text) const
{
    text += "Knots:\n";
    for (size_t i = 0; i < knots.size(); ++i) text += fmt::format("{} {}\n", i, knots[i]);
}

// The template bodies live in this file, so a spline over another value type needs its own line
// here to link.
template class BSplineBase<float>;
template class BSplineBase<Engine::Vector3>;

}  // namespace Morvek
