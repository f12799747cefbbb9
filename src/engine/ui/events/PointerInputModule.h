#pragma once
// The pointer-module base: one event record per pointer id, raycasting of touches and mouse
// buttons, enter and exit, the drag threshold and drags, and selection upkeep.

#include "engine/ui/events/BaseInputModule.h"

#include <map>

namespace Engine::UI {

enum class FramePressState { Pressed, Released, PressedAndReleased, NotChanged };

struct MouseButtonEventData {
    FramePressState buttonState = FramePressState::NotChanged;
    PointerEventData* buttonData = nullptr;
    bool PressedThisFrame() const
    {
        return buttonState == FramePressState::Pressed || buttonState == FramePressState::PressedAndReleased;
    }
    bool ReleasedThisFrame() const
    {
        return buttonState == FramePressState::Released || buttonState == FramePressState::PressedAndReleased;
    }
};

// The three mouse buttons of one frame; the left button's raycast serves all three.
struct MouseState {
    MouseButtonEventData left, right, middle;
    MouseButtonEventData& Button(InputButton b)
    {
        return b == InputButton::Left ? left : (b == InputButton::Right ? right : middle);
    }
};

class PointerInputModule : public BaseInputModule {
public:
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    // The record for a pointer id, or null.
    PointerEventData* FindPointerData(int id);

protected:
    // Created records are marked in created.
    PointerEventData& GetPointerData(int id, bool& created);
    void RemovePointerData(int id) { pointerData_.erase(id); }

    // The touch's record, positioned and raycast, with its press and release of this frame.
    PointerEventData& GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released);
    // The three buttons' records for the mouse, positioned and raycast once.
    MouseState& GetMousePointerEventData();

    void ProcessMove(PointerEventData& eventData);
    void ProcessDrag(PointerEventData& eventData);
    // Clears the selection when the object under the pointer is not (inside) the selected one.
    void DeselectIfSelectionChanged(SceneObject* currentOverGo);
    // Leaves every hovered object and forgets all records and the selection.
    void ClearSelection();

private:
    static FramePressState StateForMouseButton(const BaseInput& input, int button);

    std::map<int, PointerEventData> pointerData_;
    MouseState mouseState_;
};

}  // namespace Engine::UI
