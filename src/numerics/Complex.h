#pragma once
// Small complex values for the cubic formula: Complex (float) and ComplexD (double).

#include <string>

namespace Morvek {

template <class Real>
struct ComplexOf {
    Real r = 0;
    Real i = 0;

    constexpr ComplexOf() = default;
    constexpr explicit ComplexOf(Real r_) : r(r_) {}
    constexpr ComplexOf(Real r_, Real i_) : r(r_), i(i_) {}

    static ComplexOf CreateConjucate(const ComplexOf& a) { return {a.r, -a.i}; }
    static ComplexOf CreateAdd(const ComplexOf& a, const ComplexOf& b) { return {a.r + b.r, a.i + b.i}; }
    static ComplexOf CreateMul(const ComplexOf& a, const ComplexOf& b)
    {
        ComplexOf c = a;
        c.Mul(b);
        return c;
    }

    void Conjugate() { i = -i; }
    void Add(const ComplexOf& a)
    {
        r += a.r;
        i += a.i;
    }
    void Sub(const ComplexOf& a)
    {
        r -= a.r;
        i -= a.i;
    }
    void Mul(const ComplexOf& a)
    {
        Real newR = r * a.r - i * a.i;
        i = i * a.r + r * a.i;
        r = newR;
    }
    void Madd(const ComplexOf& a, const ComplexOf& b) { Add(CreateMul(a, b)); }

    // The two square roots, x1 = -x0 (by angle, in polar form).
    void Sqrt(ComplexOf& x0, ComplexOf& x1) const;
    // The three cube roots, counter-clockwise from the principal one.
    void CubicRoot(ComplexOf& x0, ComplexOf& x1, ComplexOf& x2) const;
    void CubicRoot(ComplexOf& x) const;

    // "(r, i)" with three decimals.
    std::string ToString() const;
};

extern template struct ComplexOf<float>;
extern template struct ComplexOf<double>;
using Complex = ComplexOf<float>;
using ComplexD = ComplexOf<double>;

}  // namespace Morvek
