/*
 * Drives a CameraController over a camera in a freshly reset scene and checks both its goals and
 * the pose it writes. Setters and the FitByMove calls change goals; ManualUpdate then eases the
 * eye towards them by a share k of stiffness times step time, while Converge jumps there at once.
 * The fitting tests converge first and then project points back through the camera, so they
 * measure the framing on the viewport rather than repeat the controller's formulas. The fixture's
 * starting pose and its 40 degree field of view feed the expected numbers throughout.
 */
#include "camera/controller/CameraController.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Scene.h"

#include "../../numerics/ExpectNear.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::Vector3;
using Morvek::CameraController;

namespace {

// Adds a label to failures through the scoped trace. The leading :: in the call matters: an
// unqualified call would find this overload again, with its default label, and recurse without
// end.
void ExpectNear(Vector3 a, Vector3 b, float tolerance, const std::string& what = "")
{
    SCOPED_TRACE(what);
    ::ExpectNear(a, b, tolerance);
}

class CameraControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes before the camera is built, so objects left by another test cannot take
        // part. The raw camera pointer is meant for use between here and TearDown.
        Engine::SceneManager::Reset();
        Engine::SceneObject* eye = Engine::SceneObject::Create("Camera");
        eye->transform().SetPosition({0, 2, -10});
        eye->transform().SetRotation(Engine::Quaternion::Euler(10, 0, 0));
        camera = eye->AddComponent<Engine::Camera>();
        camera->fieldOfView = 40.0f;
    }
    void TearDown() override { Engine::SceneManager::Reset(); }

    Engine::Transform& Eye() const { return camera->transform(); }

    Engine::Camera* camera = nullptr;
};

TEST_F(CameraControllerTest, GoalsStartAtTheCameraPose)
{
    CameraController controller(*camera, Eye());
    ExpectNear(controller.PositionGoal(), {0, 2, -10}, 1e-5f);
    // With no target given, the goal starts one unit ahead of the eye along its forward axis, so
    // the initial view direction is kept.
    ExpectNear(controller.TargetGoal(), Vector3(0, 2, -10) + Eye().forward(), 1e-5f);
    ExpectNear(controller.UpVectorGoal(), Eye().up(), 1e-5f);
    EXPECT_FLOAT_EQ(controller.FieldOfViewGoal(), 40.0f);
    EXPECT_FLOAT_EQ(controller.Stiffness(), 1.0f);
}

TEST_F(CameraControllerTest, StiffnessZeroHoldsAndOneStepOfKOneLands)
{
    CameraController controller(*camera, Eye());
    controller.SetPositionGoal({3, 4, -6});
    controller.SetTargetGoal({3, 1, 0});
    controller.SetUpVectorGoal({0, 1, 0});
    controller.SetFieldOfViewGoal(25.0f);

    // k = 0 * 0.5 = 0, so neither position nor field of view moves although both goals differ from
    // the current values.
    controller.SetStiffness(0.0f);
    controller.ManualUpdate(0.5f);
    ExpectNear(Eye().position(), {0, 2, -10}, 1e-5f, "held");
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);

    // k = 4 * 0.5 = 2 is held at 1. Unclamped, a linear step from (0, 2, -10) would run past the
    // goal to (6, 6, -2).
    controller.SetStiffness(4.0f);
    controller.ManualUpdate(0.5f);  // k = 2: everything lands, nothing overshoots
    ExpectNear(Eye().position(), {3, 4, -6}, 1e-5f, "position");
    ExpectNear(controller.Target(), {3, 1, 0}, 1e-4f, "target");
    // The expected direction is target minus position: (3, 1, 0) - (3, 4, -6) = (0, -3, 6).
    ExpectNear(Eye().forward(), Vector3(0, -3, 6).normalized(), 1e-4f, "looks at the target");
    EXPECT_FLOAT_EQ(camera->fieldOfView, 25.0f);
    controller.ManualUpdate(0.5f);
    ExpectNear(Eye().position(), {3, 4, -6}, 1e-5f, "stays");
}

