/*
 * Finds an element's screen position by carrying its middle through its root canvas's matrix and,
 * for a world-space root, on through worldCamera.
 */
#include "engine/ui/layout/ScreenPoint.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"

namespace Engine::UI {

std::optional<Vector2> ScreenPointOf(const SceneObject& element)
{
    const auto* rect = element.GetComponent<RectTransform>();
    Canvas* canvas = rect && rect->canvas() ? rect->canvas()->rootCanvas() : nullptr;
    if (!canvas || !element.activeInHierarchy()) return std::nullopt;
    // The element's frame has its origin at the pivot, so a 100-wide rect with pivot 0 has its
    // middle at x 50.
    const Vector2 middle = rect->rect().center();
    // A nested canvas lays out in its root's frame.
    const Vector3 at = (canvas->canvasToSurface() * rect->localToCanvas()).MultiplyPoint3x4({middle.x, middle.y, 0.0f});
    if (canvas->renderMode != RenderMode::WorldSpace) return Vector2{at.x, at.y};
    const Vector3 screen = canvas->worldCamera.WorldToScreenPoint(at);
    return Vector2{screen.x, screen.y};
}

}  // namespace Engine::UI
