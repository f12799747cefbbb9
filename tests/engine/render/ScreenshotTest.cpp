/*
 * Draws the duel scene straight through the Renderer in a hidden window and judges the picture by
 * a few pixels. World points go through the scene's own projection to find the pixel to read, and
 * colours are held to loose limits instead of a stored image. A second render without the sparks
 * uses the same view, so the two pictures can be compared pixel by pixel. The FOG keyword stays on
 * for both.
 */
#include "DuelTestScene.h"
#include "GpuContext.h"
#include "engine/render/ShaderKeywords.h"

#include <gtest/gtest.h>

using namespace Engine;

// Mesa keeps a small allocation until unload; it is not ours.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The weights add up to 1, so a grey keeps its own value and white gives 1.
float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

class ScreenshotTest : public ::testing::Test {
protected:
    // This is null without usable GL, so a test has to check it before calling Render.
    void SetUp() override { renderer = GpuContext::Shared().renderer.get(); }

    Image Render(DuelTestScene::Scene& scene, std::span<const DrawItem> items)
    {
        renderer->BeginFrame(kWidth, kHeight);
        renderer->RenderCamera(scene.View(kWidth, kHeight), items, scene.lighting);
        return renderer->ReadFrame();
    }

    Color At(const Image& image, const CameraProjection& p, Vector3 world)
    {
        Vector3 s = p.WorldToScreenPoint(world);
        return image.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    Renderer* renderer = nullptr;
};

}  // namespace

TEST_F(ScreenshotTest, DuelSceneShowsBladeShadowLineAndSparks)
{
    ASSERT_TRUE(renderer);
    DuelTestScene::Scene scene;
    ShaderKeywords::Enable("FOG");
    Image image = Render(scene, scene.items);
    // Written before the colour checks, so the picture is there to look at when one of them fails.
    ASSERT_TRUE(WritePng(SD_BINARY_DIR "/artifacts/render_duel_scene.png", image));
    CameraProjection p = scene.Projection(kWidth, kHeight);

    // The blade glows cyan where it projects.
    Color blade = At(image, p, (scene.bladeRoot + scene.bladeTip) * 0.5f);
    EXPECT_GT(blade.b, 0.8f);
    EXPECT_GT(blade.g, 0.6f);
    EXPECT_LT(blade.r, blade.b - 0.1f);

    // Ground behind the hero (away from the sun) is darker than open ground in front.
    Vector3 dir = scene.lighting.sunDirection.normalized();
    Vector3 torso{-1.0f, 1.15f, 0.0f};
    // Follows the light from the torso down to y = 0. With dir.y = -0.5 the factor is 1.15 / 0.5 =
    // 2.3, and 1.15 - 0.5 * 2.3 = 0.
    Vector3 shadowPoint = torso + dir * (-torso.y / dir.y);
    float shadowed = Luminance(At(image, p, shadowPoint));
    float lit = Luminance(At(image, p, {-2.6f, 0.0f, -1.8f}));
    EXPECT_LT(shadowed, lit * 0.8f) << "shadow " << shadowed << " lit " << lit;

    // The stroke line shows its yellow.
    Color line = At(image, p, scene.strokePoints[2]);
    EXPECT_GT(line.r, 0.8f);
    EXPECT_GT(line.g, 0.6f);
    EXPECT_LT(line.b, 0.45f);

    // Sparks add light around their origin: compare with the same frame without them.
    std::vector<DrawItem> withoutSparks;
    for (const DrawItem& item : scene.items)
        if (item.mesh != &scene.sparks) withoutSparks.push_back(item);
    Image plain = Render(scene, withoutSparks);
    Vector3 c = p.WorldToScreenPoint(scene.sparkOrigin);
    int brighter = 0;
    // The window is 81 by 81 pixels, 6561 in total, so the limit of 150 asks for a little over 2%
    // of them.
    for (int y = -40; y <= 40; ++y)
        for (int x = -40; x <= 40; ++x) {
            int px = static_cast<int>(c.x) + x, py = static_cast<int>(c.y) + y;
            if (Luminance(image.Pixel(px, py)) > Luminance(plain.Pixel(px, py)) + 0.1f) ++brighter;
        }
    EXPECT_GT(brighter, 150);
    ShaderKeywords::Disable("FOG");
}
