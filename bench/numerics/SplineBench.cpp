/*
 * Times spline building, spline evaluation and the evening out of a path's points, all on a
 * synthetic stroke. Stroke and Times make the inputs before the timed loops start, and results go
 * through DoNotOptimize so that the work is not dropped. Benchmarks registered with Complexity()
 * report their point count as N, which lets the library fit the growth between their two sizes.
 */
#include "numerics/BSpline1d.h"
#include "numerics/BSpline3d.h"
#include "numerics/NaturalCubicSpline.h"
#include "numerics/PathPointEqualizer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace Morvek;
using Engine::Vector3;

namespace {

// A widening curve whose z rises with each point, so no two points coincide. For i = 20, s is 1
// and the point is about (0.594, 0.909, 0.2).
std::vector<Vector3> Stroke(int count)
{
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        float s = i * 0.05f;
        points.emplace_back(std::cos(s) * (1 + 0.1f * s), std::sin(2 * s), 0.01f * i);
    }
    return points;
}

// Times start at 0 and rise evenly: a count of 4 and a step of 0.01 give 0, 0.01, 0.02, 0.03.
std::vector<float> Times(int count, float step)
{
    std::vector<float> times(count);
    for (int i = 0; i < count; ++i) times[i] = i * step;
    return times;
}

void BM_NaturalCubicSplineBuild(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const auto source = Stroke(count);
    const auto sourceTimes = Times(count, 0.01f);
    for (auto _ : state) {
        // Copied inside the loop so each build starts from the same input; the copying is
        // therefore part of the measured time.
        auto points = source;
        auto times = sourceTimes;
        NaturalCubicSpline spline(points, times);
        benchmark::DoNotOptimize(spline.IntervalCount());
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_NaturalCubicSplineBuild)->Arg(1000)->Arg(4000)->Complexity();

// 10,000 times spread over the whole spline.
void BM_NaturalCubicSplineStepped(benchmark::State& state)
{
    auto points = Stroke(1000);
    auto times = Times(1000, 1.0f);
    NaturalCubicSpline spline(points, times);
    std::vector<Vector3> out;
    // With 9999.5 as divisor, step 9,999 falls half a step before the end and step 10,000 half a
    // step after it, so rounding cannot change the number of values.
    const float step = spline.EndTime() / 9999.5f;
    for (auto _ : state) {
        spline.Evaluate(out, step);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["values"] = static_cast<double>(out.size());
}
BENCHMARK(BM_NaturalCubicSplineStepped);

// Single-time lookups scan from the first piece, so their cost grows with the piece count.
void BM_NaturalCubicSplineSingle(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    auto points = Stroke(count);
    auto times = Times(count, 1.0f);
    NaturalCubicSpline spline(points, times);
    // The last lookup, i = 9999, falls one step before the end time, so the lookups stay inside
    // the spline.
    const float step = spline.EndTime() / 10000.0f;
    for (auto _ : state) {
        Vector3 sum;
        for (int i = 0; i < 10000; ++i) sum += spline.Evaluate(i * step);
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_NaturalCubicSplineSingle)->Arg(1000)->Arg(4000)->Complexity();

// The spline is built once, outside the loop, so only evaluation is timed. Each iteration does 100
// evaluations whatever the point count, so a rise between sizes comes from the cost of one
// evaluation. T{} matters for float, which would otherwise start with an indeterminate value.
template <class Spline, class T>
void EvaluateBSpline(benchmark::State& state, const std::vector<T>& points)
{
    const auto times = Times(static_cast<int>(points.size()), 0.02f);
    Spline spline(points, times, 2, false);
    const float step = spline.EndTime() / 100.0f;
    for (auto _ : state) {
        T sum{};
        for (int i = 0; i < 100; ++i) sum += spline.Evaluate(i * step);
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(static_cast<int64_t>(points.size()));
}

void BM_BSpline1dOrder2(benchmark::State& state)
{
    // The one-dimensional spline takes just the y values of the same stroke.
    std::vector<float> depths;
    for (const Vector3& p : Stroke(static_cast<int>(state.range(0)))) depths.push_back(p.y);
    EvaluateBSpline<BSpline1d>(state, depths);
}
BENCHMARK(BM_BSpline1dOrder2)->Arg(64)->Arg(512)->Complexity();

void BM_BSpline3dOrder2(benchmark::State& state)
{
    EvaluateBSpline<BSpline3d>(state, Stroke(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_BSpline3dOrder2)->Arg(64)->Arg(512)->Complexity();

// Segment crossings count towards the 10,000-step cap together with the points made, so a 10,000-point
// polyline always ends in a logged "TooLongPath" and returns a partial path (run with 2>/dev/null).
void BM_Equalize(benchmark::State& state)
{
    const auto points = Stroke(static_cast<int>(state.range(0)));
    size_t made = 0;
    // Lives outside the loop so that the counter can report the size of the last result.
    for (auto _ : state) {
        auto result = PathPointEqualizer::Equalize(points, 0.2f);
        made = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["points"] = static_cast<double>(made);
}
BENCHMARK(BM_Equalize)->Arg(10000)->Arg(2500)->Arg(1000);

}  // namespace
