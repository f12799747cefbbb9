/*
 * Runs a capture around one on/off switch. ManualStart makes the two textures and wires them to
 * the grab view, canvas and image, and must come first; StartRender copies the camera, draws fresh
 * samples and turns the passes on; EndRender turns them off. In between, RenderCaptures walks a
 * static list of the capturing instances and has each one draw its passes.
 */
#include "camera/blur/BluredScreenRenderer.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldTable.h"
#include "engine/ui/graphics/UiMaterial.h"
#include "engine/ui/render/UiPass.h"

#include <array>
#include <cmath>

namespace Morvek {

using Engine::Mathf;
using Engine::Vector4;

namespace {
constexpr int kRepeats = 4;
constexpr int kRings = 8;
constexpr int kSectors = 8;

std::shared_ptr<Engine::RenderTexture> MakeTarget(float scale, bool depth, bool mips, const char* name)
{
    // Rounded up, so a small positive scale still gives at least one pixel: 1001 pixels at 0.25
    // are 250.25, so 251.
    const int w = Mathf::CeilToInt(static_cast<float>(Engine::Application::screenWidth()) * scale);
    const int h = Mathf::CeilToInt(static_cast<float>(Engine::Application::screenHeight()) * scale);
    auto texture = std::make_shared<Engine::RenderTexture>(w, h, depth, mips);
    texture->name = name;
    return texture;
}
}  // namespace

void BluredScreenRenderer::DescribeFields(Engine::FieldBuilder<BluredScreenRenderer>& f)
{
    f.Field("blurPassCanvas", &BluredScreenRenderer::blurPassCanvas)
        .Field("blurPassImage", &BluredScreenRenderer::blurPassImage)
        .Field("screenTextureScale", &BluredScreenRenderer::screenTextureScale)
        .Field("bluredTextureScale", &BluredScreenRenderer::bluredTextureScale)
        .Field("blurWidthNormalizedVmin", &BluredScreenRenderer::blurWidthNormalizedVmin)
        .Field("brightness", &BluredScreenRenderer::brightness)
        .Field("colorOffset", &BluredScreenRenderer::colorOffset)
        .Field("seed", &BluredScreenRenderer::seed);
}

void BluredScreenRenderer::ManualStart()
{
    random.emplace(seed);
    grabbedTexture = MakeTarget(screenTextureScale, true, false, "Grabbed");
    bluredTexture = MakeTarget(bluredTextureScale, false, true, "Blurred");
    grabPassCamera.target = grabbedTexture.get();
    if (Engine::UI::Canvas* canvas = blurPassCanvas.get()) canvas->targetTexture = bluredTexture;
    if (Engine::UI::RawImage* image = blurPassImage.get()) {
        image->texture = grabbedTexture;
        // A material already set is kept and only its shader is replaced.
        if (!image->customMaterial) image->customMaterial = std::make_shared<Engine::UI::UiMaterial>();
        image->customMaterial->shader = Engine::UI::UiShader::DiscBlur;
    } else {
        Engine::Log::Warning("BluredScreenRenderer: no blur image; captures stay empty");
    }
    SwitchPasses(false);
}

void BluredScreenRenderer::StartRender(const Engine::CameraView& mainCamera)
{
    if (!random) {
        Engine::Log::Warning("BluredScreenRenderer: StartRender before ManualStart");
        return;
    }
    grabPassCamera = mainCamera;
    // The copy above also overwrote the target; without this line the grab would go wherever the
    // main camera draws.
    grabPassCamera.target = grabbedTexture.get();

    const float a = static_cast<float>(grabbedTexture->width()) / static_cast<float>(grabbedTexture->height());
    // Keeps the disc round in pixels, since x and y are fractions of different lengths. On a 2:1
    // screen a is 2, so a width of 0.0078125 gives sx 0.00390625 while sy stays 0.0078125.
    const float sx = a < 1.0f ? blurWidthNormalizedVmin : blurWidthNormalizedVmin / a;
    const float sy = a < 1.0f ? blurWidthNormalizedVmin * a : blurWidthNormalizedVmin;
    std::array<Vector4, kRepeats * kRings * kSectors> samples;
    for (int i = 0; i < kRepeats; ++i) {
        for (int j = 0; j < kRings; ++j) {
            for (int k = 0; k < kSectors; ++k) {
                // One random point in each cell of ring and sector keeps the samples spread out
                // while they vary. Ring 2 gives r from 0.25 to 0.375, and sector 1 an angle from
                // 45 to 90 degrees.
                const float r = random->Range(static_cast<float>(j) / kRings, static_cast<float>(j + 1) / kRings);
                const float theta = random->Range(2.0f * Mathf::PI * static_cast<float>(k) / kSectors,
                                                  2.0f * Mathf::PI * static_cast<float>(k + 1) / kSectors);
                // The literals 64 and 8 must follow the constants: i = 3, j = 7, k = 7 gives 192 +
                // 56 + 7 = 255, the last slot. With a weight of brightness / 64, the 256 weights
                // add up to four times brightness, 0.8 at the default.
                samples[static_cast<size_t>(64 * i + 8 * j + k)] = {r * std::cos(theta) * sx, r * std::sin(theta) * sy,
                                                                    brightness / 64.0f, 0.0f};
            }
        }
    }
    if (Engine::UI::RawImage* image = blurPassImage.get(); image && image->customMaterial) {
        image->customMaterial->SetVectorArray("_Samples", samples);
        image->customMaterial->SetColor("_ColorOffset", colorOffset);
    }
    SwitchPasses(true);
}

void BluredScreenRenderer::EndRender() { SwitchPasses(false); }

Engine::Routine BluredScreenRenderer::CoRender(Engine::CameraView mainCamera)
{
    StartRender(mainCamera);
    // The passes stay on across this wait, so that the render slot can take the picture before
    // EndRender.
    co_await Engine::NextFrame{};
    EndRender();
}

void BluredScreenRenderer::SwitchPasses(bool on)
{
    camerasOn = on;
    // Erased before it is added, so a second StartRender without an EndRender does not list this
    // object twice.
    std::erase(Capturing(), this);
    if (on) Capturing().push_back(this);
    if (Engine::UI::Canvas* canvas = blurPassCanvas.get()) canvas->SetEnabled(on);
}

// The list holds plain pointers: a component destroyed in mid-capture must leave it, or
// RenderCaptures would call a dead object.
void BluredScreenRenderer::OnDestroy() { std::erase(Capturing(), this); }

std::vector<BluredScreenRenderer*>& BluredScreenRenderer::Capturing()
{
    static std::vector<BluredScreenRenderer*> list;
    return list;
}

void BluredScreenRenderer::RenderCaptures(Engine::Renderer& renderer, Engine::UI::UiPass& ui,
                                          std::span<const Engine::DrawItem> items,
                                          const Engine::SceneLighting& lighting)
{
    // Loops over the live list, so nothing called from RenderPasses may start or end a capture;
    // that would change the vector under the loop.
    for (BluredScreenRenderer* blur : Capturing()) blur->RenderPasses(renderer, ui, items, lighting);
}

void BluredScreenRenderer::RenderPasses(Engine::Renderer& renderer, Engine::UI::UiPass& ui,
                                        std::span<const Engine::DrawItem> items,
                                        const Engine::SceneLighting& lighting)
{
    if (!camerasOn || !grabbedTexture) return;
    renderer.RenderCamera(grabPassCamera, items, lighting);
    if (Engine::UI::Canvas* canvas = blurPassCanvas.get(); canvas && canvas->isActiveAndEnabled()) ui.DrawCanvas(*canvas);
}

}  // namespace Morvek
