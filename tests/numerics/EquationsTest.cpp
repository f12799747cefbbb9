#include "numerics/Complex.h"
#include "numerics/Equations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Morvek;

namespace {

constexpr float None = -3.4028235e38f;

struct Roots {
    int count;
    float x[3];
};

Roots Cubic(float a, float b, float c, float d, bool doublePrecision = false)
{
    Roots r{0, {0, 0, 0}};
    r.count = doublePrecision ? Equations::SolveCubicD(r.x[0], r.x[1], r.x[2], a, b, c, d)
                              : Equations::SolveCubic(r.x[0], r.x[1], r.x[2], a, b, c, d);
    return r;
}

}  // namespace

TEST(Equations, LinearAndQuadratic)
{
    float x = 0;
    EXPECT_EQ(Equations::SolveLinear(x, 2, -3), 1);
    EXPECT_FLOAT_EQ(x, 1.5f);
    EXPECT_EQ(Equations::SolveLinear(x, 0, 1), 0);
    EXPECT_EQ(x, None);

    struct Case {
        float a, b, c;
        int count;
        float x0, x1;
    };
    const Case cases[] = {
        {1, -3, 2, 2, 2, 1},
        {1, 0, 1, 0, None, None},
        {1, 2, 1, 2, -1, -1},        // double root fills both slots
        {1, 0, 0, 2, 0, 0},          // b = c = 0: both roots 0, not 0/0
        {3, 0, 0, 2, 0, 0},
        {0, 2, -4, 1, 2, None},      // a = 0: the linear root
        {0, 0, 5, 0, None, None},
        {1, -1e4f, 1, 2, 1e4f, 1e-4f},  // no cancellation for the small root
    };
    for (const Case& c : cases) {
        float x0 = 0, x1 = 0;
        EXPECT_EQ(Equations::SolveQuadratic(x0, x1, c.a, c.b, c.c), c.count) << c.a << " " << c.b << " " << c.c;
        EXPECT_FLOAT_EQ(x0, c.x0);
        EXPECT_FLOAT_EQ(x1, c.x1);
    }
}

TEST(Equations, CubicSlotOrder)
{
    struct Case {
        float a, b, c, d;
        int count;
        float x[3];
        float tolerance = 2e-3f;
    };
    const Case cases[] = {
        {1, -6, 11, -6, 3, {3, 2, 1}},
        {2, -4, -22, 24, 3, {4, 1, -3}},
        {1, 0, 1, 0, 1, {0, None, None}},
        {1, -4, 5, -2, 3, {2, 1, 1}},  // double and triple roots pass the imaginary test each time
        {1, -3, 3, -1, 3, {1, 1, 1}},
    };
    for (bool precise : {false, true}) {
        for (const Case& c : cases) {
            Roots r = Cubic(c.a, c.b, c.c, c.d, precise);
            ASSERT_EQ(r.count, c.count) << c.a << " " << c.b << " " << c.c << " " << c.d;
            for (int i = 0; i < 3; ++i) {
                if (c.x[i] == None) EXPECT_EQ(r.x[i], None);
                else EXPECT_NEAR(r.x[i], c.x[i], precise ? c.tolerance / 200 : c.tolerance) << i;
            }
        }
    }
}

TEST(Equations, CubicWithOneRealRootFindsItInBothPrecisions)
{
    // x^3 = 8 once lost accuracy to a cube root of a rounding residue (2.0061); the second case has
    // one real root whose imaginary residue in single precision exceeds a tight epsilon (Cardano's
    // cancellation leaves the single-precision root 8e-5 off).
    struct Case {
        float a, b, c, d, epsilon;
        double root, singleTolerance;
    };
    const Case cases[] = {
        {1, 0, 0, -8, 0.01f, 2.0, 4e-6},
        {1.0455583f, 1.9416469f, 1.1555855f, -1.5267411f, 1e-4f, 0.579850, 1e-4},
    };
    for (const Case& c : cases) {
        float single[3], precise[3];
        ASSERT_EQ(Equations::SolveCubic(single[0], single[1], single[2], c.a, c.b, c.c, c.d, c.epsilon), 1) << c.d;
        ASSERT_EQ(Equations::SolveCubicD(precise[0], precise[1], precise[2], c.a, c.b, c.c, c.d, c.epsilon), 1);
        EXPECT_NEAR(precise[0], c.root, 1e-5) << c.d;
        EXPECT_NEAR(single[0], precise[0], c.singleTolerance * std::fabs(c.root)) << c.d;
        EXPECT_EQ(single[1], None);
        EXPECT_EQ(single[2], None);
    }
}

