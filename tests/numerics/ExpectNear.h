/*
 * Compares two vectors axis by axis, so a failed check names its axis.
 */
#pragma once

#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

inline void ExpectNear(Engine::Vector3 a, Engine::Vector3 b, float tolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
