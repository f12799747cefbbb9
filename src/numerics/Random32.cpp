/*
 * Implements the clock seeding and the draws that need more than a line. Each result comes from
 * Draw, which advances the shared state, so the order and number of calls determine the sequence.
 */
#include "numerics/Random32.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace Morvek {

namespace {

// Local wall-clock time in 100 ns ticks since 0001-01-01.
uint64_t LocalClockTicks()
{
    using namespace std::chrono;
    constexpr int64_t ticksPerSecond = 10'000'000;
    constexpr int64_t unixEpochTicks = 621'355'968'000'000'000;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    int64_t utcTicks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    return static_cast<uint64_t>(unixEpochTicks + utcTicks + static_cast<int64_t>(local.tm_gmtoff) * ticksPerSecond);
}

}  // namespace

Random32::Random32(int seed) : x(static_cast<uint32_t>(seed))
{
    // Xorshift maps 0 to 0 and would stay there; setting the lowest bit rules that state out.
    if (seed == 0) x = static_cast<uint32_t>(LocalClockTicks()) | 1u;
}

Engine::Vector2 Random32::InsideUnitCircle()
{
    constexpr float twoPi = 6.2831855f;
    float angle = static_cast<float>(Draw() - 1u) * twoPi * TwoToMinus32;
    // Area grows with the square of the radius, so the root spreads points evenly: a draw of 0.25
    // gives radius 0.5, the circle holding a quarter of the area.
    float radius = std::sqrt(UnitFloat(Draw()));
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

int Random32::Range(int minIncluded, int maxExcluded)
{
    // Drawn before the range check, so an empty range still advances the state by one.
    uint32_t w = Draw();
    if (maxExcluded <= minIncluded) return minIncluded;
    // Unsigned arithmetic: the span of any non-empty int range fits, and the sum wraps instead of overflowing.
    uint32_t span = static_cast<uint32_t>(maxExcluded) - static_cast<uint32_t>(minIncluded);
    return static_cast<int>(static_cast<uint32_t>(minIncluded) + w % span);
}

int Random32::Next(int maxExcluded)
{
    uint32_t w = Draw();
    if (maxExcluded <= 0) return 0;
    return static_cast<int>(w % static_cast<uint32_t>(maxExcluded));
}

}  // namespace Morvek
