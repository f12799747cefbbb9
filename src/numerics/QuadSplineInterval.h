#pragma once
// Quadratic piece in the local time u = t - tCenter; tCenter need not be t0.

#include "engine/math/Vector3.h"

#include <string>

namespace Morvek {

template <class T>
struct QuadSplineInterval {
    using ValueType = T;

    T a2{}, a1{}, a0{};
    float t0 = 0.0f, t1 = 0.0f, tCenter = 0.0f;

    QuadSplineInterval() = default;
    QuadSplineInterval(T a2_, T a1_, T a0_, float t0_, float t1_, float tCenter_)
        : a2(a2_), a1(a1_), a0(a0_), t0(t0_), t1(t1_), tCenter(tCenter_)
    {
    }
    // A constant piece at p.
    QuadSplineInterval(T p, float t) : a0(p), t0(t), t1(t), tCenter(t) {}

    float BeginT() const { return t0; }
    float EndT() const { return t1; }
    T Evaluate(float t) const
    {
        float u = t - tCenter;
        return (a2 * u + a1) * u + a0;
    }
    T EvaluateDerivative(float t) const
    {
        float u = t - tCenter;
        return a2 * 2.0f * u + a1;
    }
    // "t0-t1 a2t^2 + a1t + a0"; tCenter is not printed.
    std::string ToString() const;
};

extern template struct QuadSplineInterval<float>;
extern template struct QuadSplineInterval<Engine::Vector3>;
using QuadSplineInterval1d = QuadSplineInterval<float>;
using QuadSplineInterval3d = QuadSplineInterval<Engine::Vector3>;

}  // namespace Morvek
