/*
 * Holds the shader sources of the canvas pass: one vertex stage shared by a plain and a blurring
 * fragment stage. Attribute locations and uniform names must match those UiPass uses.
 */
#include "engine/ui/render/gl/UiShaders.h"

namespace Engine::UI::Gl {

const char* const UiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The vertex colour tints and fades the texture: a texel of 0.5 under a colour of 0.5 gives 0.25.
const char* const UiDefaultFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Each sample is (x offset, y offset, weight, unused) in texture coordinates.
const char* const UiDiscBlurFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uSamples[256];
uniform vec4 uColorOffset;
out vec4 fragColor;
void main() {
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 256; ++i)
        sum += texture(uTexture, vUv + uSamples[i].xy) * uSamples[i].z;
    fragColor = clamp(sum * vColor + uColorOffset, 0.0, 1.0);
}
)";

}  // namespace Engine::UI::Gl
