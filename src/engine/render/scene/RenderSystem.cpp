/*
 * Turns the scene's state into renderer calls, one frame at a time. RenderFrame passes on a
 * changed quality, opens the frame, sorts the cameras and gathers the lighting once; then
 * RenderOne builds each camera's view, collects its draw items and runs the camera hooks. The item
 * and camera lists are members so that their storage is reused between frames. The rendering_
 * flag, set around the camera loop, makes RemoveCameraHook leave emptied entries in place until
 * the loop ends.
 */
#include "engine/render/scene/RenderSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Environment.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/RenderComponent.h"

#include <exception>

namespace Engine {

RenderSystem::RenderSystem(Renderer& renderer, Runtime& runtime, Window* window)
    : renderer_(renderer), runtime_(&runtime), window_(window)
{
    // The hook captures this, so the destructor has to remove it before the object goes away.
    hookId_ = runtime_->AddHook(RuntimePhase::Render, [this] {
        if (!skipping_) RenderFrame();
    });
}

RenderSystem::RenderSystem(Renderer& renderer) : renderer_(renderer), runtime_(nullptr), window_(nullptr) {}

RenderSystem::~RenderSystem()
{
    if (runtime_) runtime_->RemoveHook(hookId_);
}

int RenderSystem::AddCameraHook(CameraHook hook)
{
    // Ids count up from 1 and are not reused, so 0 never names a hook.
    cameraHooks_.push_back({nextCameraHookId_, std::move(hook)});
    return nextCameraHookId_++;
}

void RenderSystem::RemoveCameraHook(int id)
{
    // Emptied now, swept after the frame: a hook may remove itself while the hooks run.
    for (HookEntry& e : cameraHooks_) {
        if (e.id == id) e.hook = nullptr;
    }
    if (!rendering_) std::erase_if(cameraHooks_, [](const HookEntry& e) { return !e.hook; });
}

CameraView RenderSystem::ViewOf(const Camera& camera)
{
    const CameraProjection p = camera.projection();
    CameraView v;
    v.view = p.view;
    v.projection = p.projection;
    v.position = camera.transform().position();
    // A near plane of 0 becomes 0.0001, and the far plane stays at least 0.1% beyond the near one:
    // near 10 with far 5 gives far 10.01.
    v.nearClip = std::max(camera.nearClipPlane, 1e-4f);
    v.farClip = std::max(camera.farClipPlane, v.nearClip * 1.001f);
    v.fieldOfView = camera.fieldOfView;
    v.aspect = p.aspect();
    v.clear = camera.clearFlags;
    v.background = camera.backgroundColor;
    v.cullingMask = static_cast<uint32_t>(camera.cullingMask);
    v.target = camera.targetTexture.get();
    if (const Environment* e = Environment::current()) v.sky = {e->skyZenith, e->skyHorizon, e->skyGround};
    return v;
}

SceneLighting RenderSystem::CurrentLighting()
{
    SceneLighting l;
    if (const Light* sun = Light::sun()) {
        l.sunDirection = sun->transform().forward();
        l.sunColor = sun->color;
        l.sunIntensity = sun->intensity;
        l.sunShadows = sun->shadows;
        l.shadowStrength = sun->shadowStrength;
    } else {
        l.hasSun = false;
    }
    if (const Environment* e = Environment::current()) {
        l.ambientSky = e->ambientSky;
        l.ambientGround = e->ambientGround;
        l.fogDistance = e->fogDistance;
    }
    return l;
}

void RenderSystem::RenderFrame()
{
    if (RenderPipeline::Revision() != pipelineRevision_) {
        pipelineRevision_ = RenderPipeline::Revision();
        renderer_.SetQuality(RenderPipeline::Active());
    }
    renderer_.BeginFrame(Application::screenWidth(), Application::screenHeight());
    // Insertion sort: stable by depth, and no scratch buffer as std::stable_sort would take.
    const auto live = Camera::allCameras();
    // A copy is sorted, which leaves the live list in enabling order for ties.
    cameras_.assign(live.begin(), live.end());
    for (size_t i = 1; i < cameras_.size(); ++i) {
        // The strict comparison keeps ties in order: depths 1, 0a, 0b become 0a, 1, 0b and then
        // 0a, 0b, 1.
        for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) std::swap(cameras_[j], cameras_[j - 1]);
    }
    const SceneLighting lighting = CurrentLighting();
    rendering_ = true;
    for (Camera* camera : cameras_) RenderOne(*camera, lighting);
    rendering_ = false;
    std::erase_if(cameraHooks_, [](const HookEntry& e) { return !e.hook; });
    if (window_) {
        renderer_.Present(window_->PixelWidth(), window_->PixelHeight());
        window_->Present();
    }
}

void RenderSystem::RenderOne(Camera& camera, const SceneLighting& lighting)
{
    const CameraView view = ViewOf(camera);
    const Transform& t = camera.transform();
    const DrawContext context{view.position, t.right(), t.up()};
    items_.clear();
    for (RenderComponent* r : RenderComponent::live()) {
        if (!camera.CullsLayer(r->gameObject().layer())) r->AppendDrawItems(context, items_);
    }
    renderer_.RenderCamera(view, items_, lighting);
    // Refers to locals and to items_, which the next camera refills, so a hook must not keep the
    // pass after it returns.
    const CameraPass pass{camera, view, view.target == nullptr, items_, lighting};
    // The size is read again each turn, so a hook added by a running hook still runs for this
    // camera.
    for (size_t i = 0; i < cameraHooks_.size(); ++i) {
        if (!cameraHooks_[i].hook) continue;
        try {
            cameraHooks_[i].hook(pass);
        } catch (const std::exception& e) {
            Log::Exception(fmt::format("Exception in a camera hook: {}", e.what()));
        }
    }
}

}  // namespace Engine
