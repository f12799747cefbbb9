/*
 * Checks nearest-point times on lines and segments against hand-worked cases, and a 32-bit
 * xorshift generator against exact values. The geometry cases take a begin and a direction vector,
 * not an end point, and run again in 3D. NextRaw hands out the current state and then steps, so
 * the expected numbers depend on the order of calls.
 */
#include "numerics/GeometryUtil.h"
#include "numerics/Random32.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

using namespace Morvek;
using Engine::Vector2;
using Engine::Vector3;

TEST(GeometryUtil, NearestTimes)
{
    struct Case {
        Vector2 begin, vector, point;
        float line, segment;
    };
    // The time is dot(point - begin, vector) / dot(vector, vector): the third case gives 4 / 8 =
    // 0.5. The segment form clamps it to 0..1.
    const Case cases[] = {
        {{0, 0}, {1, 0}, {2, 5}, 2, 1},        // beyond the end
        {{0, 0}, {1, 0}, {-3, 1}, -3, 0},      // before the begin
        {{1, 1}, {2, 2}, {2, 2}, 0.5f, 0.5f},  // on the segment
        {{0, 0}, {0, 4}, {7, 1}, 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GeometryUtil::GetNearestTimeInLine(c.begin, c.vector, c.point), c.line);
        EXPECT_FLOAT_EQ(GeometryUtil::GetNearestTimeInLineSegment(c.begin, c.vector, c.point), c.segment);
        // The same case lifted into space, tilted out of the plane, gives the same times.
        Vector3 b(c.begin.x, c.begin.y, 1), v(c.vector.x, c.vector.y, 0), p(c.point.x, c.point.y, -6);
        EXPECT_FLOAT_EQ(GeometryUtil::GetNearestTimeInLine(b, v, p), c.line);
        EXPECT_FLOAT_EQ(GeometryUtil::GetNearestTimeInLineSegment(b, v, p), c.segment);
        EXPECT_EQ(GeometryUtil::GetNearestInLineSegment(c.begin, c.vector, c.point), c.begin + c.vector * c.segment);
        EXPECT_EQ(GeometryUtil::GetNearestInLineSegment(b, v, p), b + v * c.segment);
    }
    EXPECT_FLOAT_EQ(GeometryUtil::GetNearestTimeInLine(Vector3(0, 0, 0), Vector3(0, 0, 2), Vector3(5, 5, 3)), 1.5f);
}

TEST(GeometryUtil, ZeroVectorGivesNotANumber)
{
    // The division is 0 / 0, and the NaN passes through the clamp instead of becoming 0 or 1.
    EXPECT_TRUE(std::isnan(GeometryUtil::GetNearestTimeInLineSegment(Vector2(1, 1), Vector2(), Vector2(3, 3))));
    Vector3 p = GeometryUtil::GetNearestInLineSegment(Vector3(1, 1, 1), Vector3(), Vector3(3, 3, 3));
    EXPECT_TRUE(std::isnan(p.x));
}

TEST(Random32, XorshiftSequenceFromTheSeed)
{
    Random32 one(1);
    EXPECT_EQ(one.NextRaw(), 1u);
    EXPECT_EQ(one.State(), 270369u);
    EXPECT_EQ(one.NextRaw(), 270369u);
    // Uses up the third state, 67634689, so the next raw draw is the fourth.
    one.Next();
    EXPECT_EQ(one.NextRaw(), 2647435461u);

    // The first draw from seed 1 is exactly 0; from the state 0xFFFFFFFF it rounds to exactly 1.
    EXPECT_EQ(Random32(1).Value(), 0.0f);
    EXPECT_EQ(Random32(-1).Value(), 1.0f);

    Random32 r(12345);
    // A value is (state - 1) * 2^-32: 12344 / 4294967296 is about 2.874e-06.
    EXPECT_FLOAT_EQ(r.Value(), 2.8740614652633667e-06f);
    EXPECT_FLOAT_EQ(r.Value(), 0.7769386768341064f);
    EXPECT_FLOAT_EQ(r.Value(), 0.39517268538475037f);

    Random32 a(12345);
    // The same three states serve other kinds of draw: 12345 % 7 is 4, and the float range scales
    // the third value.
    EXPECT_EQ(a.Next(7), 4);
    EXPECT_EQ(a.Range(10, 17), 13);
    EXPECT_FLOAT_EQ(a.Range(-2.0f, 2.0f), 0.39517268538475037f * 4 - 2);
}

TEST(Random32, DrawsStayInRange)
{
    Random32 r(987654321);
    for (int i = 0; i < 2000; ++i) {
        float v = r.Value();
        EXPECT_TRUE(v >= 0 && v <= 1);
        int k = r.Range(-5, 5);
        EXPECT_TRUE(k >= -5 && k < 5);
        float f = r.Range(2.0f, 3.0f);
        // The upper bound is included here because Value can round to exactly 1; the int range
        // leaves it out.
        EXPECT_TRUE(f >= 2 && f <= 3);
        EXPECT_LE(r.InsideUnitCircle().sqrMagnitude(), 1.0f + 1e-6f);
        EXPECT_EQ(r.Range(3, 4), 3);
        EXPECT_EQ(r.Next(1), 0);
    }
    // The whole int range: the span is taken unsigned, so no overflow.
    int wide = r.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(Random32, EmptyRangesGiveTheLowerBoundAndStillStep)
{
    Random32 r(42);
    uint32_t before = r.State();
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_EQ(r.Next(-3), 0);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_NE(r.State(), before);
}

TEST(Random32, InsideUnitCircleUsesTwoStates)
{
    Random32 r(1);
    // From seed 1 the angle draw is 0 and the radius draw is u(270369).
    Vector2 p = r.InsideUnitCircle();
    // Angle 0 leaves the radius as x. The radius is the square root of the draw, which spreads
    // points evenly over the area.
    EXPECT_FLOAT_EQ(p.x, std::sqrt(270368.0f * 2.3283064365386963e-10f));
    EXPECT_FLOAT_EQ(p.y, 0);
    EXPECT_EQ(r.State(), 67634689u);
}

TEST(Random32, ClockSeedIsOddAndChanges)
{
    Random32 first;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Random32 second;
    // Zero maps to itself under xorshift, so an odd seed keeps the generator from sticking there.
    EXPECT_EQ(first.State() & 1u, 1u);
    EXPECT_NE(first.State(), second.State());
    EXPECT_NE(first.NextRaw(), 0u);
}
