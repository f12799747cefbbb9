/*
 * Answers the ISpline queries from one vector of pieces, which a derived class fills. The times
 * come from the first and last piece, and both Evaluate forms go to SplineUtility, which searches
 * by begin time, so the pieces must stay in time order.
 */
#pragma once
// A spline answered by an ordered list of pieces, each beginning where the previous one ends.

#include "engine/math/Vector3.h"
#include "numerics/ISpline.h"
#include "numerics/SplineUtility.h"

#include <type_traits>
#include <vector>

namespace Morvek {

template <class I>
class IntervalListSpline : public ISpline<typename I::ValueType> {
public:
    using ValueType = typename I::ValueType;

    // A spline without pieces reports 0 for both times.
    float BeginTime() const override { return intervals.empty() ? 0.0f : intervals.front().BeginT(); }
    float EndTime() const override { return intervals.empty() ? 0.0f : intervals.back().EndT(); }
    int IntervalCount() const override { return static_cast<int>(intervals.size()); }
    void Evaluate(std::vector<ValueType>& outputPoints, float stepT) const override
    {
        // The two helpers are constrained to different value types, so the branch that does not
        // fit has to be discarded at compile time. Sampling starts at time 0, not at BeginTime().
        if constexpr (std::is_same_v<ValueType, Engine::Vector3>) SplineUtility::Evaluate3(intervals, outputPoints, stepT);
        else SplineUtility::Evaluate1(intervals, outputPoints, stepT);
    }
    ValueType Evaluate(float t) const override
    {
        if constexpr (std::is_same_v<ValueType, Engine::Vector3>) return SplineUtility::Evaluate3(intervals, t);
        else return SplineUtility::Evaluate1(intervals, t);
    }
    void Dump() const override { SplineUtility::Dump(intervals); }

    const std::vector<I>& Intervals() const { return intervals; }

protected:
    std::vector<I> intervals;
};

}  // namespace Morvek
