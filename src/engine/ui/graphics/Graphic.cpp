/*
 * Connects a graphic to its rectangle and nearest canvas, and tests points against it.
 */
#include "engine/ui/graphics/Graphic.h"

#include "engine/scene/FieldTable.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"

namespace Engine::UI {

void Graphic::DescribeFields(FieldBuilder<Graphic>& f)
{
    f.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

bool Graphic::ContainsCanvasPoint(Vector2 canvasPoint) const
{
    const RectTransform* r = rectTransform();
    if (!r) return false;
    // The inverse carries the point into the rectangle's own frame, so a rotated or scaled element
    // needs only a plain rectangle test. raycastTarget is not consulted here.
    Vector3 local = r->localToCanvas().inverse().MultiplyPoint3x4(Vector3(canvasPoint.x, canvasPoint.y, 0.0f));
    return r->rect().Contains(Vector2(local.x, local.y));
}

}  // namespace Engine::UI
