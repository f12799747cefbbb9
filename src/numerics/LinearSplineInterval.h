#pragma once
// Linear piece in the local time u = t - t0.

#include "engine/math/Vector3.h"

#include <string>

namespace Morvek {

template <class T>
struct LinearSplineInterval {
    using ValueType = T;

    T a1{}, a0{};
    float t0 = 0.0f, t1 = 0.0f;

    LinearSplineInterval() = default;
    LinearSplineInterval(T a1_, T a0_, float t0_, float t1_) : a1(a1_), a0(a0_), t0(t0_), t1(t1_) {}
    // A constant piece at p.
    LinearSplineInterval(T p, float t) : a0(p), t0(t), t1(t) {}

    float BeginT() const { return t0; }
    float EndT() const { return t1; }
    T Evaluate(float t) const { return a1 * (t - t0) + a0; }
    T EvaluateDerivative(float) const { return a1; }
    // "t0-t1 a1t + a0".
    std::string ToString() const;
};

extern template struct LinearSplineInterval<float>;
extern template struct LinearSplineInterval<Engine::Vector3>;
using LinearSplineInterval1d = LinearSplineInterval<float>;
using LinearSplineInterval3d = LinearSplineInterval<Engine::Vector3>;

}  // namespace Morvek
