/*
 * Holds the non-template parts of SplineUtility, which keeps the logging header out of the
 * templates.
 */
#include "numerics/SplineUtility.h"

#include "engine/core/Log.h"

#include <limits>
#include <stdexcept>

namespace Morvek {

void SplineUtility::CheckStep(float stepT, float largestTime)
{
    // Written as a negation so that NaN is refused too.
    if (!(stepT > 0.0f)) throw std::invalid_argument("stepT must > 0.");
    // At 16777216 neighbouring floats are 2 apart, so a step of 1 is refused.
    float ulp = std::nextafter(largestTime, std::numeric_limits<float>::infinity()) - largestTime;
    if (std::isinf(largestTime) || stepT * 2.0f <= ulp) throw std::invalid_argument("stepT too small for the time range.");
}

void SplineUtility::WriteLog(const std::string& text)
{
    Engine::Log::Info(text);
}

}  // namespace Morvek
