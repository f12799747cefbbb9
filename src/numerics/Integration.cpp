/*
 * Integrates a function by adaptive Simpson steps. The intervals form a binary tree stored in one
 * vector and linked by index. TryDivide halves an interval until the estimate settles or the depth
 * limit is reached, then sums areas back up, so the root ends with the total. The leaves, read
 * from left to right, give the optional cumulative table.
 */
#include "numerics/Integration.h"

#include <fmt/format.h>

#include <cmath>

namespace Morvek::Statistics {

Integration::Interval::Interval(double xBegin, double xEnd, const IFunction& func)
    : x0(xBegin), x1((xBegin + xEnd) * 0.5), x2(xEnd)
{
    y0 = func.Evaluate(x0);
    y1 = func.Evaluate(x1);
    y2 = func.Evaluate(x2);
    area = IntegrateSimpson(x0, x1, x2, y0, y1, y2);
}

std::string Integration::Interval::ToString() const
{
    return fmt::format("Interval({},{},{}) y({},{},{}) area={} left={} right={}", x0, x1, x2, y0, y1, y2, area,
                       leftIndex, rightIndex);
}

// The midpoint x1 is implied by x0 and x2.
double Integration::IntegrateSimpson(double x0, double /*x1*/, double x2, double y0, double y1, double y2)
{
    // Simpson's rule, exact up to cubics: x^2 over [0, 2] has values 0, 1, 4 and gives 2 * 8 / 6 =
    // 2.667.
    return (x2 - x0) * (y0 + 4 * y1 + y2) / 6;
}

void Integration::TryDivide(std::vector<Interval>& intervals, int index, int minIteration, int maxIteration,
                            double epsilon, const IFunction& func, int depth)
{
    // A copy, because the push_back calls below may reallocate the vector; children are reached by
    // index for the same reason.
    const Interval whole = intervals[index];
    Interval left(whole.x0, whole.x1, func);
    Interval right(whole.x1, whole.x2, func);
    double error = std::fabs(whole.area - (left.area + right.area)) / (whole.area + 1);
    // Written as "not (error >= epsilon)" so that a not-a-number error counts as converged.
    if (depth >= minIteration && (!(error >= epsilon) || depth >= maxIteration)) return;

    const int n = static_cast<int>(intervals.size());
    intervals.push_back(left);
    intervals.push_back(right);
    intervals[index].leftIndex = n;
    intervals[index].rightIndex = n + 1;
    // Caps the depth at maxIteration even when minIteration is larger. With maxIteration 1 the
    // root is split once and its halves stay leaves.
    if (depth + 1 < maxIteration) {
        TryDivide(intervals, n, minIteration, maxIteration, epsilon, func, depth + 1);
        TryDivide(intervals, n + 1, minIteration, maxIteration, epsilon, func, depth + 1);
    }
    // Must follow the recursion, which may have refined the areas of both children.
    intervals[index].area = intervals[n].area + intervals[n + 1].area;
}

double Integration::IntegrateAdaptive(const IFunction& func, double xMin, double xMax, int minIteration,
                                      int maxIteration, double epsilon, std::vector<CdfEntry>* cdfOut)
{
    std::vector<Interval> intervals;
    intervals.emplace_back(xMin, xMax, func);
    if (maxIteration > 0) TryDivide(intervals, 0, minIteration, maxIteration, epsilon, func, 0);

    if (cdfOut) {
        cdfOut->clear();
        double sum = 0;
        std::vector<int> stack = {0};
        while (!stack.empty()) {
            const Interval& node = intervals[stack.back()];
            stack.pop_back();
            if (node.leftIndex < 0) {
                sum += node.area;
                // Pairs the right edge of a leaf with the area up to there; xMin itself gets no
                // entry.
                cdfOut->push_back({node.x2, sum});
            } else {
                // The right child goes in first so that the left one is popped first, which keeps
                // the running sum in order from xMin to xMax.
                stack.push_back(node.rightIndex);
                stack.push_back(node.leftIndex);
            }
        }
    }
    return intervals[0].area;
}

}  // namespace Morvek::Statistics
