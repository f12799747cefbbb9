#include "numerics/Complex.h"

#include "numerics/FixedText.h"

#include <fmt/format.h>

#include <cmath>

namespace Morvek {

namespace {

template <class Real>
ComplexOf<Real> Polar(Real magnitude, Real angle)
{
    return {magnitude * std::cos(angle), magnitude * std::sin(angle)};
}

}  // namespace

template <class Real>
void ComplexOf<Real>::Sqrt(ComplexOf& x0, ComplexOf& x1) const
{
    Real angle = std::atan2(i, r);
    Real root = std::sqrt(std::sqrt(r * r + i * i));
    x0 = Polar(root, angle / 2);
    // The other root is the negation; turning by a rounded pi instead leaves sin(pi) != 0, a
    // residue whose cube root the cubic solver would add to a real root.
    x1 = {-x0.r, -x0.i};
}

template <class Real>
void ComplexOf<Real>::CubicRoot(ComplexOf& x0, ComplexOf& x1, ComplexOf& x2) const
{
    constexpr Real third = Real(1) / Real(3);
    constexpr Real twoPiThird = Real(2.0943951023931953);
    Real angle = std::atan2(i, r) / 3;
    Real root = std::pow(std::sqrt(r * r + i * i), third);
    x0 = Polar(root, angle);
    angle += twoPiThird;
    x1 = Polar(root, angle);
    angle += twoPiThird;
    x2 = Polar(root, angle);
}

template <class Real>
void ComplexOf<Real>::CubicRoot(ComplexOf& x) const
{
    constexpr Real third = Real(1) / Real(3);
    x = Polar(std::pow(std::sqrt(r * r + i * i), third), std::atan2(i, r) / 3);
}

template <class Real>
std::string ComplexOf<Real>::ToString() const
{
    return fmt::format("({}, {})", FixedText(r, 3), FixedText(i, 3));
}

template struct ComplexOf<float>;
template struct ComplexOf<double>;

}  // namespace Morvek
