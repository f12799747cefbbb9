/*
 * Draws the duel scene as the game does, from a prefab through components, cameras and the
 * RenderSystem, and checks pixels and frame statistics. SetUp loads and recolours the scene, and
 * then each call of Frame ticks the runtime, which renders, and reads the picture back. Tests
 * change the scene between frames and compare the results at the same world points. The renderer,
 * asset root, screen size and active quality outlive a single test, so they are set afresh or put
 * back. Later tests cover camera order, hooks, clearing, shadows and resolution.
 */
#include "../GpuContext.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RibbonMesh.h"
#include "engine/render/ShaderKeywords.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/LineRenderer.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderSystem.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Used to compare brightness regardless of hue, for shadows on the ground and for the glow around
// the sparks.
float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The duel scene of content/Prefabs/DuelScene.prefab.json, drawn through the components.
class SceneScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        renderer = GpuContext::Shared().renderer.get();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the null pointer isn't
        // dereferenced below or in the tests.
        ASSERT_TRUE(renderer);
        SceneManager::Reset();
        Time::Reset();
        previousRoot = Paths::AssetRoot();
        // This has to come before the first load, because prefab and material paths are looked up
        // below this root.
        Paths::SetAssetRoot(SD_SOURCE_DIR "/tests/engine/render/scene/content");
        Application::SetResolution(kWidth, kHeight, false);
        // The renderer is shared by the whole program and would otherwise keep the quality of an
        // earlier test.
        renderer->SetQuality(RenderQuality());
        system = std::make_unique<RenderSystem>(*renderer, runtime);
        auto prefab = Resources::Load<Prefab>("Prefabs/DuelScene");
        ASSERT_TRUE(prefab);
        scene = Instantiate(*prefab);
        // The game recolours a fighter by swapping its materials named "Body".
        auto enemyBody = Resources::Load<Material>("Materials/EnemyBody");
        ASSERT_TRUE(enemyBody);
        int swapped = 0;
        for (MeshRenderer* r : scene->Find("Enemy")->GetComponentsInChildren<MeshRenderer>()) {
            swapped += r->ReplaceMaterial("Body", enemyBody);
        }
        // Ten slots on the enemy change. The hero's stay red, because the swap replaces pointers
        // in the enemy's renderers and doesn't edit the shared material.
        EXPECT_EQ(swapped, 10);
        BuildTrail();
    }
    void TearDown() override
    {
        // The system refers to the renderer and the runtime and draws the scene, so it goes first.
        // Assets are unloaded after the scene reset, when its objects no longer hold them.
        system.reset();
        SceneManager::Reset();
        Resources::UnloadUnusedAssets();
        Paths::SetAssetRoot(previousRoot);
    }

    // A sword trail as the game makes it: a mesh of its own, rebuilt in code.
    void BuildTrail()
    {
        trail = std::make_shared<Mesh>("SwordTrajectory");
        const Vector3 root{-0.55f, 1.05f, -0.1f}, tip{0.35f, 1.95f, -0.1f};
        std::vector<Vector3> tips, roots;
        for (int i = 0; i < 12; ++i) {
            // The blade is turned back by 5 degrees a step, from 0 for the first sample to -55 for
            // the twelfth.
            const Quaternion back = Quaternion::AngleAxis(-5.0f * static_cast<float>(i), Vector3::forward());
            tips.push_back(root + back * (tip - root));
            // The inner edge starts 35% of the way up the blade: for the first sample that is
            // (-0.235, 1.365, -0.1).
            roots.push_back(root + back * ((tip - root) * 0.35f));
        }
        RibbonMesh::BuildTrail(*trail, tips, roots, {0.25f, 0.65f, 1.0f, 0.3f}, {0.05f, 0.2f, 0.9f, 0.0f});
        // A mesh set in code takes precedence over whatever primitive the filter names.
        scene->Find("Sword/Trail")->GetComponent<MeshFilter>()->SetSharedMesh(trail);
    }

    // One frame; the sparks have flown for a few hundredths of a second.
    Image Frame()
    {
        // The tick both advances the scene and draws it, so each further call moves the scene on
        // by another 0.12 s.
        runtime.Tick(0.12f);
        return renderer->ReadFrame();
    }

    // Needs an active main camera, and the image must come from that camera at the current screen
    // size, or the point lands on another pixel.
    Color At(const Image& image, Vector3 world) const
    {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return image.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    Vector3 WorldOf(const char* path) const { return scene->Find(path)->transform().position(); }

    Renderer* renderer = nullptr;
    // Declared before the system, so it is destroyed after it; the system was built with a
    // reference to this runtime.
    Runtime runtime;
    std::unique_ptr<RenderSystem> system;
    std::filesystem::path previousRoot;
    SceneObject* scene = nullptr;
    std::shared_ptr<Mesh> trail;
};

}  // namespace