TEST_F(CameraControllerTest, SmallStepsApproachAtTheStiffnessRate)
{
    CameraController controller(*camera, Eye());
    controller.SetPositionGoal({0, 2, -9});
    controller.SetTargetGoal({0, 2, -8});
    // Each step closes 2 * 0.005 = 0.01 of the gap that is left. The gap starts at 1 and shrinks
    // to 0.99^100, about 0.366, so z ends near -9.366.
    controller.SetStiffness(2.0f);
    for (int i = 0; i < 100; ++i) controller.ManualUpdate(0.005f);  // one second
    // (1 - k)^n with k = 0.01 and n = 100, close to e^-2.
    EXPECT_NEAR(Eye().position().z, -9.0f - std::pow(0.99f, 100.0f), 1e-4f);
}

TEST_F(CameraControllerTest, FieldOfViewIsLeftAloneWithoutProcessingButConvergeWritesIt)
{
    // The false argument turns field of view processing off for updates. With it on, k = 0.5 would
    // already have moved 40 towards 20.
    CameraController controller(*camera, Eye(), false);
    controller.SetFieldOfViewGoal(20.0f);
    controller.SetStiffness(1.0f);
    controller.ManualUpdate(0.5f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    controller.Converge();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 20.0f);
}

TEST_F(CameraControllerTest, ConvergeJumpsAndLooksAtTheTargetWithWorldUp)
{
    CameraController controller(*camera, Eye());
    controller.SetPositionGoal({5, 5, 5});
    controller.SetTargetGoal({5, 5, 6});
    // The up goal is sideways on purpose: the eye must still come out upright, while the
    // controller reports the goal as its up vector.
    controller.SetUpVectorGoal({1, 0, 0});
    controller.Converge();
    ExpectNear(Eye().position(), {5, 5, 5}, 1e-6f);
    ExpectNear(Eye().forward(), {0, 0, 1}, 1e-5f);
    ExpectNear(Eye().up(), {0, 1, 0}, 1e-5f);
    ExpectNear(controller.UpVector(), {1, 0, 0}, 1e-6f);
}

TEST_F(CameraControllerTest, OnePointLandsOnItAndNoPointsKeepThePosition)
{
    CameraController controller(*camera, Eye());
    // Each row is top, bottom, left, right. A single point has no extent, so whatever the margins,
    // the fit puts the camera on the point itself.
    const float margins[][4] = {{0, 0, 0, 0}, {0.1f, 0.2f, 0.05f, 0.05f}, {0.4f, 0.1f, 0.3f, 0.2f}};
    const Vector3 point(1, 2, 3);
    for (const auto& m : margins) {
        controller.FitByMove({0.5f, -0.1f, 1}, m[0], m[1], m[2], m[3], std::span(&point, 1));
        ExpectNear(controller.PositionGoal(), point, 1e-4f, "margins " + std::to_string(m[0]));
    }
    const Vector3 forward(0, -0.3f, 1);
    // The position goal still holds the point from the loop, so an empty span has to set it back
    // to the eye's current position. The target goal is that position plus the direction as
    // passed, without normalizing it.
    controller.FitByMove(forward, 0.1f, 0.2f, 0.05f, 0.05f, {});
    ExpectNear(controller.PositionGoal(), Eye().position(), 1e-6f);
    ExpectNear(controller.TargetGoal(), Eye().position() + forward, 1e-6f);
}

