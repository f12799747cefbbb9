#pragma once
// A real function of one variable, as the statistics toolkit integrates it.

namespace Morvek::Statistics {

class IFunction {
public:
    virtual ~IFunction() = default;
    virtual double Evaluate(double x) const = 0;
};

}  // namespace Morvek::Statistics
