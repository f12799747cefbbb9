#include "engine/render/gl/GlowChain.h"

#include "engine/render/gl/BuiltinShaders.h"
#include "engine/render/gl/GlApi.h"

#include <algorithm>

namespace Engine::Gl {

namespace {

void DrawInto(const ColorBuffer& target, unsigned source)
{
    gl.BindFramebuffer(GL_FRAMEBUFFER, target.fbo());
    gl.Viewport(0, 0, target.width(), target.height());
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, source);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace

// Horizontal from source into pingPong, vertical back into target, in target's texels.
void GlowChain::Blur(ShaderProgram& blur, unsigned source, ColorBuffer& pingPong, ColorBuffer& target)
{
    blur.Set("uStep", 1.0f / static_cast<float>(target.width()), 0.0f);
    DrawInto(pingPong, source);
    blur.Set("uStep", 0.0f, 1.0f / static_cast<float>(target.height()));
    DrawInto(target, pingPong.texture());
}

bool GlowChain::Run(ProgramCache& programs, const ColorBuffer& scene, unsigned emptyVao)
{
    ShaderProgram* extract = programs.Get("glow extract", "", Shaders::FullscreenVertex, Shaders::GlowExtractFragment);
    ShaderProgram* blur = programs.Get("glow blur", "", Shaders::FullscreenVertex, Shaders::BlurFragment);
    if (!extract || !blur) return false;
    int qw = std::max(1, scene.width() / 4), qh = std::max(1, scene.height() / 4);
    int ew = std::max(1, qw / 2), eh = std::max(1, qh / 2);
    if (!quarterA.Ensure(qw, qh, false) || !quarterB.Ensure(qw, qh, false) || !eighthA.Ensure(ew, eh, false) ||
        !eighthB.Ensure(ew, eh, false))
        return false;
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_CULL_FACE);
    gl.BindVertexArray(emptyVao);

    extract->Use();
    extract->Set("uScene", 0);
    extract->Set("uTexel", 1.0f / static_cast<float>(scene.width()), 1.0f / static_cast<float>(scene.height()));
    DrawInto(quarterA, scene.texture());

    blur->Use();
    blur->Set("uSource", 0);
    Blur(*blur, quarterA.texture(), quarterB, quarterA);
    // The far level's horizontal step reads the near level directly: it doubles as the downsample.
    Blur(*blur, quarterA.texture(), eighthB, eighthA);
    return true;
}

}  // namespace Engine::Gl
