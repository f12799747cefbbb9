/*
 * Rebuilds a canvas's geometry in two passes: every graphic is prepared first, then each visible
 * one adds its quads to the shared mesh. The index count before and after a graphic tells which
 * range it added, and that range either extends the last batch or opens a new one.
 */
#include "engine/ui/render/CanvasBatcher.h"

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Outline.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"

namespace Engine::UI {

void BatchCanvas(Canvas& canvas, CanvasGeometry& geometry)
{
    geometry.mesh.Clear();
    geometry.batches.clear();
    std::vector<Graphic*> graphics = canvas.Graphics();
    for (Graphic* g : graphics) g->PrepareForDraw();

    const Matrix4x4 toSurface = canvas.canvasToSurface();
    for (Graphic* g : graphics) {
        const RectTransform* r = g->rectTransform();
        if (!r || g->drawColor().a <= 0.0f) continue;
        const auto before = static_cast<uint32_t>(geometry.mesh.indices.size());
        const size_t firstVertex = geometry.mesh.vertices.size();
        const Matrix4x4 localToSurface = toSurface * r->localToCanvas();
        // Must be set before PopulateMesh, since quads are transformed as they are added.
        geometry.mesh.SetTransform(localToSurface);
        g->PopulateMesh(geometry.mesh, r->rect());
        if (const auto* outline = g->GetComponent<Outline>(); outline && outline->enabled())
            outline->ModifyMesh(geometry.mesh, firstVertex, before, localToSurface);
        const auto added = static_cast<uint32_t>(geometry.mesh.indices.size()) - before;
        // A graphic that added nothing does not break the run of its neighbours.
        if (added == 0) continue;

        Texture* texture = g->mainTexture();
        const UiMaterial* material = g->material();
        if (!geometry.batches.empty()) {
            UiBatch& last = geometry.batches.back();
            // Only the last batch is compared, because joining an earlier one would change the
            // draw order: textures A, A, B, A give three batches.
            if (last.texture == texture && last.material == material) {
                last.indexCount += added;
                continue;
            }
        }
        geometry.batches.push_back({texture, material, before, added});
    }
}

}  // namespace Engine::UI
