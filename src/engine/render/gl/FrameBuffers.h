#pragma once
// Private to the render module: the renderer's own framebuffers.

#include "engine/render/ShadowCascades.h"

#include <cstdint>

namespace Engine::Gl {

// A colour texture with an optional depth renderbuffer.
class ColorBuffer {
public:
    ~ColorBuffer() { Release(); }
    // (Re)allocates when the size changes. False when the framebuffer is incomplete.
    bool Ensure(int width, int height, bool withDepth);
    void Release();
    unsigned fbo() const { return framebuffer; }
    unsigned texture() const { return color; }
    int width() const { return w; }
    int height() const { return h; }

private:
    unsigned framebuffer = 0, color = 0, depth = 0;
    int w = 0, h = 0;
    bool hasDepth = false;
    uint32_t generation = 0;
};

// Where the 3D scene is drawn: multisampled renderbuffers resolved into a texture,
// or the texture itself when one sample is asked for.
class SceneTarget {
public:
    ~SceneTarget() { Release(); }
    bool Ensure(int width, int height, int samples);
    void Release();
    unsigned drawFbo() const { return msaaFbo ? msaaFbo : resolved.fbo(); }
    void Resolve() const;
    const ColorBuffer& output() const { return resolved; }

private:
    ColorBuffer resolved;
    unsigned msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    int samples = 0;
    uint32_t generation = 0;
};

// The 2048² depth atlas sampled with hardware comparison (sampler2DShadow).
class ShadowAtlas {
public:
    ~ShadowAtlas() { Release(); }
    bool Ensure(int size);
    void Release();
    unsigned fbo() const { return framebuffer; }
    unsigned texture() const { return depth; }
    int size() const { return side; }

    // Only what casters wrote since the last clear is cleared: the rest still holds the far depth.
    // Needs the atlas framebuffer bound.
    void ClearWritten();
    void MarkWritten(const TexelRect& texels) { written.Add(texels); }

private:
    unsigned framebuffer = 0, depth = 0;
    int side = 0;
    TexelRect written;
    uint32_t generation = 0;
};

}  // namespace Engine::Gl
