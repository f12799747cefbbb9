/*
 * Walks the polyline with a segment index k and a distance d already covered on that segment. Each
 * round uses up one stepLength, crossing as many segments as needed, then interpolates a point;
 * the walk ends when the segments run out.
 */
#include "numerics/PathPointEqualizer.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

#include <string_view>

namespace Morvek {

using Engine::Vector3;

namespace {

constexpr int StepLimit = 10000;

void ReportTooLong(std::string_view prefix, size_t k, size_t n, float d, float stepLength, float r, float length)
{
    Engine::Log::Exception(fmt::format("{}{}/{}\t {}\t {}  --  {} {}", prefix, k, n, d, stepLength, r, length));
}

}  // namespace

std::vector<Vector3> PathPointEqualizer::Equalize(std::span<const Vector3> points, float stepLength)
{
    std::vector<Vector3> result;
    const size_t n = points.size();
    if (n < 2) return result;
    result.push_back(points[0]);
    size_t k = 0;
    float length = Vector3::Distance(points[1], points[0]);
    float d = 0.0f;
    int steps = 1;
    for (;;) {
        float r = stepLength;
        // r is what remains of the step. With points at 0, 3 and 10 and a step of 4, the first
        // segment takes 3, the remaining 1 falls on the second, and the results are 0, 4 and 8.
        // Zero-length segments are skipped here, before the division by length.
        while (length <= d + r) {
            if (++steps >= StepLimit + 1) {
                ReportTooLong("TooLongPath(1) ", k, n, d, stepLength, r, length);
                return result;
            }
            r -= length - d;
            ++k;
            d = 0.0f;
            if (k + 1 >= n) break;
            length = Vector3::Distance(points[k + 1], points[k]);
        }
        if (k + 1 >= n) return result;
        d += r;
        result.push_back(Vector3::LerpUnclamped(points[k], points[k + 1], Engine::Mathf::Clamp01(d / length)));
        if (++steps > StepLimit) {
            ReportTooLong("TooLongPath(0) ", k, n, d, stepLength, r, length);
            return result;
        }
    }
}

}  // namespace Morvek
