#include "fighters/pid/PidController1.h"
#include "fighters/pid/PidController3.h"

#include <gtest/gtest.h>

using Engine::Vector3;

namespace {

TEST(PidController1, ProportionalIntegralAndDerivativeTerms)
{
    struct Case {
        const char* name;
        PidSettings gains;
        float dt;
        float first;   // output of Update(2, 5, dt): error 3
        float second;  // output of a second identical update
        float sumAfter;
    };
    const Case cases[] = {
        {"kp only", {1, 0, 0}, 0.02f, 3.0f, 3.0f, 0.09f},
        // The integral lags one update: the first output is 0, the second the first trapezoid (half of e).
        {"ki only", {0, 1, 0}, 0.02f, 0.0f, 0.03f, 0.09f},
        // prevE starts at 0, so the first derivative sees the whole error; then it vanishes.
        {"kd only", {0, 0, 1}, 0.02f, 150.0f, 0.0f, 0.09f},
        // No time passed: no derivative and no integral growth.
        {"kd, dt 0", {0, 0, 1}, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PidController1 pid(c.gains);
        EXPECT_FLOAT_EQ(pid.Update(2, 5, c.dt), c.first);
        EXPECT_FLOAT_EQ(pid.Update(2, 5, c.dt), c.second);
        EXPECT_FLOAT_EQ(pid.ErrorSum(), c.sumAfter);
    }
}

TEST(PidController1, ReadsSharedGainsAndResets)
{
    PidSettings gains{1, 1, 0};
    PidController1 a(gains);
    PidController1 b(gains);
    a.Update(0, 1, 0.5f);
    gains.kp = 10;
    EXPECT_FLOAT_EQ(b.Update(0, 1, 0.5f), 10.0f);
    EXPECT_FLOAT_EQ(a.Update(0, 1, 0.5f), 10.0f + 0.25f);

    a.ResetError();
    EXPECT_FLOAT_EQ(a.ErrorSum(), 0.0f);
    gains = {0, 0, 1};
    EXPECT_FLOAT_EQ(a.Update(0, 1, 0.5f), 2.0f);  // prevE is 0 again
}

TEST(PidController3, EachComponentBehavesLikeTheScalarController)
{
    PidSettings gains{2.5f, 0.7f, 0.3f};
    PidController3 vec(gains);
    PidController1 px(gains), py(gains), pz(gains);
    const Vector3 goals[] = {{1, -2, 3}, {0.5f, 4, -1}, {-3, 0, 0.25f}, {2, 2, 2}};
    const float dts[] = {0.02f, 0.0f, 0.01f, 0.02f};
    Vector3 x(0.1f, 0.2f, -0.3f);
    for (int i = 0; i < 4; ++i) {
        Vector3 out = vec.Update(x, goals[i], dts[i]);
        EXPECT_EQ(out.x, px.Update(x.x, goals[i].x, dts[i]));
        EXPECT_EQ(out.y, py.Update(x.y, goals[i].y, dts[i]));
        EXPECT_EQ(out.z, pz.Update(x.z, goals[i].z, dts[i]));
    }
    EXPECT_EQ(vec.ErrorSum().x, px.ErrorSum());
    EXPECT_EQ(vec.ErrorSum().z, pz.ErrorSum());
    vec.ResetError();
    EXPECT_EQ(vec.ErrorSum().sqrMagnitude(), 0.0f);
}

}  // namespace
