/*
 * Draws canvases with OpenGL by batching each into one reused geometry, uploading it and issuing
 * one indexed draw per batch. DrawCanvas chooses the framebuffer and the view-projection matrix,
 * then Impl::Draw sets the blend and depth state, picks a program for each batch and draws.
 * Buffers and programs are created on first use, so constructing the pass builds neither. The
 * geometry is overwritten by each canvas, so it must be uploaded and drawn before the next one is
 * batched.
 */
#include "engine/ui/render/UiPass.h"

#include "engine/core/Log.h"
#include "engine/gl/GlApi.h"
#include "engine/gl/ShaderProgram.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/graphics/UiMaterial.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/render/CanvasBatcher.h"
#include "engine/ui/render/gl/UiShaders.h"

#include <cstddef>

namespace Engine::UI {

using Engine::Gl::gl;

namespace {

// The renderer keeps its output framebuffer to itself; an overlay camera with nothing to
// draw binds it (with its viewport) and costs nothing else.
void BindRendererOutput(Renderer& renderer)
{
    CameraView bind;
    // Clearing nothing keeps the scene and the canvases drawn earlier, over which this one is
    // blended.
    bind.clear = ClearMode::Nothing;
    SceneLighting noSun;
    noSun.hasSun = false;
    renderer.RenderCamera(bind, {}, noSun);
}

}  // namespace

// Holds the GL objects, the scratch geometry and the counters that one pass reuses from canvas to
// canvas.
struct UiPass::Impl {
    Renderer& renderer;
    // Built on first use; null after a failed build (logged, not retried).
    std::unique_ptr<Engine::Gl::ShaderProgram> defaultProgram, blurProgram;
    bool defaultTried = false, blurTried = false;
    CanvasGeometry geometry;
    UiPassStats stats;
    // Bound for batches that have no texture of their own, so the shader can sample in every case.
    Texture2D white{1, 1, false};
    unsigned vao = 0, vbo = 0, ibo = 0;
    // The context generation in which the three buffer objects were made; their names mean nothing
    // in another one.
    uint32_t generation = 0;

    explicit Impl(Renderer& r) : renderer(r) { white.name = "UI white"; }
    ~Impl()
    {
        // After a context change the same numbers could name someone else's objects, so they are
        // deleted only in the generation that made them.
        if (vao && Engine::Gl::Loaded() && generation == Engine::Gl::ContextGeneration()) {
            gl.DeleteVertexArrays(1, &vao);
            gl.DeleteBuffers(1, &vbo);
            gl.DeleteBuffers(1, &ibo);
        }
    }

    bool EnsureBuffers();
    Engine::Gl::ShaderProgram* Program(bool blur);
    void Upload();
    void Draw(const Matrix4x4& viewProj);
};

bool UiPass::Impl::EnsureBuffers()
{
    if (!Engine::Gl::Loaded()) return false;
    // A changed generation falls through and makes new objects; the old names are overwritten
    // without being deleted, as they belonged to the earlier context.
    if (vao && generation == Engine::Gl::ContextGeneration()) return true;
    generation = Engine::Gl::ContextGeneration();
    gl.GenVertexArrays(1, &vao);
    gl.GenBuffers(1, &vbo);
    gl.GenBuffers(1, &ibo);
    gl.BindVertexArray(vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
    // The vertex array records this binding, so it has to be made while vao is bound.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    gl.EnableVertexAttribArray(0);
    // With a buffer bound, the pointer argument is a byte offset: position is at 0, texture
    // coordinates at 12 and colour at 20 in a 36-byte vertex. The attribute numbers must match the
    // locations in the vertex shader.
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, r)));
    gl.BindVertexArray(0);
    return true;
}

Engine::Gl::ShaderProgram* UiPass::Impl::Program(bool blur)
{
    std::unique_ptr<Engine::Gl::ShaderProgram>& program = blur ? blurProgram : defaultProgram;
    bool& tried = blur ? blurTried : defaultTried;
    if (!tried) {
        // Set before the build, so that a failure also counts as tried and later calls return null
        // at once.
        tried = true;
        program = std::make_unique<Engine::Gl::ShaderProgram>();
        if (!program->Build(blur ? "ui-blur" : "ui", "", Gl::UiVertex,
                            blur ? Gl::UiDiscBlurFragment : Gl::UiDefaultFragment))
            program.reset();
    }
    return program.get();
}

void UiPass::Impl::Upload()
{
    const UiMesh& mesh = geometry.mesh;
    // Bound first because the index buffer binding below is part of the vertex array's state.
    gl.BindVertexArray(vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
    // Replaces the whole store each time, so the buffer follows the mesh when it grows or shrinks.
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(UiVertex)),
                  mesh.vertices.data(), GL_STREAM_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                  mesh.indices.data(), GL_STREAM_DRAW);
}

