#include "numerics/FixedText.h"

#include <fmt/format.h>

#include <cmath>

namespace Morvek {

std::string FixedText(double value, int decimals)
{
    // fmt rounds the exact binary value, and an exact midpoint to even. Only an exact midpoint is
    // rounded away here: the product is rounded, so its residue (exact, by fma) must be zero too, or
    // 1.0005 (1.000499...) would pass for 1000.5.
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    const double magnitude = std::fabs(scaled);
    if (magnitude - std::floor(magnitude) == 0.5 && std::fma(value, scale, -scaled) == 0.0)
        return fmt::format("{:.{}f}", std::copysign((std::floor(magnitude) + 1.0) / scale, value), decimals);
    return fmt::format("{:.{}f}", value, decimals);
}

std::string FixedText(Engine::Vector3 value, int decimals)
{
    return fmt::format("({}, {}, {})", FixedText(value.x, decimals), FixedText(value.y, decimals),
                       FixedText(value.z, decimals));
}

}  // namespace Morvek
