#include "numerics/CubicSplineInterval.h"
#include "numerics/LinearSplineInterval.h"
#include "numerics/QuadSplineInterval.h"
#include "numerics/SplineUtility.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

using namespace Morvek;
using Engine::Vector3;

TEST(SplineInterval, PiecesUseTheRawTimeDifference)
{
    // 2u^3 - u^2 + 3u + 5 from t0 = 1: at t = 3 (u = 2): 16 - 4 + 6 + 5 = 23; derivative 24 - 4 + 3 = 23.
    CubicSplineInterval1d cubic(2, -1, 3, 5, 1, 4);
    EXPECT_FLOAT_EQ(cubic.Evaluate(3), 23);
    EXPECT_FLOAT_EQ(cubic.EvaluateDerivative(3), 23);
    EXPECT_FLOAT_EQ(cubic.EvaluateDerivative(1), 3);

    // Centred on tCenter = 2, not on t0 = 0: at t = 5 (u = 3): 9 - 6 + 1 = 4; derivative 6 - 2 = 4.
    QuadSplineInterval1d quad(1, -2, 1, 0, 6, 2);
    EXPECT_FLOAT_EQ(quad.Evaluate(5), 4);
    EXPECT_FLOAT_EQ(quad.EvaluateDerivative(5), 4);
    EXPECT_FLOAT_EQ(quad.EvaluateDerivative(2), -2);

    LinearSplineInterval3d linear({1, 0, -1}, {0, 2, 0}, 1, 2);
    EXPECT_EQ(linear.Evaluate(3), Vector3(2, 2, -2));
    EXPECT_EQ(linear.EvaluateDerivative(7), Vector3(1, 0, -1));
    EXPECT_FLOAT_EQ(linear.BeginT(), 1);
    EXPECT_FLOAT_EQ(linear.EndT(), 2);
}

TEST(SplineInterval, PointPiecesAreConstant)
{
    const Vector3 p(1, 2, 3);
    CubicSplineInterval3d cubic(p, 4);
    QuadSplineInterval3d quad(p, 4);
    LinearSplineInterval3d linear(p, 4);
    EXPECT_EQ(quad.tCenter, 4);
    for (float t : {-10.0f, 4.0f, 9.5f}) {
        EXPECT_EQ(cubic.Evaluate(t), p);
        EXPECT_EQ(quad.Evaluate(t), p);
        EXPECT_EQ(linear.Evaluate(t), p);
        EXPECT_EQ(cubic.EvaluateDerivative(t), Vector3());
        EXPECT_EQ(quad.EvaluateDerivative(t), Vector3());
        EXPECT_EQ(linear.EvaluateDerivative(t), Vector3());
    }
    EXPECT_EQ(cubic.BeginT(), 4);
    EXPECT_EQ(cubic.EndT(), 4);
}

