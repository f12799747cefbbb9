#pragma once
// A curve over time: scalar (ISpline1d) or in space (ISpline3d). The sword paths are ISpline3d.

#include "engine/math/Vector3.h"

#include <vector>

namespace Morvek {

template <class T>
class ISpline {
public:
    virtual ~ISpline() = default;

    virtual float BeginTime() const = 0;
    virtual float EndTime() const = 0;
    // Pieces for interval-list splines, knots for B-splines.
    virtual int IntervalCount() const = 0;
    // Refills outputPoints with values at regular steps; throws std::invalid_argument on a bad step.
    virtual void Evaluate(std::vector<T>& outputPoints, float stepT) const = 0;
    virtual T Evaluate(float t) const = 0;
    // One message to the engine log.
    virtual void Dump() const = 0;
};

using ISpline1d = ISpline<float>;
using ISpline3d = ISpline<Engine::Vector3>;

}  // namespace Morvek
