/*
 * Checks splines fitted to a list of points within an error bound, and a routine that places
 * points at equal steps along a path. In the fitted splines time is the point index, so point i is
 * compared with the curve at time i. The tests move from straight points, which need one piece, to
 * an arc, where the bound decides how many pieces are needed, and then to very short lists. The
 * path tests cover corners, repeated points and the step limit.
 */
#include "numerics/CubicSpline.h"
#include "numerics/PathPointEqualizer.h"
#include "numerics/QuadSpline.h"

#include "ExpectNear.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Morvek;
using Engine::Vector3;

namespace {

// A rising arc of radius 5 with 0.4 radians between neighbours. It bends everywhere, so no run of
// points lies on a straight line.
std::vector<Vector3> Arc(int count)
{
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) points.emplace_back(std::cos(i * 0.4f) * 5, std::sin(i * 0.4f) * 5, i * 0.1f);
    return points;
}

// Pieces must tile [0, n - 1] by whole indices and keep every point within the bound.
template <class Spline>
void ExpectCoversWithin(const Spline& spline, const std::vector<Vector3>& points, float maxError)
{
    const auto& pieces = spline.Intervals();
    // front and back are undefined on an empty list, so the helper has to stop here.
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.front().t0, 0);
    EXPECT_EQ(pieces.back().t1, static_cast<float>(points.size() - 1));
    // Exact equality, because the borders are whole indices; a gap or overlap between neighbours
    // would fail.
    for (size_t k = 0; k + 1 < pieces.size(); ++k) EXPECT_EQ(pieces[k].t1, pieces[k + 1].t0);
    // The extra 1e-4 allows for rounding and matters most when the bound itself is 0.
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_LE(Vector3::Distance(spline.Evaluate(static_cast<float>(i)), points[i]), maxError + 1e-4f) << i;
}

}  // namespace

TEST(CubicSpline, CollinearEvenPointsNeedOnePiece)
{
    std::vector<Vector3> points;
    for (int i = 0; i < 6; ++i) points.emplace_back(i * 2.0f, -i * 1.0f, 3.0f);
    // Even a bound of 0 allows a single piece, since evenly spaced points on a line lie on it at
    // whole times.
    for (float maxError : {0.0f, 0.5f}) {
        CubicSpline cubic(points, maxError);
        ASSERT_EQ(cubic.IntervalCount(), 1);
        EXPECT_EQ(cubic.EndTime(), 5);
        for (int i = 0; i < 6; ++i) ExpectNear(cubic.Evaluate(static_cast<float>(i)), points[i]);
        QuadSpline quad(points, maxError);
        EXPECT_EQ(quad.IntervalCount(), 1);
    }
}

TEST(CubicSpline, ZeroErrorOnACurveGivesOnePiecePerStep)
{
    const auto points = Arc(7);
    CubicSpline cubic(points, 0.0f);
    QuadSpline quad(points, 0.0f);
    // Seven points have six steps, and with no error allowed none of them can be merged.
    EXPECT_EQ(cubic.IntervalCount(), 6);
    EXPECT_EQ(quad.IntervalCount(), 6);
    ExpectCoversWithin(cubic, points, 0.0f);
    ExpectCoversWithin(quad, points, 0.0f);
}

TEST(CubicSpline, LooserBoundsGiveFewerPiecesWithinTheBound)
{
    const auto points = Arc(40);
    // Higher than any possible count, as 40 points have 39 steps, so the first comparison passes.
    int previousCubic = 1000, previousQuad = 1000;
    for (float maxError : {0.001f, 0.05f, 0.5f}) {
        CubicSpline cubic(points, maxError);
        QuadSpline quad(points, maxError);
        ExpectCoversWithin(cubic, points, maxError);
        ExpectCoversWithin(quad, points, maxError);
        EXPECT_LE(cubic.IntervalCount(), previousCubic);
        EXPECT_LE(quad.IntervalCount(), previousQuad);
        previousCubic = cubic.IntervalCount();
        previousQuad = quad.IntervalCount();
    }
    // Holds the count for the loosest bound, 0.5. Less than 39 proves that at least some steps
    // were merged.
    EXPECT_LT(previousCubic, 39);
}

TEST(CubicSpline, HermiteAndParabolaPieces)
{
    // Over h = 2: leaves (0,0,0) with velocity (1,0,0) and arrives at (2,2,0) with velocity (0,1,0).
    CubicSplineInterval3d cubic = CubicSpline::CreateInterval({0, 0, 0}, {2, 2, 0}, {1, 0, 0}, {0, 1, 0}, 3, 5);
    ExpectNear(cubic.Evaluate(3), {0, 0, 0});
    ExpectNear(cubic.Evaluate(5), {2, 2, 0});
    ExpectNear(cubic.EvaluateDerivative(3), {1, 0, 0});
    ExpectNear(cubic.EvaluateDerivative(5), {0, 1, 0});

    // A parabola has three coefficients, used up by both end points and the starting velocity, so
    // the velocity at the end can't be chosen. Here it comes out as (2, 3, 0).
    QuadSplineInterval3d quad = QuadSpline::CreateInterval({1, 0, 0}, {3, 4, 0}, {0, 1, 0}, 2, 4);
    EXPECT_EQ(quad.tCenter, 2);
    ExpectNear(quad.Evaluate(2), {1, 0, 0});
    ExpectNear(quad.Evaluate(4), {3, 4, 0});
    ExpectNear(quad.EvaluateDerivative(2), {0, 1, 0});
}