TEST_F(CameraControllerTest, FittedPointsSitInsideTheMarginsTouchingTheBindingEdges)
{
    const float top = 0.1f, bottom = 0.2f, left = 0.05f, right = 0.05f;
    const Vector3 points[] = {{-1.5f, 0, 0}, {1.5f, 0, 0.3f}, {0, 2.2f, 0}, {0.2f, 0.1f, -0.2f}, {-0.7f, 1.1f, 0.5f}};
    for (const Vector3 forward : {Vector3(0, -0.1f, 1), Vector3(0.5f, -0.1f, 1), Vector3(1, -1, 1)}) {
        CameraController controller(*camera, Eye());
        controller.FitByMove(forward, top, bottom, left, right, points);
        controller.Converge();
        ExpectNear(Eye().forward(), forward.normalized(), 1e-5f, "direction kept");
        // The minima start at the far edge and the maxima at the near one, so points inside the
        // viewport replace them. Viewport y grows upwards, which is why the bottom margin bounds
        // minY and the top margin bounds maxY: here the band is 0.2 to 0.9.
        float minX = 1, maxX = 0, minY = 1, maxY = 0;
        for (Vector3 p : points) {
            const Vector3 v = camera->WorldToViewportPoint(p);
            minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
        }
        const float eps = 1e-3f;
        EXPECT_GE(minX, left - eps);
        EXPECT_LE(maxX, 1 - right + eps);
        EXPECT_GE(minY, bottom - eps);
        EXPECT_LE(maxY, 1 - top + eps);
        // The nearer of the two fits binds: one direction fills its band exactly.
        const bool vertical = std::abs(minY - bottom) < eps && std::abs(maxY - (1 - top)) < eps;
        const bool horizontal = std::abs(minX - left) < eps && std::abs(maxX - (1 - right)) < eps;
        EXPECT_TRUE(vertical || horizontal) << minX << " " << maxX << " " << minY << " " << maxY;
    }
}

TEST_F(CameraControllerTest, SphereFitsBetweenTheMargins)
{
    CameraController controller(*camera, Eye());
    const Vector3 center(1, 1, 2), forward = Vector3(0.3f, -0.2f, 1).normalized();
    controller.FitByMoveSphere(forward, center, 0.5f, 0.15f, 0.15f);
    // Equal margins: the centre lies on the view axis.
    const Vector3 toCenter = center - controller.PositionGoal();
    ExpectNear(toCenter.normalized(), forward, 1e-5f);
    ExpectNear(controller.TargetGoal(), center, 1e-5f);
    // Half of the 40 degree vertical field of view. The margins leave 0.7 of the height, so the
    // height asks for a distance of 0.5 / 0.7 / 0.364, about 1.96; the width takes over when the
    // aspect is below 0.7. The larger distance wins.
    const float tanV = std::tan(20.0f * Engine::Mathf::Deg2Rad);
    EXPECT_NEAR(toCenter.magnitude(), std::max(0.5f / 0.7f / tanV, 0.5f / (tanV * camera->aspect())), 1e-4f);

    // Top 0.3 and bottom 0.1 leave a band from 0.1 to 0.7, so the centre belongs at 0.4.
    controller.FitByMoveSphere(forward, center, 0.5f, 0.3f, 0.1f);
    controller.Converge();
    const Vector3 v = camera->WorldToViewportPoint(center);
    EXPECT_NEAR(v.y, 0.1f + (1 - 0.3f - 0.1f) / 2, 1e-3f);  // centred in the band, not on the screen
}

TEST_F(CameraControllerTest, MarginsWithoutRoomLeaveTheGoalsAndWarnOnce)
{
    int warnings = 0;
    const int token = Engine::Log::Subscribe([&](Engine::LogType type, const std::string&) {
        warnings += type == Engine::LogType::Warning ? 1 : 0;
    });
    CameraController controller(*camera, Eye());
    const Vector3 points[] = {{0, 0, 0}, {1, 1, 1}};
    // In each of the three calls one pair of margins adds up to the whole screen, 0.5 + 0.5, 0.6 +
    // 0.4 and 0.7 + 0.3, so no band is left to fit into.
    controller.FitByMove({0, 0, 1}, 0.5f, 0.5f, 0.1f, 0.1f, points);
    controller.FitByMove({0, 0, 1}, 0.1f, 0.1f, 0.6f, 0.4f, points);
    controller.FitByMoveSphere({0, 0, 1}, {0, 0, 0}, 1.0f, 0.7f, 0.3f);
    // The callback holds a reference to the local counter, so it has to be removed before the test
    // returns.
    Engine::Log::Unsubscribe(token);
    ExpectNear(controller.PositionGoal(), {0, 2, -10}, 1e-6f);
    EXPECT_EQ(warnings, 1);
}

}  // namespace
