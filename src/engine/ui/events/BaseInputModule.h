#pragma once
// An input module of the event system: turns this frame's input into pointer events.

#include "engine/scene/Component.h"
#include "engine/ui/events/BaseInput.h"
#include "engine/ui/events/PointerEventData.h"

#include <vector>

namespace Engine::UI {

class EventSystem;

class BaseInputModule : public Component {
public:
    virtual void Process() = 0;
    virtual bool ShouldActivateModule() { return isActiveAndEnabled(); }
    virtual void DeactivateModule() {}
    virtual void ActivateModule() {}
    virtual void UpdateModule() {}
    virtual bool IsModuleSupported() { return true; }

    // The input read by this module; the shared one unless replaced.
    BaseInput& input() const { return *input_; }
    void SetInput(BaseInput* input) { input_ = input ? input : &BaseInput::Shared(); }

    EventSystem* eventSystem() const;

protected:
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& candidates);
    // Sends exit to the objects the pointer left and enter to those it entered, up to the
    // first ancestor the old and new targets share.
    void HandlePointerExitAndEnter(PointerEventData& eventData, SceneObject* newEnterTarget);

    std::vector<RaycastResult> raycastResultCache;

private:
    BaseInput* input_ = &BaseInput::Shared();
};

}  // namespace Engine::UI
