/*
 * Turns a camera's settings and transform into a projection, converts points and rays between
 * world, screen pixels and 0..1 viewport units, and picks the main camera. The conversions rest on
 * projection(), which is built anew on each call from the current transform and target size, so
 * moving or resizing needs no refresh. Enabled cameras register in a live list, which main() and
 * allCameras() read.
 */
#include "engine/render/scene/Camera.h"

#include "engine/core/Application.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/scene/LiveList.h"

#include <algorithm>

namespace Engine {

void Camera::DescribeFields(FieldBuilder<Camera>& f)
{
    f.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depth", &Camera::depth)
        .Field("isMain", &Camera::isMain);
}

// At least one pixel, so that aspect() and the viewport conversions never divide by zero.
int Camera::pixelWidth() const { return std::max(1, targetTexture ? targetTexture->width() : Application::screenWidth()); }
int Camera::pixelHeight() const
{
    return std::max(1, targetTexture ? targetTexture->height() : Application::screenHeight());
}
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

CameraProjection Camera::projection() const
{
    // Bad content (near 0 or behind far) must not make a singular projection.
    const float nearClip = std::max(nearClipPlane, 1e-4f);
    // Keeps far beyond near: near 0.5 with far 0.2 gives a far plane of 0.5005.
    const float farClip = std::max(farClipPlane, nearClip * 1.001f);
    const float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
    const Transform& t = transform();
    return CameraProjection::Make(t.position(), t.rotation(), fov, nearClip, farClip,
                                  {0, 0, static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())});
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return projection().WorldToScreenPoint(world); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    Vector3 s = WorldToScreenPoint(world);
    // Only x and y are scaled; z passes through unchanged.
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    const Ray ray = ScreenPointToRay(screen);
    const Vector3 eye = transform().position();
    const Vector3 forward = transform().forward();
    // Through the eye, so that z measures from the camera, not the near plane.
    const Vector3 dir = (ray.origin - eye).normalized();
    const float along = Vector3::Dot(dir, forward);
    // The ray is slanted, so the depth is divided by the cosine of its angle to forward: at 60
    // degrees, a z of 10 means travelling 20. A ray with no forward part gives the eye itself.
    return eye + dir * (along > 1e-6f ? screen.z / along : 0.0f);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    return ScreenToWorldPoint(
        {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z});
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return projection().ScreenPointToRay(screen); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const
{
    return ScreenPointToRay(
        {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), 0.0f});
}

// Neither isMain nor the transform is copied, so a copy does not compete as a flagged main camera
// and stays where it is.
void Camera::CopyFrom(const Camera& other)
{
    fieldOfView = other.fieldOfView;
    nearClipPlane = other.nearClipPlane;
    farClipPlane = other.farClipPlane;
    clearFlags = other.clearFlags;
    backgroundColor = other.backgroundColor;
    cullingMask = other.cullingMask;
    depth = other.depth;
    targetTexture = other.targetTexture;
}

Camera* Camera::main()
{
    Camera* best = nullptr;
    for (Camera* c : LiveList<Camera>::items()) {
        // The isMain flag outranks depth, then the lowest depth wins: a flagged camera at depth 5
        // beats an unflagged one at -1. Ties keep the earlier one in the list, and an empty list
        // gives null.
        if (!best || (c->isMain && !best->isMain) || (c->isMain == best->isMain && c->depth < best->depth)) best = c;
    }
    return best;
}

std::span<Camera* const> Camera::allCameras() { return LiveList<Camera>::items(); }

void Camera::OnEnable() { LiveList<Camera>::Add(this); }
void Camera::OnDisable() { LiveList<Camera>::Remove(this); }

}  // namespace Engine
