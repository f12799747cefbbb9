// The sword carousel as a player sees it, at desktop and phone sizes: over the blurred duel, the
// swords large and lit, a locked one dark, a previewed colour on every unlocked blade. The PNGs
// are kept in artifacts/.

#include "CarouselFixture.h"
#include "ScreenshotFixture.h"

#include "camera/blur/BluredScreenRenderer.h"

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
};

TEST_F(CarouselScreenshotTest, LockedSwordAndPreviewedColourAtDesktopAndPhoneSizes)
{
    const struct {
        const char* name;
        int width, height;
    } sizes[] = {{"desktop", 1280, 720}, {"phone", 720, 1280}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.name);
        Engine::Application::SetResolution(size.width, size.height, false);
        StartWithSave(Unlocked({"Katana", "Claymore", "Rapier"}, {"GreenBlade", "PurpleBlade"}));
        WaitForDrawing();
        OpenCarousel();
        TapElement("Contents/Colors/Green");
        Frames(30);
        Shot(std::string("carousel_") + size.name);
    }
    Engine::Application::SetResolution(kShotWidth, kShotHeight, false);
}

} // namespace
