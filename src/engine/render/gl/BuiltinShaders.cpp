/*
 * GLSL bodies for the renderer's passes; they carry no version line, so one has to go in front
 * before they compile. The shadow pair lays down depth from the light, which the lit surface kind
 * compares against. Surfaces and sky write display-space colour, with alpha as a glow mask except
 * for the blended kind, where it is opacity. Glow extraction multiplies colour by that mask, the
 * blur spreads it, and the composite adds two blurred levels back onto the scene. Uniform names
 * are the contract with the code that sets them.
 */
#include "engine/render/gl/BuiltinShaders.h"

namespace Engine::Gl::Shaders {

// World position is worked out once and serves lighting, view depth and clip position. vViewDepth
// must grow with distance for the cascade test, so uView has to look along +z. The normal matrix
// is cut to 3x3 to drop translation, and the result is not unit length: the fragment stage
// normalises after interpolation.
const char* const SurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uView;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vViewDepth;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUv = aUv;
    vColor = aColor;
    vViewDepth = (uView * world).z;
    gl_Position = uViewProj * world;
}
)";

// The cascade loop keeps the last boundary passed: with ends at 10, 25, 60 and 150, a depth of 30
// picks cascade 2, and beyond 150 everything is lit. The normal offset grows with slope and
// cascade, from 0.02 units facing the sun in cascade 0 to 0.18 edge-on in cascade 2. Lighting is
// summed in linear space and converted back once, at the end. Wrapped diffuse would still give
// 0.23 at a right angle to the sun, but the smoothstep fades sunlight out by -0.05. Fog is
// squared, so half of uFogDistance gives a quarter of the fog.
const char* const SurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vViewDepth;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform float uGlow;
uniform float uSmoothness;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform float uFogDistance;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix[4];
uniform vec4 uCascadeFar;
uniform int uCascades;
uniform int uReceiveShadows;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
out vec4 fragColor;

// Gamma 2 instead of 2.2: indistinguishable here and far cheaper on software rasterisers.
vec3 ToLinear(vec3 c) { return c * c; }
vec3 ToDisplay(vec3 c) { return sqrt(max(c, vec3(0.0))); }

float SunVisibility(vec3 n, float ndl) {
    if (uCascades == 0 || uReceiveShadows == 0) return 1.0;
    int cascade = 0;
    for (int i = 0; i < 3; ++i)
        if (i < uCascades - 1 && vViewDepth > uCascadeFar[i]) cascade = i + 1;
    if (vViewDepth > uCascadeFar[uCascades - 1]) return 1.0;
    // Normal offset keeps lit faces free of acne without detaching contact shadows.
    float slope = clamp(1.0 - ndl, 0.0, 1.0);
    vec3 p = vWorld + n * (0.02 + 0.04 * slope) * float(cascade + 1);
    vec4 s = uShadowMatrix[cascade] * vec4(p, 1.0);
    vec3 c = vec3(s.xy, s.z - 0.0008);
    // One bilinear comparison tells lit, dark or edge; only edges pay for the soft taps (most of the
    // ground is plainly lit, and software rasterisers pay per lookup). Explicit LOD: this branch diverges.
    float lit = textureLod(uShadowMap, c, 0.0);
    if (lit > 0.0 && lit < 1.0) {
        // Four bilinear comparisons: sixteen texels of soft edge for four lookups.
        lit = 0.0;
        for (int i = 0; i < 4; ++i) {
            vec2 o = vec2((i & 1) == 0 ? -0.75 : 0.75, (i & 2) == 0 ? -0.75 : 0.75) * uShadowTexel * 1.5;
            lit += textureLod(uShadowMap, c + vec3(o, 0.0), 0.0) * 0.25;
        }
    }
    return mix(1.0, lit, uShadowStrength);
}

