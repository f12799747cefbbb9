// Both reward offers as the player sees them, drawn with the game's screen passes over the
// blurred still of the won duel, on a desktop window and on a portrait phone. Pictures are kept
// in artifacts/ (duel_reward_*.png).

#include "RewardSteps.h"
#include "ScreenshotFixture.h"

#include "camera/blur/BluredScreenRenderer.h"
#include "engine/scene/SceneObject.h"
#include "screens/Crystal.h"

#include <cmath>
#include <string>

namespace {

// Pixels that differ between two frames by more than a trace.
int ChangedPixels(const Engine::Image& a, const Engine::Image& b)
{
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Engine::Color p = a.Pixel(x, y), q = b.Pixel(x, y);
            if (std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.06f) ++n;
        }
    return n;
}

struct OfferShot {
    const char* name;
    int width, height;
    int levelIndex;  // its enemy's sword is new, or (with the Katana owned) only its blade colour
    bool colourOffer;
};

class RewardOfferScreenshotTest : public RewardSteps<ScreenshotFixture>,
                                  public ::testing::WithParamInterface<OfferShot> {};

TEST_P(RewardOfferScreenshotTest, TheOfferIsDrawnOverTheBlurredDuel)
{
    const OfferShot& shot = GetParam();
    SaveData save;
    if (shot.colourOffer) save.UnlockSword("Katana");
    // A display of that size: the app service sizes the rendered picture after it.
    using Engine::Application;
    const int displayWidth = Application::displayWidth(), displayHeight = Application::displayHeight();
    Application::SetDisplay(shot.width, shot.height, Application::screenDpi(), Application::refreshRate());
    Application::SetResolution(shot.width, shot.height, false);
    Restart(save, shot.levelIndex);
    NewSwordUi* offer = WinUntilOffer([&] {
        if (Morvek::BluredScreenRenderer::AnyCapturing()) Render();
    });
    ASSERT_NE(offer, nullptr);
    Frames(30);
    const Engine::Image image = Shot(shot.name);
    ASSERT_EQ(image.width, shot.width);

    // What the sword root holds (the sword, or the crystal) is drawn over the canvas.
    offer->swordRoot->gameObject().SetActive(false);
    const Engine::Image without = Render();
    offer->swordRoot->gameObject().SetActive(true);
    EXPECT_GT(ChangedPixels(image, without), shot.width * shot.height / 400);
    Application::SetDisplay(displayWidth, displayHeight, Application::screenDpi(), Application::refreshRate());
}

INSTANTIATE_TEST_SUITE_P(Offers, RewardOfferScreenshotTest,
                         // Level 1: a new Katana; level 2: a new Dagger; level 8: the Katana again,
                         // with a new green blade.
                         ::testing::Values(OfferShot{"reward_sword", 1280, 720, 0, false},
                                           OfferShot{"reward_sword_phone", 720, 1280, 1, false},
                                           OfferShot{"reward_color", 1280, 720, 7, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