TEST(SplineInterval, TextForms)
{
    EXPECT_EQ(CubicSplineInterval3d(Vector3(1, 2, 3), 0).ToString(),
              "0.0-0.0 (0.000, 0.000, 0.000)t^3 + (0.000, 0.000, 0.000)t^2 + (0.000, 0.000, 0.000)t + "
              "(1.000, 2.000, 3.000)");
    EXPECT_EQ(CubicSplineInterval3d({}, {}, {}, {1, 2, 3}, 0, 1).ToString(),
              "0.0-1.0 (0.000, 0.000, 0.000)t^3 + (0.000, 0.000, 0.000)t^2 + (0.000, 0.000, 0.000)t + "
              "(1.000, 2.000, 3.000)");
    // Midpoints round away from zero: 1.25 is "1.3", 0.0625 "0.063", -0.0625 "-0.063".
    EXPECT_EQ(CubicSplineInterval1d(0.0625f, -0.0625f, 2, 3.0006f, 1.25f, 12.96f).ToString(),
              "1.3-13.0 0.063t^3 + -0.063t^2 + 2.000t + 3.001");
    EXPECT_EQ(QuadSplineInterval1d(1, 2, 3, 0, 2, 1).ToString(), "0.0-2.0 1.000t^2 + 2.000t + 3.000");
    EXPECT_EQ(QuadSplineInterval3d({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 3, 4, 3).ToString(),
              "3.0-4.0 (1.000, 0.000, 0.000)t^2 + (0.000, 1.000, 0.000)t + (0.000, 0.000, 1.000)");
    EXPECT_EQ(LinearSplineInterval1d(-0.25f, 1000, 0, 1).ToString(), "0.0-1.0 -0.250t + 1000.000");
}

namespace {

// Two pieces from 2 to 4: the line 10 + (t - 2) up to 3, then 11 + 2 (t - 3).
std::vector<LinearSplineInterval1d> TwoPieces()
{
    return {LinearSplineInterval1d(1, 10, 2, 3), LinearSplineInterval1d(2, 11, 3, 4)};
}

}  // namespace

TEST(SplineUtility, EvaluateAtOneTime)
{
    const auto pieces = TwoPieces();
    struct Case {
        float t, expected;
    };
    const Case cases[] = {
        {1, 8},      // before the spline: the first piece at time 0, not at its begin
        {2, 10},     // first begin
        {2.5f, 10.5f},
        {3, 11},     // the boundary belongs to the piece that begins there
        {3.5f, 12},
        {4, 13},
        {5, 13},     // past the end: the last piece at its end
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(SplineUtility::Evaluate1(pieces, c.t), c.expected) << c.t;

    // A discontinuous pair shows which piece takes the boundary.
    const std::vector<LinearSplineInterval1d> jump = {LinearSplineInterval1d(0, 1, 0, 1),
                                                      LinearSplineInterval1d(0, 2, 1, 2)};
    EXPECT_FLOAT_EQ(SplineUtility::Evaluate1(jump, 1), 2);
    std::vector<float> stepped;
    SplineUtility::Evaluate1(jump, stepped, 0.5f);
    EXPECT_EQ(stepped, (std::vector<float>{1, 1, 1, 2, 2}));
}

TEST(SplineUtility, EmptyListEvaluatesToZero)
{
    const std::vector<CubicSplineInterval3d> none;
    EXPECT_EQ(SplineUtility::Evaluate3(none, 1.0f), Vector3());
    std::vector<Vector3> out = {{1, 1, 1}};
    SplineUtility::Evaluate3(none, out, 0.1f);
    EXPECT_TRUE(out.empty());
}

TEST(SplineUtility, SteppedEvaluationStartsAtZeroAndSumsTheStep)
{
    const std::vector<LinearSplineInterval1d> unit = {LinearSplineInterval1d(1, 0, 0, 1)};
    std::vector<float> out = {42};
    SplineUtility::Evaluate1(unit, out, 0.5f);
    EXPECT_EQ(out, (std::vector<float>{0, 0.5f, 1}));

    // Ten float sums of 0.1 pass 1.0 (1.0000001), so the step at index 10 is not taken.
    SplineUtility::Evaluate1(unit, out, 0.1f);
    ASSERT_EQ(out.size(), 10u);
    EXPECT_FLOAT_EQ(out[9], 0.9f);

    // Pieces that begin late still sample from time 0 (on the first piece's polynomial).
    SplineUtility::Evaluate1(TwoPieces(), out, 1.0f);
    EXPECT_EQ(out, (std::vector<float>{8, 9, 10, 11, 13}));
}

TEST(SplineUtility, SteppedEvaluationRejectsBadSteps)
{
    const auto pieces = TwoPieces();
    for (float step : {0.0f, -1.0f, NAN}) {
        std::vector<float> out = {7};
        try {
            SplineUtility::Evaluate1(pieces, out, step);
            ADD_FAILURE() << step;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "stepT must > 0.");
        }
        EXPECT_EQ(out, std::vector<float>{7});
    }
    // A step too small to move the summed time would never end.
    const std::vector<LinearSplineInterval1d> longPiece = {LinearSplineInterval1d(0, 0, 0, 1e6f)};
    std::vector<float> out = {7};
    EXPECT_THROW(SplineUtility::Evaluate1(longPiece, out, 0.01f), std::invalid_argument);
    EXPECT_EQ(out, std::vector<float>{7});
}

TEST(SplineUtility, MaxErrorMeasuresInnerIndicesOnly)
{
    // The zero line against points whose ends are far off: only indices 1 and 2 count.
    const LinearSplineInterval3d zero(Vector3(), 0);
    const std::vector<Vector3> points = {{100, 0, 0}, {0, 3, 4}, {0, 0, 2}, {-100, 0, 0}};
    EXPECT_FLOAT_EQ(SplineUtility::EvaluateMaxError(zero, points, 0, 3), 5);
    EXPECT_FLOAT_EQ(SplineUtility::EvaluateMaxError(zero, points, 1, 3), 2);
    EXPECT_FLOAT_EQ(SplineUtility::EvaluateMaxError(zero, points, 1, 2), 0);

    // The piece is evaluated at the index as time.
    const LinearSplineInterval1d ramp(1, 0, 0, 3);
    const std::vector<float> scalars = {0, 1.5f, 2, 3};
    EXPECT_FLOAT_EQ(SplineUtility::EvaluateMaxError(ramp, scalars, 0, 3), 0.5f);
}

TEST(SplineUtility, DumpWritesOneMessage)
{
    LogCapture log;
    SplineUtility::Dump(TwoPieces());
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].first, Engine::LogType::Log);
    EXPECT_EQ(log.messages[0].second, "0\t 2.0-3.0 1.000t + 10.000\n1\t 3.0-4.0 2.000t + 11.000\n");
}
