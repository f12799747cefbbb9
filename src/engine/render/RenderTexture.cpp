/*
 * Manages an offscreen colour texture with its framebuffer and optional depth buffer. The
 * constructor and Resize only record a size; GlTexture allocates on first use, and GlFramebuffer
 * goes through it. The stored context generation tells whether the handles still belong to the
 * current GL context.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/gl/GlApi.h"

#include <algorithm>

namespace Engine {

using Gl::gl;

RenderTexture::RenderTexture(int width, int height, bool withDepth, bool mipChain) : depth(withDepth), mipmaps(mipChain)
{
    w = std::max(1, width);
    h = std::max(1, height);
}

RenderTexture::~RenderTexture() { Release(); }

void RenderTexture::Resize(int width, int height)
{
    Release();
    w = std::max(1, width);
    h = std::max(1, height);
}

void RenderTexture::Release()
{
    // Handles from an earlier context are only forgotten: in the new context the same numbers may
    // name other objects, which a delete would destroy.
    if (texture && Gl::Loaded() && generation == Gl::ContextGeneration()) {
        gl.DeleteFramebuffers(1, &framebuffer);
        gl.DeleteTextures(1, &texture);
        if (depthBuffer) gl.DeleteRenderbuffers(1, &depthBuffer);
    }
    texture = framebuffer = depthBuffer = 0;
}

bool RenderTexture::Create()
{
    generation = Gl::ContextGeneration();
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Allocates the smaller levels; without them the mipmapped filter would leave the texture
    // incomplete for sampling.
    if (mipmaps) gl.GenerateMipmap(GL_TEXTURE_2D);
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (depth) {
        gl.GenRenderbuffers(1, &depthBuffer);
        gl.BindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        // Zero samples means plain storage, matching the single-sampled colour texture as a
        // complete framebuffer requires.
        gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, 0, GL_DEPTH_COMPONENT24, w, h);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    }
    bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Leaves framebuffer 0 bound, whatever was bound before, so fetch the handle before binding a
    // draw target.
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Error(fmt::format("RenderTexture {}: {}x{} framebuffer incomplete", name, w, h));
        // Resets the handles to 0, so the next use tries again.
        Release();
    }
    return complete;
}

unsigned RenderTexture::GlTexture()
{
    if (!Gl::Loaded()) return 0;
    if (texture && generation != Gl::ContextGeneration()) texture = framebuffer = depthBuffer = 0;
    if (!texture) Create();
    return texture;
}

unsigned RenderTexture::GlFramebuffer()
{
    // Called for its side effect: it creates the framebuffer along with the texture.
    GlTexture();
    return framebuffer;
}

void RenderTexture::GenerateMips()
{
    // Does not allocate: without a texture there is nothing rendered to reduce.
    if (!mipmaps || !texture) return;
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.GenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace Engine
