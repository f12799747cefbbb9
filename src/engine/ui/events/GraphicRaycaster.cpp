/*
 * Tests the pointer against the graphics of the canvas on the same object and appends the hits to
 * a list shared with other raycasters. The screen position is first turned into canvas units, by
 * dividing by the scale factor or by meeting the plane of a world-space canvas, and each
 * raycast-target graphic is then tested in those units. The two priority methods feed the later
 * ranking across raycasters.
 */
#include "engine/ui/events/GraphicRaycaster.h"

#include "engine/scene/FieldTable.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Engine::UI {

namespace {
struct CanvasPoint {
    Vector2 point;
    Vector3 world;
    float distance = 0.0f;
};

// Where the pointer meets a world-space canvas's plane, in canvas units; none when it misses.
std::optional<CanvasPoint> HitWorldCanvas(const Canvas& canvas, Vector2 screen)
{
    Ray ray = canvas.worldCamera.ScreenPointToRay(Vector3(screen.x, screen.y, 0.0f));
    Matrix4x4 toWorld = canvas.canvasToSurface();
    Vector3 origin = toWorld.MultiplyPoint3x4(Vector3());
    Vector3 normal = toWorld.MultiplyVector(Vector3(0.0f, 0.0f, 1.0f)).normalized();
    float facing = Vector3::Dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-6f) return std::nullopt;
    // With the camera at z = -10 looking along +z at a canvas at z = 0, this gives 10. A negative
    // value lies behind the ray's origin and is no hit.
    float distance = Vector3::Dot(origin - ray.origin, normal) / facing;
    if (distance < 0.0f) return std::nullopt;
    Vector3 world = ray.GetPoint(distance);
    Vector3 local = toWorld.inverse().MultiplyPoint3x4(world);
    return CanvasPoint{{local.x, local.y}, world, distance};
}
}  // namespace

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

int GraphicRaycaster::sortOrderPriority() const
{
    const Canvas* c = canvas();
    // Only an overlay canvas ranks by its own order; the other modes use the base priority.
    return c && c->renderMode == RenderMode::ScreenSpaceOverlay ? c->sortingOrder : BaseRaycaster::sortOrderPriority();
}

int GraphicRaycaster::renderOrderPriority() const
{
    const Canvas* c = canvas();
    return c && c->renderMode == RenderMode::ScreenSpaceOverlay ? c->renderOrder()
                                                                : BaseRaycaster::renderOrderPriority();
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList)
{
    Canvas* c = canvas();
    // A canvas drawn into a texture is not on the screen.
    if (!c || c->targetTexture) return;
    CanvasPoint at;
    if (c->renderMode == RenderMode::WorldSpace) {
        std::optional<CanvasPoint> hit = HitWorldCanvas(*c, eventData.position);
        if (!hit) return;
        at = *hit;
    } else {
        // At scale factor 2, pixel (300, 200) is canvas point (150, 100). Distance stays 0 here.
        at.point = eventData.position / c->scaleFactor();
        at.world = Vector3(eventData.position.x, eventData.position.y, 0.0f);
    }

    std::vector<Graphic*> graphics = c->Graphics();
    std::vector<RaycastResult> hits;
    for (size_t i = 0; i < graphics.size(); ++i) {
        Graphic* g = graphics[i];
        if (!g->raycastTarget || !g->ContainsCanvasPoint(at.point)) continue;
        RaycastResult r;
        r.gameObject = &g->gameObject();
        r.SetModule(this);
        r.distance = at.distance;
        // The place in the canvas's list is the depth; the sort below puts higher ones first, so
        // later graphics count as on top.
        r.depth = static_cast<int>(i);
        r.sortingOrder = c->sortingOrder;
        r.worldPosition = at.world;
        r.worldNormal = Vector3(0.0f, 0.0f, -1.0f);
        r.screenPosition = eventData.position;
        hits.push_back(r);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
    for (RaycastResult& r : hits) {
        // Numbered by place in the shared list, so a full tie goes to the hit appended first.
        r.index = static_cast<float>(resultAppendList.size());
        resultAppendList.push_back(r);
    }
}

}  // namespace Engine::UI
