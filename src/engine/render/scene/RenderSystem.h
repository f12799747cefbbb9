#pragma once
// Draws the scene once per frame from the runtime's render phase: every enabled camera by depth
// (ties in the order they were enabled), each seeing the live renderers of the layers in its
// culling mask, to the screen (at Application's screen size) or to its target texture.
// The active render quality (RenderPipeline.h) is handed to the renderer when it changes.
// After each camera the camera hooks run (the UI draws its canvases there). With a window,
// the frame is presented at the end. Nothing is allocated per frame once the lists are warm.

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

namespace Engine {

class Camera;
class Window;

struct CameraPass {
    Camera& camera;
    const CameraView& view;
    bool toScreen;  // false when the camera draws into its target texture
    // What the camera drew, for passes that draw the same scene again (captures).
    std::span<const DrawItem> items;
    const SceneLighting& lighting;
};

class RenderSystem {
public:
    using CameraHook = std::function<void(const CameraPass&)>;

    // Adds its render hook to runtime; window may be null (headless: no present).
    RenderSystem(Renderer& renderer, Runtime& runtime, Window* window = nullptr);
    // Draws only when RenderFrame is called (headless runs that want one picture), never presents.
    explicit RenderSystem(Renderer& renderer);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // One frame: what the render hook runs.
    void RenderFrame();
    // While set, the runtime's frames are not drawn (a replay running ahead to its round).
    void SkipFrames(bool skip) { skipping_ = skip; }

    int AddCameraHook(CameraHook hook);
    void RemoveCameraHook(int id);

    Renderer& renderer() { return renderer_; }
    bool Screenshot(const std::filesystem::path& path) const { return renderer_.Screenshot(path); }
    Image ReadFrame() const { return renderer_.ReadFrame(); }

    // The view and lighting a camera is drawn with (tests, tools).
    static CameraView ViewOf(const Camera& camera);
    static SceneLighting CurrentLighting();

private:
    void RenderOne(Camera& camera, const SceneLighting& lighting);

    struct HookEntry {
        int id;
        CameraHook hook;
    };

    Renderer& renderer_;
    Runtime* runtime_; // null: no render hook
    Window* window_;
    int hookId_ = 0;
    bool skipping_ = false;
    int nextCameraHookId_ = 1;
    uint64_t pipelineRevision_ = 0;  // of the active quality last handed to the renderer
    bool rendering_ = false;
    std::deque<HookEntry> cameraHooks_;  // stable while a running hook adds another
    std::vector<Camera*> cameras_;
    std::vector<DrawItem> items_;
};

}  // namespace Engine
