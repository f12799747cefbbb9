/*
 * Compares two hits key by key, the first difference deciding; a full tie gives false both ways,
 * as the sort needs.
 */
#include "engine/ui/events/RaycastOrder.h"

#include "engine/ui/events/BaseRaycaster.h"

namespace Engine::UI {

bool RanksAhead(const RaycastResult& a, const RaycastResult& b)
{
    const BaseRaycaster* ma = a.module();
    const BaseRaycaster* mb = b.module();
    // Priorities are compared only between two different raycasters that still exist.
    if (ma != mb && ma && mb) {
        if (ma->sortOrderPriority() != mb->sortOrderPriority()) return ma->sortOrderPriority() > mb->sortOrderPriority();
        if (ma->renderOrderPriority() != mb->renderOrderPriority())
            return ma->renderOrderPriority() > mb->renderOrderPriority();
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Depth counts within one raycaster's own list, so it means nothing between two.
    if (ma == mb && a.depth != b.depth) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

}  // namespace Engine::UI
