/*
 * Adds one hook to the render system, which acts only on the main camera's pass to the screen. The
 * hook holds system and ui by reference, so both must outlive it.
 */
#include "camera/blur/ScreenPasses.h"

#include "camera/blur/BluredScreenRenderer.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/ui/render/UiPass.h"

namespace Morvek {

int AddScreenPasses(Engine::RenderSystem& system, Engine::UI::UiPass& ui)
{
    return system.AddCameraHook([&system, &ui](const Engine::CameraPass& pass) {
        if (!pass.toScreen || &pass.camera != Engine::Camera::main()) return;
        BluredScreenRenderer::RenderCaptures(system.renderer(), ui, pass.items, pass.lighting);
        ui.DrawCanvases();
    });
}

} // namespace Morvek
