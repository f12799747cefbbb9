/*
 * Draws each frame with OpenGL: BeginFrame sizes the final buffer, RenderCamera runs once per
 * camera, and Present or ReadFrame takes the result. Inside RenderCamera the shadow pass comes
 * first, because the surface passes read the cascades and the shadowsOn flag it leaves in Impl. A
 * camera that clears only depth or nothing then draws straight into its destination; the others
 * draw solids, an optional sky and overlays into the scene target, resolve it, run the glow when a
 * surface glowed, and composite. Depth and colour masks are put back after use, since they also
 * limit later clears.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShadowCascades.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/BuiltinShaders.h"
#include "engine/render/gl/FrameBuffers.h"
#include "engine/render/gl/FrustumTest.h"
#include "engine/gl/GlApi.h"
#include "engine/render/gl/GlowChain.h"
#include "engine/render/gl/ProgramCache.h"

#include <algorithm>
#include <vector>

namespace Engine {

using Gl::gl;

namespace {

const char* KindDefine(ShaderKind kind)
{
    switch (kind) {
    case ShaderKind::Lit: return "#define KIND_LIT 1\n";
    case ShaderKind::Unlit: return "#define KIND_UNLIT 1\n";
    case ShaderKind::Emissive: return "#define KIND_EMISSIVE 1\n";
    case ShaderKind::Additive: return "#define KIND_ADDITIVE 1\n";
    case ShaderKind::Blended: return "#define KIND_BLENDED 1\n";
    }
    return "";
}

bool Glows(ShaderKind kind) { return kind == ShaderKind::Emissive || kind == ShaderKind::Additive; }
// Drawn after the solid surfaces, over them, without writing depth.
bool Overlays(ShaderKind kind) { return kind == ShaderKind::Additive || kind == ShaderKind::Blended; }
// Additive and blended surfaces are left out because a depth map knows no partial cover: they
// would cast as if solid.
bool CastsShadow(ShaderKind kind) { return kind == ShaderKind::Lit || kind == ShaderKind::Emissive; }

// Tests the pointers and the layer before the shift, since shifting a 32-bit value by a negative
// amount or by 32 and more is undefined. Passes that call this first may then use item.mesh and
// item.material without a check. With mask 5 (binary 101), layer 2 is drawn and layer 1 is not.
bool Visible(const DrawItem& item, uint32_t cullingMask)
{
    if (!item.mesh || !item.material || item.layer < 0 || item.layer > 31) return false;
    return (cullingMask >> item.layer) & 1u;
}

Color Scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

// Where a camera's pixels end up: the final framebuffer or a render texture.
struct Destination {
    // 0 is OpenGL's number for the window's framebuffer, so RenderCamera takes it as no
    // destination and draws nothing.
    unsigned fbo = 0;
    int width = 0;
    int height = 0;
    bool hasDepth = false;
    bool screen = true;
};

}  // namespace

// Owns the OpenGL objects and the state handed from pass to pass. It has to be destroyed while the
// function table is still loaded, which ~Renderer arranges.
struct Renderer::Impl {
    RenderQuality quality;
    FrameStats frameStats;
    Gl::ProgramCache programs;
    Gl::ColorBuffer finalBuffer;
    Gl::SceneTarget scene;
    Gl::ShadowAtlas shadowAtlas;
    Gl::GlowChain glow;
    // Core profile draws need a bound vertex array even when they read no attributes; the
    // full-screen triangles use this one.
    unsigned emptyVao = 0;
    int maxSamples = 1;

    // The final framebuffer is cleared when first used: a full-screen camera covers its colour anyway.
    bool finalCleared = true;

    // Per camera.
    std::vector<const DrawItem*> order;  // reused: no allocation once warm
    // Filled by RenderShadows and meaningful only while shadowsOn is true; a camera without
    // shadows leaves an earlier camera's values here.
    ShadowCascades cascades;
    bool shadowsOn = false;

    ~Impl()
    {
        if (emptyVao) gl.DeleteVertexArrays(1, &emptyVao);
    }

    Destination DestinationOf(const CameraView& camera)
    {
        if (camera.target) {
            unsigned fbo = camera.target->GlFramebuffer();
            return {fbo, camera.target->width(), camera.target->height(), camera.target->hasDepth(), false};
        }
        return {finalBuffer.fbo(), finalBuffer.width(), finalBuffer.height(), true, true};
    }

    void RenderShadows(const CameraView& camera, std::span<const DrawItem> items, const SceneLighting& lighting);
    bool DrawSurfaces(const CameraView& camera, std::span<const DrawItem> items, const SceneLighting& lighting,
                      bool overlays);
    void PrepareSurfaceProgram(Gl::ShaderProgram& p, const CameraView& camera, const SceneLighting& lighting);
    void DrawSky(const CameraView& camera, const SceneLighting& lighting);
    void Composite(const Destination& dst, bool withGlow);
    void ClearFinal(bool colorCovered);
};

std::unique_ptr<Renderer> Renderer::Create(ProcLoader loader)
{
    if (!loader || !Gl::Load(loader)) return nullptr;
    auto impl = std::make_unique<Impl>();
    const char* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    const char* device = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
    Log::Info(fmt::format("Renderer: OpenGL {} on {}", version ? version : "?", device ? device : "?"));
    gl.GetIntegerv(GL_MAX_SAMPLES, &impl->maxSamples);
    gl.GenVertexArrays(1, &impl->emptyVao);
    // Meshes wind front faces clockwise as seen: the view frame is x right, y up, z forward.
    gl.FrontFace(GL_CW);
    impl->quality = RenderQuality().Sanitized();
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Renderer::Renderer(std::unique_ptr<Impl> i) : impl(std::move(i)) {}

Renderer::~Renderer()
{
    // Impl's destructor calls OpenGL through the table that Unload drops. Left to the member's own
    // destruction, it would run after this body, and so after Unload.
    impl.reset();
    Gl::Unload();
}

void Renderer::SetQuality(const RenderQuality& quality) { impl->quality = quality.Sanitized(); }
const RenderQuality& Renderer::quality() const { return impl->quality; }
int Renderer::outputWidth() const { return impl->finalBuffer.width(); }
int Renderer::outputHeight() const { return impl->finalBuffer.height(); }
const FrameStats& Renderer::stats() const { return impl->frameStats; }

// Starts a frame and comes before its first RenderCamera, as the stats add up from here across the
// cameras. A window of 0 by 0 still gets a 1 by 1 buffer, so the later passes have a size to work
// with.
void Renderer::BeginFrame(int outputWidth, int outputHeight)
{
    impl->frameStats = {};
    impl->finalBuffer.Ensure(std::max(1, outputWidth), std::max(1, outputHeight), true);
    // Arms the clear instead of doing it; the first user of the final buffer triggers it through
    // ClearFinal.
    impl->finalCleared = false;
}

// Clears at most once after each BeginFrame, so callers need not know who came first. With
// colorCovered only depth is reset, for a caller about to overwrite the colour. It leaves the
// final buffer bound and the viewport changed, so callers bind their own target afterwards.
void Renderer::Impl::ClearFinal(bool colorCovered)
{
    if (finalCleared) return;
    finalCleared = true;
    gl.BindFramebuffer(GL_FRAMEBUFFER, finalBuffer.fbo());
    gl.Viewport(0, 0, finalBuffer.width(), finalBuffer.height());
    gl.DepthMask(GL_TRUE);
    gl.ClearColor(0, 0, 0, 1);
    gl.ClearDepth(1.0);
    gl.Clear(colorCovered ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::Impl::RenderShadows(const CameraView& camera, std::span<const DrawItem> items,
                                   const SceneLighting& lighting)
{
    // Lowered before the early returns, so a camera without sun or shadows does not sample an
    // earlier camera's atlas.
    shadowsOn = false;
    if (!lighting.hasSun || !lighting.sunShadows || quality.shadowResolution <= 0) return;
    Gl::ShaderProgram* p = programs.Get("shadow", "", Gl::Shaders::ShadowVertex, Gl::Shaders::ShadowFragment);
    if (!p || !shadowAtlas.Ensure(quality.shadowResolution)) return;
    cascades = ShadowCascades::Fit(camera, lighting.sunDirection, quality.shadowDistance, quality.shadowCascades,
                                   quality.shadowResolution);
    gl.BindFramebuffer(GL_FRAMEBUFFER, shadowAtlas.fbo());
    gl.Viewport(0, 0, shadowAtlas.size(), shadowAtlas.size());
    shadowAtlas.ClearWritten();
    gl.Enable(GL_DEPTH_TEST);
    gl.Disable(GL_BLEND);
    // Both faces: thin parts (blades, ribbons) must cast too.
    gl.Disable(GL_CULL_FACE);
    // Pushes the stored depth slightly away from the light, so a lit surface does not shadow
    // itself through rounding.
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    gl.PolygonOffset(1.5f, 3.0f);
    p->Use();
    for (int c = 0; c < cascades.count; ++c) {
        // Each cascade draws into its own tile; clipping to the light's volume keeps its triangles
        // from spilling into a neighbour.
        gl.Viewport(cascades.tileX[c], cascades.tileY[c], cascades.tileSize, cascades.tileSize);
        p->Set("uLightViewProj", cascades.lightViewProj[c]);
        Gl::Frustum frustum(cascades.lightViewProj[c]);
        for (const DrawItem& item : items) {
            if (!item.castShadows || !Visible(item, camera.cullingMask) || !CastsShadow(item.material->kind)) continue;
            if (!frustum.Intersects(item.mesh->bounds(), item.model) || !item.mesh->BindForDraw()) continue;
            Mesh::Range r = item.mesh->SubMeshRange(item.subMesh);
            if (r.count == 0) continue;
            p->Set("uModel", item.model);
            // The last argument is a byte offset into the index buffer: a range starting at index
            // 300 begins at byte 1200.
            gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<size_t>(r.first) * sizeof(uint32_t)));
            shadowAtlas.MarkWritten(cascades.CasterTexels(c, item.mesh->bounds(), item.model));
            ++frameStats.shadowDrawCalls;
        }
    }
    gl.Disable(GL_POLYGON_OFFSET_FILL);
    shadowsOn = true;
}

// Uploads what stays the same for a whole camera. Uniforms belong to a program and keep their
// values between draws, so DrawSurfaces calls this at each change of kind. Off states are written
// as well: no sun means black and no shadows means zero cascades, or an earlier camera's values
// would linger.
void Renderer::Impl::PrepareSurfaceProgram(Gl::ShaderProgram& p, const CameraView& camera,
                                           const SceneLighting& lighting)
{
    p.Use();
    p.Set("uViewProj", camera.projection * camera.view);
    p.Set("uView", camera.view);
    p.Set("uCameraPos", camera.position);
    p.Set("uTexture", 0);
    p.Set("uShadowMap", 1);
    Vector3 sunDir = lighting.sunDirection.normalized();
    p.Set("uSunDir", sunDir);
    Color sun = lighting.hasSun ? Scaled(lighting.sunColor, lighting.sunIntensity) : Color::black();
    p.Set("uSunColor", Vector3(sun.r, sun.g, sun.b));
    p.Set("uAmbientSky", Vector3(lighting.ambientSky.r, lighting.ambientSky.g, lighting.ambientSky.b));
    p.Set("uAmbientGround", Vector3(lighting.ambientGround.r, lighting.ambientGround.g, lighting.ambientGround.b));
    p.Set("uFogColor", Vector3(camera.sky.horizon.r, camera.sky.horizon.g, camera.sky.horizon.b));
    p.Set("uFogDistance", std::max(lighting.fogDistance, 1.0f));
    p.Set("uCascades", shadowsOn ? cascades.count : 0);
    p.Set("uShadowStrength", lighting.shadowStrength);
    if (shadowsOn) {
        p.SetArray("uShadowMatrix", cascades.atlasMatrix.data(), cascades.count);
        // Uploads one vec4 and so reads four floats whatever the cascade count; farDepth must have
        // room for four.
        gl.Uniform4fv(p.Location("uCascadeFar"), 1, cascades.farDepth.data());
        float texel = 1.0f / static_cast<float>(shadowAtlas.size());
        p.Set("uShadowTexel", texel, texel);
    }
}

// Draws either the solid or the overlay half of the items: it gathers those on a visible layer and
// inside the frustum, sorts them, then draws. The order list holds pointers into items, so it
// means something only during this call. The target, viewport and colour mask are the caller's to
// set. The result says whether anything drawn had a glow above zero.
bool Renderer::Impl::DrawSurfaces(const CameraView& camera, std::span<const DrawItem> items,
                                  const SceneLighting& lighting, bool overlays)
{
    Gl::Frustum frustum(camera.projection * camera.view);
    order.clear();
    for (const DrawItem& item : items) {
        if (!Visible(item, camera.cullingMask)) continue;
        if (Overlays(item.material->kind) != overlays) continue;
        if (!frustum.Intersects(item.mesh->bounds(), item.model)) continue;
        order.push_back(&item);
    }
    // Fewer program and texture switches; ties keep the caller's order (the items are one array), and unlike
    // std::stable_sort this needs no scratch buffer.
    std::sort(order.begin(), order.end(), [](const DrawItem* a, const DrawItem* b) {
        // Kind comes first, since each change of it swaps the program and repeats the camera's
        // uniforms.
        if (a->material->kind != b->material->kind) return a->material->kind < b->material->kind;
        if (a->material != b->material) return a->material < b->material;
        return a < b;
    });

    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    // Overlays are tested against the solid surfaces but must not hide one another.
    gl.DepthMask(overlays ? GL_FALSE : GL_TRUE);
    if (overlays) gl.Enable(GL_BLEND);
    else gl.Disable(GL_BLEND);
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, shadowsOn ? shadowAtlas.texture() : 0);

    bool glowing = false;
    Gl::ShaderProgram* current = nullptr;
    ShaderKind currentKind = ShaderKind::Lit;
    for (const DrawItem* item : order) {
        const Material& m = *item->material;
        if (!current || m.kind != currentKind) {
            current = programs.Get("surface", KindDefine(m.kind), Gl::Shaders::SurfaceVertex,
                                   Gl::Shaders::SurfaceFragment);
            currentKind = m.kind;
            if (current) PrepareSurfaceProgram(*current, camera, lighting);
            // Alpha holds the glow: light adds to it, a blended surface hides the glow behind it.
            if (m.kind == ShaderKind::Additive) gl.BlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE);
            // A glow of 0.8 behind a surface with alpha 0.25 drops to 0.8 * 0.75 = 0.6.
            if (m.kind == ShaderKind::Blended)
                gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
        }
        if (!current || !item->mesh->BindForDraw()) continue;
        Mesh::Range r = item->mesh->SubMeshRange(item->subMesh);
        if (r.count == 0) continue;
        // Lit surfaces are closed shapes; the rest (blades, ribbons, billboards) show both faces.
        if (m.kind == ShaderKind::Lit && !m.doubleSided) {
            gl.Enable(GL_CULL_FACE);
            gl.CullFace(GL_BACK);
        } else {
            gl.Disable(GL_CULL_FACE);
        }
        unsigned texture = m.texture ? m.texture->GlTexture() : 0;
        gl.ActiveTexture(GL_TEXTURE0);
        gl.BindTexture(GL_TEXTURE_2D, texture);
        current->Set("uHasTexture", texture ? 1 : 0);
        current->Set("uColor", m.color);
        current->Set("uEmission", m.emissionColor);
        current->Set("uGlow", m.glow);
        current->Set("uSmoothness", m.smoothness);
        current->Set("uReceiveShadows", item->receiveShadows ? 1 : 0);
        current->Set("uModel", item->model);
        // The inverse transpose keeps normals at right angles to the surface under uneven scale:
        // stretching x by 2 halves the normal's x.
        current->Set("uNormalMatrix", item->model.inverse().transpose());
        gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                        reinterpret_cast<void*>(static_cast<size_t>(r.first) * sizeof(uint32_t)));
        ++frameStats.drawCalls;
        frameStats.triangles += r.count / 3;
        glowing = glowing || (Glows(m.kind) && m.glow > 0.0f);
    }
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
    return glowing;
}

// Needs the solid surfaces' depth in the target already, since it fills what they left open. It
// writes no depth, so overlays drawn later are tested against surfaces alone.
void Renderer::Impl::DrawSky(const CameraView& camera, const SceneLighting& lighting)
{
    Gl::ShaderProgram* p = programs.Get("sky", "", Gl::Shaders::SkyVertex, Gl::Shaders::SkyFragment);
    if (!p) return;
    gl.Enable(GL_DEPTH_TEST);
    // Sky at the far plane equals the cleared depth of 1, which a strict less-than test would
    // reject.
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_BLEND);
    p->Use();
    p->Set("uInvViewProj", (camera.projection * camera.view).inverse());
    p->Set("uCameraPos", camera.position);
    auto rgb = [](Color c) { return Vector3(c.r, c.g, c.b); };
    p->Set("uZenith", rgb(camera.sky.zenith));
    p->Set("uHorizon", rgb(camera.sky.horizon));
    p->Set("uGround", rgb(camera.sky.ground));
    p->Set("uSunDir", lighting.sunDirection.normalized());
    p->Set("uSunColor", lighting.hasSun ? rgb(Scaled(lighting.sunColor, lighting.sunIntensity)) : Vector3());
    gl.BindVertexArray(emptyVao);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    gl.DepthMask(GL_TRUE);
}

// Draws the resolved scene, with the glow if there is one, over the whole destination. Blending
// and the depth test are off, so it replaces what was there, including an earlier camera's
// picture.
void Renderer::Impl::Composite(const Destination& dst, bool withGlow)
{
    Gl::ShaderProgram* p =
        programs.Get("composite", "", Gl::Shaders::FullscreenVertex, Gl::Shaders::CompositeFragment);
    if (!p) return;
    gl.BindFramebuffer(GL_FRAMEBUFFER, dst.fbo);
    gl.Viewport(0, 0, dst.width, dst.height);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_BLEND);
    p->Use();
    p->Set("uScene", 0);
    p->Set("uGlowNear", 1);
    p->Set("uGlowFar", 2);
    p->Set("uGlowStrength", withGlow ? 1.0f : 0.0f);
    p->Set("uVignette", dst.screen ? 0.45f : 0.0f);
    unsigned sceneTexture = scene.output().texture();
    // Without glow the scene texture fills all three units, so each sampler has a valid texture
    // while the glow strength is 0.
    const unsigned textures[3] = {sceneTexture, withGlow ? glow.near() : sceneTexture,
                                  withGlow ? glow.far() : sceneTexture};
    for (unsigned unit = 0; unit < 3; ++unit) {
        gl.ActiveTexture(GL_TEXTURE0 + unit);
        gl.BindTexture(GL_TEXTURE_2D, textures[unit]);
    }
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindVertexArray(emptyVao);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
}

void Renderer::RenderCamera(const CameraView& camera, std::span<const DrawItem> items, const SceneLighting& lighting)
{
    Impl& r = *impl;
    Destination dst = r.DestinationOf(camera);
    if (!dst.fbo) return;
    ++r.frameStats.cameras;
    // Runs before a target is bound below, as it binds the atlas and moves the viewport.
    r.RenderShadows(camera, items, lighting);

    if (camera.clear == ClearMode::Depth || camera.clear == ClearMode::Nothing) {
        // Overlay cameras draw straight over what is there: no scene copy, no glow.
        if (dst.screen) r.ClearFinal(false);
        gl.BindFramebuffer(GL_FRAMEBUFFER, dst.fbo);
        gl.Viewport(0, 0, dst.width, dst.height);
        gl.DepthMask(GL_TRUE);
        if (camera.clear == ClearMode::Depth && dst.hasDepth) gl.Clear(GL_DEPTH_BUFFER_BIT);
        // Surfaces write their glow mask into alpha; on the screen, alpha stays the opaque
        // picture's, or screenshots show the overlay as holes.
        if (dst.screen) gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        r.DrawSurfaces(camera, items, lighting, false);
        r.DrawSurfaces(camera, items, lighting, true);
        // The mask also limits clears, so left as it was it would keep a later camera from
        // resetting alpha.
        gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return;
    }

    float scale = dst.screen ? r.quality.renderScale : 1.0f;
    // Adding 0.5 rounds to the nearest size: 1366 wide at scale 0.75 gives 1024.5, so 1025.
    int w = std::max(1, static_cast<int>(static_cast<float>(dst.width) * scale + 0.5f));
    int h = std::max(1, static_cast<int>(static_cast<float>(dst.height) * scale + 0.5f));
    int samples = std::min(r.quality.msaaSamples, std::max(1, r.maxSamples));
    if (!r.scene.Ensure(w, h, samples)) return;
    if (dst.screen) {
        r.frameStats.sceneWidth = w;
        r.frameStats.sceneHeight = h;
        r.frameStats.sceneSamples = samples;
        r.frameStats.shadowCascades = r.shadowsOn ? r.cascades.count : 0;
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, r.scene.drawFbo());
    gl.Viewport(0, 0, w, h);
    gl.DepthMask(GL_TRUE);
    // Alpha starts at 0 because it carries the glow, and a bare background has none.
    gl.ClearColor(camera.background.r, camera.background.g, camera.background.b, 0.0f);
    // The sky covers every pixel the surfaces leave, so its colour needs no clear.
    const bool sky = camera.clear == ClearMode::Sky;
    gl.Clear(sky ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    bool glowing = r.DrawSurfaces(camera, items, lighting, false);
    // After the opaque surfaces, at the far plane: only the pixels they left are shaded.
    if (sky) r.DrawSky(camera, lighting);
    // The call has to stand before the ||: the other way round, a glow from the solids would skip
    // drawing the overlays.
    glowing = r.DrawSurfaces(camera, items, lighting, true) || glowing;
    r.scene.Resolve();
    bool withGlow = glowing && r.quality.glow && r.glow.Run(r.programs, r.scene.output(), r.emptyVao);
    // Resets depth for overlay cameras that may follow; the composite itself writes colour only.
    if (dst.screen) r.ClearFinal(true);
    r.Composite(dst, withGlow);
    if (camera.target) camera.target->GenerateMips();
}

void Renderer::Present(int windowWidth, int windowHeight)
{
    // Covers a frame in which no camera reached the screen.
    impl->ClearFinal(false);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, impl->finalBuffer.fbo());
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Filters when window and buffer differ in size; depth is left out, as a linear blit accepts
    // colour only.
    gl.BlitFramebuffer(0, 0, impl->finalBuffer.width(), impl->finalBuffer.height(), 0, 0, windowWidth, windowHeight,
                       GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Can clear the buffer although it is const, because constness stops at the impl pointer. A buffer
// without pixels gives an empty image before any OpenGL call is made.
Image Renderer::ReadFrame() const
{
    Image image;
    image.width = impl->finalBuffer.width();
    image.height = impl->finalBuffer.height();
    image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    if (image.rgba.empty()) return image;
    impl->ClearFinal(false);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, impl->finalBuffer.fbo());
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    return image;
}

bool Renderer::Screenshot(const std::filesystem::path& path) const
{
    bool ok = WritePng(path, ReadFrame());
    if (ok) Log::Info(fmt::format("Screenshot saved to {}", path.string()));
    return ok;
}

}  // namespace Engine
