#include "engine/render/gl/GlowChain.h"

#include "engine/render/gl/BuiltinShaders.h"
#include "engine/gl/GlApi.h"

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

bool GlowChain::Run(ProgramCache& programs, const ColorBuffer& scene, unsigned emptyVao)
{
    ShaderProgram* extract = programs.Get("glow extract", "", Shaders::FullscreenVertex, Shaders::GlowExtractFragment);
    ShaderProgram* blur = programs.Get("glow blur", "", Shaders::FullscreenVertex, Shaders::BlurFragment);
    if (!extract || !blur) return false;
    int qw = std::max(1, scene.width() / 4), qh = std::max(1, scene.height() / 4);
    int ew = std::max(1, qw / 2), eh = std::max(1, qh / 2);
    if (!quarterA.Ensure(qw, qh, false) || !quarterB.Ensure(qw, qh, false) || !eighthA.Ensure(ew, eh, false))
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
    // One 2D pass per level: each pass costs a full flush on software rasterisers, more than its taps.
    const float qx = 1.0f / static_cast<float>(quarterA.width()), qy = 1.0f / static_cast<float>(quarterA.height());
    blur->Set("uStep", 2.0f * qx, 2.0f * qy);
    DrawInto(quarterB, quarterA.texture());
    // The far level reads the blurred near level with twice the spread: downsample and blur at once.
    blur->Set("uStep", 4.0f * qx, 4.0f * qy);
    DrawInto(eighthA, quarterB.texture());
    return true;
}

}  // namespace Engine::Gl
