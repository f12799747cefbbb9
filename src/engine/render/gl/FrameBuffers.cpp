/*
 * Owns the GL objects behind off-screen drawing: a colour target, the scene target built on top of
 * it and the shadow depth atlas. Each Ensure returns at once when size, options and context
 * generation still match; otherwise it releases and rebuilds, and a failure leaves the object
 * released so the next call tries again. A rebuild changes the bound framebuffer while a match
 * binds nothing, so bind explicitly after Ensure. A scene goes into drawFbo(), then Resolve() must
 * run before output() is sampled.
 */
#include "engine/render/gl/FrameBuffers.h"

#include "engine/core/Log.h"
#include "engine/gl/GlApi.h"

namespace Engine::Gl {

namespace {

// False once the context has been replaced, when stored names no longer refer to our objects.
bool Alive(uint32_t generation) { return Loaded() && generation == ContextGeneration(); }

// Judges whichever framebuffer is bound, so call it straight after the attachments are made.
bool Complete(const char* what, int w, int h)
{
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    Log::Error(fmt::format("Renderer: {} framebuffer {}x{} incomplete", what, w, h));
    return false;
}

// Leaves the texture bound, which the TexImage2D call in ColorBuffer::Ensure relies on. GL's
// default minifying filter expects mipmaps, and without them the texture would be incomplete.
void LinearClampTexture(GLuint texture)
{
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Zero samples gives ordinary single-sampled storage, which ColorBuffer needs to match its
// texture.
GLuint Renderbuffer(GLenum format, int samples, int w, int h)
{
    GLuint rb = 0;
    gl.GenRenderbuffers(1, &rb);
    gl.BindRenderbuffer(GL_RENDERBUFFER, rb);
    gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
    return rb;
}

}  // namespace

bool ColorBuffer::Ensure(int width, int height, bool withDepth)
{
    // Depth is compared too: going from four samples to one at the same size needs a new buffer
    // with depth.
    if (framebuffer && Alive(generation) && w == width && h == height && hasDepth == withDepth) return true;
    Release();
    w = width;
    h = height;
    hasDepth = withDepth;
    generation = ContextGeneration();
    gl.GenTextures(1, &color);
    LinearClampTexture(color);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (withDepth) {
        depth = Renderbuffer(GL_DEPTH_COMPONENT24, 0, w, h);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    if (Complete("colour", w, h)) return true;
    Release();
    return false;
}

void ColorBuffer::Release()
{
    // After a context change the names are only forgotten; deleting them could destroy new objects
    // that reuse the numbers.
    if (framebuffer && Alive(generation)) {
        gl.DeleteFramebuffers(1, &framebuffer);
        gl.DeleteTextures(1, &color);
        if (depth) gl.DeleteRenderbuffers(1, &depth);
    }
    framebuffer = color = depth = 0;
    w = h = 0;
}

bool SceneTarget::Ensure(int width, int height, int sampleCount)
{
    bool same = resolved.width() == width && resolved.height() == height && samples == sampleCount;
    if (same && Alive(generation) && resolved.fbo()) return true;
    Release();
    samples = sampleCount;
    generation = ContextGeneration();
    // Single-sampled scenes draw straight into the resolved texture, which then needs the depth.
    if (!resolved.Ensure(width, height, sampleCount <= 1)) return false;
    if (sampleCount <= 1) return true;
    // Colour and depth take the same sample count, since GL treats a framebuffer with mixed counts
    // as incomplete.
    msaaColor = Renderbuffer(GL_RGBA8, sampleCount, width, height);
    msaaDepth = Renderbuffer(GL_DEPTH_COMPONENT24, sampleCount, width, height);
    gl.GenFramebuffers(1, &msaaFbo);
    gl.BindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
    if (Complete("multisampled scene", width, height)) return true;
    Release();
    return false;
}

void SceneTarget::Release()
{
    if (msaaFbo && Alive(generation)) {
        gl.DeleteFramebuffers(1, &msaaFbo);
        gl.DeleteRenderbuffers(1, &msaaColor);
        gl.DeleteRenderbuffers(1, &msaaDepth);
    }
    msaaFbo = msaaColor = msaaDepth = 0;
    samples = 0;
    resolved.Release();
}

void SceneTarget::Resolve() const
{
    // With one sample the scene was drawn into the resolved texture already.
    if (!msaaFbo) return;
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.fbo());
    // A multisampled blit cannot scale, so both rectangles match. Only colour is carried over, and
    // the read and draw bindings are left on different framebuffers.
    gl.BlitFramebuffer(0, 0, resolved.width(), resolved.height(), 0, 0, resolved.width(), resolved.height(),
                       GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

bool ShadowAtlas::Ensure(int size)
{
    if (framebuffer && Alive(generation) && side == size) return true;
    Release();
    side = size;
    generation = ContextGeneration();
    gl.GenTextures(1, &depth);
    gl.BindTexture(GL_TEXTURE_2D, depth);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup returns 1 where the reference depth is no farther than the stored one. Linear
    // filtering can blend neighbouring results, and the surface shader takes values between 0 and
    // 1 as a shadow edge.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    // There is no colour attachment, so colour drawing and reading are switched off. The
    // framebuffer object remembers this, so once is enough.
    gl.DrawBuffer(GL_NONE);
    gl.ReadBuffer(GL_NONE);
    written = {0, 0, size, size};  // new storage holds nothing defined
    if (Complete("shadow", size, size)) return true;
    Release();
    return false;
}

void ShadowAtlas::ClearWritten()
{
    if (written.empty()) return;
    gl.Enable(GL_SCISSOR_TEST);
    // Corners are turned into origin and size: x 100..300 and y 200..260 clear 200 by 60 texels.
    gl.Scissor(written.x0, written.y0, written.x1 - written.x0, written.y1 - written.y0);
    // The depth mask gates clears as well as draws; left off by an earlier pass, it would make the
    // clear do nothing.
    gl.DepthMask(GL_TRUE);
    gl.ClearDepth(1.0);
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    gl.Disable(GL_SCISSOR_TEST);
    // Starts the record afresh, so casters drawn from here on must be marked or their depth will
    // outlive the next clear.
    written = {};
}

void ShadowAtlas::Release()
{
    if (framebuffer && Alive(generation)) {
        gl.DeleteFramebuffers(1, &framebuffer);
        gl.DeleteTextures(1, &depth);
    }
    framebuffer = depth = 0;
    side = 0;
}

}  // namespace Engine::Gl
