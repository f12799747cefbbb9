/*
 * Formats a cubic piece as text, for float and Vector3 values.
 */
#include "numerics/CubicSplineInterval.h"

#include "numerics/FixedText.h"

namespace Morvek {

template <class T>
std::string CubicSplineInterval<T>::ToString() const
{
    // The printed t is the local time counted from t0, so a0 is the value at t0.
    return FixedText(t0, 1) + "-" + FixedText(t1, 1) + " " + FixedText(a3, 3) + "t^3 + " + FixedText(a2, 3) +
           "t^2 + " + FixedText(a1, 3) + "t + " + FixedText(a0, 3);
}

template struct CubicSplineInterval<float>;
template struct CubicSplineInterval<Engine::Vector3>;

}  // namespace Morvek