TEST(CubicSpline, FewPoints)
{
    const std::vector<Vector3> two = {{1, 1, 0}, {3, 2, 0}};
    CubicSpline cubic(two, 0.1f);
    ASSERT_EQ(cubic.IntervalCount(), 1);
    // Mirrored neighbours make both tangents p1 - p0: the straight segment.
    ExpectNear(cubic.Evaluate(0.5f), {2, 1.5f, 0});
    // A straight segment at constant speed has no cubic term.
    ExpectNear(cubic.Intervals()[0].a3, {});

    const std::vector<Vector3> one = {{4, 5, 6}};
    // One point or none still gives a single piece from 0 to 0, so Evaluate has a piece to read;
    // it returns the point, or zero for an empty list.
    for (const auto& spline : {CubicSpline(one, 0.1f), CubicSpline({}, 0.1f)}) {
        EXPECT_EQ(spline.IntervalCount(), 1);
        EXPECT_EQ(spline.BeginTime(), 0);
        EXPECT_EQ(spline.EndTime(), 0);
    }
    ExpectNear(CubicSpline(one, 0.1f).Evaluate(3.0f), one[0]);
    ExpectNear(QuadSpline({}, 0.1f).Evaluate(3.0f), {});
}

TEST(PathPointEqualizer, StepsAlongTheSegments)
{
    struct Case {
        std::vector<Vector3> points;
        float step;
        std::vector<Vector3> expected;
    };
    // The distance left at a corner carries over: after 9 on a first segment of length 10, a step
    // of 3 uses up 1 and lands 2 along the next, at (10, 2, 0). A rest shorter than a step is
    // dropped, so the first path ends at 9.
    const Case cases[] = {
        {{{0, 0, 0}, {10, 0, 0}}, 3, {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}, {9, 0, 0}}},
        {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}},
         3,
         {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}, {9, 0, 0}, {10, 2, 0}, {10, 5, 0}, {10, 8, 0}}},
        // A step landing exactly on a segment end moves on; the last point is not added.
        {{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, 2, {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {4, 2, 0}}},
        // A repeated point is a zero-length segment that is skipped.
        {{{0, 0, 0}, {0, 0, 0}, {0, 5, 0}}, 2, {{0, 0, 0}, {0, 2, 0}, {0, 4, 0}}},
        {{{1, 2, 3}}, 1, {}},
        {{}, 1, {}},
    };
    for (const Case& c : cases) {
        auto result = PathPointEqualizer::Equalize(c.points, c.step);
        ASSERT_EQ(result.size(), c.expected.size());
        for (size_t i = 0; i < result.size(); ++i) ExpectNear(result[i], c.expected[i]);
    }
}

TEST(PathPointEqualizer, StepLimitLogsAndReturnsThePartialPath)
{
    LogCapture log;
    const std::vector<Vector3> points = {{0, 0, 0}, {10, 0, 0}};
    // A step of 0 never moves forward, so only the limit ends the loop: the start and 10000 more
    // points.
    auto result = PathPointEqualizer::Equalize(points, 0.0f);
    EXPECT_EQ(result.size(), 10001u);
    ASSERT_EQ(log.messages.size(), 1u);
    // Logged as an exception but not thrown, so the caller still gets the points found so far.
    EXPECT_EQ(log.messages[0].first, Engine::LogType::Exception);
    EXPECT_EQ(log.messages[0].second, "TooLongPath(0) 0/2\t 0\t 0  --  0 10");

    // Many tiny segments exhaust the counter while walking over segment ends.
    std::vector<Vector3> dense;
    // The whole path is about 10 long, so a step of 100 is never completed and only the start
    // point comes back.
    for (int i = 0; i < 10010; ++i) dense.emplace_back(i * 0.001f, 0.0f, 0.0f);
    log.messages.clear();
    auto partial = PathPointEqualizer::Equalize(dense, 100.0f);
    EXPECT_EQ(partial.size(), 1u);
    ASSERT_EQ(log.messages.size(), 1u);
    // rfind with position 0 tests for a prefix, which leaves the numbers after the dashes
    // unchecked.
    EXPECT_EQ(log.messages[0].second.rfind("TooLongPath(1) 9999/10010\t 0\t 100  --  ", 0), 0u)
        << log.messages[0].second;
}
