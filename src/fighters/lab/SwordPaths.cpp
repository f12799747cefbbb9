/*
 * Builds sword goals as functions of time: Circle from an angular rate, Stroke from a spline
 * through timed points such as those of ArcAcross.
 */
#include "fighters/lab/SwordPaths.h"

#include "numerics/NaturalCubicSpline.h"

#include <cmath>
#include <memory>

using namespace Engine;

namespace SwordPaths {

Path Circle(Vector3 center, float radius, float speed)
{
    const float omega = speed / radius;
    return [=](float t) {
        return center + Vector3(std::sin(omega * t), std::cos(omega * t), 0) * radius;
    };
}

Path Stroke(std::vector<Vector3> points, float speed, float& duration)
{
    std::vector<float> times(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i) times[i] = times[i - 1] + Vector3::Distance(points[i], points[i - 1]) / speed;
    duration = times.empty() ? 0.0f : times.back();
    // Shared, so the spline outlives this call and copies of the path use the same one.
    auto spline = std::make_shared<Morvek::NaturalCubicSpline>(points, times);
    return [spline](float t) { return spline->Evaluate(t); };
}

std::vector<Vector3> ArcAcross(float fighterX, float opponentX)
{
    const float dir = opponentX > fighterX ? 1.0f : -1.0f;
    const float reach = std::fabs(opponentX - fighterX);
    std::vector<Vector3> points;
    for (int i = 0; i <= 8; ++i) {
        // The angle runs from 27 to 153 degrees. For a fighter at 0 and an opponent at 1.6, the
        // points go from about (-0.22, 1.56) to (1.34, 1.08).
        const float a = 3.14159265f * (0.15f + 0.7f * i / 8.0f);  // from up-back over to down-front
        points.push_back({fighterX + dir * (0.35f * reach - std::cos(a) * 0.55f * reach), 1.2f + std::sin(a) * 0.8f - i * 0.06f, 0});
    }
    return points;
}

}  // namespace SwordPaths
