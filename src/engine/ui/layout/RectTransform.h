#pragma once
// The layout rectangle of a user-interface element, placed in its parent's rectangle by
// anchors (fractions of the parent), a pivot (fraction of its own size), the pivot's offset
// from the anchors and the size beyond the anchors' span. The object's Transform adds its
// local rotation and scale around the pivot. The root of a canvas takes the canvas's size.

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/layout/Rect.h"

namespace Engine {
template <class C>
class FieldBuilder;
}

namespace Engine::UI {

class Canvas;

class RectTransform : public Component {
public:
    static void DescribeFields(FieldBuilder<RectTransform>& f);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    // In the element's own frame: the pivot sits at the origin.
    Rect rect() const;
    // From the element's frame to its canvas's frame (canvas units, origin at the canvas's
    // bottom-left corner).
    Matrix4x4 localToCanvas() const;
    // The canvas this element is laid out in (nearest one at or above it), or null.
    Canvas* canvas() const;

    void SetAnchors(Vector2 min, Vector2 max)
    {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent, inset by nothing.
    void Stretch();

private:
    const RectTransform* parentRect() const;
    // Where the pivot sits in the parent's frame.
    Vector2 pivotInParent(const Rect& parent) const;
};

}  // namespace Engine::UI
