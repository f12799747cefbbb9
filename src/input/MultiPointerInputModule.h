#pragma once
// The input module of the scene's event system: every touch is its own pointer in the same
// frame, so several fingers drive the interface at once; the mouse is used when there are no
// touches. On desktop systems nothing is processed while the window has no focus, and a drag
// in progress ends when focus goes. No navigation events: pointers only.

#include "engine/ui/events/PointerInputModule.h"

#include <optional>

namespace Morvek::HyperCasual {

class MultiPointerInputModule : public Engine::UI::PointerInputModule {
public:
    void Process() override;
    bool ShouldActivateModule() override;
    void DeactivateModule() override;
    void ActivateModule() override;
    void UpdateModule() override;
    bool IsModuleSupported() override;

    bool ShouldIgnoreEventsOnNoFocus() const;
    void ReleaseMouse(Engine::UI::PointerEventData& pointerEvent, Engine::SceneObject* currentOverGo);
    bool ProcessTouchEvents();
    void ProcessTouchPress(Engine::UI::PointerEventData& pointerEvent, bool pressed, bool released);
    void ProcessMouseEvent() { ProcessMouseEvent(0); }
    void ProcessMouseEvent(int id);
    bool SendUpdateEventToSelectedObject();
    void ProcessMousePress(Engine::UI::MouseButtonEventData& buttonData);
    Engine::SceneObject* GetCurrentFocusedObject() const { return currentFocusedObject.get(); }

    // The record of the latest press or release handled; null once that pointer's record is gone.
    Engine::UI::PointerEventData* inputPointerEvent();

private:
    bool Unfocused() const;
    // The press steps shared by touches and mouse buttons.
    void Press(Engine::UI::PointerEventData& pointerEvent, Engine::SceneObject* currentOverGo, bool withEnterExit);
    // Release steps 1 to 4: release, click or drop, end drag.
    void ReleaseSteps(Engine::UI::PointerEventData& pointerEvent, Engine::SceneObject* currentOverGo);

    Engine::Vector2 lastMousePosition;
    Engine::Vector2 mousePosition;
    Engine::Handle<Engine::SceneObject> currentFocusedObject;
    // By pointer id: a touch's record is removed when it ends, so a pointer could dangle.
    std::optional<int> inputPointerId;
};

}  // namespace Morvek::HyperCasual
