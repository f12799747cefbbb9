#pragma once
// Camera math shared by the camera component, the renderer and tests.
// View frame: x right, y up, z forward. Screen: pixels, (0, 0) at the bottom left.

#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"

namespace Engine {

struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

struct CameraProjection {
    Matrix4x4 view;
    Matrix4x4 projection;
    PixelRect pixels;

    static CameraProjection Make(Vector3 position, Quaternion rotation, float fieldOfView, float nearClip,
                                 float farClip, PixelRect pixels);

    // z is the distance in front of the camera along its forward axis (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(Vector3 screen) const;
    float aspect() const { return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f; }
};

}  // namespace Engine
