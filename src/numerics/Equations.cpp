#include "numerics/Equations.h"

#include "numerics/Complex.h"

#include <cmath>

namespace Morvek {

namespace {

// Cardano with complex cube roots; the pair (u, v) whose sum is closest to real gives the three roots.
template <class Real>
int SolveNormalisedCubic(float& x0, float& x1, float& x2, Real a, Real b, Real c, Real d, Real epsilon)
{
    using C = ComplexOf<Real>;
    constexpr Real h = Real(0.8660254037844385);
    Real inv = 1 / a;
    Real B = b * inv, Cc = c * inv, E = d * inv;
    Real p3 = (Cc - B * B / 3) / 3;
    Real q2 = (E - B * Cc / 3 + 2 * B * B * B / 27) * Real(0.5);

    C s0, s1;
    C(p3 * p3 * p3 + q2 * q2, 0).Sqrt(s0, s1);
    C U = s0, V = s1;
    U.Sub(C(q2));
    V.Sub(C(q2));
    C u[3], v[3];
    U.CubicRoot(u[0], u[1], u[2]);
    V.CubicRoot(v[0], v[1], v[2]);

    constexpr int pairs[6][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 2}};
    int best = 0;
    Real bestImag = std::fabs(u[0].i + v[0].i);
    for (int k = 1; k < 6; ++k) {
        Real imag = std::fabs(u[pairs[k][0]].i + v[pairs[k][1]].i);
        if (imag < bestImag) {
            bestImag = imag;
            best = k;
        }
    }
    const C& U1 = u[pairs[best][0]];
    const C& V1 = v[pairs[best][1]];

    const Real half = Real(0.5);
    const Real shift = -B / 3;
    const C z[3] = {
        {U1.r + V1.r, U1.i + V1.i},
        {-half * U1.r + h * U1.i - half * V1.r - h * V1.i, -half * U1.i - h * U1.r - half * V1.i + h * V1.r},
        {-half * U1.r - h * U1.i - half * V1.r + h * V1.i, -half * U1.i + h * U1.r - half * V1.i - h * V1.r},
    };
    float* slots[3] = {&x0, &x1, &x2};
    x0 = x1 = x2 = Equations::NoRoot;
    int count = 0;
    for (const C& root : z) {
        if (std::fabs(root.i) < epsilon) *slots[count++] = static_cast<float>(shift + root.r);
    }
    if (count > 0) return count;
    // A real cubic always has a real root; rounding can push its imaginary part past a tight
    // epsilon, so the candidate nearest the real axis stands in.
    const C* nearest = &z[0];
    for (const C& root : z) {
        if (std::fabs(root.i) < std::fabs(nearest->i)) nearest = &root;
    }
    x0 = static_cast<float>(shift + nearest->r);
    return 1;
}

}  // namespace

int Equations::SolveLinear(float& x, float a, float b)
{
    if (a != 0.0f) {
        x = -b / a;
        return 1;
    }
    x = NoRoot;
    return 0;
}

int Equations::SolveQuadratic(float& x0, float& x1, float a, float b, float c)
{
    if (a == 0.0f) {
        x1 = NoRoot;
        return SolveLinear(x0, b, c);
    }
    float discriminant = b * b + (a * -4.0f) * c;
    if (discriminant < 0.0f) {
        x0 = x1 = NoRoot;
        return 0;
    }
    float root = std::sqrt(discriminant);
    x0 = ((b < 0.0f ? root : -root) - b) / (2.0f * a);
    // The product of the roots avoids cancellation, but not when x0 is 0 (b = c = 0): then the sum does.
    float product = x0 * a;
    x1 = product != 0.0f ? c / product : -b / a - x0;
    return 2;
}

int Equations::SolveCubic(float& x0, float& x1, float& x2, float a, float b, float c, float d, float epsilon)
{
    if (std::fabs(a) < epsilon) {
        x2 = NoRoot;
        return SolveQuadratic(x0, x1, b, c, d);
    }
    return SolveNormalisedCubic<float>(x0, x1, x2, a, b, c, d, epsilon);
}

int Equations::SolveCubicD(float& x0, float& x1, float& x2, float a, float b, float c, float d, float epsilon)
{
    if (a == 0.0f) {
        x2 = NoRoot;
        return SolveQuadratic(x0, x1, b, c, d);
    }
    return SolveNormalisedCubic<double>(x0, x1, x2, a, b, c, d, epsilon);
}

}  // namespace Morvek
