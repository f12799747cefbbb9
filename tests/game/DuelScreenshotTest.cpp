// The duel as a player sees it, one picture per state, drawn offscreen by the render system
// with the HUD over it: drawing (stroke under way), playing (mid-swing), settled (a win with
// the level-complete pop) and draw. The PNGs are kept in artifacts/.

#include "ScreenshotFixture.h"

#include "arena/Level.h"
#include "arena/LocusDrawer.h"
#include "engine/render/scene/LineRenderer.h"
#include "fighters/Player.h"
#include "hypercasual/SystemService.h"

#include <cmath>

// Mesa keeps a small allocation until unload; it is not ours.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using Engine::Color;
using Engine::Image;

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

using DuelScreenshotTest = ScreenshotFixture;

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
    EXPECT_LT(enemy.x, static_cast<float>(kShotWidth)) << "the enemy stays in view while swords swing";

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
    // Idle while drawing until an interstitial is due by the time "Draw" has shown.
    ASSERT_TRUE(TickUntil([&] { return service->WillShowInterstitial(main.interstitialInterval, main.settleWaitBeforeAd - 0.1f); }, 60 * 30));
    DuelBot bot(main, DuelBot::Strategy::Miss);
    bot.FeedEachFrame(runtime);
    ASSERT_TRUE(TickUntil([&] { return main.GetState() == Main::State::Draw; }, 60 * 60));
    Frames(40);
    const Image draw = Shot("draw");
    const auto cream = [](Color c) { return Near(c, {1.0f, 0.95f, 0.85f, 1.0f}, 0.08f); };
    EXPECT_GT(CountPixels(draw, Hud("View/Result/Main"), cream), 800) << "\"Draw\" is legible";
    EXPECT_GE(MeasureContrast(draw, "View/Result/Main", {1.0f, 0.95f, 0.85f, 1.0f}).ratio, 4.5);
}

}  // namespace
