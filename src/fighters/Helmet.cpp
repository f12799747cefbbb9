/*
 * Recolours a helmet by swapping shared materials slot by slot, matching each slot by its
 * material's name.
 */
#include "fighters/Helmet.h"

#include "engine/scene/FieldTable.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

using namespace Engine;

void Helmet::SetMaterials(const std::shared_ptr<Material>& bodyMaterial, const std::shared_ptr<Material>& jointMaterial)
{
    for (MeshRenderer* renderer : gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
        // Edits a copy of the list and hands it back whole. A replaced slot carries the new
        // material's name, so a later call may no longer match it.
        std::vector<std::shared_ptr<Material>> materials = renderer->sharedMaterials();
        for (std::shared_ptr<Material>& m : materials) {
            if (!m) continue;
            if (m->name == "metal_black" && bodyMaterial) m = bodyMaterial;
            else if (m->name == "plastic_white" && jointMaterial) m = jointMaterial;
        }
        renderer->SetSharedMaterials(std::move(materials));
    }
}

