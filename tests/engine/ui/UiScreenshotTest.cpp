#include "../render/DuelTestScene.h"
#include "HudTestCanvas.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/render/UiPass.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::UI::Canvas;
using Engine::UI::Graphic;
using Engine::UI::Rect;
using Engine::UI::RectTransform;
using Engine::UI::RenderMode;
using Engine::UI::UiPass;

// Mesa keeps a small allocation until unload; it is not ours.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

bool Near(Color a, Color b, float tolerance)
{
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}

// The on-screen pixel rectangle of a graphic of a screen canvas.
Rect ScreenRect(const Graphic& g)
{
    const RectTransform* r = g.rectTransform();
    Matrix4x4 m = g.canvas()->canvasToSurface() * r->localToCanvas();
    Vector3 lo = m.MultiplyPoint3x4(Vector3(r->rect().x, r->rect().y, 0));
    Vector3 hi = m.MultiplyPoint3x4(Vector3(r->rect().max().x, r->rect().max().y, 0));
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

int CountPixels(const Engine::Image& image, const Rect& r, const std::function<bool(Color)>& test)
{
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
            if (test(image.Pixel(x, y))) ++n;
    return n;
}

class UiScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        window = Window::Open(options).release();
        if (window) renderer = Renderer::Create(&Window::GetProcAddress).release();
    }
    static void TearDownTestSuite()
    {
        delete renderer;
        delete window;
    }
    void SetUp() override
    {
        SceneManager::Reset();
        Application::SetResolution(kWidth, kHeight, false);
    }
    void TearDown() override { SceneManager::Reset(); }

    static Window* window;
    static Renderer* renderer;
};

Window* UiScreenshotTest::window = nullptr;
Renderer* UiScreenshotTest::renderer = nullptr;

TEST_F(UiScreenshotTest, HudOverTheDuelSceneWithASwordDrawnOverTheCanvas)
{
    ASSERT_TRUE(renderer);
    DuelTestScene::Scene scene;
    HudTestCanvas::Hud hud = HudTestCanvas::Build();
    UiPass pass(*renderer);

    // Scene, then the canvas, then a sword camera that clears depth only.
    renderer->BeginFrame(kWidth, kHeight);
    renderer->RenderCamera(scene.View(kWidth, kHeight), scene.items, scene.lighting);
    Image sceneOnly = renderer->ReadFrame();
    pass.DrawCanvases();
    Image withHud = renderer->ReadFrame();

    Material swordMaterial{"Blade", ShaderKind::Unlit, {0.1f, 1.0f, 0.9f}};
    Rect play = ScreenRect(*hud.playButton);
    CameraView overlay = scene.View(kWidth, kHeight);
    overlay.clear = ClearMode::Depth;
    CameraProjection p = scene.Projection(kWidth, kHeight);
    // A slanted blade across the play button's left end, a metre in front of the camera.
    Ray ray = p.ScreenPointToRay(Vector3(play.x + 40.0f, play.center().y, 0.0f));
    Vector3 at = ray.GetPoint(1.2f);
    Quaternion slant = scene.cameraRotation * Quaternion::Euler(0.0f, 0.0f, -35.0f);
    DrawItem sword{scene.box.get(), 0, &swordMaterial, Matrix4x4::TRS(at, slant, {0.008f, 0.22f, 0.004f}), 0, false,
                   false};
    renderer->RenderCamera(overlay, std::span<const DrawItem>(&sword, 1), scene.lighting);
    Image final = renderer->ReadFrame();
    // The screen shows no alpha (overlay cameras leave their glow mask there): save it opaque.
    for (size_t i = 3; i < final.rgba.size(); i += 4) final.rgba[i] = 255;
    ASSERT_TRUE(WritePng(SD_BINARY_DIR "/artifacts/ui_hud_over_scene.png", final));

    // The play button shows its orange away from its label and the sword.
    Vector2 c = play.center();
    Color orange = withHud.Pixel(static_cast<int>(play.x + play.width - 40), static_cast<int>(c.y));
    EXPECT_TRUE(Near(orange, {0.98f, 0.45f, 0.16f}, 0.03f)) << orange.r << " " << orange.g << " " << orange.b;

    // White label pixels where the label is, none of them in the scene there.
    auto white = [](Color x) { return x.r > 0.9f && x.g > 0.9f && x.b > 0.9f; };
    Rect label{c.x - 200, c.y - 30, 400, 60};
    EXPECT_GT(CountPixels(withHud, label, white), 800);
    EXPECT_EQ(CountPixels(sceneOnly, label, white), 0);
    // Lower on the button, below the letters, it is plain orange.
    Rect belowLabel{c.x - 200, play.y + 5, 400, 10};
    EXPECT_EQ(CountPixels(withHud, belowLabel, white), 0);

    // The caption (with its missing-glyph boxes for the Japanese) draws white over the dark bar.
    Rect caption = ScreenRect(*hud.caption);
    EXPECT_GT(CountPixels(withHud, caption, white), 500);

    // The rounded corner of the button lets the scene through.
    Color corner = withHud.Pixel(static_cast<int>(play.x + 1), static_cast<int>(play.y + 1));
    Color behind = sceneOnly.Pixel(static_cast<int>(play.x + 1), static_cast<int>(play.y + 1));
    EXPECT_TRUE(Near(corner, behind, 0.05f));

    // The sword drawn after the canvas covers the button.
    Vector3 s = p.WorldToScreenPoint(at);
    Color swordPixel = final.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    EXPECT_TRUE(Near(swordPixel, {0.1f, 1.0f, 0.9f}, 0.05f)) << swordPixel.r << " " << swordPixel.g << " " << swordPixel.b;
}

TEST_F(UiScreenshotTest, WorldSpaceCanvasIsDrawnThroughItsCamera)
{
    ASSERT_TRUE(renderer);
    DuelTestScene::Scene scene;
    SceneObject* sign = SceneObject::Create("Sign");
    sign->transform().SetPosition({0.0f, 2.3f, 0.5f});
    sign->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    auto* r = sign->AddComponent<RectTransform>();
    r->sizeDelta = {200, 60};
    auto* canvas = sign->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->worldCamera = scene.Projection(kWidth, kHeight);
    SceneObject* o = SceneObject::Create("Back", &sign->transform());
    o->AddComponent<RectTransform>()->Stretch();
    o->AddComponent<Engine::UI::Image>()->color = {0.9f, 0.1f, 0.6f};

    UiPass pass(*renderer);
    renderer->BeginFrame(kWidth, kHeight);
    renderer->RenderCamera(scene.View(kWidth, kHeight), scene.items, scene.lighting);
    pass.DrawCanvases();
    Image image = renderer->ReadFrame();
    Vector3 centre = canvas->worldCamera.WorldToScreenPoint(sign->transform().position());
    Color c = image.Pixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_TRUE(Near(c, {0.9f, 0.1f, 0.6f}, 0.03f));
    Vector3 outside = canvas->worldCamera.WorldToScreenPoint(sign->transform().position() + Vector3(1.3f, 0, 0));
    Color o2 = image.Pixel(static_cast<int>(outside.x), static_cast<int>(outside.y));
    EXPECT_FALSE(Near(o2, {0.9f, 0.1f, 0.6f}, 0.1f));
}

}  // namespace
