// The arena's sound rules and the ground's impact sound, by their numbers.

#include "arena/Level.h"
#include "arena/props/Ground.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(ArenaRules, HumFollowsSwordTipSpeed)
{
    // Speed 0 has its own floor of -60, as the logarithm has no value there. Pitch is at its top
    // of 4 by speed 5, while volume climbs on until 10 * 1.2 - 12 = 0.
    const struct {
        float speed, pitch, volume;
    } cases[] = {{0.0f, 0.5f, -60.0f}, {4.0f, 3.5f, 10.0f * std::log10(4.0f) - 12.0f}, {5.0f, 4.0f, 10.0f * std::log10(5.0f) - 12.0f},
                 {std::pow(10.0f, 1.2f), 4.0f, 0.0f}, {100.0f, 4.0f, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(Level::SwordSePitch(c.speed), c.pitch, 1e-4f) << c.speed;
        EXPECT_NEAR(Level::SwordSeVolume(c.speed), c.volume, 1e-4f) << c.speed;
    }
}

TEST(ArenaRules, GroundImpactLoudnessAndPitch)
{
    // The numbers fit -24 + 4 * log10(first * second squared): 1 * 100 gives -16, 10 * 400 gives
    // the 4000 below, and 1e9 would give 12 but is capped at 0.
    Ground ground;
    EXPECT_NEAR(ground.ImpactVolume(1.0f, 10.0f), -16.0f, 1e-4f);  // silent: not above -12 dB
    EXPECT_NEAR(ground.ImpactVolume(10.0f, 20.0f), -24.0f + 4.0f * std::log10(4000.0f), 1e-4f);
    EXPECT_FLOAT_EQ(ground.ImpactVolume(1000.0f, 1000.0f), 0.0f);
    EXPECT_NEAR(ground.ImpactPitch(10.0f), 1.25f, 1e-5f);
}