TEST_F(SceneScreenshotTest, PrefabSceneShowsFightersBladeShadowLineAndSparks)
{
    ShaderKeywords::Enable("FOG");
    const Image image = Frame();
    ASSERT_TRUE(WritePng(SD_BINARY_DIR "/artifacts/render_scene_components.png", image));
    EXPECT_EQ(renderer->stats().cameras, 1);

    const Color blade = At(image, WorldOf("Sword/Blade"));
    EXPECT_GT(blade.b, 0.8f);
    EXPECT_GT(blade.g, 0.6f);
    EXPECT_LT(blade.r, blade.b - 0.1f);

    // Hero in red, enemy in the swapped blue.
    const Color hero = At(image, WorldOf("Hero/Hips"));
    const Color enemy = At(image, WorldOf("Enemy/Hips"));
    EXPECT_GT(hero.r, hero.b + 0.2f);
    EXPECT_GT(enemy.b, enemy.r + 0.2f);

    // The sun's shadow of the hero lies on the ground away from the sun.
    const Vector3 sun = Light::sun()->transform().forward();
    const Vector3 torso = WorldOf("Hero/Torso");
    // The factor is the distance along the sunlight at which y reaches 0. A torso at height 1.2
    // under a sun.y of -0.6 gives 2, and 1.2 - 0.6 * 2 = 0.
    const float shadowed = Luminance(At(image, torso + sun * (-torso.y / sun.y)));
    const float lit = Luminance(At(image, {-2.6f, 0.0f, -1.8f}));
    EXPECT_LT(shadowed, lit * 0.8f) << "shadow " << shadowed << " lit " << lit;

    // The stroke's stored point is taken as a world position here.
    const Color line = At(image, scene->Find("Stroke")->GetComponent<LineRenderer>()->GetPosition(2));
    EXPECT_GT(line.r, 0.8f);
    EXPECT_GT(line.g, 0.6f);
    EXPECT_LT(line.b, 0.45f);

    // Sparks add light around their emitter: the same frame without them is darker there.
    SceneObject* sparks = scene->Find("Sparks");
    const Vector3 c = Camera::main()->WorldToScreenPoint(sparks->transform().position());
    sparks->SetActive(false);
    // This frame is also 0.12 s later, so the comparison relies on nothing but the sparks changing
    // inside the window around them.
    const Image plain = Frame();
    int brighter = 0;
    for (int y = -40; y <= 40; ++y)
        for (int x = -40; x <= 40; ++x) {
            const int px = static_cast<int>(c.x) + x, py = static_cast<int>(c.y) + y;
            if (Luminance(image.Pixel(px, py)) > Luminance(plain.Pixel(px, py)) + 0.1f) ++brighter;
        }
    EXPECT_GT(brighter, 150);
    ShaderKeywords::Disable("FOG");
}

TEST_F(SceneScreenshotTest, CullingMaskHidesLayersAndDisabledRenderersVanish)
{
    const Vector3 bladeAt = WorldOf("Sword/Blade");
    EXPECT_GT(At(Frame(), bladeAt).b, 0.8f);
    scene->Find("Sword/Blade")->SetLayer(3);
    // Every bit but 3 is set, so the layer just given to the blade is the one that is hidden.
    Camera::main()->cullingMask = ~(1 << 3);
    EXPECT_LT(At(Frame(), bladeAt).b, 0.8f);
    // -1 has all bits set, which shows the blade again and proves that the mask alone had hidden
    // it.
    Camera::main()->cullingMask = -1;
    EXPECT_GT(At(Frame(), bladeAt).b, 0.8f);
    scene->Find("Sword/Blade")->GetComponent<MeshRenderer>()->SetEnabled(false);
    EXPECT_LT(At(Frame(), bladeAt).b, 0.8f);
}

