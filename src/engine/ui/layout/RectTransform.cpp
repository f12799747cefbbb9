/*
 * Computes layout on demand by walking up the tree: rect takes its size from the parent's rect,
 * and localToCanvas multiplies the placements of the ancestors. Nothing is cached, so a changed
 * anchor or size shows in the next call. Both recursions end at the canvas root or at an element
 * with no RectTransform above it.
 */
#include "engine/ui/layout/RectTransform.h"

#include "engine/scene/FieldTable.h"
#include "engine/ui/layout/Canvas.h"

namespace Engine::UI {

void RectTransform::DescribeFields(FieldBuilder<RectTransform>& f)
{
    f.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

namespace {
bool IsCanvasRoot(const RectTransform& r)
{
    const Canvas* c = r.GetComponent<Canvas>();
    return c && c->isRootCanvas();
}
}  // namespace

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(true); }

const RectTransform* RectTransform::parentRect() const
{
    for (Transform* p = transform().parent(); p; p = p->parent()) {
        if (const RectTransform* r = p->gameObject().GetComponent<RectTransform>()) return r;
    }
    return nullptr;
}

void RectTransform::Stretch()
{
    anchorMin = Vector2(0.0f, 0.0f);
    anchorMax = Vector2(1.0f, 1.0f);
    anchoredPosition = Vector2();
    sizeDelta = Vector2();
}

Rect RectTransform::rect() const
{
    Vector2 size;
    if (IsCanvasRoot(*this) && GetComponent<Canvas>()->renderMode != RenderMode::WorldSpace) {
        size = GetComponent<Canvas>()->canvasSize();
    } else if (const RectTransform* parent = parentRect(); parent && !IsCanvasRoot(*this)) {
        Rect p = parent->rect();
        // Anchors 0 and 1 in an 800-wide parent with sizeDelta -20 give 780; equal anchors leave
        // sizeDelta as the whole size.
        size = Vector2::Scale(anchorMax - anchorMin, p.size()) + sizeDelta;
    } else {
        size = sizeDelta;
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::pivotInParent(const Rect& parent) const
{
    Vector2 lo = parent.min() + Vector2::Scale(anchorMin, parent.size());
    Vector2 hi = parent.min() + Vector2::Scale(anchorMax, parent.size());
    // In a parent spanning -400 to 400, anchors 0.25 and 0.75 give -200 and 200; pivot 0.5 lands
    // at 0, then anchoredPosition is added.
    return lo + Vector2::Scale(hi - lo, pivot) + anchoredPosition;
}

Matrix4x4 RectTransform::localToCanvas() const
{
    const RectTransform* parent = parentRect();
    if (!parent || IsCanvasRoot(*this)) {
        Rect r = rect();
        // Moves the rect's minimum corner to the origin, as canvas units count from there.
        return Matrix4x4::Translate(Vector3(-r.x, -r.y, 0.0f));
    }
    Vector2 at = pivotInParent(parent->rect());
    const Transform& t = transform();
    // The position comes from the anchors; only rotation and scale are read from the Transform
    // here.
    return parent->localToCanvas() * Matrix4x4::TRS(Vector3(at.x, at.y, 0.0f), t.localRotation(), t.localScale());
}

}  // namespace Engine::UI
