/*
 * Overwrites the material slots of the mesh renderers under a root with one shared material,
 * keeping the number of slots each renderer had.
 */
#include "screens/LockedLook.h"

#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

#include <vector>

void ShowLocked(Engine::SceneObject& root, const std::shared_ptr<Engine::Material>& lockedMaterial)
{
    for (Engine::MeshRenderer* r : root.GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        r->SetSharedMaterials(
            std::vector<std::shared_ptr<Engine::Material>>(r->sharedMaterials().size(), lockedMaterial));
    }
}
