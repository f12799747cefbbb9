/*
 * Builds the text of a linear piece and holds the instantiations that the header's extern template
 * declarations rely on.
 */
#include "numerics/LinearSplineInterval.h"

#include "numerics/FixedText.h"

namespace Morvek {

template <class T>
std::string LinearSplineInterval<T>::ToString() const
{
    return FixedText(t0, 1) + "-" + FixedText(t1, 1) + " " + FixedText(a1, 3) + "t + " + FixedText(a0, 3);
}

template struct LinearSplineInterval<float>;
template struct LinearSplineInterval<Engine::Vector3>;

}  // namespace Morvek