void main() {
    vec4 base = uColor * vColor;
    if (uHasTexture != 0) base *= texture(uTexture, vUv);
#if defined(KIND_LIT)
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toSun = -uSunDir;
    vec3 toEye = normalize(uCameraPos - vWorld);
    float ndl = dot(n, toSun);
    float wrapped = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
    float sun = SunVisibility(n, ndl) * smoothstep(-0.05, 0.25, ndl);
    vec3 ambient = mix(ToLinear(uAmbientGround), ToLinear(uAmbientSky), n.y * 0.5 + 0.5);
    vec3 h = normalize(toSun + toEye);
    float shininess = mix(8.0, 128.0, uSmoothness);
    float spec = pow(max(dot(n, h), 0.0), shininess) * uSmoothness * (shininess + 8.0) / 64.0;
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    edge *= edge;
    float rim = edge * edge * 0.35;
    vec3 albedo = ToLinear(base.rgb);
    vec3 sunLight = ToLinear(uSunColor);
    vec3 color = albedo * (ambient * (1.0 + rim) + sunLight * wrapped * sun)
               + sunLight * spec * sun * 0.5 + ToLinear(uEmission.rgb);
#ifdef FOG
    float fog = clamp(length(uCameraPos - vWorld) / uFogDistance, 0.0, 1.0);
    color = mix(color, ToLinear(uFogColor), fog * fog);
#endif
    fragColor = vec4(ToDisplay(color), 0.0);
#elif defined(KIND_EMISSIVE)
    fragColor = vec4(base.rgb + uEmission.rgb, uGlow);
#elif defined(KIND_ADDITIVE)
    fragColor = vec4((base.rgb + uEmission.rgb) * base.a, uGlow * base.a);
#elif defined(KIND_BLENDED)
    fragColor = base;
#else
    fragColor = vec4(base.rgb, 0.0);
#endif
}
)";

// Reads only the position, from the same attribute slot as SurfaceVertex, so one vertex layout can
// serve both passes.
const char* const ShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (uModel * vec4(aPosition, 1.0)); }
)";

// Empty because depth is written without any fragment output; the pass needs no colour attachment.
const char* const ShadowFragment = R"(
void main() {}
)";

// Vertices 0, 1 and 2 get p = (0,0), (2,0) and (0,2), which land at (-1,-1), (3,-1) and (-1,3) in
// clip space. The triangle overhangs the screen, and vUv runs exactly 0..1 across the visible
// part. No attributes are read, so three vertices drawn with an empty vertex array are enough.
const char* const FullscreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// At the far plane, so the sky is drawn only where the surfaces left the depth clear. The view
// direction comes from the vertices: on the far plane it is linear across the screen.
const char* const SkyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec3 vDir;
void main() {
    vec2 ndc = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(ndc, 1.0, 1.0);
    vDir = far.xyz / far.w - uCameraPos;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// Both gradients equal uHorizon at h = 0, so they meet without a seam, and exponents below 1 put
// the fastest change near the horizon. The halo is sun to the 12th power. Cutting the disc off at
// 0.98 leaves no visible edge, as 0.98 to the 400th is about 0.0003. Alpha 0 keeps the sky out of
// the glow.
const char* const SkyFragment = R"(
in vec3 vDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDir);
    float h = dir.y;
    vec3 sky = h >= 0.0 ? mix(uHorizon, uZenith, pow(h, 0.55)) : mix(uHorizon, uGround, pow(-h, 0.35));
    // The halo's power by squaring, the disc's only near the sun: pow is dear on software rasterisers.
    float sun = max(dot(dir, -uSunDir), 0.0);
    float s4 = sun * sun * sun * sun;
    float disc = sun > 0.98 ? pow(sun, 400.0) : 0.0;
    sky += uSunColor * (disc * 0.6 + s4 * s4 * s4 * 0.12);
    fragColor = vec4(sky, 0.0);
}
)";

// Scene colour weighted by its glow mask (alpha), averaged over the four texels under each output texel.
const char* const GlowExtractFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
void main() {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        vec2 o = vec2((i & 1) == 0 ? -1.0 : 1.0, (i & 2) == 0 ? -1.0 : 1.0) * uTexel;
        vec4 c = texture(uScene, vUv + o);
        sum += c.rgb * c.a;
    }
    fragColor = vec4(sum * 0.25, 1.0);
}
)";

// Nine bilinear taps on a 3x3 grid uStep apart, weighted 1-2-1 each way: a soft blur in one pass.
const char* const BlurFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
    const float w[3] = float[](0.25, 0.5, 0.25);
    vec3 c = vec3(0.0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            c += texture(uSource, vUv + vec2(float(x - 1), float(y - 1)) * uStep).rgb * (w[x] * w[y]);
    fragColor = vec4(c, 1.0);
}
)";

const char* const CompositeFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uGlowNear;
uniform sampler2D uGlowFar;
uniform float uGlowStrength;
uniform float uVignette;
out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vUv).rgb;
    if (uGlowStrength > 0.0)
        c += (texture(uGlowNear, vUv).rgb * 0.8 + texture(uGlowFar, vUv).rgb * 1.0) * uGlowStrength;
    vec2 d = vUv - 0.5;
    c *= 1.0 - uVignette * dot(d, d);
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace Engine::Gl::Shaders
