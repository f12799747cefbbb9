/*
 * Checks the tridiagonal solver and the natural cubic splines for scalars and for Vector3 points.
 * The solver gets systems worked by hand; the splines are compared with hand results, a separate
 * double-precision solution and the smoothness conditions at the knots. A spline drops entries
 * whose time does not increase and makes one cubic piece between neighbouring kept knots. It may
 * rewrite the lists passed in, so they are not constant.
 */
#include "numerics/LinearEquation.h"
#include "numerics/NaturalCubicSpline.h"

#include "ExpectNear.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Morvek;
using Engine::Vector3;

namespace {

// Textbook natural spline in double precision: second derivatives M from the full system by dense
// Gaussian elimination, then the classical two-sided evaluation formula.
class ReferenceSpline {
public:
    // Expects at least two strictly increasing times: the steps are divisors, and evaluation reads
    // t[i + 1].
    ReferenceSpline(const std::vector<double>& t, const std::vector<double>& y) : t(t), y(y), m(t.size(), 0.0)
    {
        const size_t n = t.size();
        std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
        // End rows of 1 * M = 0 make the spline natural: no curvature at either end.
        a[0][0] = a[n - 1][n - 1] = 1;
        for (size_t i = 1; i + 1 < n; ++i) {
            double h0 = t[i] - t[i - 1], h1 = t[i + 1] - t[i];
            a[i][i - 1] = h0;
            a[i][i] = 2 * (h0 + h1);
            a[i][i + 1] = h1;
            // The right side is six times the change of slope at the knot; points on a straight
            // line give 0 and so no curvature.
            a[i][n] = 6 * ((y[i + 1] - y[i]) / h1 - (y[i] - y[i - 1]) / h0);
        }
        // No pivoting is needed: each inner diagonal 2 * (h0 + h1) outweighs its row's other
        // entries h0 + h1, so no pivot gets to 0.
        for (size_t c = 0; c < n; ++c)
            for (size_t r = c + 1; r < n; ++r) {
                double f = a[r][c] / a[c][c];
                for (size_t k = c; k <= n; ++k) a[r][k] -= f * a[c][k];
            }
        // Tests r before lowering it, so the unsigned index covers n - 1 down to 0 and then stops;
        // m[k] for k > r is already solved.
        for (size_t r = n; r-- > 0;) {
            double s = a[r][n];
            for (size_t k = r + 1; k < n; ++k) s -= a[r][k] * m[k];
            m[r] = s / a[r][r];
        }
    }
    double operator()(double x) const
    {
        // Stops at the last piece at the latest, so i + 1 stays valid and times past the end
        // extrapolate that piece.
        size_t i = 0;
        while (i + 2 < t.size() && x > t[i + 1]) ++i;
        double h = t[i + 1] - t[i], l = t[i + 1] - x, r = x - t[i];
        return m[i] * l * l * l / (6 * h) + m[i + 1] * r * r * r / (6 * h) + (y[i] / h - m[i] * h / 6) * l +
               (y[i + 1] / h - m[i + 1] * h / 6) * r;
    }

private:
    std::vector<double> t, y, m;
};

}  // namespace

TEST(LinearEquation, SolvesAHandWorkedSystem)
{
    // [2 1 0; 1 3 1; 0 1 2] x = b with x = (1, 2, 3); the outside entries 0 and 8 are garbage on purpose.
    const std::vector<float> a = {99, 2, 1, 1, 3, 1, 1, 2, -99};
    // Row i uses a[3i], a[3i + 1] and a[3i + 2] for below, on and above the diagonal; the second
    // row reads 1 * 1 + 3 * 2 + 1 * 3 = 10.
    const std::vector<float> b = {4, 10, 8};
    std::vector<float> x(3);
    LinearEquation::SolveTridiagonal(a, b, x);
    EXPECT_NEAR(x[0], 1, 1e-6f);
    EXPECT_NEAR(x[1], 2, 1e-6f);
    EXPECT_NEAR(x[2], 3, 1e-6f);

    // Vector right-hand sides: x = (1, 2, 3), (-1, 0, 1) and (0, 0, 0) per coordinate.
    const std::vector<Vector3> bv = {{4, -2, 0}, {10, 0, 0}, {8, 2, 0}};
    std::vector<Vector3> xv(3);
    LinearEquation::SolveTridiagonal(a, bv, xv);
    ExpectNear(xv[0], {1, -1, 0});
    ExpectNear(xv[1], {2, 0, 0});
    ExpectNear(xv[2], {3, 1, 0});
    EXPECT_EQ(b, (std::vector<float>{4, 10, 8}));
}

