/*
 * Checks the blurred copy of the screen that menus use as a backdrop. StartRender enables the blur
 * canvas and uploads freshly jittered sample offsets to the image's material, RenderPasses draws
 * the scene and the blur, and EndRender stops the capture. The first tests look only at textures,
 * state and sample values; the last one opens a hidden window, renders real frames and compares
 * their sharpness and brightness.
 */
#include "../../engine/render/DuelTestScene.h"
#include "camera/blur/BluredScreenRenderer.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/graphics/UiMaterial.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/render/UiPass.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using Morvek::BluredScreenRenderer;

// Mesa keeps a small allocation until unload; it is not ours.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

// Scene, clock and resolution are global state, so they are set before each test, and the scenes
// and resolution are reset again afterwards.
class BlurTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SceneManager::Reset();
        Time::Reset();
        Application::SetResolution(1080, 1920, false);
    }
    void TearDown() override
    {
        SceneManager::Reset();
        Application::SetResolution(1280, 720, false);
    }

    // The blur set-up as a scene carries it: a canvas with a full-size raw image.
    BluredScreenRenderer* Make()
    {
        SceneObject* canvasObject = SceneObject::Create("BlurCanvas");
        canvasObject->AddComponent<UI::RectTransform>();
        auto* canvas = canvasObject->AddComponent<UI::Canvas>();
        SceneObject* imageObject = SceneObject::Create("BlurImage", &canvasObject->transform());
        imageObject->AddComponent<UI::RectTransform>()->Stretch();
        auto* image = imageObject->AddComponent<UI::RawImage>();
        auto* blur = SceneObject::Create("Blur")->AddComponent<BluredScreenRenderer>();
        blur->blurPassCanvas = canvas;
        blur->blurPassImage = image;
        // A fixed seed makes the jitter the same on each run, so the tolerances on the samples
        // cannot fail by chance now and then.
        blur->seed = 20240611;
        // Canvas, image and seed are set before the start. The textures exist once it returns, and
        // the tests read them without rendering first.
        blur->ManualStart();
        return blur;
    }

    static std::vector<Vector4> Samples(const BluredScreenRenderer& b)
    {
        // Reads the offsets back from the material, so what is checked is the data handed to the
        // shader.
        return b.blurPassImage->customMaterial->GetVectorArray("_Samples");
    }
};

TEST_F(BlurTest, TexturesFollowTheScreenAndTheDiscIsRoundOnIt)
{
    struct Case {
        int width, height;
        int grabbedW, grabbedH, bluredW, bluredH;
        float radiusX, radiusY;
    };
    const float b = 1.0f / 128.0f;
    // The grabbed texture is half the screen and the blurred one half of that, so 1001 becomes 501
    // and then 251. The radius is measured against the shorter side, and the longer axis is scaled
    // down by the grabbed texture's aspect: on 1080 by 1920 the y radius is 1080 / 1920 = 0.5625
    // of the x radius.
    const Case cases[] = {
        {1080, 1920, 540, 960, 270, 480, b, b * 0.5625f},
        {1280, 720, 640, 360, 320, 180, b / (1280.0f / 720.0f), b},
        {1001, 999, 501, 500, 251, 250, b / (501.0f / 500.0f), b},  // sizes round up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Application::SetResolution(c.width, c.height, false);
        BluredScreenRenderer* blur = Make();
        EXPECT_EQ(blur->GrabbedTexture()->width(), c.grabbedW);
        EXPECT_EQ(blur->GrabbedTexture()->height(), c.grabbedH);
        EXPECT_EQ(blur->Result()->width(), c.bluredW);
        EXPECT_EQ(blur->Result()->height(), c.bluredH);
        EXPECT_EQ(blur->GrabbedTexture()->name, "Grabbed");
        EXPECT_EQ(blur->Result()->name, "Blurred");
        EXPECT_TRUE(blur->Result()->useMipMap());
        EXPECT_FALSE(blur->Result()->hasDepth());
        EXPECT_FALSE(blur->capturing());
        EXPECT_FALSE(blur->blurPassCanvas->enabled());

        blur->StartRender(CameraView{});
        EXPECT_TRUE(blur->capturing());
        EXPECT_TRUE(blur->blurPassCanvas->enabled());
        std::vector<Vector4> samples = Samples(*blur);
        // Four groups of eight rings with eight samples each make 4 * 8 * 8 = 256.
        ASSERT_EQ(samples.size(), 256u);
        float weights = 0.0f, maxX = 0.0f, maxY = 0.0f;
        for (size_t n = 0; n < samples.size(); ++n) {
            const Vector4& s = samples[n];
            // Sample 64i + 8j + k lies in ring j of the unit disc once the radii are undone.
            float ring = std::hypot(s.x / c.radiusX, s.y / c.radiusY) * 8.0f;
            // Sample 77 = 64 + 8 + 5, for example, belongs to ring 1, so its scaled distance must
            // lie between 1 and 2.
            int j = static_cast<int>((n / 8) % 8);
            EXPECT_GE(ring, static_cast<float>(j) - 1e-3f);
            EXPECT_LE(ring, static_cast<float>(j + 1) + 1e-3f);
            weights += s.z;
            maxX = std::max(maxX, std::fabs(s.x));
            maxY = std::max(maxY, std::fabs(s.y));
        }
        // The weights add up to four times the brightness, so the sum here stands for a brightness
        // of 0.2.
        EXPECT_NEAR(weights, 4.0f * 0.2f, 1e-5f);
        EXPECT_LE(maxX, c.radiusX * 1.0001f);
        // The upper bounds alone would also hold for samples crowded at the centre; these lower
        // ones show that the disc is filled out to its edge on both axes.
        EXPECT_GT(maxX, c.radiusX * 0.9f);
        EXPECT_LE(maxY, c.radiusY * 1.0001f);
        EXPECT_GT(maxY, c.radiusY * 0.9f);
        blur->EndRender();
        EXPECT_FALSE(blur->capturing());
    }
}

