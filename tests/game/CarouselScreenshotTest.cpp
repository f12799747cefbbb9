// The sword carousel as a player sees it, at desktop and phone sizes: over the blurred duel, the
// swords large and lit, a locked one dark, a previewed colour on every unlocked blade. The PNGs
// are kept in artifacts/.

#include "CarouselFixture.h"
#include "ScreenshotFixture.h"

#include "camera/blur/BluredScreenRenderer.h"
#include "fighters/Player.h"
#include "fighters/Sword.h"

namespace {

class CarouselScreenshotTest : public CarouselFixture<ScreenshotFixture> {
protected:
    void SetUp() override
    {
        CarouselFixture<ScreenshotFixture>::SetUp();
        if (!renderer) return;
        // As a headless run of the app draws: the frame that takes the still is drawn.
        runtime.AddHook(Engine::RuntimePhase::Render, [this] {
            if (Morvek::BluredScreenRenderer::AnyCapturing()) Render();
        });
    }
    // The mean colour around the middle of a carousel sword's first blade piece, as drawn.
    Engine::Color BladeColour(const Engine::Image& shot, const std::string& sword)
    {
        const Engine::Vector3 at = Engine::Camera::main()->WorldToScreenPoint(
            Item(sword).GetSword()->bladeRenderers[0]->transform().position());
        Engine::Color sum{0.0f, 0.0f, 0.0f, 0.0f};
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                sum = sum + shot.Pixel(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
        return sum * (1.0f / 9.0f);
    }
};

float Luminance(Engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

TEST_F(CarouselScreenshotTest, LockedSwordAndPreviewedColourAtDesktopAndPhoneSizes)
{
    const struct {
        const char* name;
        int width, height;
    } sizes[] = {{"desktop", 1280, 720}, {"phone", 720, 1280}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.name);
        // The game renders at the display's size (the resolution tuner takes it at start).
        Engine::Application::SetDisplay(size.width, size.height, 96.0f, {60, 1});
        Engine::Application::SetResolution(size.width, size.height, false);
        StartWithSave(Unlocked({"Katana", "Claymore", "Rapier"}, {"GreenBlade", "PurpleBlade"}));
        WaitForDrawing();
        OpenCarousel();
        TapElement("Contents/Colors/Green");
        Frames(30);
        const Engine::Image shot = Shot(std::string("carousel_") + size.name);
        // Mid-blade of the sword in use: the previewed green; of the locked dagger: dark.
        const Engine::Color taken = BladeColour(shot, "DefaultSword");
        EXPECT_GT(taken.g, 0.7f);
        EXPECT_GT(taken.g, taken.r + 0.15f);
        EXPECT_LT(Luminance(BladeColour(shot, "Dagger")), 0.15f);
        // Away from the swords and captions, the blurred duel fills the screen.
        EXPECT_GT(Luminance(shot.Pixel(size.width / 8, size.height / 3)), 0.2f);
    }
    Engine::Application::SetDisplay(kShotWidth, kShotHeight, 96.0f, {60, 1});
    Engine::Application::SetResolution(kShotWidth, kShotHeight, false);
}

} // namespace
