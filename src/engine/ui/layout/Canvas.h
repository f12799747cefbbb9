#pragma once
// The root of a user-interface tree. A screen-space canvas covers its surface (the screen, or
// targetTexture when one is set) and, with a reference resolution, scales its units with the
// surface size; a world-space canvas is a rectangle of its RectTransform's size placed by its
// Transform, seen through worldCamera. Canvases draw after the 3D scene in sortingOrder.

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/render/CameraProjection.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace Engine {
class RenderTexture;
template <class C>
class FieldBuilder;
}  // namespace Engine

namespace Engine::UI {

class Graphic;

enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 2 };

// Scale of canvas units on a surface: log-interpolated between the width and the height
// ratios (match 0 follows the width, 1 the height). A zero reference means one unit per pixel.
float ScaleWithScreenSize(Vector2 surface, Vector2 referenceResolution, float matchWidthOrHeight);

class Canvas : public Component {
public:
    static void DescribeFields(FieldBuilder<Canvas>& f);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Vector2 referenceResolution;
    float matchWidthOrHeight = 0.0f;
    // Screen-space canvases drawn into a texture instead of the screen (captures, effects).
    std::shared_ptr<RenderTexture> targetTexture;
    // How a world-space canvas is seen, for drawing and for pointer hits.
    CameraProjection worldCamera;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Pixels of the surface a screen-space canvas covers.
    Vector2 surfaceSize() const;
    float scaleFactor() const;
    // Size in canvas units.
    Vector2 canvasSize() const;
    // Canvas units to surface pixels (screen space) or to the world (world space).
    Matrix4x4 canvasToSurface() const;
    // The order in which root canvases became enabled; ties of sortingOrder draw in it.
    int renderOrder() const { return renderOrder_; }

    // The graphics that belong to this canvas (not to a nested one), in draw order.
    std::vector<Graphic*> Graphics() const;

    // Enabled root canvases sorted for drawing: by sortingOrder, then renderOrder.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int renderOrder_ = 0;
};

}  // namespace Engine::UI
