#pragma once
// What the renderer is handed per camera: the view, the lights and a flat list of draw items.
// Scene components fill these; the renderer knows nothing of scene objects.

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

#include <cstdint>

namespace Engine {

class Material;
class Mesh;
class RenderTexture;

struct DrawItem {
    Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    Matrix4x4 model;
    int layer = 0;  // 0..31, tested against the camera's culling mask
    bool castShadows = true;
    bool receiveShadows = true;
};

enum class ClearMode {
    Sky,         // the sky gradient
    SolidColor,  // the background colour
    Depth,       // keep what earlier cameras drew, clear depth
    Nothing,
};

struct SkyGradient {
    Color zenith{0.30f, 0.50f, 0.82f};
    Color horizon{0.82f, 0.88f, 0.94f};
    Color ground{0.42f, 0.41f, 0.40f};
};

struct CameraView {
    Matrix4x4 view;        // world -> view frame (x right, y up, z forward)
    Matrix4x4 projection;  // view frame -> GL clip space
    Vector3 position;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float fieldOfView = 60.0f;  // vertical, degrees
    float aspect = 16.0f / 9.0f;
    ClearMode clear = ClearMode::Sky;
    Color background{0.19f, 0.30f, 0.47f};
    SkyGradient sky;
    uint32_t cullingMask = 0xFFFFFFFFu;
    RenderTexture* target = nullptr;  // null: the screen
};

struct SceneLighting {
    bool hasSun = true;
    Vector3 sunDirection{0.4f, -0.8f, 0.45f};  // the way the light travels
    Color sunColor{1.0f, 0.96f, 0.88f};
    float sunIntensity = 1.0f;
    bool sunShadows = true;
    float shadowStrength = 0.85f;
    Color ambientSky{0.55f, 0.62f, 0.72f};
    Color ambientGround{0.30f, 0.28f, 0.26f};
    float fogDistance = 80.0f;  // with the "FOG" keyword
};

}  // namespace Engine
