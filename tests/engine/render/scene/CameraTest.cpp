/*
 * Checks the Camera component's arithmetic and its bookkeeping without drawing anything.
 * Conversions between world, screen and viewport are run forwards and back, so an error in one
 * direction shows as a point that fails to return. The other tests cover which camera counts as
 * the main one, what CopyFrom carries over and how the layer mask is read. Cameras and the screen
 * size are program-wide state, so the fixture resets the scene around each test and sets 1280 by
 * 720 first.
 */
#include "engine/core/Application.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SceneManager::Reset();
        Application::SetResolution(1280, 720, false);
    }
    void TearDown() override { SceneManager::Reset(); }

    Camera* Make(const char* name, Vector3 position, Vector3 euler)
    {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        return o->AddComponent<Camera>();
    }
};

// Compares axis by axis, so a failure names the component that is off.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip)
{
    // The tilted, off-centre pose keeps the camera's axes apart from the world's, so mixing up
    // world z with view depth would show.
    Camera* camera = Make("Cam", {0.5f, 1.7f, -5.0f}, {8.0f, -10.0f, 0.0f});
    camera->fieldOfView = 50.0f;
    EXPECT_FLOAT_EQ(camera->aspect(), 1280.0f / 720.0f);
    const Vector3 points[] = {{0, 1, 0}, {-2, 0.2f, 1.5f}, {1.5f, 2.5f, -2}};
    for (Vector3 world : points) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        // z is the distance along the camera's forward axis.
        EXPECT_NEAR(screen.z, Vector3::Dot(world - camera->transform().position(), camera->transform().forward()), 1e-3f);
        ExpectNear(camera->ScreenToWorldPoint(screen), world);
        const Vector3 viewport = camera->WorldToViewportPoint(world);
        // Viewport coordinates run from 0 to 1 across the screen: 0.5 there is pixel 640 here.
        EXPECT_NEAR(viewport.x * 1280.0f, screen.x, 1e-2f);
        ExpectNear(camera->ViewportToWorldPoint(viewport), world);
        // The ray through the screen point passes through the world point.
        const Ray ray = camera->ScreenPointToRay(screen);
        // This projection gives the distance along the ray only because the direction has unit
        // length.
        const float along = Vector3::Dot(world - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), world);
        // The ray starts on the near plane, not at the eye.
        EXPECT_NEAR(Vector3::Dot(ray.origin - camera->transform().position(), camera->transform().forward()),
                    camera->nearClipPlane, 1e-3f);
    }
    // The screen centre looks straight ahead; (0, 0) is the bottom left.
    ExpectNear(camera->ScreenPointToRay({640, 360, 0}).direction, camera->transform().forward());
    EXPECT_LT(camera->ScreenPointToRay({0, 0, 0}).direction.y, camera->transform().forward().y);
}

TEST_F(CameraTest, BrokenClipPlanesStillProject)
{
    Camera* camera = Make("Cam", {0, 0, 0}, {0, 0, 0});
    camera->nearClipPlane = 0.0f;
    camera->farClipPlane = -5.0f;
    // The tangent of half a zero angle is 0, so a projection dividing by it unguarded would give
    // infinities.
    camera->fieldOfView = 0.0f;
    const Ray ray = camera->ScreenPointToRay({100, 100, 0});
    EXPECT_TRUE(std::isfinite(ray.direction.x) && std::isfinite(ray.origin.z));
}

TEST_F(CameraTest, TargetTextureSetsTheSizeAndAspect)
{
    Camera* camera = Make("Cam", {0, 0, 0}, {0, 0, 0});
    // The screen stays at 1280 by 720, so the texture must take precedence: 256 / 512 = 0.5.
    camera->targetTexture = std::make_shared<RenderTexture>(256, 512);
    EXPECT_EQ(camera->pixelWidth(), 256);
    EXPECT_EQ(camera->pixelHeight(), 512);
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
}

TEST_F(CameraTest, CopyFromTakesSettingsButNotPoseOrMainMark)
{
    Camera* a = Make("A", {1, 2, 3}, {0, 30, 0});
    Camera* b = Make("B", {0, 0, 0}, {0, 0, 0});
    a->fieldOfView = 33.0f;
    a->nearClipPlane = 0.05f;
    a->farClipPlane = 50.0f;
    a->clearFlags = ClearMode::SolidColor;
    a->backgroundColor = Color::red();
    // 0x5 has bits 0 and 2 set, which means layers 0 and 2.
    a->cullingMask = 0x5;
    a->depth = 4.0f;
    a->isMain = true;
    a->targetTexture = std::make_shared<RenderTexture>(64, 64);
    b->CopyFrom(*a);
    EXPECT_FLOAT_EQ(b->fieldOfView, 33.0f);
    EXPECT_FLOAT_EQ(b->nearClipPlane, 0.05f);
    EXPECT_FLOAT_EQ(b->farClipPlane, 50.0f);
    EXPECT_EQ(b->clearFlags, ClearMode::SolidColor);
    EXPECT_EQ(b->backgroundColor, Color::red());
    EXPECT_EQ(b->cullingMask, 0x5);
    EXPECT_FLOAT_EQ(b->depth, 4.0f);
    // Both cameras now share one texture; the pointer is copied, not the pixels.
    EXPECT_EQ(b->targetTexture, a->targetTexture);
    EXPECT_FALSE(b->isMain);
    EXPECT_EQ(b->transform().position(), Vector3::zero());
}

TEST_F(CameraTest, MainIsTheMarkedEnabledCameraElseTheFirstByDepth)
{
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* ui = Make("UI", {}, {});
    Camera* world = Make("World", {}, {});
    ui->depth = 5.0f;
    world->depth = -1.0f;
    // Neither camera is marked yet, so the lower depth decides: -1 comes before 5.
    EXPECT_EQ(Camera::main(), world);
    ui->isMain = true;
    EXPECT_EQ(Camera::main(), ui);
    ui->SetEnabled(false);
    // The mark doesn't count while its camera is disabled, and the choice falls back to depth.
    EXPECT_EQ(Camera::main(), world);
    world->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    ui->SetEnabled(true);
    // The marked camera is enabled again just before its object goes, so main() would return it if
    // destroyed cameras stayed listed.
    Destroy(&ui->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    // The World camera still exists, but its object is inactive, which keeps it out of the list.
    EXPECT_TRUE(Camera::allCameras().empty());
}

TEST_F(CameraTest, CullingMaskSelectsLayers)
{
    Camera* camera = Make("Cam", {}, {});
    EXPECT_FALSE(camera->CullsLayer(0));
    EXPECT_FALSE(camera->CullsLayer(31));
    camera->cullingMask = 1 << 5;
    EXPECT_TRUE(camera->CullsLayer(0));
    EXPECT_FALSE(camera->CullsLayer(5));
    // A 32-bit mask has no bit for layers 32 and -1, and shifting by such amounts is undefined in
    // C++, so they count as culled.
    EXPECT_TRUE(camera->CullsLayer(32));
    EXPECT_TRUE(camera->CullsLayer(-1));
}
