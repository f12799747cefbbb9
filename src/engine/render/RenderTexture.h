#pragma once
// An offscreen colour target (with an optional depth buffer) a camera can draw into and a
// material can sample. Mip maps are rebuilt after each render when asked for.

#include "engine/render/Texture.h"

namespace Engine {

class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, bool withDepth = true, bool mipChain = false);
    ~RenderTexture() override;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    // Keeps the settings, drops the GPU storage; the next use reallocates it.
    void Resize(int width, int height);
    bool hasDepth() const { return depth; }
    bool useMipMap() const { return mipmaps; }

    unsigned GlTexture() override;
    // Render module only: the framebuffer to draw into (0 when it cannot be made).
    unsigned GlFramebuffer();
    void GenerateMips();

private:
    void Release();
    bool Create();

    bool depth;
    bool mipmaps;
    unsigned texture = 0, framebuffer = 0, depthBuffer = 0;
    uint32_t generation = 0;
};

}  // namespace Engine