TEST(LinearEquation, RejectsShortInputs)
{
    std::vector<float> x(3);
    // Three unknowns need nine coefficients and three right-hand sides; one entry too few in
    // either list throws.
    EXPECT_THROW(LinearEquation::SolveTridiagonal(std::vector<float>(8, 1.0f), std::vector<float>(3), x),
                 std::invalid_argument);
    EXPECT_THROW(LinearEquation::SolveTridiagonal(std::vector<float>(9, 1.0f), std::vector<float>(2), x),
                 std::invalid_argument);
}

TEST(LinearEquation, DumpTridiagonalWritesARowPerLine)
{
    LogCapture log;
    LinearEquation::DumpTridiagonal(std::vector<float>{0, 1, 0.5f, 2, 4, 0}, std::vector<float>{1.5f, -2});
    LinearEquation::DumpTridiagonal(std::vector<float>{0, 1, 0}, std::vector<Vector3>{{1, 2.5f, -3}});
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[0].second, "0\t1\t0.5\t1.5\n2\t4\t0\t-2\n");
    EXPECT_EQ(log.messages[1].second, "0\t1\t0\t(1.000, 2.500, -3.000)\n");
}

TEST(NaturalCubicSpline, HandWorkedThreePoints)
{
    std::vector<Vector3> points = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    std::vector<float> times = {0, 1, 2};
    NaturalCubicSpline spline(points, times);
    ASSERT_EQ(spline.IntervalCount(), 2);
    // 4 c1 = 3 ((1, -1, 0) - (1, 1, 0)) gives c1 = (0, -1.5, 0).
    const CubicSplineInterval3d& first = spline.Intervals()[0];
    // With c0 = 0 and steps of 1, a3 = c1 / 3 = (0, -0.5, 0) and a1 = (1, 1, 0) - c1 / 3 = (1,
    // 1.5, 0). At time 0.5, y is -0.5 * 0.125 + 1.5 * 0.5 = 0.6875.
    ExpectNear(first.a3, {0, -0.5f, 0});
    ExpectNear(first.a2, {0, 0, 0});
    ExpectNear(first.a1, {1, 1.5f, 0});
    ExpectNear(first.a0, {0, 0, 0});
    ExpectNear(spline.Intervals()[1].a2, {0, -1.5f, 0});
    ExpectNear(spline.Evaluate(1.0f), {1, 1, 0});
    ExpectNear(spline.Evaluate(0.5f), {0.5f, 0.6875f, 0});
    EXPECT_FLOAT_EQ(spline.BeginTime(), 0);
    EXPECT_FLOAT_EQ(spline.EndTime(), 2);
}

TEST(NaturalCubicSpline, MatchesAnIndependentReference)
{
    const std::vector<double> t = {0, 0.3, 1.1, 1.5, 2.9, 3.0, 4.2};
    const std::vector<double> y = {1, -2, 0.5, 3, 2, 2.5, -1};
    const ReferenceSpline reference(t, y);

    std::vector<float> times(t.begin(), t.end());
    std::vector<float> values(y.begin(), y.end());
    std::vector<Vector3> points;
    // The second coordinate is -2 times the first; a spline is linear in its values, so the result
    // must scale alike and its error may double.
    for (double v : y) points.emplace_back(static_cast<float>(v), static_cast<float>(-2 * v), 0.0f);
    NaturalCubicSpline1 scalar(values, times);
    std::vector<float> times3(t.begin(), t.end());
    NaturalCubicSpline spatial(points, times3);

    for (double x = 0; x <= 4.2; x += 0.05) {
        double expected = reference(x);
        EXPECT_NEAR(scalar.Evaluate(static_cast<float>(x)), expected, 2e-4) << x;
        ExpectNear(spatial.Evaluate(static_cast<float>(x)),
                   {static_cast<float>(expected), static_cast<float>(-2 * expected), 0}, 4e-4f);
    }
}

TEST(NaturalCubicSpline, IsSmoothAndNatural)
{
    std::vector<float> values = {0, 2, -1, 4, 3};
    std::vector<float> times = {0, 1, 2.5f, 3, 5};
    NaturalCubicSpline1 spline(values, times);
    const auto& pieces = spline.Intervals();
    ASSERT_EQ(pieces.size(), 4u);
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        float knot = pieces[i].t1;
        EXPECT_NEAR(pieces[i].Evaluate(knot), pieces[i + 1].Evaluate(knot), 1e-4f);
        EXPECT_NEAR(pieces[i].EvaluateDerivative(knot), pieces[i + 1].EvaluateDerivative(knot), 1e-4f);
        // Second derivative of a piece at local time u: 6 a3 u + 2 a2.
        EXPECT_NEAR(6 * pieces[i].a3 * (knot - pieces[i].t0) + 2 * pieces[i].a2, 2 * pieces[i + 1].a2, 1e-4f);
    }
    EXPECT_FLOAT_EQ(pieces.front().a2, 0);
    const auto& last = pieces.back();
    EXPECT_NEAR(6 * last.a3 * (last.t1 - last.t0) + 2 * last.a2, 0, 1e-5f);
}

TEST(NaturalCubicSpline, DropsTimesThatDoNotIncrease)
{
    const Vector3 p0(0, 0, 0), p1(1, 0, 0), p2(5, 5, 5), p3(2, 0, 0);
    std::vector<Vector3> points = {p0, p1, p2, p3};
    std::vector<float> times = {0, 1, 1, 2};
    NaturalCubicSpline spline(points, times);
    EXPECT_EQ(spline.IntervalCount(), 2);
    ExpectNear(spline.Evaluate(0.0f), p0);
    ExpectNear(spline.Evaluate(1.0f), p1);
    ExpectNear(spline.Evaluate(2.0f), p3);
    // Kept entries move down in place and the lists keep their length: p3 moves to slot 2 and its
    // old copy stays in slot 3.
    EXPECT_EQ(points, (std::vector<Vector3>{p0, p1, p3, p3}));
    EXPECT_EQ(times, (std::vector<float>{0, 1, 2, 2}));

    // Decreasing times are dropped too; the shorter list bounds the walk.
    std::vector<float> values = {1, 2, 3};
    // -1 goes together with its value 2, 4 pairs with the value 3, and 5 and 6 have no value, so
    // one piece from 0 to 4 remains.
    std::vector<float> longTimes = {0, -1, 4, 5, 6};
    NaturalCubicSpline1 scalar(values, longTimes);
    ASSERT_EQ(scalar.IntervalCount(), 1);
    EXPECT_FLOAT_EQ(scalar.Evaluate(4.0f), 3);
}

TEST(NaturalCubicSpline, DegenerateInputs)
{
    struct Case {
        std::vector<Vector3> points;
        std::vector<float> times;
        int pieces;
        float begin, end;
    };
    const Vector3 p(3, 4, 5);
    // Equal times leave just the first point in the third case, so it acts like the single point.
    const Case cases[] = {
        {{}, {}, 0, 0, 0},
        {{p}, {7}, 1, 0, 0},        // a single point sits at time 0, whatever its own time
        {{p, p * 2, p * 3}, {2, 2, 2}, 1, 0, 0},
        {{p, p}, {}, 0, 0, 0},       // no times: nothing is kept
    };
    // Copies the case, because the constructor takes lists it may rewrite.
    for (Case c : cases) {
        NaturalCubicSpline spline(c.points, c.times);
        EXPECT_EQ(spline.IntervalCount(), c.pieces);
        EXPECT_EQ(spline.BeginTime(), c.begin);
        EXPECT_EQ(spline.EndTime(), c.end);
        if (c.pieces == 1) ExpectNear(spline.Evaluate(5.0f), p);
    }

    // Two points: a straight line.
    std::vector<Vector3> two = {{0, 0, 0}, {2, 4, 6}};
    std::vector<float> twoTimes = {1, 3};
    NaturalCubicSpline line(two, twoTimes);
    ASSERT_EQ(line.IntervalCount(), 1);
    // With no inner knot both end curvatures are 0, so the piece is linear: slope (2, 4, 6) / 2 =
    // (1, 2, 3).
    ExpectNear(line.Intervals()[0].a3, {});
    ExpectNear(line.Intervals()[0].a2, {});
    ExpectNear(line.Evaluate(1.0f), {0, 0, 0});
    ExpectNear(line.Evaluate(2.0f), {1, 2, 3});
    ExpectNear(line.Evaluate(3.0f), {2, 4, 6});
}

TEST(NaturalCubicSpline, IndexTimesAndReinitialize)
{
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    // Without times, each point's index serves as its time, here 0, 1 and 2.
    NaturalCubicSpline spline(points);
    EXPECT_EQ(spline.EndTime(), 2);
    ExpectNear(spline.Evaluate(1.0f), {1, 1, 0});

    std::vector<Vector3> next = {{5, 0, 0}, {6, 0, 0}};
    std::vector<float> times = {0, 10};
    spline.Initialize(next, times);
    EXPECT_EQ(spline.IntervalCount(), 1);
    ExpectNear(spline.Evaluate(5.0f), {5.5f, 0, 0});

    std::vector<Vector3> sampled;
    spline.Evaluate(sampled, 5.0f);
    // Samples fall at 0, 5 and 10, with the end included.
    ASSERT_EQ(sampled.size(), 3u);
    ExpectNear(sampled[2], {6, 0, 0});
}
