/*
 * Checks B-splines built from samples, their times, an order and a loop flag. Small cases compare
 * the knots and control points with lists worked out by hand; a larger uneven set compares the
 * curve with a second algorithm that reads the same knots and control points. The other tests
 * cover the edges: times outside the range, a single point, no points, bad arguments, stepping to
 * the end time, looped control points and the text dump.
 */
#include "numerics/BSpline1d.h"
#include "numerics/BSpline3d.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

using namespace Morvek;
using Engine::Vector3;

namespace {

// De Boor's algorithm in double precision over the same knots and control points: a span search and
// repeated blending, not the basis recursion under test.
double DeBoor(const std::vector<float>& knots, const std::vector<float>& control, int p, double t)
{
    const int last = static_cast<int>(knots.size()) - 1;
    // The search starts at p, the first span with p + 1 control points behind it, and stops at the
    // last span before the repeated end knots. For knots 0 0 0 0.5 1 1 1 and p = 2, t = 1 gives k
    // = 3, the span from 0.5 to 1, so no zero-length span is divided by.
    int k = p;
    while (k + 1 < last - p && knots[k + 1] <= t) ++k;
    std::vector<double> d(p + 1);
    for (int j = 0; j <= p; ++j) d[j] = control[j + k - p];
    // j runs downwards because d[j - 1] must still hold the value of the previous round. With
    // control points 1 1 3 3, p = 2 and t = 0.75, d starts as 1 3 3, becomes 1 2.5 3 after the
    // first round, and the second gives 0.5 * 2.5 + 0.5 * 3 = 2.75.
    for (int r = 1; r <= p; ++r)
        for (int j = p; j >= r; --j) {
            double alpha = (t - knots[j + k - p]) / (knots[j + 1 + k - r] - knots[j + k - p]);
            d[j] = (1 - alpha) * d[j - 1] + alpha * d[j];
        }
    return d[p];
}

}  // namespace

TEST(BSpline, OrderTwoBetweenTwoSamples)
{
    const std::vector<float> points = {1, 3};
    const std::vector<float> times = {0, 1};
    BSpline1d spline(points, times, 2, false);
    // For order 2 each end time appears three times and the inner knot lies midway between the
    // samples. Seven knots need 7 - 2 - 1 = 4 control points, so each end sample is doubled.
    EXPECT_EQ(spline.Knots(), (std::vector<float>{0, 0, 0, 0.5f, 1, 1, 1}));
    EXPECT_EQ(spline.ControlPoints(), (std::vector<float>{1, 1, 3, 3}));
    EXPECT_EQ(spline.IntervalCount(), 7);
    // The first half follows 1 + 4t², so 0.25 gives 1.25 and 0.5 gives 2. Times outside the range,
    // -1 and 2, take the end values.
    const float expected[][2] = {{0, 1}, {0.25f, 1.25f}, {0.5f, 2}, {0.75f, 2.75f}, {1, 3}, {-1, 1}, {2, 3}};
    for (auto [t, value] : expected) EXPECT_NEAR(spline.Evaluate(t), value, 1e-6f) << t;
}

TEST(BSpline, OrderTwoOverFourSamples)
{
    const std::vector<float> points = {0, 1, 2, 3};
    const std::vector<float> times = {0, 1, 2, 3};
    BSpline1d spline(points, times, 2, false);
    EXPECT_EQ(spline.Knots(), (std::vector<float>{0, 0, 0, 0.5f, 1.5f, 2.5f, 3, 3, 3}));
    EXPECT_EQ(spline.ControlPoints(), (std::vector<float>{0, 0, 1, 2, 3, 3}));
    // At 0.5 only the control point 1 adds anything, with weight 0.5² / (1.5 * 0.5) = 1/3, so the
    // curve smooths the samples instead of following the straight line.
    const float expected[][2] = {{0, 0}, {0.5f, 1.0f / 3.0f}, {1.5f, 1.5f}, {3, 3}};
    for (auto [t, value] : expected) EXPECT_NEAR(spline.Evaluate(t), value, 1e-6f) << t;
}

TEST(BSpline, MatchesDeBoorAndSumsToOne)
{
    // Uneven gaps and a repeated value, so a mistake that even spacing would hide can show.
    const std::vector<float> values = {2, -1, 4, 0.5f, 3, 3, -2, 1};
    const std::vector<float> times = {0, 0.4f, 1, 1.2f, 2.5f, 3, 3.1f, 4};
    for (int order : {1, 2, 3}) {
        BSpline1d spline(values, times, order, false);
        for (float t = 0; t <= 4.0f; t += 0.037f) {
            EXPECT_NEAR(spline.Evaluate(t), DeBoor(spline.Knots(), spline.ControlPoints(), order, t), 2e-5)
                << "order " << order << " t " << t;
            // The basis weights must add up to 1 at each time; otherwise moving all points by the
            // same offset would not move the curve by that offset.
            float weights = 0;
            for (int j = 0; j < static_cast<int>(spline.ControlPoints().size()); ++j) weights += spline.CalcBasis(j, t);
            EXPECT_NEAR(weights, 1, 1e-5f);
        }
        // The loop's step does not land on 4, so the end is checked here. The repeated end knots
        // make the curve start and finish on the first and last sample at each order.
        EXPECT_NEAR(spline.Evaluate(4.0f), 1, 1e-6f);
        EXPECT_NEAR(spline.Evaluate(0.0f), 2, 1e-6f);
    }
}

