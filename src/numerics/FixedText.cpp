#include "numerics/FixedText.h"

#include <fmt/format.h>

#include <cmath>

namespace Morvek {

std::string FixedText(double value, int decimals)
{
    // fmt rounds an exact midpoint to even; scaling a float by 10^3 or less is exact in double.
    const double scale = std::pow(10.0, decimals);
    const double magnitude = std::fabs(value * scale);
    if (magnitude - std::floor(magnitude) == 0.5)
        return fmt::format("{:.{}f}", std::copysign((std::floor(magnitude) + 1.0) / scale, value), decimals);
    return fmt::format("{:.{}f}", value, decimals);
}

std::string FixedText(Engine::Vector3 value, int decimals)
{
    return fmt::format("({}, {}, {})", FixedText(value.x, decimals), FixedText(value.y, decimals),
                       FixedText(value.z, decimals));
}

}  // namespace Morvek