TEST(Equations, CubicRootsOfPolynomialsBuiltFromTheirRoots)
{
    // Expand (x - r0)(x - r1)(x - r2) and expect the same roots back, in any order.
    const float sets[][3] = {{-2.5f, 0.5f, 4}, {-1, 3, 7}, {0.25f, 1.5f, -6}, {-10, -0.1f, 2.2f}};
    for (const auto& roots : sets) {
        float b = -(roots[0] + roots[1] + roots[2]);
        float c = roots[0] * roots[1] + roots[0] * roots[2] + roots[1] * roots[2];
        float d = -roots[0] * roots[1] * roots[2];
        for (float scale : {1.0f, -3.0f}) {
            Roots r = Cubic(scale, b * scale, c * scale, d * scale, true);
            ASSERT_EQ(r.count, 3);
            std::vector<float> found(r.x, r.x + 3), expected(roots, roots + 3);
            std::sort(found.begin(), found.end());
            std::sort(expected.begin(), expected.end());
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(found[i], expected[i], 1e-3f);
        }
    }
}

TEST(Equations, SmallLeadingCoefficient)
{
    // (x - 1)(x - 2) plus 0.001 x^3: the single-precision form solves the quadratic and leaves x2 empty.
    Roots single = Cubic(0.001f, 1, -3, 2);
    EXPECT_EQ(single.count, 2);
    EXPECT_FLOAT_EQ(single.x[0], 2);
    EXPECT_FLOAT_EQ(single.x[1], 1);
    EXPECT_EQ(single.x[2], None);

    // The double form solves the cubic: its real roots all satisfy the equation.
    Roots precise = Cubic(0.001f, 1, -3, 2, true);
    ASSERT_GE(precise.count, 1);
    for (int i = 0; i < precise.count; ++i) {
        double x = precise.x[i];
        EXPECT_NEAR(0.001 * x * x * x + x * x - 3 * x + 2, 0, 1e-2 * std::max(1.0, x * x)) << x;
    }
}

TEST(Complex, ArithmeticAndRoots)
{
    Complex a(1, 2), b(3, -1);
    Complex p = Complex::CreateMul(a, b);
    EXPECT_FLOAT_EQ(p.r, 5);
    EXPECT_FLOAT_EQ(p.i, 5);
    Complex s = Complex::CreateAdd(a, b);
    EXPECT_FLOAT_EQ(s.r, 4);
    EXPECT_FLOAT_EQ(s.i, 1);
    EXPECT_FLOAT_EQ(Complex::CreateConjucate(a).i, -2);
    Complex m = a;
    m.Madd(a, b);
    EXPECT_FLOAT_EQ(m.r, 6);
    EXPECT_FLOAT_EQ(m.i, 7);
    m.Sub(b);
    m.Conjugate();
    EXPECT_EQ(m.ToString(), "(3.000, -8.000)");

    // Square roots of -4: 2i and -2i; cube roots of 8 start at 2 and turn by 120 degrees.
    ComplexD x0, x1;
    ComplexD(-4).Sqrt(x0, x1);
    EXPECT_NEAR(x0.r, 0, 1e-12);
    EXPECT_NEAR(x0.i, 2, 1e-12);
    EXPECT_NEAR(x1.i, -2, 1e-12);
    ComplexD c0, c1, c2, principal;
    ComplexD(8).CubicRoot(c0, c1, c2);
    ComplexD(8).CubicRoot(principal);
    EXPECT_NEAR(c0.r, 2, 1e-12);
    EXPECT_NEAR(principal.r, 2, 1e-12);
    EXPECT_NEAR(c1.r, -1, 1e-12);
    EXPECT_NEAR(c1.i, std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(c2.i, -std::sqrt(3.0), 1e-12);
    for (const ComplexD& root : {c0, c1, c2}) {
        ComplexD cube = ComplexD::CreateMul(root, ComplexD::CreateMul(root, root));
        EXPECT_NEAR(cube.r, 8, 1e-9);
        EXPECT_NEAR(cube.i, 0, 1e-9);
    }
}
