/*
 * Fits Hermite pieces through points by giving the greedy fitter a callback that joins two point
 * indices. Tangents are computed once, so pieces meeting at a point share its velocity.
 */
#include "numerics/CubicSpline.h"

#include "numerics/IndexTimedFit.h"

namespace Morvek {

using Engine::Vector3;

CubicSpline::CubicSpline(std::span<const Vector3> points, float maxError)
{
    // Tangents reads a second point, so shorter input skips it; Fit then returns before using the
    // callback.
    std::vector<Vector3> tangents = points.size() >= 2 ? IndexTimedFit::Tangents(points) : std::vector<Vector3>();
    intervals = IndexTimedFit::Fit<CubicSplineInterval3d>(points, maxError, [&](int b, int e) {
        return CreateInterval(points[b], points[e], tangents[b], tangents[e], static_cast<float>(b),
                              static_cast<float>(e));
    });
}

CubicSplineInterval3d CubicSpline::CreateInterval(Vector3 p0, Vector3 p1, Vector3 v0, Vector3 v1, float t0, float t1)
{
    float h = t1 - t0;
    // Hermite coefficients in s = (t - t0) / h, rescaled to the local time u = t - t0.
    Vector3 A3 = (p0 - p1) * 2.0f + (v0 + v1) * h;
    Vector3 A2 = (p1 - p0) * 3.0f - v0 * 2.0f * h - v1 * h;
    Vector3 A1 = v0 * h;
    // t1 must differ from t0.
    return {A3 / (h * h * h), A2 / (h * h), A1 / h, p0, t0, t1};
}

}  // namespace Morvek
