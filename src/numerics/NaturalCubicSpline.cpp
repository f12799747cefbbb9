/*
 * Builds one cubic for each gap between neighbouring kept points. Initialize compacts the input,
 * solves a tridiagonal system for half the second derivative at each point and passes neighbouring
 * results to CreateInterval. Pieces that meet share that value, and the system makes their slopes
 * agree too.
 */
#include "numerics/NaturalCubicSpline.h"

#include "numerics/LinearEquation.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Morvek {

template <class T>
BasicNaturalCubicSpline<T>::BasicNaturalCubicSpline(std::span<const T> points)
{
    // Initialize compacts in place, so the read-only input is copied first.
    std::vector<T> ownPoints(points.begin(), points.end());
    std::vector<float> times(points.size());
    for (size_t i = 0; i < times.size(); ++i) times[i] = static_cast<float>(i);
    Initialize(ownPoints, times);
}

template <class T>
void BasicNaturalCubicSpline<T>::Initialize(std::span<T> points, std::span<float> times)
{
    const size_t count = std::min(points.size(), times.size());
    size_t n = 0;
    float lastTime = -std::numeric_limits<float>::max();
    for (size_t i = 0; i < count; ++i) {
        points[n] = points[i];
        times[n] = times[i];
        // A dropped point leaves n unchanged and is overwritten by the next one: times 0, 1, 1, 2
        // keep the first, second and fourth points.
        if (times[i] > lastTime) {
            lastTime = times[i];
            ++n;
        }
    }

    auto& intervals = this->intervals;
    intervals = {};
    if (n == 0) return;
    if (n == 1) {
        intervals.emplace_back(points[0], 0.0f);
        return;
    }

    std::vector<float> a(3 * n, 0.0f);
    std::vector<T> b(n, T{});
    // The end rows state accel = 0; with two points this leaves a straight line.
    a[1] = 1.0f;
    a[3 * (n - 1) + 1] = 1.0f;
    for (size_t i = 1; i + 1 < n; ++i) {
        float h0 = times[i] - times[i - 1];
        float h1 = times[i + 1] - times[i];
        a[3 * i] = h0;
        a[3 * i + 1] = 2.0f * (h0 + h1);
        a[3 * i + 2] = h1;
        b[i] = ((points[i + 1] - points[i]) / h1 - (points[i] - points[i - 1]) / h0) * 3.0f;
    }
    std::vector<T> accel(n);
    LinearEquation::SolveTridiagonal(a, b, accel);

    intervals.reserve(n - 1);
    for (size_t i = 0; i + 1 < n; ++i)
        intervals.push_back(CreateInterval(points[i], points[i + 1], accel[i], accel[i + 1], times[i], times[i + 1]));
}

template <class T>
CubicSplineInterval<T> BasicNaturalCubicSpline<T>::CreateInterval(T point0, T point1, T accel0, T accel1, float t0,
                                                                   float t1)
{
    // Values 0, 1, 0 at times 0, 1, 2 give a middle accel of -6 / 4 = -1.5. The first piece then
    // has a3 = -0.5 and a1 = 1.5, which reaches 1 at u = 1.
    float h = t1 - t0;
    T a3 = (accel1 - accel0) / (3.0f * h);
    T a1 = (point1 - point0) / h - (accel0 * 2.0f + accel1) * h / 3.0f;
    return {a3, accel0, a1, point0, t0, t1};
}

template class BasicNaturalCubicSpline<float>;
template class BasicNaturalCubicSpline<Engine::Vector3>;

}  // namespace Morvek
