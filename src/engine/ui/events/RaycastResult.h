#pragma once
// One hit of a pointer raycast: what was hit, by which raycaster, and how it ranks.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Engine::UI {

class BaseRaycaster;

struct RaycastResult {
    Handle<SceneObject> gameObject;
    float distance = 0.0f;
    float index = 0.0f;
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    int sortingGroupID = 0;
    int sortingGroupOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;
    int displayIndex = 0;

    // The raycaster that produced the hit (null once it is destroyed).
    BaseRaycaster* module() const;
    void SetModule(BaseRaycaster* raycaster);
    bool isValid() const { return module() && gameObject; }

private:
    Handle<Component> module_;
};

}  // namespace Engine::UI
