/*
 * Walks the elements under a root and copies each one's layout position into its scene transform,
 * relative to the parent element. The root itself and elements whose parent has no RectTransform
 * are left where they are.
 */
#include "screens/ModelsOnCanvas.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/layout/RectTransform.h"

void PlaceTransformsByLayout(Engine::UI::RectTransform& root)
{
    // Parents come before their children, so each element is placed in its parent's new frame.
    for (Engine::UI::RectTransform* r : root.gameObject().GetComponentsInChildren<Engine::UI::RectTransform>(true)) {
        Engine::Transform* parent = r->transform().parent();
        if (r == &root || !parent) continue;
        const auto* parentRect = parent->gameObject().GetComponent<Engine::UI::RectTransform>();
        if (!parentRect) continue;
        // The element's origin goes to canvas space, then through the parent's inverse into the
        // parent's frame.
        const Engine::Vector3 at =
            (parentRect->localToCanvas().inverse() * r->localToCanvas()).MultiplyPoint3x4(Engine::Vector3());
        r->transform().SetLocalPosition({at.x, at.y, r->transform().localPosition().z});
    }
}
