/*
 * Seeds the shared generator and checks its sequence, ranges and bounds. The state is global, so
 * each test calls InitState first to get the same draws whatever ran before it. Int ranges leave
 * out the upper bound, while float ranges include both ends.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

using Engine::Random;

TEST(Random, SameSeedGivesTheSameSequence)
{
    auto draw = [](uint32_t seed) {
        Random::InitState(seed);
        std::vector<uint32_t> out;
        for (int i = 0; i < 64; ++i)
            out.push_back(Random::NextUInt());
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
    const std::vector<uint32_t> zero = draw(0);
    EXPECT_NE(zero, std::vector<uint32_t>(64, 0u)); // seed 0 must not leave the state all zeros
}

TEST(Random, IntRangeCoversEveryValueAndStaysInBounds)
{
    Random::InitState(7);
    std::array<int, 6> seen{};
    for (int i = 0; i < 6000; ++i) {
        const int v = Random::Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        // Shifts -3..2 to the indexes 0..5.
        ++seen[static_cast<size_t>(v + 3)];
    }
    for (int count : seen)
        EXPECT_GT(count, 800); // about 1000 each

    // An empty or reversed int range gives its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The width of this range is 2^32 - 1, which overflows an int.
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    for (int i = 0; i < 1000; ++i)
        EXPECT_LT(Random::Range(lo, hi), hi);
}

TEST(Random, FloatRangeIsInclusiveAndAcceptsReversedBounds)
{
    Random::InitState(11);
    double sum = 0.0;
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        const float r = Random::Range(2.0f, -1.0f);
        ASSERT_GE(r, -1.0f);
        ASSERT_LE(r, 2.0f);
        // The width 6e38 is beyond the largest float, about 3.4e38, so a plain max - min would be
        // infinite.
        const float wide = Random::Range(-3.0e38f, 3.0e38f);
        ASSERT_GE(wide, -3.0e38f);
        ASSERT_LE(wide, 3.0e38f);
    }
    EXPECT_NEAR(sum / 10000.0, 0.5, 0.02);
    EXPECT_EQ(Random::Range(1.25f, 1.25f), 1.25f);
}
