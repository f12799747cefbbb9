#pragma once
// The engine's global uniform generator. xoshiro128** (Blackman and Vigna): 128 bits of state,
// a few shifts per draw, good statistical quality and small enough to copy; the game needs
// speed and reproducible sequences for tests, not cryptographic strength.

#include <cstdint>

namespace Engine {

class Random {
public:
    // Same seed, same sequence. Until called, the state comes from the clock.
    static void InitState(uint32_t seed);

    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [min, maxInclusive]; the bounds may come in either order.
    static float Range(float min, float maxInclusive);
    // A float in [0, 1].
    static float value();

    // The next raw 32 bits.
    static uint32_t NextUInt();
};

} // namespace Engine
