#pragma once
// Small seedable xorshift generator (shifts 13, 17, 5). Each draw uses the current state and then
// steps it, so the first draw after seeding comes from the seed itself. Not for sharing between threads.

#include "engine/math/Vector2.h"

#include <cstdint>

namespace Morvek {

class Random32 {
public:
    // Seed 0 takes the wall clock (100 ns ticks, low 32 bits, made odd) so the state is never 0.
    explicit Random32(int seed = 0);

    // [0, 1]: states close to 2^32 round to exactly 1.
    float Value() { return UnitFloat(Draw()); }
    // Uniform over the area of the unit disc; uses two states.
    Engine::Vector2 InsideUnitCircle();
    // minIncluded + state mod (maxExcluded - minIncluded); minIncluded when the range is empty.
    int Range(int minIncluded, int maxExcluded);
    float Range(float minIncluded, float maxIncluded)
    {
        return (maxIncluded - minIncluded) * static_cast<float>(Draw() - 1u) * TwoToMinus32 + minIncluded;
    }
    // state mod maxExcluded; 0 when maxExcluded <= 0.
    int Next(int maxExcluded);
    float Next(float maxIncluded) { return static_cast<float>(Draw() - 1u) * maxIncluded * TwoToMinus32; }
    uint32_t NextRaw() { return Draw(); }
    void Next() { Draw(); }

    uint32_t State() const { return x; }

private:
    static constexpr float TwoToMinus32 = 2.3283064365386963e-10f;

    static uint32_t Step(uint32_t w)
    {
        w ^= w << 13;
        w ^= w >> 17;
        w ^= w << 5;
        return w;
    }
    static float UnitFloat(uint32_t w) { return static_cast<float>(w - 1u) * TwoToMinus32; }
    uint32_t Draw()
    {
        uint32_t w = x;
        x = Step(w);
        return w;
    }

    uint32_t x;
};

}  // namespace Morvek