TEST(BSpline, OrderOneIsThePolyline)
{
    const std::vector<Vector3> points = {{0, 0, 0}, {2, 0, 0}, {2, 4, 0}};
    const std::vector<float> times = {0, 1, 3};
    BSpline3d spline(points, times, 1, false);
    EXPECT_EQ(spline.Evaluate(1.0f), points[1]);
    EXPECT_EQ(spline.Evaluate(3.0f), points[2]);
    EXPECT_EQ(spline.Evaluate(0.5f), Vector3(1, 0, 0));
    // Time 2 is halfway between the sample times 1 and 3, so the result is the middle of the
    // second segment.
    EXPECT_EQ(spline.Evaluate(2.0f), Vector3(2, 2, 0));
}

TEST(BSpline, SinglePointIsConstant)
{
    const std::vector<Vector3> points = {{1, 2, 3}};
    const std::vector<float> times = {5};
    BSpline3d spline(points, times, 2, false);
    // One point can't carry order 2, so the order drops to 0 and two equal knots are enough.
    EXPECT_EQ(spline.Order(), 0);
    EXPECT_EQ(spline.Knots(), (std::vector<float>{5, 5}));
    for (float t : {0.0f, 5.0f, 9.0f}) EXPECT_EQ(spline.Evaluate(t), points[0]);
    std::vector<Vector3> out;
    spline.Evaluate(out, 0.1f);
    EXPECT_EQ(out, points);
}

TEST(BSpline, SteppedEvaluationEndsOnTheEndTime)
{
    const std::vector<float> points = {0, 1};
    const std::vector<float> times = {0, 1};
    BSpline1d spline(points, times, 1, false);
    // The old contents must be replaced, not appended to.
    std::vector<float> out = {9, 9};
    spline.Evaluate(out, 0.5f);
    EXPECT_EQ(out, (std::vector<float>{0, 0.5f, 1}));
    spline.Evaluate(out, 0.3f);
    // Steps of 0.3 give 0, 0.3, 0.6 and 0.9, and the end time is added as a fifth sample. A step
    // of 0.5 lands on the end, which is then not added twice.
    ASSERT_EQ(out.size(), 5u);
    EXPECT_NEAR(out[3], 0.9f, 1e-6f);
    EXPECT_EQ(out[4], 1);

    // Starts at BeginTime, not at 0.
    const std::vector<float> late = {2, 3};
    BSpline1d shifted(points, late, 1, false);
    shifted.Evaluate(out, 0.5f);
    EXPECT_EQ(out, (std::vector<float>{0, 0.5f, 1}));

    // Such a step would never reach the end. The throw comes before the output is touched, so the
    // 7 survives.
    for (float step : {0.0f, -0.5f}) {
        out = {7};
        EXPECT_THROW(spline.Evaluate(out, step), std::invalid_argument);
        EXPECT_EQ(out, std::vector<float>{7});
    }
}

TEST(BSpline, ArgumentErrorsAndEmptyInput)
{
    const std::vector<float> points = {1, 2, 3};
    const std::vector<float> shortTimes = {0, 1};
    EXPECT_THROW(BSpline1d(points, shortTimes, 2, false), std::invalid_argument);
    const std::vector<float> times = {0, 1, 2};
    EXPECT_THROW(BSpline1d(points, times, -1, false), std::invalid_argument);

    // Having no points is valid, unlike a count mismatch: the values are 0 and the stepped form
    // clears its output.
    BSpline1d empty({}, {}, 2, false);
    EXPECT_EQ(empty.IntervalCount(), 0);
    EXPECT_EQ(empty.BeginTime(), 0);
    EXPECT_EQ(empty.Evaluate(1.0f), 0);
    std::vector<float> out = {1};
    empty.Evaluate(out, 0.5f);
    EXPECT_TRUE(out.empty());
}

TEST(BSpline, LoopTakesEndCopiesFromTheOtherEnd)
{
    const std::vector<float> points = {10, 20, 30, 40};
    const std::vector<float> times = {0, 1, 2, 3};
    BSpline1d loop(points, times, 3, true);
    // n = 2: leading points[c - p + i] = 20, 30; trailing points[i] = 10, 20.
    EXPECT_EQ(loop.ControlPoints(), (std::vector<float>{20, 30, 10, 20, 30, 40, 10, 20}));
    // An order above the point count wraps instead of reading outside the points.
    const std::vector<float> two = {1, 2};
    BSpline1d wrapped(two, std::vector<float>{0, 1}, 4, true);
    // Three copies go on each side of 1, 2. The leading indices -2, -1, 0 wrap to 0, 1, 0 and the
    // trailing 0, 1, 2 to 0, 1, 0, so both sides read 1, 2, 1.
    EXPECT_EQ(wrapped.ControlPoints(), (std::vector<float>{1, 2, 1, 1, 2, 1, 2, 1}));
}

TEST(BSpline, DumpListsPointsAndKnots)
{
    // Must exist before Dump runs, as it collects the messages the dumps write.
    LogCapture log;
    BSpline1d(std::vector<float>{1, 2.5f}, std::vector<float>{0, 1}, 1, false).Dump();
    BSpline3d(std::vector<Vector3>{{1, 2.125f, -3}}, std::vector<float>{0.5f}, 2, false).Dump();
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[0].second, "Points:\n\t0 1\n\t1 2.5\nKnots:\n0 0\n1 0\n2 1\n3 1\n");
    EXPECT_EQ(log.messages[1].second, "Points:\n\t0 (1.00, 2.13, -3.00)\nKnots:\n0 0.5\n1 0.5\n");
}
