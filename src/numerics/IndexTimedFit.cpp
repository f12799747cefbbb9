/*
 * Estimates a velocity at each point from its two neighbours, which lie two time units apart.
 */
#include "numerics/IndexTimedFit.h"

namespace Morvek::IndexTimedFit {

std::vector<Engine::Vector3> Tangents(std::span<const Engine::Vector3> points)
{
    const size_t n = points.size();
    std::vector<Engine::Vector3> tangents(n);
    for (size_t i = 0; i < n; ++i) {
        // The mirrored neighbour makes the first tangent exactly points[1] - points[0]; the last
        // works likewise.
        Engine::Vector3 previous = i == 0 ? points[0] * 2.0f - points[1] : points[i - 1];
        Engine::Vector3 next = i + 1 == n ? points[n - 1] * 2.0f - points[n - 2] : points[i + 1];
        tangents[i] = (next - previous) * 0.5f;
    }
    return tangents;
}

}  // namespace Morvek::IndexTimedFit
