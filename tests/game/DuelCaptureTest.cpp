// The main scene's blurred still, taken the way the game takes it for its menus: started in one
// frame, drawn with that frame, ended in the next. It must hold the duel as it was, softened and
// a little darker, and keep it while the game goes on drawing.

#include "ScreenshotFixture.h"

#include "camera/blur/BluredScreenRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/RawImage.h"

#include <cmath>
#include <utility>

namespace {

using Engine::Color;
using Engine::Image;

Color MeanColor(const Image& image)
{
    double r = 0.0, g = 0.0, b = 0.0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Color c = image.Pixel(x, y);
            r += c.r;
            g += c.g;
            b += c.b;
        }
    const double n = static_cast<double>(image.width) * image.height;
    return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), 1.0f};
}

// Mean colour step between pixels 4 apart: high for crisp edges, low once blurred.
float Sharpness(const Image& image)
{
    double sum = 0.0;
    int n = 0;
    for (int y = 2; y < image.height; y += 4)
        for (int x = 6; x < image.width; x += 4, ++n) {
            const Color a = image.Pixel(x, y), b = image.Pixel(x - 4, y);
            sum += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
        }
    return static_cast<float>(sum / n);
}

using DuelCaptureTest = ScreenshotFixture;

TEST_F(DuelCaptureTest, TheMenusStillHoldsTheDuelBlurredAndDimmed)
{
    Main& main = Driver();
    ASSERT_TRUE(TickUntil([&] { return main.CurrentLevel() != nullptr; }));
    Frames(10);
    Morvek::BluredScreenRenderer* blur = main.bluredScreenRenderer.get();
    ASSERT_NE(blur, nullptr);
    ASSERT_NE(blur->Result(), nullptr) << "the driver starts the capture at start-up";

    // The HUD is not in the still: only the scene is grabbed.
    main.mainUi->Hide();
    const Image sharp = Render();
    blur->StartRender(Engine::RenderSystem::ViewOf(*Engine::Camera::main()));
    Render();
    blur->EndRender();
    EXPECT_FALSE(Morvek::BluredScreenRenderer::AnyCapturing());

    // Shown full screen over the frame, as the menus show it.
    Engine::SceneObject* screen = Engine::SceneObject::Create("Backdrop");
    screen->AddComponent<Engine::UI::RectTransform>();
    screen->AddComponent<Engine::UI::Canvas>()->sortingOrder = 100;
    Engine::SceneObject* image = Engine::SceneObject::Create("Image", &screen->transform());
    image->AddComponent<Engine::UI::RectTransform>()->Stretch();
    image->AddComponent<Engine::UI::RawImage>()->texture = blur->Result();
    const Image still = Shot("capture_still");

    // Dimmed by the samples' weights (0.8); the screen's vignette, which the grab does not
    // have, takes back a little of that.
    const Color s = MeanColor(sharp), b = MeanColor(still);
    const float weights = blur->brightness * 4.0f;
    for (auto [sharpChannel, stillChannel] : {std::pair{s.r, b.r}, {s.g, b.g}, {s.b, b.b}}) {
        EXPECT_GT(stillChannel, sharpChannel * weights - 0.02f);
        EXPECT_LT(stillChannel, sharpChannel * 0.93f);
    }
    EXPECT_LT(Sharpness(still), Sharpness(sharp) * 0.8f);

    // The duel goes on underneath; the still stays as it was taken.
    Frames(30);
    const Color later = MeanColor(Render());
    EXPECT_NEAR(later.g, b.g, 0.005f);
}

} // namespace