TEST_F(BlurTest, EachCaptureJittersAnewAndTakesTheColourOffsetSetBeforeIt)
{
    BluredScreenRenderer* blur = Make();
    blur->StartRender(CameraView{});
    std::vector<Vector4> first = Samples(*blur);
    EXPECT_EQ(blur->blurPassImage->customMaterial->GetColor("_ColorOffset"), Color(0, 0, 0, 255));
    blur->EndRender();

    blur->SetColorOffset({0.1f, 0.0f, 0.2f, 255.0f});
    // The material keeps the old colour until the next StartRender, so a new offset cannot alter a
    // capture that is already made.
    EXPECT_EQ(blur->blurPassImage->customMaterial->GetColor("_ColorOffset"), Color(0, 0, 0, 255));
    blur->StartRender(CameraView{});
    std::vector<Vector4> second = Samples(*blur);
    EXPECT_EQ(blur->blurPassImage->customMaterial->GetColor("_ColorOffset"), Color(0.1f, 0.0f, 0.2f, 255.0f));
    int same = 0;
    // A sample counts as unchanged only if both coordinates match. The seed is applied once per
    // renderer, so its second capture must continue the random sequence and not restart it.
    for (size_t i = 0; i < first.size(); ++i) same += first[i].x == second[i].x && first[i].y == second[i].y;
    EXPECT_EQ(same, 0);
}

TEST_F(BlurTest, CoRenderCapturesForExactlyOneFrame)
{
    Runtime runtime;
    BluredScreenRenderer* blur = Make();
    blur->StartRoutine(blur->CoRender(CameraView{}));
    // The routine runs up to its first wait as soon as it is started, so capturing is already on
    // before any tick; the next tick ends it.
    EXPECT_TRUE(blur->capturing());
    runtime.Tick(1.0f / 60.0f);
    EXPECT_FALSE(blur->capturing());
}

// Mean absolute difference of neighbouring texels of a texture shown `step` pixels per texel:
// high for sharp pictures, low for blurred ones.
float Sharpness(const Image& image, int step = 4)
{
    double sum = 0.0;
    int n = 0;
    // Starting at half a step reads near the middle of each enlarged texel. With a step of 4 the
    // first pair is x = 6 against x = 2, so the image must be wider than 6 pixels for there to be
    // a pair at all.
    for (int y = step / 2; y < image.height; y += step)
        for (int x = step / 2 + step; x < image.width; x += step) {
            Color a = image.Pixel(x, y), b = image.Pixel(x - step, y);
            sum += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
            ++n;
        }
    return static_cast<float>(sum / n);
}

