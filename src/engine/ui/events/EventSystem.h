#pragma once
// The scene's event system: once per frame (in the frame loop's event-system slot) it updates
// its input modules, lets the first one that wants to run take over, and has it process input.
// It also owns the selection and ranks raycast hits for the modules.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/events/PointerEventData.h"

#include <vector>

namespace Engine {
class Runtime;
template <class C>
class FieldBuilder;
}

namespace Engine::UI {

class BaseInputModule;

class EventSystem : public Component {
public:
    static void DescribeFields(FieldBuilder<EventSystem>& f);

    // The most recently enabled event system, or null.
    static EventSystem* current();
    // Runs the current event system in the runtime's event-system slot; returns the hook id.
    static int Install(Runtime& runtime);

    Handle<SceneObject> firstSelectedGameObject;
    int pixelDragThreshold = 10;

    SceneObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(SceneObject* selected);
    bool isFocused() const;

    BaseInputModule* currentInputModule() const;

    // Every enabled raycaster's hits for this pointer, best first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

    // One frame of input: update modules, pick the active one, process.
    void Tick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ChangeEventModule(BaseInputModule* module);

    Handle<SceneObject> selected_;
    Handle<BaseInputModule> currentModule_;
    bool selectionGuard_ = false;
};

}  // namespace Engine::UI
