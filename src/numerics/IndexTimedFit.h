#pragma once
// The greedy fit shared by CubicSpline and QuadSpline: point i lies at time i, and each piece is made
// as long as the error bound allows, in one pass from the first point.

#include "engine/math/Vector3.h"
#include "numerics/SplineUtility.h"

#include <span>
#include <stdexcept>
#include <vector>

namespace Morvek::IndexTimedFit {

// (p[i+1] - p[i-1]) / 2, with mirrored neighbours standing in beyond the ends. Needs two points.
std::vector<Engine::Vector3> Tangents(std::span<const Engine::Vector3> points);

// makePiece(begin, end) builds the candidate from point begin to point end.
template <class I, class MakePiece>
std::vector<I> Fit(std::span<const Engine::Vector3> points, float maxError, MakePiece makePiece)
{
    std::vector<I> intervals;
    const int n = static_cast<int>(points.size());
    if (n <= 1) {
        intervals.emplace_back(n == 1 ? points[0] : Engine::Vector3(), 0.0f);
        return intervals;
    }
    int begin = 0;
    int end = 1;
    I accepted{};
    int acceptedEnd = begin;
    while (end < n) {
        I candidate = makePiece(begin, end);
        if (end > begin + 1 && SplineUtility::EvaluateMaxError(candidate, points, begin, end) > maxError) {
            intervals.push_back(accepted);
            if (acceptedEnd <= begin) throw std::logic_error("馬鹿な!!進んでない!! ");
            begin = acceptedEnd;
            continue;
        }
        accepted = candidate;
        acceptedEnd = end;
        ++end;
    }
    intervals.push_back(accepted);
    return intervals;
}

}  // namespace Morvek::IndexTimedFit
