/*
 * Logs a spline in space as one message. Points are cut to two decimals, so close ones can print
 * alike; knots are not.
 */
#include "numerics/BSpline3d.h"

#include "engine/core/Log.h"
#include "numerics/FixedText.h"

namespace Morvek {

void BSpline3d::Dump() const
{
    std::string text = "Points:\n";
    for (size_t i = 0; i < points.size(); ++i) text += fmt::format("\t{} {}\n", i, FixedText(points[i], 2));
    DumpKnots(text);
    Engine::Log::Info(text);
}

}  // namespace Morvek
