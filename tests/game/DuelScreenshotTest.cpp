// The duel as a player sees it, one picture per state, drawn offscreen by the render system
// with the HUD over it: drawing (stroke under way), playing (mid-swing), settled (a win with
// the level-complete pop) and draw. The PNGs are kept in artifacts/.

#include "../engine/render/GpuContext.h"
#include "DuelFixture.h"

#include "arena/Level.h"
#include "arena/LocusDrawer.h"
#include "engine/core/Application.h"
#include "engine/render/Image.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/LineRenderer.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/render/UiPass.h"
#include "fighters/Player.h"
#include "hypercasual/SystemService.h"
#include "screens/MainUi.h"

#include <cmath>
#include <functional>

// Mesa keeps a small allocation until unload; it is not ours.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using Engine::Color;
using Engine::Image;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Pixels of the on-screen rectangle of a HUD object that pass the test.
int CountPixels(const Image& image, const Engine::SceneObject& object, const std::function<bool(Color)>& test)
{
    const auto* r = object.GetComponent<Engine::UI::RectTransform>();
    const auto* g = object.GetComponent<Engine::UI::Graphic>();
    if (!r || !g || !g->canvas()) return 0;
    const Engine::Matrix4x4 m = g->canvas()->canvasToSurface() * r->localToCanvas();
    const Engine::Vector3 lo = m.MultiplyPoint3x4({r->rect().x, r->rect().y, 0});
    const Engine::Vector3 hi = m.MultiplyPoint3x4({r->rect().max().x, r->rect().max().y, 0});
    int n = 0;
    for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
        for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
            if (test(image.Pixel(x, y))) ++n;
    return n;
}

// Blue minus red around a world point on screen: a line's core glows white, its halo carries the colour.
float Blueness(const Image& image, Engine::Vector3 world)
{
    const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(world);
    float sum = 0.0f;
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx) {
            const Color c = image.Pixel(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy);
            sum += c.b - c.r;
        }
    return sum / 169.0f;
}

bool Near(Color a, Color b, float tolerance)
{
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}

class DuelScreenshotTest : public DuelFixture {
protected:
    void SetUp() override
    {
        renderer = GpuContext::Shared().renderer.get();
        if (!renderer) GTEST_SKIP() << "no GL context";
        Engine::Application::SetResolution(kWidth, kHeight, false);
        DuelFixture::SetUp();
        // Drawn only when a picture is taken, as headless runs of the app do.
        system = std::make_unique<Engine::RenderSystem>(*renderer);
        ui = std::make_unique<Engine::UI::UiPass>(*renderer);
        // As the app draws: canvases over the main camera's picture.
        system->AddCameraHook([this](const Engine::CameraPass& pass) {
            if (pass.toScreen && &pass.camera == Engine::Camera::main()) ui->DrawCanvases();
        });
    }
    void TearDown() override
    {
        ui.reset();
        system.reset();
        DuelFixture::TearDown();
    }

    Image Shot(const char* name)
    {
        system->RenderFrame();
        const Image image = renderer->ReadFrame();
        EXPECT_TRUE(Engine::WritePng(std::string(SD_BINARY_DIR "/artifacts/duel_") + name + ".png", image));
        return image;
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

TEST_F(DuelScreenshotTest, DrawingPlayingAndAWin)
{
    Main& main = Driver();
    DuelBot bot(main, DuelBot::Strategy::Aim);
    bot.FeedEachFrame(runtime);
    ASSERT_TRUE(TickUntil([&] { return main.CurrentLevel() != nullptr; }));
    Frames(18);  // most of the stroke is drawn
    ASSERT_EQ(main.GetState(), Main::State::Drawing);
    const Image drawing = Shot("drawing");
    // The two path lines show in their fighters' blade colours: blue for the hero, red for the enemy.
    const auto* drawer = Engine::FindObjectOfType<LocusDrawer>();
    const auto* heroLine = drawer->heroRenderer.get();
    const auto* enemyLine = drawer->enemyRenderer.get();
    ASSERT_TRUE(heroLine && heroLine->positionCount() > 6 && enemyLine && enemyLine->positionCount() > 6);
    const float heroBlue = Blueness(drawing, heroLine->GetPosition(heroLine->positionCount() - 2));
    const float enemyBlue = Blueness(drawing, enemyLine->GetPosition(enemyLine->positionCount() / 2));
    EXPECT_GT(heroBlue, enemyBlue + 0.15f);
    // Level "1" and its label are legible: light pixels on the HUD's number.
    const auto light = [](Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
    EXPECT_GT(CountPixels(drawing, Hud("View/LevelIndex/Digit0"), light), 60);
    EXPECT_GT(CountPixels(drawing, Hud("View/LevelIndex/Label"), light), 60);

    ASSERT_TRUE(TickUntil([&] { return main.GetState() == Main::State::Playing; }));
    Frames(24);
    const Image playing = Shot("playing");
    const Engine::Vector3 enemy = Engine::Camera::main()->WorldToScreenPoint(main.CurrentLevel()->Players()[1]->CenterPosition());
    EXPECT_GT(enemy.x, 0.0f);
    EXPECT_LT(enemy.x, static_cast<float>(kWidth)) << "the enemy stays in view while swords swing";

    // Rounds go on until one is won; the level-complete caption has popped in.
    ASSERT_TRUE(TickUntil([&] {
        const Level* level = main.CurrentLevel();
        return main.GetState() == Main::State::Settled && level && level->Players()[1]->Dead() &&
               !level->Players()[0]->Dead();
    }, 60 * 60));
    Frames(20);
    const Image settled = Shot("settled");
    const auto gold = [](Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.45f; };
    EXPECT_GT(CountPixels(settled, Hud("View/LevelComplete/Caption"), gold), 2000);
}

TEST_F(DuelScreenshotTest, DrawWithAnInterstitialDue)
{
    Main& main = Driver();
    auto* service = Engine::FindObjectOfType<Morvek::HyperCasual::SystemService>();
    service->SetInterstitialReady(true);
    // Idle while drawing until an interstitial is due by the time "Draw" has shown.
    ASSERT_TRUE(TickUntil([&] { return service->WillShowInterstitial(main.interstitialInterval, main.settleWaitBeforeAd - 0.1f); }, 60 * 30));
    DuelBot bot(main, DuelBot::Strategy::Miss);
    bot.FeedEachFrame(runtime);
    ASSERT_TRUE(TickUntil([&] { return main.GetState() == Main::State::Draw; }, 60 * 60));
    Frames(40);
    const Image draw = Shot("draw");
    const auto cream = [](Color c) { return Near(c, {1.0f, 0.95f, 0.85f, 1.0f}, 0.08f); };
    EXPECT_GT(CountPixels(draw, Hud("View/Result/Main"), cream), 800) << "\"Draw\" is legible";
}

}  // namespace
