#pragma once
// Cubic piece in the local time u = t - t0 (coefficients per unit of time, not normalised).

#include "engine/math/Vector3.h"

#include <string>

namespace Morvek {

template <class T>
struct CubicSplineInterval {
    using ValueType = T;

    T a3{}, a2{}, a1{}, a0{};
    float t0 = 0.0f, t1 = 0.0f;

    CubicSplineInterval() = default;
    CubicSplineInterval(T a3_, T a2_, T a1_, T a0_, float t0_, float t1_)
        : a3(a3_), a2(a2_), a1(a1_), a0(a0_), t0(t0_), t1(t1_)
    {
    }
    // A constant piece at p.
    CubicSplineInterval(T p, float t) : a0(p), t0(t), t1(t) {}

    float BeginT() const { return t0; }
    float EndT() const { return t1; }
    T Evaluate(float t) const
    {
        float u = t - t0;
        return ((a3 * u + a2) * u + a1) * u + a0;
    }
    T EvaluateDerivative(float t) const
    {
        float u = t - t0;
        return (a3 * 3.0f * u + a2 * 2.0f) * u + a1;
    }
    // "t0-t1 a3t^3 + a2t^2 + a1t + a0", times with one decimal, coefficients with three.
    std::string ToString() const;
};

extern template struct CubicSplineInterval<float>;
extern template struct CubicSplineInterval<Engine::Vector3>;
using CubicSplineInterval1d = CubicSplineInterval<float>;
using CubicSplineInterval3d = CubicSplineInterval<Engine::Vector3>;

}  // namespace Morvek
