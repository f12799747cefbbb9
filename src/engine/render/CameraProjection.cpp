/*
 * Converts points between world space and screen pixels with a view and a projection matrix. Make
 * builds both from the camera's pose, and the two conversions run the same chain in opposite
 * directions.
 */
#include "engine/render/CameraProjection.h"

namespace Engine {

CameraProjection CameraProjection::Make(Vector3 position, Quaternion rotation, float fieldOfView, float nearClip,
                                        float farClip, PixelRect pixels)
{
    CameraProjection p;
    p.pixels = pixels;
    // The aspect ratio below is read from p.pixels, so the rectangle must be stored first.
    p.view = Matrix4x4::TRS(position, rotation, Vector3::one()).inverse();
    p.projection = Matrix4x4::Perspective(fieldOfView, p.aspect(), nearClip, farClip);
    return p;
}

Vector3 CameraProjection::WorldToScreenPoint(Vector3 world) const
{
    Vector3 v = view.MultiplyPoint3x4(world);
    Vector4 clip = projection * Vector4{v.x, v.y, v.z, 1.0f};
    // A point level with the camera has w = 0; the tiny value avoids dividing by zero.
    float w = clip.w != 0.0f ? clip.w : 1e-7f;
    float nx = clip.x / w, ny = clip.y / w;
    return {pixels.x + (nx * 0.5f + 0.5f) * pixels.width, pixels.y + (ny * 0.5f + 0.5f) * pixels.height, v.z};
}

Ray CameraProjection::ScreenPointToRay(Vector3 screen) const
{
    // Undoes the pixel mapping: x = 600 in an 800 wide rectangle at 0 gives 0.5. The input's z is
    // not used.
    float nx = (screen.x - pixels.x) / pixels.width * 2.0f - 1.0f;
    float ny = (screen.y - pixels.y) / pixels.height * 2.0f - 1.0f;
    Matrix4x4 inv = (projection * view).inverse();
    Vector3 nearPoint = inv.MultiplyPoint({nx, ny, -1.0f});
    Vector3 farPoint = inv.MultiplyPoint({nx, ny, 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

}  // namespace Engine
