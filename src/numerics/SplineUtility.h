#pragma once
// Evaluation, error measurement and logging shared by the splines built from ordered lists of pieces.

#include "engine/math/Vector3.h"
#include "numerics/ISplineInterval.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace Morvek {

class SplineUtility {
public:
    // The piece that begins at or before t; before the first piece: the first piece at time 0; past
    // the last: the last piece at its end. An empty list gives zero. Logarithmic in the piece count.
    template <ISplineInterval<Engine::Vector3> I>
    static Engine::Vector3 Evaluate3(const std::vector<I>& intervals, float t)
    {
        return EvaluateAt(intervals, t);
    }
    template <ISplineInterval<float> I>
    static float Evaluate1(const std::vector<I>& intervals, float t)
    {
        return EvaluateAt(intervals, t);
    }

    // Values at 0, stepT, 2 stepT (summed, not multiplied) ... up to the last piece's end.
    template <ISplineInterval<Engine::Vector3> I>
    static void Evaluate3(const std::vector<I>& intervals, std::vector<Engine::Vector3>& outputPoints, float stepT)
    {
        EvaluateSteps(intervals, outputPoints, stepT);
    }
    template <ISplineInterval<float> I>
    static void Evaluate1(const std::vector<I>& intervals, std::vector<float>& outputPoints, float stepT)
    {
        EvaluateSteps(intervals, outputPoints, stepT);
    }

    // Largest distance between the piece at time i and points[i], for beginIndex < i < endIndex.
    template <ISplineInterval<Engine::Vector3> I>
    static float EvaluateMaxError(const I& interval, std::span<const Engine::Vector3> points, int beginIndex,
                                  int endIndex)
    {
        return MaxError(interval, points, beginIndex, endIndex,
                        [](Engine::Vector3 a, Engine::Vector3 b) { return Engine::Vector3::Distance(a, b); });
    }
    template <ISplineInterval<float> I>
    static float EvaluateMaxError(const I& interval, std::span<const float> points, int beginIndex, int endIndex)
    {
        return MaxError(interval, points, beginIndex, endIndex, [](float a, float b) { return std::fabs(a - b); });
    }

    // One log message, a line per piece: "index\t text".
    template <class I>
    static void Dump(const std::vector<I>& intervals)
    {
        std::string text;
        for (size_t i = 0; i < intervals.size(); ++i) text += std::to_string(i) + "\t " + intervals[i].ToString() + "\n";
        WriteLog(text);
    }

    // Throws std::invalid_argument unless stepT > 0 and summing it still moves a time as large as
    // largestTime (a step below half an ulp would loop forever).
    static void CheckStep(float stepT, float largestTime);

private:
    static void WriteLog(const std::string& text);

    template <class I>
    static typename I::ValueType EvaluateAt(const std::vector<I>& intervals, float t)
    {
        if (intervals.empty()) return {};
        // The first piece that begins after t; begin times never decrease, so a binary search finds it.
        auto after = std::upper_bound(intervals.begin(), intervals.end(), t,
                                      [](float time, const I& piece) { return time < piece.BeginT(); });
        if (after == intervals.begin()) return intervals[0].Evaluate(0.0f);
        if (after != intervals.end()) return std::prev(after)->Evaluate(t);
        const I& last = intervals.back();
        return last.Evaluate(t > last.EndT() ? last.EndT() : t);
    }

    template <class I, class T>
    static void EvaluateSteps(const std::vector<I>& intervals, std::vector<T>& outputPoints, float stepT)
    {
        float end = intervals.empty() ? 0.0f : intervals.back().EndT();
        CheckStep(stepT, end);
        outputPoints.clear();
        if (intervals.empty()) return;
        size_t cursor = 0;
        for (float t = 0.0f; t <= end; t += stepT) {
            while (cursor + 1 < intervals.size() && intervals[cursor].EndT() < t) ++cursor;
            outputPoints.push_back(intervals[cursor].Evaluate(t));
        }
    }

    template <class I, class T, class Distance>
    static float MaxError(const I& interval, std::span<const T> points, int beginIndex, int endIndex,
                          Distance distance)
    {
        float maxError = 0.0f;
        int last = std::min(endIndex, static_cast<int>(points.size()));
        for (int i = std::max(beginIndex + 1, 0); i < last; ++i) {
            float error = distance(interval.Evaluate(static_cast<float>(i)), points[i]);
            if (error > maxError) maxError = error;
        }
        return maxError;
    }
};

}  // namespace Morvek
