#pragma once
// The duel drawn offscreen by the render system with the HUD over it, as the app draws a frame;
// pictures are kept in artifacts/ under the build tree.

#include "../engine/render/GpuContext.h"
#include "CaptionContrast.h"
#include "DuelFixture.h"

#include "camera/blur/ScreenPasses.h"
#include "engine/core/Application.h"
#include "engine/render/Image.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/render/UiPass.h"
#include "screens/MainUi.h"

#include <functional>
#include <memory>
#include <string>

constexpr int kShotWidth = 1280;
constexpr int kShotHeight = 720;

// The on-screen pixel rectangle of a HUD object: x0, y0 inclusive, x1, y1 exclusive.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

inline PixelRect ScreenRect(const Engine::SceneObject& object)
{
    const auto* r = object.GetComponent<Engine::UI::RectTransform>();
    const auto* g = object.GetComponent<Engine::UI::Graphic>();
    if (!r || !g || !g->canvas()) return {};
    const Engine::Matrix4x4 m = g->canvas()->canvasToSurface() * r->localToCanvas();
    const Engine::Vector3 lo = m.MultiplyPoint3x4({r->rect().x, r->rect().y, 0});
    const Engine::Vector3 hi = m.MultiplyPoint3x4({r->rect().max().x, r->rect().max().y, 0});
    return {static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x), static_cast<int>(hi.y)};
}

// Pixels of the on-screen rectangle of a HUD object that pass the test.
inline int CountPixels(const Engine::Image& image, const Engine::SceneObject& object,
                       const std::function<bool(Engine::Color)>& test)
{
    const PixelRect r = ScreenRect(object);
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            if (test(image.Pixel(x, y))) ++n;
    return n;
}

class ScreenshotFixture : public DuelFixture {
protected:
    void SetUp() override
    {
        renderer = GpuContext::Shared().renderer.get();
        if (!renderer) GTEST_SKIP() << "no GL context";
        Engine::Application::SetResolution(kShotWidth, kShotHeight, false);
        DuelFixture::SetUp();
        // Drawn only when a picture is taken, as headless runs of the app do.
        system = std::make_unique<Engine::RenderSystem>(*renderer);
        ui = std::make_unique<Engine::UI::UiPass>(*renderer);
        Morvek::AddScreenPasses(*system, *ui);
    }
    void TearDown() override
    {
        ui.reset();
        system.reset();
        DuelFixture::TearDown();
    }

    Engine::Image Render()
    {
        system->RenderFrame();
        return renderer->ReadFrame();
    }
    // Renders the frame and keeps it as artifacts/duel_NAME.png.
    Engine::Image Shot(const std::string& name)
    {
        const Engine::Image image = Render();
        EXPECT_TRUE(Engine::WritePng(std::string(SD_BINARY_DIR "/artifacts/duel_") + name + ".png", image));
        return image;
    }
    // The caption's contrast in this frame, against the same frame drawn again without it.
    CaptionContrast MeasureContrast(const Engine::Image& with, const char* caption, Engine::Color face)
    {
        auto* graphic = Hud(caption).GetComponent<Engine::UI::Graphic>();
        graphic->SetEnabled(false);
        const Engine::Image without = Render();
        graphic->SetEnabled(true);
        return MeasureCaption(with, without, face);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) runtime.Tick(1.0f / 60.0f);
    }
    Engine::SceneObject& Hud(const char* path) { return *Engine::FindObjectOfType<MainUi>()->gameObject().Find(path); }

    Engine::Renderer* renderer = nullptr;
    std::unique_ptr<Engine::RenderSystem> system;
    std::unique_ptr<Engine::UI::UiPass> ui;
};