TEST_F(SceneScreenshotTest, CamerasRenderByDepthEachFollowedByTheHooks)
{
    Camera* main = Camera::main();
    SceneObject* mirrorObject = SceneObject::Create("Mirror");
    Camera* mirror = mirrorObject->AddComponent<Camera>();
    // Comes before the two lines below because it also copies depth and target texture. It doesn't
    // copy the main mark, so Camera::main() still gives the first camera.
    mirror->CopyFrom(*main);
    mirror->depth = -1.0f;
    mirror->targetTexture = std::make_shared<RenderTexture>(320, 180);
    SceneObject* overlayObject = SceneObject::Create("Overlay");
    Camera* overlay = overlayObject->AddComponent<Camera>();
    overlay->depth = 2.0f;
    overlay->clearFlags = ClearMode::Depth;
    // With no layers and a depth-only clear this camera leaves the colours alone, yet it still
    // counts as a pass and runs the hooks.
    overlay->cullingMask = 0;

    std::vector<std::pair<Camera*, bool>> passes;
    const int id = system->AddCameraHook([&](const CameraPass& p) { passes.push_back({&p.camera, p.toScreen}); });
    Frame();
    EXPECT_EQ(renderer->stats().cameras, 3);
    // Lower depth goes first: the mirror at -1, then the main camera, then the overlay at 2. The
    // mirror draws into its texture, so its flag is false.
    const std::vector<std::pair<Camera*, bool>> expected{{mirror, false}, {main, true}, {overlay, true}};
    EXPECT_EQ(passes, expected);

    // A hook may remove itself while hooks run.
    passes.clear();
    int selfRemoving = 0;
    // The lambda captures the variable by reference, because the id is known only after
    // AddCameraHook returns. Three cameras render in the next frame, so the hook disappears after
    // the first while passes are still to come.
    selfRemoving = system->AddCameraHook([&](const CameraPass&) { system->RemoveCameraHook(selfRemoving); });
    Frame();
    system->RemoveCameraHook(id);
    // Emptied again so that the last frame would show a pass if the first hook were still
    // registered.
    passes.clear();
    Frame();
    EXPECT_TRUE(passes.empty());
}

TEST_F(SceneScreenshotTest, EachFrameStartsBlackWhateverTheCamerasClear)
{
    // Fills the picture once, so that leftovers would be visible in the frames that follow.
    Frame();
    Camera::main()->clearFlags = ClearMode::Depth;
    Camera::main()->cullingMask = 0;
    const Image overlayOnly = Frame();
    EXPECT_EQ(overlayOnly.Pixel(10, 700), Color::black()) << "an overlay camera draws over black, not the last frame";
    Camera::main()->SetEnabled(false);
    const Image none = Frame();
    // Without an enabled camera nothing is drawn, yet the frame must still be cleared.
    EXPECT_EQ(none.Pixel(640, 360), Color::black());
}

TEST_F(SceneScreenshotTest, ShadowsFollowTheirCastersWithoutTraces)
{
    const Vector3 sun = Light::sun()->transform().forward();
    const Vector3 torso = WorldOf("Hero/Torso");
    // Worked out before the hero moves and then kept, so the three readings come from the same
    // spot on the ground.
    const Vector3 shadowPoint = torso + sun * (-torso.y / sun.y);
    const float before = Luminance(At(Frame(), shadowPoint));
    scene->Find("Hero")->transform().SetPosition({-4.0f, 0.0f, 3.0f});
    const float after = Luminance(At(Frame(), shadowPoint));
    scene->Find("Hero")->SetActive(false);
    // The reading without the hero is the reference for unshadowed ground, for both the dark
    // reading before and the lit one after the move.
    const float without = Luminance(At(Frame(), shadowPoint));
    EXPECT_LT(before, without * 0.8f);
    EXPECT_NEAR(after, without, 0.01f) << "the hero's old shadow must not linger";
}

TEST_F(SceneScreenshotTest, TheActiveQualityAndScreenSizeAreWhatTheFrameIsRenderedAt)
{
    // As the resolution tuner sets them: a smaller screen, 2 samples, 2 cascades, no render scale.
    Application::SetResolution(856, 480, false);
    RenderQuality chosen;
    chosen.msaaSamples = 2;
    chosen.shadowCascades = 2;
    chosen.renderScale = 1.0f;
    RenderPipeline::SetActive(chosen);
    // Both the new screen size and the new quality must take effect with the next frame, without
    // rebuilding the system.
    const Image small = Frame();
    EXPECT_EQ(small.width, 856);
    EXPECT_EQ(small.height, 480);
    const FrameStats& stats = renderer->stats();
    // With a render scale of 1 the scene is drawn at exactly the screen's size.
    EXPECT_EQ(stats.sceneWidth, 856);
    EXPECT_EQ(stats.sceneHeight, 480);
    EXPECT_EQ(stats.sceneSamples, 2);
    EXPECT_EQ(stats.shadowCascades, 2);

    // The active quality is static and would carry over to later tests, so the defaults go back
    // in; the checks below expect them to mean 4 samples and 1 cascade.
    RenderPipeline::SetActive(RenderQuality());
    Application::SetResolution(kWidth, kHeight, false);
    Frame();
    EXPECT_EQ(renderer->stats().sceneWidth, kWidth);
    EXPECT_EQ(renderer->stats().sceneSamples, 4);
    EXPECT_EQ(renderer->stats().shadowCascades, 1);
}
