/*
 * Logs a scalar spline as one message; the points listed include the copies added at both ends.
 */
#include "numerics/BSpline1d.h"

#include "engine/core/Log.h"

namespace Morvek {

void BSpline1d::Dump() const
{
    std::string text = "Points:\n";
    for (size_t i = 0; i < points.size(); ++i) text += fmt::format("\t{} {}\n", i, points[i]);
    DumpKnots(text);
    Engine::Log::Info(text);
}

}  // namespace Morvek