void UiPass::Impl::Draw(const Matrix4x4& viewProj)
{
    if (geometry.batches.empty() || !EnsureBuffers()) return;
    Upload();
    // Canvases are layered by draw order alone, so depth is neither tested nor written.
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.DepthMask(GL_FALSE);
    gl.Enable(GL_BLEND);
    // Alpha has its own source factor of one, so coverage builds up correctly in a transparent
    // target: 0.5 over 0 stores 0.5, where the colour factor would store 0.25.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.ActiveTexture(GL_TEXTURE0);
    for (const UiBatch& batch : geometry.batches) {
        const bool blur = batch.material && batch.material->shader == UiShader::DiscBlur;
        Engine::Gl::ShaderProgram* p = Program(blur);
        // A program that failed to build costs only its own batches; the others are still drawn.
        if (!p) continue;
        p->Use();
        p->Set("uViewProj", viewProj);
        p->Set("uTexture", 0);
        if (blur) {
            const std::vector<Vector4>& samples = batch.material->GetVectorArray("_Samples");
            // The shader reads its whole sample array, so missing entries are sent as zeros, whose
            // zero weight adds nothing. Samples past the end are dropped.
            Vector4 padded[Gl::kBlurSampleCount] = {};
            for (size_t i = 0; i < samples.size() && i < static_cast<size_t>(Gl::kBlurSampleCount); ++i)
                padded[i] = samples[i];
            gl.Uniform4fv(p->Location("uSamples"), Gl::kBlurSampleCount, &padded[0].x);
            p->Set("uColorOffset", batch.material->GetColor("_ColorOffset"));
        }
        Texture* texture = batch.texture ? batch.texture : &white;
        gl.BindTexture(GL_TEXTURE_2D, texture->GlTexture());
        // The offset is in bytes, not indices: a batch starting at index 6 begins at byte 24.
        gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                        reinterpret_cast<void*>(static_cast<size_t>(batch.firstIndex) * sizeof(uint32_t)));
        ++stats.batches;
    }
    stats.vertices += static_cast<int>(geometry.mesh.vertices.size());
    gl.Disable(GL_BLEND);
    gl.DepthMask(GL_TRUE);
    gl.BindVertexArray(0);
}

UiPass::UiPass(Renderer& renderer) : impl(std::make_unique<Impl>(renderer)) {}
UiPass::~UiPass() = default;

const UiPassStats& UiPass::stats() const { return impl->stats; }
void UiPass::ResetStats() { impl->stats = {}; }

void UiPass::DrawCanvases(int minSortingOrder, int maxSortingOrder)
{
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) {
        // These are left to their owner, who calls DrawCanvas when the content is ready.
        if (c->targetTexture) continue;
        if (c->sortingOrder >= minSortingOrder && c->sortingOrder <= maxSortingOrder) DrawCanvas(*c);
    }
}

void UiPass::DrawCanvas(Canvas& canvas)
{
    // Batching comes first and needs no framebuffer; it refreshes the geometry that Draw reads
    // below.
    BatchCanvas(canvas, impl->geometry);
    ++impl->stats.canvases;
    Matrix4x4 viewProj;
    if (canvas.renderMode == RenderMode::WorldSpace) {
        BindRendererOutput(impl->renderer);
        // World-space vertices are already in world units, so the camera's view and projection are
        // all that remains.
        viewProj = canvas.worldCamera.projection * canvas.worldCamera.view;
    } else {
        Vector2 size = canvas.surfaceSize();
        if (RenderTexture* target = canvas.targetTexture.get()) {
            unsigned fbo = target->GlFramebuffer();
            // Without a framebuffer there is nowhere to draw, though the canvas has already been
            // counted in the stats.
            if (!fbo) return;
            gl.BindFramebuffer(GL_FRAMEBUFFER, fbo);
            gl.Viewport(0, 0, target->width(), target->height());
            // Starts from full transparency, so the texture holds the canvas alone and can be
            // blended elsewhere.
            gl.ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            gl.Clear(GL_COLOR_BUFFER_BIT);
        } else {
            BindRendererOutput(impl->renderer);
        }
        // Maps surface pixels to clip space with the origin at the bottom left: on a 1920-wide
        // surface x 0 goes to -1, 960 to 0 and 1920 to 1. Flat elements have z 0, midway in the
        // depth range.
        viewProj = Matrix4x4::Orthographic(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f);
    }
    impl->Draw(viewProj);
    if (RenderTexture* target = canvas.targetTexture.get(); target && canvas.renderMode != RenderMode::WorldSpace) {
        // Mip levels are derived from the base level, so they are made only after the canvas is
        // drawn into it.
        if (target->useMipMap()) target->GenerateMips();
    }
}

}  // namespace Engine::UI
