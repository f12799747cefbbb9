#pragma once
// One polynomial piece of a spline, valued in T (float or Vector3).

#include <concepts>
#include <string>

namespace Morvek {

template <class I, class T>
concept ISplineInterval = requires(const I& piece, float t) {
    { piece.BeginT() } -> std::same_as<float>;
    { piece.EndT() } -> std::same_as<float>;
    { piece.Evaluate(t) } -> std::same_as<T>;
    { piece.EvaluateDerivative(t) } -> std::same_as<T>;
    { piece.ToString() } -> std::same_as<std::string>;
};

}  // namespace Morvek
