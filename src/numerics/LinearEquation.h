#pragma once
// Tridiagonal systems, solved by elimination without pivoting (callers pass diagonally dominant systems).
// The matrix is flat, three entries per row: sub-diagonal, diagonal, super-diagonal. Entry 0 and the
// last entry lie outside the matrix and are never read.

#include "engine/math/Vector3.h"

#include <span>

namespace Morvek {

class LinearEquation {
public:
    // n = x.size(); aSrc needs 3n entries and bSrc n (std::invalid_argument otherwise). Inputs are not modified.
    static void SolveTridiagonal(std::span<const float> aSrc, std::span<const float> bSrc, std::span<float> x);
    // Each coordinate of the right-hand sides is solved with the same matrix.
    static void SolveTridiagonal(std::span<const float> aSrc, std::span<const Engine::Vector3> bSrc,
                                 std::span<Engine::Vector3> x);

    // One log message, a line per row: "sub\tdiagonal\tsuper\trhs".
    static void DumpTridiagonal(std::span<const float> a, std::span<const float> b);
    static void DumpTridiagonal(std::span<const float> a, std::span<const Engine::Vector3> b);
};

}  // namespace Morvek
