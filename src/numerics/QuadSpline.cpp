/*
 * Fits quadratics whose start velocity is the tangent at their first point. The constructor
 * supplies the tangents and a piece factory to IndexTimedFit, with point indices serving as times.
 */
#include "numerics/QuadSpline.h"

#include "numerics/IndexTimedFit.h"

namespace Morvek {

using Engine::Vector3;

QuadSpline::QuadSpline(std::span<const Vector3> points, float maxError)
{
    std::vector<Vector3> tangents = points.size() >= 2 ? IndexTimedFit::Tangents(points) : std::vector<Vector3>();
    intervals = IndexTimedFit::Fit<QuadSplineInterval3d>(points, maxError, [&](int b, int e) {
        return CreateInterval(points[b], points[e], tangents[b], static_cast<float>(b), static_cast<float>(e));
    });
}

QuadSplineInterval3d QuadSpline::CreateInterval(Vector3 p0, Vector3 p1, Vector3 v0, float t0, float t1)
{
    float h = t1 - t0;
    // For p0 = 0, p1 = 8, v0 = 1 and h = 2, a2 is 1.5.
    return {(p1 - p0 - v0 * h) / (h * h), v0, p0, t0, t1, t0};
}

}  // namespace Morvek
