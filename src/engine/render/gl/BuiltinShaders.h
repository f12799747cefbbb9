#pragma once
// Private to the render module: GLSL 3.30 sources of the built-in shaders.

namespace Engine::Gl::Shaders {

// Surfaces; the kind is chosen with KIND_LIT, KIND_UNLIT, KIND_EMISSIVE, KIND_ADDITIVE or KIND_BLENDED.
extern const char* const SurfaceVertex;
extern const char* const SurfaceFragment;
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;
// A full-screen triangle from gl_VertexID; vUv 0..1, vNdc -1..1.
extern const char* const FullscreenVertex;
extern const char* const SkyVertex;
extern const char* const SkyFragment;
extern const char* const GlowExtractFragment;
extern const char* const BlurFragment;
extern const char* const CompositeFragment;

}  // namespace Engine::Gl::Shaders
