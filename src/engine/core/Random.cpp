#include "engine/core/Random.h"

#include <chrono>

namespace Engine {

namespace {

struct State {
    uint32_t s[4];
};

// splitmix64 spreads a small seed over the whole state; xoshiro must never start at all zeros,
// and splitmix64 cannot give two zero words in a row.
uint64_t SplitMix64(uint64_t& x)
{
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

State Seeded(uint64_t seed)
{
    State st;
    for (int i = 0; i < 4; i += 2) {
        uint64_t v = SplitMix64(seed);
        st.s[i] = static_cast<uint32_t>(v);
        st.s[i + 1] = static_cast<uint32_t>(v >> 32);
    }
    return st;
}

State& Global()
{
    static State state =
        Seeded(static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return state;
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

} // namespace

void Random::InitState(uint32_t seed) { Global() = Seeded(seed); }

uint32_t Random::NextUInt()
{
    uint32_t* s = Global().s;
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive) return minInclusive;
    // Lemire's multiply-shift: no modulo bias worth noticing for spans below 2^32.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    const uint64_t offset = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(offset));
}

float Random::value() { return Range(0.0f, 1.0f); }

float Random::Range(float min, float maxInclusive)
{
    // In double, so that wide spans neither overflow nor round past the far end.
    const double t = static_cast<double>(NextUInt() >> 8) * (1.0 / 16777215.0);
    return static_cast<float>(min + (static_cast<double>(maxInclusive) - min) * t);
}

} // namespace Engine
