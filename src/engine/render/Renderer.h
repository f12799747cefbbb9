#pragma once
// The OpenGL 3.3 renderer. Each camera draws into the renderer's own framebuffers
// (shadow atlas, multisampled scene at render scale, glow chain) and is composited into
// the final framebuffer (or its render texture); the window gets one blit at the end.

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/RenderQuality.h"

#include <filesystem>
#include <memory>
#include <span>

namespace Engine {

struct FrameStats {
    int cameras = 0;
    int drawCalls = 0;
    int shadowDrawCalls = 0;
    int64_t triangles = 0;
    // The last screen camera's scene target and shadow split: what the quality really costs.
    int sceneWidth = 0;
    int sceneHeight = 0;
    int sceneSamples = 0;
    int shadowCascades = 0;  // 0: no shadows drawn
};

class Renderer {
public:
    using ProcLoader = void* (*)(const char* name);
    // Needs a current GL 3.3 core context. Logs and returns null when the GL is unusable.
    static std::unique_ptr<Renderer> Create(ProcLoader loader);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Takes effect at the next camera; values are sanitized first.
    void SetQuality(const RenderQuality& quality);
    const RenderQuality& quality() const;

    // Sizes the final framebuffer (the screen); it reads black until a camera draws over it.
    void BeginFrame(int outputWidth, int outputHeight);
    void RenderCamera(const CameraView& camera, std::span<const DrawItem> items, const SceneLighting& lighting);
    // Copies the final framebuffer to the window's.
    void Present(int windowWidth, int windowHeight);

    int outputWidth() const;
    int outputHeight() const;
    const FrameStats& stats() const;

    // The final framebuffer as the player sees it.
    Image ReadFrame() const;
    bool Screenshot(const std::filesystem::path& path) const;

private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine
