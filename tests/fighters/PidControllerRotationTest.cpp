/*
 * Checks the controllers that turn a body's orientation and a wanted direction into the angular
 * acceleration that closes the gap. Single updates with a bare proportional gain expose the angle
 * errors of pitch, yaw and roll. The combined controller is then compared step by step with three
 * separate ones fed the same inputs from a fresh start, and last its output drives a simulated
 * body in a closed loop.
 */
#include "fighters/pid/PidControllerRotation.h"

#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// Gains in the order kp, ki, kd. With kp alone at 1, the output for a wanted vector of length 1 is
// as long as the angle error in radians.
const PidSettings kpOnly{1, 0, 0};

// A body turned so that its own axes are not the world's, to catch frame mix-ups.
const Quaternion tilted = Quaternion::Euler(20, 35, -50);

TEST(PidControllerAxis, WantedForwardAlreadyReachedGivesNothing)
{
    PidControllerPitch pitch(kpOnly);
    PidControllerYaw yaw(kpOnly);
    PidControllerRoll roll(kpOnly);
    Vector3 forward = tilted * Vector3::forward();
    EXPECT_LT(pitch.Update(tilted, forward, 0.02f).magnitude(), 1e-5f);
    EXPECT_LT(yaw.Update(tilted, forward * 3.0f, 0.02f).magnitude(), 1e-5f);
    EXPECT_LT(roll.Update(tilted, tilted * Vector3::up(), 0.02f).magnitude(), 1e-5f);
}

TEST(PidControllerAxis, BackwardsForwardIsTheLargestTurn)
{
    // Slightly off straight back so the sign is defined: the error is close to pi.
    Vector3 localBack(0.001f, -0.001f, -1.0f);
    Vector3 forward = tilted * localBack;
    PidControllerPitch pitch(kpOnly);
    PidControllerYaw yaw(kpOnly);
    EXPECT_NEAR(pitch.Update(tilted, forward, 0.02f).magnitude(), Mathf::PI, 2e-3f);
    EXPECT_NEAR(yaw.Update(tilted, forward, 0.02f).magnitude(), Mathf::PI, 2e-3f);
    // The sum grows by trapezoids from a previous error of 0: (0 + pi) / 2 * 0.02 = pi * 0.01. It
    // is kept even though ki is 0.
    EXPECT_NEAR(std::fabs(pitch.ErrorSum()), Mathf::PI * 0.01f, 1e-4f);
}

TEST(PidControllerAxis, UpAlongLocalZHasNoRollAuthority)
{
    PidControllerRoll roll(kpOnly);
    EXPECT_LT(roll.Update(tilted, tilted * Vector3::forward(), 0.02f).magnitude(), 1e-6f);
}

TEST(PidControllerAxis, YawScalesWithForwardLengthPitchDoesNot)
{
    Vector3 forward = tilted * Vector3(0.4f, 0.3f, 0.8f);
    PidControllerPitch pitch1(kpOnly), pitch2(kpOnly);
    PidControllerYaw yaw1(kpOnly), yaw2(kpOnly);
    Vector3 y1 = yaw1.Update(tilted, forward, 0.02f);
    Vector3 y2 = yaw2.Update(tilted, forward * 2.0f, 0.02f);
    EXPECT_NEAR((y2 - y1 * 2.0f).magnitude(), 0.0f, 1e-5f);
    // Two zero outputs would also pass the proportionality check above.
    EXPECT_GT(y1.magnitude(), 0.1f);
    Vector3 p1 = pitch1.Update(tilted, forward, 0.02f);
    Vector3 p2 = pitch2.Update(tilted, forward * 2.0f, 0.02f);
    EXPECT_NEAR((p2 - p1).magnitude(), 0.0f, 1e-5f);
}

TEST(PidControllerAxis, ZeroWantedVectorGivesZeroOutput)
{
    const PidSettings gains{5, 1, 1};
    PidControllerRotation rotation(gains);
    // The comparison is exact and NaN fails it, so no angle or unit vector taken from zero length
    // may leak into the output.
    EXPECT_EQ(rotation.Update(tilted, Vector3(), Vector3(), 0.02f).sqrMagnitude(), 0.0f);
}

TEST(PidControllerRotation, SumsTheThreeAxesAndReportsTheirIntegrals)
{
    PidSettings gains{1.5f, 2, 0.1f};
    PidControllerRotation rotation(gains);
    PidControllerPitch pitch(gains);
    PidControllerYaw yaw(gains);
    PidControllerRoll roll(gains);
    Vector3 forward(1, 0.5f, 0.2f), up(0.3f, 1, 0);
    for (int i = 0; i < 3; ++i) {
        Vector3 sum = pitch.Update(tilted, forward, 0.02f) + yaw.Update(tilted, forward, 0.02f) +
                      roll.Update(tilted, up, 0.02f);
        EXPECT_LT((rotation.Update(tilted, forward, up, 0.02f) - sum).magnitude(), 1e-6f);
    }
    Vector3 sums = rotation.ErrorSum();
    EXPECT_FLOAT_EQ(sums.x, pitch.ErrorSum());
    EXPECT_FLOAT_EQ(sums.y, yaw.ErrorSum());
    EXPECT_FLOAT_EQ(sums.z, roll.ErrorSum());
    rotation.ResetError();
    EXPECT_EQ(rotation.ErrorSum().sqrMagnitude(), 0.0f);
}

// The outputs are angular accelerations about world axes: integrating them must bring the body's
// forward and up onto the wanted ones. A wrong sign or frame on any axis makes this diverge.
TEST(PidControllerRotation, ClosedLoopTurnsTheBodyOntoTheGoal)
{
    PidSettings gains{60, 0, 12};
    const Vector3 forwards[] = {{1, 0, 0}, {0, 0.7f, -0.7f}, {-0.3f, -0.5f, 0.8f}};
    for (Vector3 forwardGoal : forwards) {
        // Forward and up can both be reached only at right angles, so the part of up along forward
        // is removed: for forward (1, 0, 0), (0.2, 1, 0.1) becomes (0, 1, 0.1) before it is scaled
        // to length 1.
        Vector3 upGoal = Vector3::ProjectOnPlane(Vector3(0.2f, 1, 0.1f), forwardGoal.normalized()).normalized();
        PidControllerRotation rotation(gains);
        Quaternion q = tilted;
        Vector3 w;
        const float dt = 0.005f;
        for (int i = 0; i < 2000; ++i) {
            w += rotation.Update(q, forwardGoal, upGoal, dt) * dt;
            float angle = w.magnitude() * dt;
            // The turn goes on the left because w is in world axes. A zero w has no direction and
            // is skipped; normalizing q keeps rounding from building up over the 2000 steps.
            if (angle > 0) q = (Quaternion::AngleAxis(angle * Mathf::Rad2Deg, w.normalized()) * q).normalized();
        }
        EXPECT_GT(Vector3::Dot(q * Vector3::forward(), forwardGoal.normalized()), 0.999f);
        EXPECT_GT(Vector3::Dot(q * Vector3::up(), upGoal), 0.999f);
    }
}

}  // namespace
