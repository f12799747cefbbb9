#pragma once
// Real roots of polynomials up to degree three. Each returns how many roots it wrote; unused slots
// hold -3.4028235e38 (the most negative float).

namespace Morvek {

class Equations {
public:
    static constexpr float NoRoot = -3.4028235e38f;

    // a x + b = 0.
    static int SolveLinear(float& x, float a, float b);
    // a x^2 + b x + c = 0; a double root fills both slots (with b = c = 0 both are 0).
    static int SolveQuadratic(float& x0, float& x1, float a, float b, float c);
    // a x^3 + b x^2 + c x + d = 0 by Cardano's formula in single precision. Roots whose imaginary part
    // is below epsilon count as real; |a| < epsilon solves the quadratic instead.
    static int SolveCubic(float& x0, float& x1, float& x2, float a, float b, float c, float d, float epsilon = 0.01f);
    // The same in double precision; only a = 0 exactly falls back to the quadratic.
    static int SolveCubicD(float& x0, float& x1, float& x2, float a, float b, float c, float d, float epsilon = 0.01f);
};

}  // namespace Morvek
