/*
 * Solves tridiagonal systems with a forward pass that clears the sub-diagonal and a backward pass
 * that yields the unknowns from last to first, and logs such systems as text. One template of each
 * kind serves both float and Vector3 right-hand sides.
 */
#include "numerics/LinearEquation.h"

#include "engine/core/Log.h"
#include "numerics/FixedText.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace Morvek {

namespace {

template <class T>
void Solve(std::span<const float> aSrc, std::span<const T> bSrc, std::span<T> x)
{
    const size_t n = x.size();
    if (aSrc.size() < 3 * n || bSrc.size() < n) throw std::invalid_argument("aSrc must hold 3n entries and bSrc n.");
    // Also keeps n - 1 below from wrapping around, as size_t is unsigned.
    if (n == 0) return;
    // Both passes overwrite their data, so they run on copies; x is written only at the end.
    std::vector<float> a(aSrc.begin(), aSrc.begin() + 3 * n);
    std::vector<T> b(bSrc.begin(), bSrc.begin() + n);
    for (size_t r = 0; r + 1 < n; ++r) {
        // The cleared sub-diagonal entry is not stored, since nothing reads it again. Rows (2, 1)
        // and (1, 2) give m = 0.5 and a second diagonal of 1.5.
        float m = a[3 * (r + 1)] / a[3 * r + 1];
        a[3 * (r + 1) + 1] -= m * a[3 * r + 2];
        b[r + 1] -= b[r] * m;
    }
    // b[r] becomes the final unknown before it is substituted into the row above.
    for (size_t r = n - 1; r >= 1; --r) {
        b[r] /= a[3 * r + 1];
        b[r - 1] -= b[r] * a[3 * (r - 1) + 2];
    }
    b[0] /= a[1];
    for (size_t i = 0; i < n; ++i) x[i] = b[i];
}

std::string RhsText(float value) { return fmt::format("{}", value); }
std::string RhsText(Engine::Vector3 value) { return FixedText(value, 3); }

template <class T>
void Dump(std::span<const float> a, std::span<const T> b)
{
    std::string text;
    const size_t rows = std::min(b.size(), a.size() / 3);
    for (size_t i = 0; i < rows; ++i)
        text += fmt::format("{}\t{}\t{}\t{}\n", a[3 * i], a[3 * i + 1], a[3 * i + 2], RhsText(b[i]));
    Engine::Log::Info(text);
}

}  // namespace

void LinearEquation::SolveTridiagonal(std::span<const float> aSrc, std::span<const float> bSrc, std::span<float> x)
{
    Solve(aSrc, bSrc, x);
}

void LinearEquation::SolveTridiagonal(std::span<const float> aSrc, std::span<const Engine::Vector3> bSrc,
                                      std::span<Engine::Vector3> x)
{
    Solve(aSrc, bSrc, x);
}

void LinearEquation::DumpTridiagonal(std::span<const float> a, std::span<const float> b)
{
    Dump(a, b);
}

void LinearEquation::DumpTridiagonal(std::span<const float> a, std::span<const Engine::Vector3> b)
{
    Dump(a, b);
}

}  // namespace Morvek
