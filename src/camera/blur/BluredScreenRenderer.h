#pragma once
// A blurred still of the game view for the backgrounds of the menus. During a capture the grab
// view renders the scene into a half-size texture, and the blur canvas shows that texture
// through the disc-blur material into a quarter-size texture with mip maps, which then keeps
// the picture while the game is paused behind the menu. Each capture jitters its 256 samples
// anew: 4 repeats of 8 rings x 8 sectors of a disc of blurWidthNormalizedVmin of the shorter
// screen side.

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/layout/Canvas.h"
#include "numerics/Random32.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Engine {
class Renderer;
class RenderTexture;
namespace UI {
class UiPass;
}
}  // namespace Engine

namespace Morvek {

class BluredScreenRenderer : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldBuilder<BluredScreenRenderer>& f);

    // The grab camera as a render view; StartRender copies the main camera into it.
    Engine::CameraView grabPassCamera;
    Engine::Handle<Engine::UI::Canvas> blurPassCanvas;
    Engine::Handle<Engine::UI::RawImage> blurPassImage;
    float screenTextureScale = 0.5f;
    float bluredTextureScale = 0.25f;
    float blurWidthNormalizedVmin = 0.0078125f;
    float brightness = 0.2f;
    Engine::Color colorOffset{0.0f, 0.0f, 0.0f, 255.0f};
    // The disc's jitter; 0 takes the clock, so every run blurs a little differently.
    int seed = 0;

    void ManualStart();
    void StartRender(const Engine::CameraView& mainCamera);
    void EndRender();
    Engine::Routine CoRender(Engine::CameraView mainCamera);
    const std::shared_ptr<Engine::RenderTexture>& Result() const { return bluredTexture; }
    void SetColorOffset(Engine::Color offset) { colorOffset = offset; }

    // From the frame's render slot: while capturing, renders the grab view, then the blur canvas.
    void RenderPasses(Engine::Renderer& renderer, Engine::UI::UiPass& ui, std::span<const Engine::DrawItem> items,
                      const Engine::SceneLighting& lighting);
    // The passes of every capture under way, with what the main camera drew this frame.
    static void RenderCaptures(Engine::Renderer& renderer, Engine::UI::UiPass& ui,
                               std::span<const Engine::DrawItem> items, const Engine::SceneLighting& lighting);
    // A frame must be drawn for a capture to be taken (headless runs draw only when asked).
    static bool AnyCapturing() { return !Capturing().empty(); }

    bool capturing() const { return camerasOn; }
    const std::shared_ptr<Engine::RenderTexture>& GrabbedTexture() const { return grabbedTexture; }

protected:
    void OnDestroy() override;

private:
    void SwitchPasses(bool on);
    static std::vector<BluredScreenRenderer*>& Capturing();

    std::shared_ptr<Engine::RenderTexture> grabbedTexture;
    std::shared_ptr<Engine::RenderTexture> bluredTexture;
    std::optional<Random32> random;
    bool camerasOn = false;
};

}  // namespace Morvek
