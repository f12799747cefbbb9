#pragma once
// A source of pointer hits. Enabled raycasters register themselves; the event system asks all
// of them for every pointer and ranks the hits (RaycastOrder.h).

#include "engine/scene/Component.h"
#include "engine/ui/events/PointerEventData.h"

#include <climits>
#include <vector>

namespace Engine::UI {

class BaseRaycaster : public Component {
public:
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) = 0;
    // The object of the camera the raycaster sees through, when it has one.
    virtual SceneObject* eventCamera() const { return nullptr; }
    // Higher ranks first. Raycasters without an opinion rank below every canvas.
    virtual int sortOrderPriority() const { return INT_MIN; }
    virtual int renderOrderPriority() const { return INT_MIN; }

    // The enabled raycasters, in the order they were enabled.
    static const std::vector<BaseRaycaster*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine::UI