float MeanLuminance(const Image& image)
{
    double sum = 0.0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            Color c = image.Pixel(x, y);
            // These are the Rec. 709 luminance weights; they add up to 1, so a white pixel counts
            // as 1.
            sum += 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
        }
    return static_cast<float>(sum / (static_cast<double>(image.width) * image.height));
}

TEST_F(BlurTest, TheCaptureIsVisiblyBlurred)
{
    const int w = 720, h = 1280;
    Application::SetResolution(w, h, false);
    WindowOptions options;
    options.width = w;
    options.height = h;
    options.hidden = true;
    // The window provides the graphics context, so it has to exist before the renderer. Being
    // declared first, it is also destroyed after it.
    std::unique_ptr<Window> window = Window::Open(options);
    ASSERT_TRUE(window);
    std::unique_ptr<Renderer> renderer = Renderer::Create(&Window::GetProcAddress);
    ASSERT_TRUE(renderer);
    {
        // The inner block makes the scene and the UI pass go away while the renderer they use is
        // still alive.
        DuelTestScene::Scene scene;
        UI::UiPass ui(*renderer);
        BluredScreenRenderer* blur = Make();
        blur->brightness = 0.25f;  // weights sum to 1: same brightness, only blurred

        // Show the result full screen, as the menus do.
        SceneObject* screen = SceneObject::Create("Menu");
        screen->AddComponent<UI::RectTransform>();
        screen->AddComponent<UI::Canvas>();
        SceneObject* backdrop = SceneObject::Create("Backdrop", &screen->transform());
        backdrop->AddComponent<UI::RectTransform>()->Stretch();
        backdrop->AddComponent<UI::RawImage>()->texture = blur->Result();
        // Renders the scene into the blur with the given disc width, then starts a second frame
        // that shows only the canvases and reads it back. The width is set before StartRender,
        // which computes the sample offsets from it.
        auto capture = [&](float width) {
            blur->blurWidthNormalizedVmin = width;
            renderer->BeginFrame(w, h);
            blur->StartRender(scene.View(w, h));
            blur->RenderPasses(*renderer, ui, scene.items, scene.lighting);
            blur->EndRender();
            renderer->BeginFrame(w, h);
            ui.DrawCanvases();
            Image frame = renderer->ReadFrame();
            // Every fourth byte is the alpha value; setting it to 255 makes the saved pictures
            // opaque.
            for (size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;
            return frame;
        };
        // A disc of no width is a plain downscale of the same size: the sharp reference.
        Image sharp = capture(0.0f);
        Image blurred = capture(1.0f / 128.0f);
        ASSERT_TRUE(WritePng(SD_BINARY_DIR "/artifacts/blur_capture.png", blurred));
        // The default disc spans about three grabbed texels; a wider one shows the blur plainly.
        Image wide = capture(1.0f / 32.0f);
        ASSERT_TRUE(WritePng(SD_BINARY_DIR "/artifacts/blur_capture_wide.png", wide));

        // The result has a quarter of the screen's width and height, so shown full screen each
        // texel covers four pixels, which is the default step of the measure.
        const float reference = Sharpness(sharp);
        EXPECT_LT(Sharpness(blurred), reference * 0.95f) << "sharp " << reference << " blurred " << Sharpness(blurred);
        EXPECT_LT(Sharpness(wide), reference * 0.6f) << "sharp " << reference << " wide " << Sharpness(wide);
        // Blurring moves light around but must not add or remove any, so the mean may differ only
        // slightly from the sharp picture.
        EXPECT_NEAR(MeanLuminance(blurred), MeanLuminance(sharp), 0.02f);
        EXPECT_NEAR(MeanLuminance(wide), MeanLuminance(sharp), 0.02f);
        // Rules out black frames, which would pass the comparisons of brightness without showing
        // anything.
        EXPECT_GT(MeanLuminance(blurred), 0.2f);
    }
}

}  // namespace
