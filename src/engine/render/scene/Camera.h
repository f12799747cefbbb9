#pragma once
// A camera component. It looks along its transform's forward axis; the render system draws every
// enabled camera each frame by depth, to the screen or to its target texture.
// Screen positions are pixels with (0, 0) at the bottom left; viewport positions run 0..1.
//
// Content fields: "fieldOfView", "nearClipPlane", "farClipPlane", "clearFlags" (0 sky, 1 solid
// colour, 2 depth only, 3 nothing), "backgroundColor", "cullingMask" (a bit per layer; -1 all),
// "depth", "isMain" (marks the camera Camera::main() answers).

#include "engine/math/Ray.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

#include <memory>
#include <span>

namespace Engine {

class RenderTexture;

class Camera final : public Component {
public:
    static void DescribeFields(FieldBuilder<Camera>& f);

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    ClearMode clearFlags = ClearMode::Sky;
    Color backgroundColor{0.19f, 0.30f, 0.47f};
    int cullingMask = -1;
    float depth = 0.0f;
    bool isMain = false;
    // Null draws to the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    // The size drawn into: the target texture's, else the screen's (Application).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    bool CullsLayer(int layer) const { return layer < 0 || layer > 31 || !((static_cast<uint32_t>(cullingMask) >> layer) & 1u); }

    CameraProjection projection() const;

    // z of the result: distance in front of the camera along its forward axis.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // z of the input: distance in front of the camera along its forward axis.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // From the near plane through the point.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // Every setting of other (lens, clearing, mask, depth, target), but not its pose or the main mark.
    void CopyFrom(const Camera& other);

    // The enabled camera marked main with the lowest depth; else the enabled camera with the lowest
    // depth; null when none is enabled.
    static Camera* main();
    // Enabled cameras in the order they were enabled.
    static std::span<Camera* const> allCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
